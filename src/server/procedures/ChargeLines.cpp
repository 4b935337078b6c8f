#include "server/procedures/ChargeLines.h"

#include <QStringList>

#include "data/Db.h"

namespace server::charges {

namespace {

// In-patient admissions end in a digit; every other number is an out-patient visit.
QString billingTable(const QString& idKey) {
    const bool inPatient = !idKey.isEmpty() && idKey.back().isDigit();
    return inPatient ? QStringLiteral("Billing.tbBillDailyBill")
                     : QStringLiteral("Billing.tbBillOPDailyOut");
}

// The billed lines of one admission (parameter: the admission number), with their category:
// the charge type the item is classified under ("N" when it is classified as not counted);
// an item never classified counts by its revenue centre: room ("RA") as room and board, the
// pharmacy's issues (location "20") as drugs, the operating room ("OR") as O.R., anything else
// as X-ray, laboratory and others. Doctors' fees, the insurer's shares and discounts are not
// charges of the hospital bill and are left out.
QString billedLines(const QString& idKey, const QString& selectList) {
    return QStringLiteral(
               "SELECT %1 FROM %2 b LEFT JOIN Davrelon.tbMedItemClass c "
               "ON c.RevenueCode = b.RevenueID AND c.ItemCode = b.ItemID "
               "WHERE b.IDNum = ? AND COALESCE(b.RevenueID, '') NOT IN ('MD', 'MF', 'SS', 'CF')")
        .arg(selectList, billingTable(idKey));
}

const QString kPosition = QStringLiteral(
    "CASE WHEN c.Compensable = 'N' THEN 'N' "
    "WHEN c.ChargeType IN ('1', '2', '3', '4') THEN c.ChargeType "
    "WHEN b.RevenueID = 'RA' THEN '1' WHEN b.LocationID = '20' THEN '2' "
    "WHEN b.RevenueID = 'OR' THEN '4' ELSE '3' END");

ui::Money sumOf(data::Db& db, const QString& sql, const QVariantList& params) {
    return ui::Money::fromVariant(db.scalar(sql, params));
}

}  // namespace

QString key(const QString& value) {
    qsizetype end = value.size();
    while (end > 0 && value.at(end - 1).isSpace()) {
        --end;
    }
    return value.left(end);
}

void prepareLines(data::Db& db, const QString& idNum, const QString& userId) {
    const QString idKey = key(idNum);
    const QString user = key(userId);
    data::Transaction tx(db);
    db.execute(
        QStringLiteral("DELETE FROM Davrelon.davre_dumptable WHERE idnum = ? AND UserID = ?"),
        {idKey, user});
    db.execute(
        QStringLiteral("DELETE FROM Davrelon.tbMedRepClaimParts WHERE IDNum = ? AND UserID = ?"),
        {idKey, user});
    db.execute(QStringLiteral("INSERT INTO Davrelon.davre_dumptable "
                              "(idnum, RevenueID, Code, Position, UserID, Amount, Quantity) ") +
                   billedLines(idKey, QStringLiteral("b.IDNum, b.RevenueID, b.ItemID, %1, ?, "
                                                     "b.Amount, b.Quantity")
                                          .arg(kPosition)),
               {user, idKey});
    tx.commit();
}

void totalLines(data::Db& db, const QString& idNum, const QString& userId, bool outPatient) {
    const QString idKey = key(idNum);
    const QString user = key(userId);
    static const QStringList categories{
        QStringLiteral("Room and Board"), QStringLiteral("Drugs and Medicines"),
        QStringLiteral("X-ray, Laboratory and Others"), QStringLiteral("Operating Room")};

    // The shares: the saved computation, else the entered claim, else none.
    ui::Money insurer[4];
    ui::Money patient[4];
    data::RecordSet computed = db.open(
        QStringLiteral("SELECT MedRoomBoard AS I1, MedDrug AS I2, MedOthers AS I3, MedOR AS I4, "
                       "PatRoomBoard AS P1, PatDrug AS P2, PatOthers AS P3, PatOR AS P4 "
                       "FROM Davrelon.tbMedActual WHERE IDNum = ? LIMIT 1"),
        {idKey});
    if (computed.eof()) {
        computed = db.open(
            QStringLiteral("SELECT ClaimRoomBoard AS I1, ClaimDrug AS I2, ClaimOthers AS I3, "
                           "ClaimOR AS I4, PatientRoomBoard AS P1, PatientDrug AS P2, "
                           "PatientOthers AS P3, PatientOR AS P4 FROM Davrelon.tbMedClaim "
                           "WHERE IDNum = ? LIMIT 1"),
            {idKey});
    }
    if (!computed.eof()) {
        for (int i = 0; i < 4; ++i) {
            insurer[i] = ui::Money::fromVariant(computed.value(QStringLiteral("I%1").arg(i + 1)));
            patient[i] = ui::Money::fromVariant(computed.value(QStringLiteral("P%1").arg(i + 1)));
        }
    }

    data::Transaction tx(db);
    db.execute(
        QStringLiteral("DELETE FROM Davrelon.tbMedRepClaimParts WHERE IDNum = ? AND UserID = ?"),
        {idKey, user});
    for (int i = outPatient ? 1 : 0; i < 4; ++i) {
        const QString position = QString::number(i + 1);
        const ui::Money actual =
            sumOf(db,
                  QStringLiteral("SELECT SUM(Amount) FROM Davrelon.davre_dumptable "
                                 "WHERE idnum = ? AND UserID = ? AND Position = ?"),
                  {idKey, user, position});
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedRepClaimParts (IDNum, UserID, "
                                  "Position, Category, Actual, Davrelon, Patient, Discount) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {idKey, user, position, categories.at(i), actual.toVariant(),
                    insurer[i].toVariant(), patient[i].toVariant(), ui::Money().toVariant()});
    }
    tx.commit();
}

ui::Money categoryTotal(data::Db& db, const QString& category, const QString& idNum,
                        const QString& userId) {
    const QString idKey = key(idNum);
    const QString user = key(userId);
    const QString position = category.trimmed();
    // Slashing rows have isCompensable set (1 slashed, 0 claimed); the manual-allocation rows
    // sharing the table leave it null and are not slashing rows.
    const bool slashed =
        db.open(QStringLiteral("SELECT 1 FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ? "
                               "AND UserID = ? AND isCompensable IS NOT NULL LIMIT 1"),
                {idKey, user})
            .recordCount() > 0;
    if (slashed) {
        return sumOf(db,
                     QStringLiteral("SELECT SUM(AmountAllowed) FROM Davrelon.Davre_DumpCompensable "
                                    "WHERE IDNum = ? AND UserID = ? AND Position = ? "
                                    "AND isCompensable = 0"),
                     {idKey, user, position});
    }
    const bool prepared = db.open(QStringLiteral("SELECT 1 FROM Davrelon.davre_dumptable WHERE "
                                                 "idnum = ? AND UserID = ? LIMIT 1"),
                                  {idKey, user})
                              .recordCount() > 0;
    if (prepared) {
        return sumOf(db,
                     QStringLiteral("SELECT SUM(Amount) FROM Davrelon.davre_dumptable "
                                    "WHERE idnum = ? AND UserID = ? AND Position = ?"),
                     {idKey, user, position});
    }
    return sumOf(
        db,
        QStringLiteral("SELECT SUM(Amount) FROM (%1) lines WHERE Position = ?")
            .arg(billedLines(idKey, QStringLiteral("b.Amount, %1 AS Position").arg(kPosition))),
        {idKey, position});
}

}  // namespace server::charges
