#include <QStringList>

#include "data/AuditLog.h"
#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum', 'EmployeeCode') -> removes a claim marked for purging for good: every row of the
// claims database keyed by its admission number, the logs excepted (the audit, computation and
// transmittal-removal logs keep their rows), in one transaction, and writes the audit row
// "Purged <IdNum>" in it. A claim that is not marked for purging is left alone (inferred: the
// purge window only sends marked claims).
//
// The mark is read by the statement that removes the claim's own row, inside the transaction:
// a claim another workstation unmarks before that statement keeps every row, and an unmark that
// comes later waits for the purge and then finds no claim.
DAVRELON_PROCEDURE(Davre_PurgeMarkedPermanently) {
    const QString id = data::args::text(args, 0);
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
    data::Transaction tx(db);
    const int claims = db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedPatient "
                                                 "WHERE IDNum = ? AND ForPurging = '1'"),
                                  {id});
    if (claims < 1) {
        return {};  // not marked (any more): nothing was removed
    }
    for (const QString& table : tables) {
        db.execute(
            QStringLiteral("DELETE FROM Davrelon.") + table + QStringLiteral(" WHERE IDNum = ?"),
            {id});
    }
    data::writeAuditRow(db, data::args::text(args, 1), QStringLiteral("Purged ") + id, id);
    tx.commit();
    return {};
}
