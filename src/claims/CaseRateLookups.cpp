/*
 * Reads case rate packages by ICD or RVS code and checks whether a case rate is repeated too soon
 * or the stay is too short. codeRows builds the SELECT for one code table with the same columns in
 * the same order, so the results for both tables can be joined by UNION ALL. Search text reaches
 * the database as a bound value, not as part of the SQL. The two checks gather dates and hours
 * here and leave the decision to the rules in computation.
 */
#include "claims/CaseRateLookups.h"

#include "computation/CaseRateEligibility.h"
#include "data/CaseRatePackages.h"
#include "data/mdlMembers_CaseRate.h"

namespace claims {

namespace {

// The shares of a package row: the first case rate's, or the second's by the percentages.
QString shares(bool first) {
    // Starts with a comma and ends with a space because it is glued between the share columns and
    // FROM.
    const QString rest = QStringLiteral(
        ", COALESCE(A.canMultiple, 0) AS canMultiple, COALESCE(A.Package, '') AS PackageDesc ");
    // The hospital's share is what remains after PF: an Amount of 10000 with a PF of 3000 gives
    // 7000 and 3000. If either is NULL, the hospital's share becomes 0.
    if (first) {
        return QStringLiteral("COALESCE(A.Amount - A.PF, 0) AS Hospital, COALESCE(A.PF, 0) AS PF") +
               rest;
    }
    return data::packages::secondCaseRateSharesSql("A") + rest;
}

// The rows of one code table (ICD-10 or RVS) with their package; `codeFilter` and
// `descriptionFilter` add prefix conditions.
QString codeRows(bool first, bool icd, bool activeCodes, const QString& extra, bool packageName) {
    const QString table = icd ? QStringLiteral("Davrelon.tbMed_MedicalCaseRates")
                              : QStringLiteral("Davrelon.tbMed_Procedures");
    const QString code = icd ? QStringLiteral("B.ICDCode") : QStringLiteral("B.RVSCode");
    // One Status is tested, not both: the code's own (B) for the searches, the package's (A) for
    // the full list.
    QString where = code + QStringLiteral(" IS NOT NULL AND A.isACR = 1");
    where +=
        activeCodes ? QStringLiteral(" AND B.Status = 1") : QStringLiteral(" AND A.Status = 1");
    // A package must be expressly allowed as a second case rate to be offered as one.
    if (!first) {
        where += QStringLiteral(" AND A.isAllowSecondCR = 1");
    }
    // The extra condition is appended to the finished WHERE clause, so it must begin with " AND".
    // The Package column shows the code's description except in the RVS code search, which asks
    // for the package's name.
    return QStringLiteral("SELECT A.PackageID AS PackageID, ") + code +
           QStringLiteral(" AS Code, ") +
           (packageName ? QStringLiteral("A.Package") : QStringLiteral("B.Description")) +
           QStringLiteral(" AS Package, ") + shares(first) + QStringLiteral("FROM ") + table +
           QStringLiteral(" B JOIN Davrelon.tbMedPackage A ON A.PackageID = B.PackageID WHERE ") +
           where + extra;
}

}  // namespace

// The limit of 100 applies to the two tables together, not to each.
data::RecordSet readCaseRatePackageList(data::Db& db, bool firstCaseRate) {
    return db.open(
        QStringLiteral("SELECT * FROM (") + codeRows(firstCaseRate, true, false, QString(), false) +
        QStringLiteral(" UNION ALL ") + codeRows(firstCaseRate, false, false, QString(), false) +
        QStringLiteral(") L LIMIT 100"));
}

data::RecordSet searchCaseRatePackages(data::Db& db, bool firstCaseRate, CodeSearch by,
                                       const QString& text) {
    // Both sides are compared in capitals: "j18" becomes "J18%" and finds J18 as well as J18.9. An
    // empty text becomes "%", which matches every code that is not NULL.
    const QString pattern = text.toUpper() + QStringLiteral("%");
    switch (by) {
        case CodeSearch::IcdCode:
            return db.open(codeRows(firstCaseRate, true, true,
                                    QStringLiteral(" AND UPPER(B.ICDCode) LIKE ?"), false),
                           {pattern});
        case CodeSearch::RvsCode:
            return db.open(codeRows(firstCaseRate, false, true,
                                    QStringLiteral(" AND UPPER(B.RVSCode) LIKE ?"), true),
                           {pattern});
        case CodeSearch::Description:
            break;
    }
    const QString byDescription = QStringLiteral(" AND UPPER(B.Description) LIKE ?");
    // The pattern is passed twice because each half of the union has its own placeholder.
    return db.open(codeRows(firstCaseRate, true, true, byDescription, false) +
                       QStringLiteral(" UNION ALL ") +
                       codeRows(firstCaseRate, false, true, byDescription, false),
                   {pattern, pattern});
}

data::RecordSet readPackageCanMultiple(data::Db& db, qint64 packageId) {
    return db.open(QStringLiteral("SELECT COALESCE(canMultiple, 0) AS CanMultiple FROM "
                                  "Davrelon.tbMedPackage WHERE PackageID = ?"),
                   {packageId});
}

data::RecordSet readAdmissionHospNum(data::Db& db, const QString& idNum, bool outPatient) {
    return db.open(outPatient ? QStringLiteral("SELECT COALESCE(HospNum, '') AS HospNum FROM "
                                               "Patient_Data.tbOutPatient WHERE IDNum = ?")
                              : QStringLiteral("SELECT COALESCE(HospNum, '') AS HospNum FROM "
                                               "Patient_Data.tbPatient WHERE IDNum = ?"),
                   {idNum});
}

// The current admission is left out, as are stays without a discharge date. The code is compared
// in the column of the same rank, so an earlier use as second case rate does not count against a
// first one.
data::RecordSet readLastDischargeWithCaseRate(data::Db& db, const QString& hospNum,
                                              const QString& code, const QString& idNum,
                                              bool firstCaseRate) {
    return db.open(
        firstCaseRate
            ? QStringLiteral("SELECT DcrDate FROM Davrelon.tbMedPatient WHERE HospNum = ? AND "
                             "FirstICDRVS = ? AND IDNum <> ? AND DcrDate IS NOT NULL "
                             "ORDER BY DcrDate DESC LIMIT 1")
            : QStringLiteral("SELECT DcrDate FROM Davrelon.tbMedPatient WHERE HospNum = ? AND "
                             "SecondICDRVS = ? AND IDNum <> ? AND DcrDate IS NOT NULL "
                             "ORDER BY DcrDate DESC LIMIT 1"),
        {hospNum, code, idNum});
}

// The form of the number chooses the table: "12345" is looked up among in-patients, "12345B" among
// out-patients. An empty number does not convert either and goes to the out-patients. An unknown
// admission gives an empty string.
QString admissionHospNum(data::Db& db, const QString& idNum) {
    bool numeric = false;
    idNum.trimmed().toLongLong(&numeric);
    const data::RecordSet rs = readAdmissionHospNum(db, idNum, !numeric);
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("HospNum")) : QString();
}

bool caseRateRepeated(data::Db& db, const QString& idNum, const QString& code, bool firstCaseRate,
                      const QDate& today) {
    const data::RecordSet rs =
        readLastDischargeWithCaseRate(db, admissionHospNum(db, idNum), code, idNum, firstCaseRate);
    // Without an earlier discharge the rule is not asked, since there is no date to read, and the
    // case rate counts as not repeated.
    return rs.recordCount() > 0 && computation::caseRateRepeatRefused(
                                       rs.toDateTime(QStringLiteral("DcrDate")).date(), today);
}

// Returns the required hours when the stay is refused, so the caller can name them, and nothing
// when it is accepted. The requirement depends on code and age, the actual hours on the admission;
// the hemodialysis or chemotherapy check looks at the admission, while the exemption from
// restrictions looks at the code.
std::optional<int> caseRateStayTooShort(const QString& admission, const QString& code, int age) {
    const int required = mdlMembers::GetCaseRateConditionHours(code, age);
    if (computation::caseRateHoursRefused(mdlMembers::GetConfinementHours(admission), required,
                                          mdlMembers::IsHemoChemoCode(admission),
                                          mdlMembers::IsCaseRateWithoutRestriction(code))) {
        return required;
    }
    return std::nullopt;
}

}  // namespace claims
