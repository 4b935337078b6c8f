/*
 * Removes one claim's rows table by table from a fixed list, with the version changes of its lines
 * opened before the deletion and finished after it.
 */
#include "server/ClaimRows.h"

#include "data/Db.h"

namespace server {

const QStringList& claimRowTables() {
    // Built on the first call and shared by reference. deleteClaimRows() filters each entry on
    // IDNum, so a table added here needs that column.
    static const QStringList tables{
        QStringLiteral("tbMedRelationship"),
        QStringLiteral("tbMedForm1"),
        QStringLiteral("tbMedDiagnosis"),
        QStringLiteral("tbMedClaim"),
        QStringLiteral("tbMedConfinementInfo"),
        QStringLiteral("tbMedClaimProcessor"),
        QStringLiteral("tbQualityObjective"),
        QStringLiteral("tbmed_PBEF"),
        QStringLiteral("tbMedActual"),
        QStringLiteral("tbMedActual_Package"),
        QStringLiteral("tbMedActualDoctor"),
        QStringLiteral("tbMedDoctors"),
        QStringLiteral("tbMedSOA"),
        QStringLiteral("tbMedCM"),
        QStringLiteral("tbDavreOutDischarges"),
        QStringLiteral("tbMedPayment"),
        QStringLiteral("tbMedDoctorPayment"),
        QStringLiteral("tbMedLetterOfUnderpaid"),
        QStringLiteral("tbmedQO"),
        QStringLiteral("Davre_DumpCompensable"),
        QStringLiteral("Davre_Compensable"),
        QStringLiteral("Davre_DumpCharges"),
        QStringLiteral("Davre_DumpActual"),
        QStringLiteral("davre_dumptable"),
        QStringLiteral("Davre_DumpTransmittal"),
        QStringLiteral("Davre_Underpaid"),
        QStringLiteral("Davre_SlashingOpen"),
        QStringLiteral("tbMedRepCharges"),
        QStringLiteral("tbMedRepClaimParts"),
        QStringLiteral("tbMedMaternity"),
        QStringLiteral("tbMedTransmittal"),
        QStringLiteral("tbMedPettyCash"),
        QStringLiteral("tbMedRepLogBook"),
        QStringLiteral("tbMedRepClaimsLog"),
        QStringLiteral("tbMedRepDailyDavrelon"),
        QStringLiteral("tbMedCF4"),
    };
    return tables;
}

void deleteClaimRows(data::Db& db, const QString& idNum, const QString& user,
                     computation::lineVersions::Change removal) {
    namespace lv = computation::lineVersions;
    // Both rewrites exist before the first delete and get done() only after the last, so they span
    // the whole removal. A delete that throws skips both done() calls.
    lv::Rewrite work(db, lv::Lines::Work, idNum);
    lv::Rewrite lines(db, lv::Lines::Compensable, idNum);
    for (const QString& table : claimRowTables()) {
        // A table name cannot be a bound parameter, so it is joined into the text from the fixed
        // list; only the admission number is bound.
        db.execute(
            QStringLiteral("DELETE FROM Davrelon.") + table + QStringLiteral(" WHERE IDNum = ?"),
            {idNum});
    }
    work.done(user, removal);
    lines.done(user, removal);
}

}  // namespace server
