/*
 * Answers questions about an admission's saved computation and its claim, and changes its slashing
 * work rows and tentative rows. A row in Davrelon.tbMedActual is what makes a computation count as
 * saved; the readers that return its values give nothing without one. The admission number is
 * trimmed before it is bound in each query. Deleting work rows takes several dependent steps and
 * so opens its own transaction.
 */
#include "computation/ComputationStore.h"

#include "computation/LineVersions.h"
#include "computation/SlashingOpen.h"
#include "data/Db.h"

namespace computation {

std::optional<std::array<double, 4>> savedCategoryAmounts(data::Db& db, const QString& idNum) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT COALESCE(MedRoomBoard, 0) AS MedRoomBoard, COALESCE(MedDrug, 0) AS "
                       "MedDrug, COALESCE(MedOthers, 0) AS MedOthers, COALESCE(MedOR, 0) AS MedOR "
                       "FROM Davrelon.tbMedActual WHERE IDNum = ?"),
        {idNum.trimmed()});
    // No row and a row of null amounts are kept apart: the first gives nothing, the second four
    // zeros, so a caller can tell an unsaved computation from an empty one.
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return std::array<double, 4>{
        rs.toDouble(QStringLiteral("MedRoomBoard")), rs.toDouble(QStringLiteral("MedDrug")),
        rs.toDouble(QStringLiteral("MedOthers")), rs.toDouble(QStringLiteral("MedOR"))};
}

bool computationSaved(data::Db& db, const QString& idNum) {
    return db.open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedActual WHERE IDNum = ?"),
                   {idNum.trimmed()})
               .recordCount() > 0;
}

std::optional<StoredRvs> storedRvs(data::Db& db, const QString& idNum) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT RVS, RUVPoints, CaseType FROM Davrelon.tbMedActual WHERE IDNum = ?"),
        {idNum.trimmed()});
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    // Trimmed so that a code or case type stored as blanks reads as empty.
    return StoredRvs{rs.text(QStringLiteral("RVS")).trimmed(),
                     rs.toDouble(QStringLiteral("RUVPoints")),
                     rs.text(QStringLiteral("CaseType")).trimmed()};
}

// Both tables must hold the admission: doctor rows without a computation row do not count.
bool computationStoresDoctors(data::Db& db, const QString& idNum) {
    return db.open(QStringLiteral("SELECT a.IDNum FROM Davrelon.tbMedActual a WHERE a.IDNum = ? "
                                  "AND EXISTS (SELECT 1 FROM Davrelon.tbMedActualDoctor d WHERE "
                                  "d.IDNum = a.IDNum)"),
                   {idNum.trimmed()})
               .recordCount() > 0;
}

// A null transmittal number is read as an empty text, so both mean that the claim is not on a
// transmittal.
bool claimTransmitted(data::Db& db, const QString& idNum) {
    return !db.scalar(QStringLiteral("SELECT COALESCE(TransmittalNum, '') FROM "
                                     "Davrelon.tbMedPatient WHERE IDNum = ?"),
                      {idNum.trimmed()})
                .toString()
                .isEmpty();
}

void deleteSlashingWorkRows(data::Db& db, const QString& idNum, WorkRowDeletion deletion,
                            const QString& user) {
    // Leaves before the transaction, so with nothing to delete the slashing is not checked and the
    // version of the work rows does not move.
    if (deletion == WorkRowDeletion::None) {
        return;
    }
    const QString id = idNum.trimmed();
    data::Transaction t(db);
    // Comes before the delete so that a refusal, which is thrown, leaves the rows as they were.
    slashingOpen::refuseOtherSlashing(db, id, user);
    lineVersions::rewrite(db, lineVersions::Lines::Work, id, user, lineVersions::Change::Cleared,
                          [&] {
                              // The pharmacy's rows are those at location '20'. In SQL a null
                              // LocationID does not satisfy <> '20', so such a row also stays when
                              // the pharmacy is excepted.
                              db.execute(deletion == WorkRowDeletion::All
                                             ? QStringLiteral("DELETE FROM "
                                                              "Davrelon.Davre_DumpCompensable "
                                                              "WHERE IDNum = ?")
                                             : QStringLiteral("DELETE FROM "
                                                              "Davrelon.Davre_DumpCompensable "
                                                              "WHERE IDNum = ? AND LocationID "
                                                              "<> '20'"),
                                         {id});
                          });
    t.commit();
}

// Only an UPDATE: an admission without tentative rows gets none, and where there are several, all
// of them take the same two values. The member type is bound as text, the box as 1 or 0.
void keepTentativeMemberType(data::Db& db, const QString& idNum, int memberType, bool maximize) {
    db.execute(QStringLiteral("UPDATE Davrelon.Davre_DumpActual SET MemberType = ?, "
                              "isMaximize = ? WHERE IDNum = ?"),
               {QString::number(memberType), maximize ? 1 : 0, idNum.trimmed()});
}

}  // namespace computation
