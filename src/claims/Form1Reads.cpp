/*
 * Looks up an admitting category's description, and reads, tests and deletes a member's rows in
 * the other-hospital table. The three functions on those rows reduce the member number through one
 * helper and strip the dashes from the stored column too, so a number matches with or without
 * them. Deleting also renumbers the rows behind, so the order numbers stay without a gap.
 */
#include "claims/Form1Reads.h"

#include "data/Db.h"

namespace claims::form1 {

namespace {

// Must give the same form as the REPLACE in the queries: "12-345678901-2" becomes "123456789012".
QString otherHospitalKey(const QString& memberNumber) {
    return QString(memberNumber.trimmed()).remove(QLatin1Char('-'));
}

}  // namespace

std::optional<QString> admittingTypeDescription(data::Db& db, const QString& code) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT COALESCE(PHICDescription, '') AS Description "
                               "FROM Davrelon.tbAdmPHICTable WHERE PHICCode = ?"),
                {code});
    // No row gives nothing, while a row whose description is null gives an empty text through
    // COALESCE; callers can tell the two apart.
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return rs.text(QStringLiteral("Description"));
}

data::RecordSet readOtherHospitals(data::Db& db, const QString& memberNumber) {
    return db.open(QStringLiteral("SELECT ConfinementPeriod, HospitalName, RoomAndBoard, Drugs, "
                                  "Others, ORFee, PhysicianFee, SurgeonFee, AnesFee, "
                                  "MemberNumber, OrderNum FROM Davrelon.tbPHICOtherHospital "
                                  "WHERE REPLACE(MemberNumber, '-', '') = ? ORDER BY OrderNum"),
                   {otherHospitalKey(memberNumber)});
}

bool otherHospitalStored(data::Db& db, const QString& memberNumber, int orderNumber) {
    return db.open(QStringLiteral("SELECT OrderNum FROM Davrelon.tbPHICOtherHospital "
                                  "WHERE REPLACE(MemberNumber, '-', '') = ? AND OrderNum = ?"),
                   {otherHospitalKey(memberNumber), orderNumber})
               .recordCount() > 0;
}

void deleteOtherHospital(data::Db& db, const QString& memberNumber, int orderNumber,
                         int lastOrder) {
    const QString key = otherHospitalKey(memberNumber);
    data::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbPHICOtherHospital "
                              "WHERE REPLACE(MemberNumber, '-', '') = ? AND OrderNum = ?"),
               {key, orderNumber});
    // Goes upwards so that each row moves into the number just freed: deleting 2 with lastOrder 4
    // turns 3 into 2, then 4 into 3. Downwards, 4 would join the old 3 and both would then become
    // 2.
    for (int order = orderNumber + 1; order <= lastOrder; ++order) {
        db.execute(QStringLiteral("UPDATE Davrelon.tbPHICOtherHospital SET OrderNum = ? "
                                  "WHERE REPLACE(MemberNumber, '-', '') = ? AND OrderNum = ?"),
                   {order - 1, key, order});
    }
    tx.commit();
}

}  // namespace claims::form1
