#include <QStringList>

#include "data/AuditLog.h"
#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum', 'EmployeeCode') -> removes a claim marked for purging for good: every row of the
// claims database keyed by its admission number (the audit and computation logs excepted),
// in one transaction, and writes the audit row "Purged <IdNum>". A claim that is not marked
// for purging is left alone (inferred: the purge window only sends marked claims).
DAVRELON_PROCEDURE(Davre_PurgeMarkedPermanently) {
    const QString id = data::args::text(args, 0);
    const data::RecordSet marked = db.open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedPatient "
                                                          "WHERE IDNum = ? AND ForPurging = '1'"),
                                           {id});
    if (marked.recordCount() < 1) {
        return {};
    }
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
        QStringLiteral("tbMedCF4"),
        QStringLiteral("tbMedPatient"),
    };
    data::Transaction tx(db);
    for (const QString& table : tables) {
        db.execute(
            QStringLiteral("DELETE FROM Davrelon.") + table + QStringLiteral(" WHERE IDNum = ?"),
            {id});
    }
    data::writeAuditRow(db, data::args::text(args, 1), QStringLiteral("Purged ") + id, id);
    tx.commit();
    return {};
}
