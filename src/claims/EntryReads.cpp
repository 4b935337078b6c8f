/*
 * Runs one fixed SELECT per function and hands the rows back unchanged, except for the one check
 * that answers yes or no. Values are bound as parameters, not written into the SQL. COALESCE fills
 * a null column only in a row that was found; where no row matches, the set is empty and no
 * default appears, so a caller has to tell the two apart. Some reads trim the number they are
 * given and others bind it as passed.
 */
#include "claims/EntryReads.h"

namespace claims {

data::RecordSet readStoredMemberType(data::Db& db, const QString& idNum) {
    return db.open(
        QStringLiteral("SELECT COALESCE(MemberType, '0') AS MemberType FROM Davrelon.tbMedPatient "
                       "WHERE IDNum = ?"),
        {idNum.trimmed()});
}

// The number is bound untrimmed, unlike in readClaimCodes on the same table, so the caller passes
// it as stored. Nulls come through, which keeps a consent never entered apart from an empty text.
data::RecordSet readConsent(data::Db& db, const QString& idNum) {
    return db.open(QStringLiteral("SELECT AprDateSigned, AprRelCode, AprRelDesc, AprReasonCode, "
                                  "AprReasonDesc, AprThumbmarkedBy, APRSignedBy, APRAuthRep "
                                  "FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                   {idNum});
}

// TransMemberType comes back under the name TransType; a reader asking for the column's own name
// would not find it.
data::RecordSet readClaimCodes(data::Db& db, const QString& idNum) {
    return db.open(QStringLiteral("SELECT COALESCE(IllnessCode, '') AS IllnessCode, "
                                  "COALESCE(RVS, '') AS RVS, "
                                  "COALESCE(FirstICDRVS, '') AS FirstICDRVS, "
                                  "COALESCE(SecondICDRVS, '') AS SecondICDRVS, "
                                  "COALESCE(isCashMeds, 0) AS isCashMeds, "
                                  "COALESCE(PatientDays, 0) AS PatientDays, "
                                  "COALESCE(TransMemberType, '') AS TransType "
                                  "FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                   {idNum.trimmed()});
}

data::RecordSet readComputedCodes(data::Db& db, const QString& idNum) {
    return db.open(QStringLiteral("SELECT COALESCE(RVS, '') AS RVS, "
                                  "COALESCE(FirstICDRVS, '') AS FirstICDRVS, "
                                  "COALESCE(SecondICDRVS, '') AS SecondICDRVS "
                                  "FROM Davrelon.tbMedActual WHERE IDNum = ?"),
                   {idNum.trimmed()});
}

data::RecordSet readRegisteredPatient(data::Db& db, const QString& idNum) {
    // Trimmed before the test of the last letter: "123B " with its blank would otherwise be looked
    // up among the admissions. The test is case-sensitive, so "123b" goes to tbPatient too.
    const QString id = idNum.trimmed();
    return db.open(id.endsWith(QLatin1Char('B'))
                       ? QStringLiteral("SELECT HospNum FROM Patient_Data.tbOutPatient "
                                        "WHERE IDNum = ?")
                       : QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient "
                                        "WHERE IDNum = ?"),
                   {id});
}

// Only idNum is trimmed; diagId has to match as passed. DateOfOperation has no default and stays
// null where no date is stored.
data::RecordSet readDiagnosisDetails(data::Db& db, const QString& idNum, const QString& diagId) {
    return db.open(
        QStringLiteral(
            "SELECT COALESCE(Laterality, '') AS Laterality, COALESCE(RVSCode, '') AS "
            "RVSCode, COALESCE(RelatedOperation, '') AS RelatedOperation, "
            "DateOfOperation FROM Davrelon.tbMedDiagnosis WHERE IDNum = ? AND DiagID = ?"),
        {idNum.trimmed(), diagId});
}

// No ORDER BY, so the rows may come in any order; DocType tells which cardiologist a row is, not
// its position.
data::RecordSet readCardiologists(data::Db& db, const QString& idNum) {
    return db.open(
        QStringLiteral("SELECT DocType, DocCode, DoctorName, ServicePerformed, DatePerformed, "
                       "ActualPF, DavrelonPF, PatientPF FROM Davrelon.tbMedDoctors "
                       "WHERE IDNum = ? AND DocType IN ('C', 'C2', 'C3', 'C4')"),
        {idNum.trimmed()});
}

data::RecordSet readOutsidePurchases(data::Db& db, const QString& idNum) {
    return db.open(QStringLiteral("SELECT PaidBy, DocPaidBy, DrugsOutside, LabOutside FROM "
                                  "Davrelon.tbMedActual WHERE IDNum = ?"),
                   {idNum.trimmed()});
}

// A computation with no isPTB reads as "Y", while a claim with no computation row gives no row at
// all, not "Y".
data::RecordSet readComputedCaseType(data::Db& db, const QString& idNum) {
    return db.open(QStringLiteral("SELECT COALESCE(CaseType, '') AS CaseType, COALESCE(isPTB, "
                                  "'Y') AS isPTB FROM Davrelon.tbMedActual WHERE IDNum = ?"),
                   {idNum});
}

data::RecordSet readOwnMemberNumber(data::Db& db, const QString& hospNum) {
    return db.open(QStringLiteral("SELECT COALESCE(Own_PHICMemberNumber, '') AS "
                                  "Own_PHICMemberNumber FROM Patient_Data.tbMaster WHERE "
                                  "HospNum = ?"),
                   {hospNum.trimmed()});
}

// The code is compared as passed, without trimming; an empty code is looked up like any other.
bool admittingTypeExists(data::Db& db, const QString& code) {
    return db.open(
                 QStringLiteral("SELECT PHICCode FROM Davrelon.tbAdmPHICTable WHERE PHICCode = ?"),
                 {code})
               .recordCount() > 0;
}

// The caller's flag picks the table here, not the "B" at the end of the number. Findings
// "Pneumonia" with code "J18.9" give "Pneumonia(J18.9)", and without a code just "Pneumonia". Each
// part is coalesced first, since joining a null would make the whole text null.
data::RecordSet readRecordsDiagnosis(data::Db& db, const QString& idNum, bool outPatient) {
    return db.open(outPatient
                       ? QStringLiteral("SELECT COALESCE(Findings, '') || CASE WHEN "
                                        "COALESCE(DiagnosisID1, '') = '' THEN '' ELSE '(' || "
                                        "DiagnosisID1 || ')' END AS FinalDiagnosis FROM "
                                        "Patient_Data.tbOutPatientHistory WHERE IDNum = ?")
                       : QStringLiteral("SELECT COALESCE(FinalDiagnosis, '') AS FinalDiagnosis "
                                        "FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"),
                   {idNum});
}

data::RecordSet readActiveCaseRatePackages(data::Db& db) {
    return db.open(
        QStringLiteral("SELECT COALESCE(Package, '1') AS Package, PackageID, Amount, PF, "
                       "IsAllowSlashing FROM Davrelon.tbMedPackage WHERE Status = 1 AND isacr = 1 "
                       "ORDER BY PackageID"));
}

// With activeOnly false a package whose Status is no longer 1 is still found, but isacr = 1 holds
// either way. IsAllowSlashing is not among these columns, only in the list of active packages.
data::RecordSet readCaseRatePackage(data::Db& db, int packageId, bool activeOnly) {
    return db.open(
        activeOnly ? QStringLiteral("SELECT COALESCE(Package, '1') AS Package, PackageID, Amount, "
                                    "PF FROM Davrelon.tbMedPackage WHERE Status = 1 AND "
                                    "PackageID = ? AND isacr = 1")
                   : QStringLiteral("SELECT COALESCE(Package, '1') AS Package, PackageID, Amount, "
                                    "PF FROM Davrelon.tbMedPackage WHERE PackageID = ? AND "
                                    "isacr = 1"),
        {packageId});
}

}  // namespace claims
