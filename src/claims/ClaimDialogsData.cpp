/*
 * Runs the short queries behind the claim entry's dialogs. Apart from the list of admitting types,
 * each works on the rows of one admission number, and values reach the SQL as bound parameters.
 * The Form 1 change is the one operation that groups its statements in a transaction.
 */
#include "claims/ClaimDialogsData.h"

namespace claims {

data::RecordSet readSoaFooter(data::Db& db, const QString& idNum) {
    return db.open(QStringLiteral("SELECT SOAFooter FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                   {idNum});
}

void saveSoaFooter(data::Db& db, const QString& idNum, const QString& footer) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET SOAFooter = ? WHERE IDNum = ?"),
               {footer, idNum});
}

data::RecordSet readRecordsFinalDiagnoses(data::Db& db, const QString& idNum) {
    // A missing diagnosis is returned as empty text, and its row still counts toward the five.
    return db.open(QStringLiteral("SELECT COALESCE(FinalDiagnosis, '') AS FinalDiagnosis "
                                  "FROM Patient_Data.tbPatientHistory WHERE IDNum = ? LIMIT 5"),
                   {idNum});
}

data::RecordSet readAdmittingTypes(data::Db& db, const QString& search) {
    QString sql = QStringLiteral(
        "SELECT COALESCE(PHICCode, '') AS CODE, COALESCE(PHICDescription, '') AS DESCRIPTION "
        "FROM Davrelon.tbAdmPHICTable");
    QVariantList params;
    if (!search.isEmpty()) {
        // The wildcard is added only at the end, so the search matches beginnings. Rows with a
        // null description appear in the unfiltered list but never match a search.
        sql += QStringLiteral(" WHERE PHICDescription LIKE ?");
        params << search + QStringLiteral("%");
    }
    sql += QStringLiteral(" ORDER BY Sequence, CODE");
    return db.open(sql, params);
}

void setForm1Cancelled(data::Db& db, const QString& idNum, bool cancel, const QString& remarks,
                       const QString& employeeCode, bool markQualityObjective) {
    // Both tables are updated under this one transaction, so the quality objective and Form 1
    // change together at the commit.
    data::Transaction transaction(db);
    if (markQualityObjective) {
        db.execute(QStringLiteral("UPDATE Davrelon.tbQualityObjective SET Remarks = ?, "
                                  "CancelForm1 = ? WHERE IDNum = ?"),
                   {remarks, cancel ? QStringLiteral("1") : QStringLiteral("0"), idNum});
    }
    if (cancel) {
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedForm1 SET Cancelled = '1', "
                                  "CancelledRemarks = ?, CancelledBy = ?, CancelledDate = ? "
                                  "WHERE IDNum = ?"),
                   {remarks, employeeCode, db.serverNow(), idNum});
    } else {
        // Restoring fills its own clerk and date columns and leaves CancelledBy and CancelledDate
        // as they were; the remarks column is shared, so the earlier remarks are overwritten.
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedForm1 SET Cancelled = '0', "
                                  "CancelledRemarks = ?, UncancelledBy = ?, "
                                  "UncancelledDate = ? WHERE IDNum = ?"),
                   {remarks, employeeCode, db.serverNow(), idNum});
    }
    transaction.commit();
}

}  // namespace claims
