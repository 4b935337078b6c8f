/*
 * Keeps one user's work rows for an admission in two steps that meet in davre_dumptable:
 * prepareLines copies the bill's lines there with their category, and totalLines sums those copies
 * into tbMedRepClaimParts beside the insurer's and the patient's shares. totalLines takes its
 * actual amounts from the copies and not from the bill, so prepareLines has to run first for the
 * same admission and user. Both turn their two arguments into lookup keys before any query, and
 * their deletes filter by both keys, so another user's rows stay.
 */
#include "server/procedures/ChargeLines.h"

#include <QStringList>

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "server/ProcedureSupport.h"
#include "server/TempActualAmounts.h"
#include "ui/values/Money.h"

namespace server::charges {

void prepareLines(data::Db& db, const QString& idNum, const QString& userId) {
    const QString idKey = data::lookup::key(idNum);
    const QString user = data::lookup::key(userId);
    // LEFT JOIN keeps a billed line whose item has no classification; ChargeType and Compensable
    // are then null and the category rests on the other columns.
    data::RecordSet lines = db.open(
        QStringLiteral("SELECT b.RevenueID, b.ItemID, b.LocationID, b.Amount, b.Quantity, "
                       "c.Compensable, c.ChargeType FROM %1 b LEFT JOIN Davrelon.tbMedItemClass c "
                       "ON c.RevenueCode = b.RevenueID AND c.ItemCode = b.ItemID "
                       "WHERE b.IDNum = ?")
            .arg(proc::billTable(idKey)),
        {idKey});
    // The deletes and inserts are committed together, so the user's old copies are replaced as a
    // whole.
    data::Transaction tx(db);
    db.execute(
        QStringLiteral("DELETE FROM Davrelon.davre_dumptable WHERE idnum = ? AND UserID = ?"),
        {idKey, user});
    // Totals of an earlier run would not match the new copies, so they go too and stay absent
    // until totalLines writes them.
    db.execute(
        QStringLiteral("DELETE FROM Davrelon.tbMedRepClaimParts WHERE IDNum = ? AND UserID = ?"),
        {idKey, user});
    for (; !lines.eof(); lines.moveNext()) {
        const QString revenue = lines.text(QStringLiteral("RevenueID"));
        const QString position = proc::billingCategory(
            revenue, lines.text(QStringLiteral("LocationID")),
            lines.text(QStringLiteral("ChargeType")), lines.text(QStringLiteral("Compensable")));
        if (position.isEmpty()) {
            continue;  // not a charge of the hospital bill
        }
        // Lines of Position "N" are copied as well; totalLines asks for "1" to "4" alone, so they
        // enter no total.
        db.execute(
            QStringLiteral("INSERT INTO Davrelon.davre_dumptable (idnum, RevenueID, Code, "
                           "Position, UserID, Amount, Quantity) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {idKey, revenue, lines.text(QStringLiteral("ItemID")), position, user,
             lines.value(QStringLiteral("Amount")), lines.value(QStringLiteral("Quantity"))});
    }
    tx.commit();
}

void totalLines(data::Db& db, const QString& idNum, const QString& userId, bool outPatient) {
    const QString idKey = data::lookup::key(idNum);
    const QString user = data::lookup::key(userId);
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
    // The fallback goes by row, not by category: a tbMedActual row with a zero drug share is used
    // as it is, and the claim is not asked. Both queries use the same aliases, so one loop reads
    // either.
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
    // An out-patient visit starts at index 1 and gets Positions "2" to "4"; a room and board share
    // read above is then not written.
    for (int i = outPatient ? 1 : 0; i < 4; ++i) {
        const QString position = QString::number(i + 1);
        // SUM over no rows is null, yet the category still gets its row, so a share without billed
        // lines is kept.
        const ui::Money actual = ui::Money::fromVariant(
            db.scalar(QStringLiteral("SELECT SUM(Amount) FROM Davrelon.davre_dumptable "
                                     "WHERE idnum = ? AND UserID = ? AND Position = ?"),
                      {idKey, user, position}));
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedRepClaimParts (IDNum, UserID, "
                                  "Position, Category, Actual, Davrelon, Patient, Discount) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {idKey, user, position, categories.at(i), actual.toVariant(),
                    insurer[i].toVariant(), patient[i].toVariant(), ui::Money().toVariant()});
    }
    tx.commit();
}

}  // namespace server::charges
