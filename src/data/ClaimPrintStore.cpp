/*
 * Reads what the claim prints need of one claim and records that they were printed, one statement
 * a call. The print marks live in two tables: the count of the claim parts on the saved
 * computation (tbMedActual), the pages of Claim Form 2 on the claim itself (tbMedPatient). The
 * readers of those marks keep a missing row apart from a row not yet printed. The marking
 * functions are plain updates that add no row, so marking a claim without one changes nothing.
 */
#include "data/ClaimPrintStore.h"

#include "data/Db.h"
#include "data/LookupSupport.h"

namespace data::claimPrints {

RecordSet hospitalNumberAndRoom(Db& db, const QString& idNum, bool inPatient) {
    return db.open(inPatient ? QStringLiteral("SELECT HospNum, RoomID FROM Patient_Data.tbPatient "
                                              "WHERE IDNum = ?")
                             : QStringLiteral("SELECT HospNum, 'OPD' AS RoomID FROM "
                                              "Patient_Data.tbOutPatient WHERE IDNum = ?"),
                   {idNum});
}

// COALESCE turns a NULL count into 0 inside the statement, so an empty optional can only mean that
// the claim has no computation row.
std::optional<int> printCount(Db& db, const QString& idNum) {
    const RecordSet rs = db.open(QStringLiteral("SELECT COALESCE(CountPrinting, 0) AS "
                                                "CountPrinting FROM Davrelon.tbMedActual "
                                                "WHERE IDNum = ?"),
                                 {idNum});
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return rs.value(QStringLiteral("CountPrinting")).toInt();
}

// The addition is done in the database, so it doesn't depend on a count read earlier through
// printCount: NULL becomes 1 and 2 becomes 3. Without countUp the count is set to 1 whatever it
// was, so 3 also becomes 1.
void markPartsPrinted(Db& db, const QString& idNum, bool countUp) {
    db.execute(countUp ? QStringLiteral("UPDATE Davrelon.tbMedActual SET CountPrinting = "
                                        "COALESCE(CountPrinting, 0) + 1 WHERE IDNum = ?")
                       : QStringLiteral("UPDATE Davrelon.tbMedActual SET CountPrinting = 1 "
                                        "WHERE IDNum = ?"),
               {idNum});
}

std::optional<QString> form2PrintedPages(Db& db, const QString& idNum) {
    const RecordSet rs = db.open(QStringLiteral("SELECT COALESCE(Form2Printed, '') AS Form2Printed "
                                                "FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                                 {idNum});
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return rs.text(QStringLiteral("Form2Printed"));
}

// The stored list is replaced, not added to. With "1" stored, passing "2" leaves "2", so pages
// must also hold the earlier pages from form2PrintedPages if they are to stay recorded.
void markForm2Printed(Db& db, const QString& idNum, const QString& pages) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET isForm2Printed = 1, "
                              "Form2Printed = ? WHERE IDNum = ?"),
               {pages, idNum});
}

RecordSet operationOfDiagnosis(Db& db, const QString& idNum, const QVariant& diagId) {
    return db.open(QStringLiteral("SELECT Laterality, RelatedOperation, DateOfOperation, RVSCode "
                                  "FROM Davrelon.tbMedDiagnosis WHERE IDNum = ? AND DiagID = ?"),
                   {idNum.trimmed(), diagId});
}

// No order is asked of the database; a caller that needs the rows in a given order has to sort
// them, for instance by DiagID.
RecordSet operationsOfClaim(Db& db, const QString& idNum) {
    return db.open(QStringLiteral("SELECT DiagID, Laterality, RelatedOperation, DateOfOperation, "
                                  "RVSCode FROM Davrelon.tbMedDiagnosis WHERE IDNum = ?"),
                   {idNum.trimmed()});
}

// Both columns test the first code, so the pair comes from one source and is never mixed: a
// computation with a first code but no second gives no second, even if the claim holds one. The
// LEFT JOIN keeps a claim without a computation, whose own codes are then returned.
RecordSet caseRateCodes(Db& db, const QString& idNum) {
    // The codes of the saved computation when it names a first case rate: the amounts the form
    // prints are that computation's, and a claim entered before a later computation may still
    // hold the codes it had then. Otherwise the claim's own codes.
    return db.open(
        QStringLiteral("SELECT CASE WHEN COALESCE(a.FirstICDRVS, '') <> '' THEN a.FirstICDRVS "
                       "ELSE p.FirstICDRVS END AS FirstICDRVS, "
                       "CASE WHEN COALESCE(a.FirstICDRVS, '') <> '' THEN a.SecondICDRVS "
                       "ELSE p.SecondICDRVS END AS SecondICDRVS "
                       "FROM Davrelon.tbMedPatient p "
                       "LEFT JOIN Davrelon.tbMedActual a ON a.IDNum = p.IDNum "
                       "WHERE p.IDNum = ?"),
        {idNum.trimmed()});
}

RecordSet activePackage(Db& db, double packageId) {
    return db.open(QStringLiteral("SELECT Amount, PF FROM Davrelon.tbMedPackage WHERE Status = 1 "
                                  "AND PackageID = ?"),
                   {packageId});
}

double actualDoctorsFees(Db& db, const QString& idNum) {
    const RecordSet rs =
        db.open(QStringLiteral("SELECT SUM(COALESCE(ActualPF, 0)) AS PF FROM Davrelon.tbMedDoctors "
                               "WHERE IDNum = ?"),
                {idNum.trimmed()});
    return rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("PF")) : 0.0;
}

// The outer COALESCE on each sum is needed because NULL plus a number is NULL: with no doctor rows
// and 500 billed, the result is 0 + 500 = 500 instead of nothing. The number is bound twice, once
// for each sub-select.
double doctorsFeesWithBilledDoctors(Db& db, const QString& idNum) {
    const QString id = idNum.trimmed();
    // Each sum counts 0 when it has no rows; the bill table is one of two fixed names.
    const RecordSet rs = db.open(
        QStringLiteral("SELECT COALESCE((SELECT SUM(A.ActualPF) FROM Davrelon.tbMedDoctors A "
                       "WHERE A.IDNum = ?), 0) + COALESCE((SELECT SUM(B.Amount) FROM ") +
            lookup::billTable(idNum) +
            QStringLiteral(" B WHERE B.RevenueID = 'MD' AND B.IDNum = ?), 0) AS PF"),
        {id, id});
    return rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("PF")) : 0.0;
}

// If several signatories are active, the one with the lowest Code is taken, as only the first row
// is read.
QPair<QString, QString> activeSignatory(Db& db) {
    const RecordSet rs = db.open(
        QStringLiteral("SELECT SignatoryName, OfficialCapacity FROM Davrelon.tbMedSignatory "
                       "WHERE isActive = 1 ORDER BY Code"));
    if (rs.recordCount() == 0) {
        return {};
    }
    return {rs.text(QStringLiteral("SignatoryName")), rs.text(QStringLiteral("OfficialCapacity"))};
}

}  // namespace data::claimPrints
