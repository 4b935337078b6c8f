/*
 * Calls the lookup procedures behind the company reports on each backend and compares their text
 * to the character. Rows go in through insert, answers come back as a RecordSet, and
 * companyLookupColumn gathers one column of it. The rows hang together: patient I1 belongs to
 * company ZB22 and has a claim row, so ZEBRA alone turns up for January 2024.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/Db.h"

namespace {

class CompanyReportLookups : public testing_support::BackendTest {};

QStringList companyLookupColumn(data::RecordSet rows, const QString& column) {
    QStringList values;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        values << rows.text(column).trimmed();
    }
    return values;
}

// The users of the claims office, the company accounts (every one, or those of the period's
// claims) and a patient's name, on both engines.
TEST_P(CompanyReportLookups, UsersCompaniesAndPatients) {
    insert(
        "Password.tbPasswordMain",
        {{"EmployeeID", "E1"}, {"DepartmentID", "8"}, {"FirstName", "ANA"}, {"LastName", "CRUZ"}});
    // Department 7 must stay out of the list of users, which expects ANA CRUZ alone.
    insert(
        "Password.tbPasswordMain",
        {{"EmployeeID", "E2"}, {"DepartmentID", "7"}, {"FirstName", "OUT"}, {"LastName", "SIDE"}});
    insert("Patient_Data.tbCompany", {{"AccountNum", "AC1"}, {"CompanyName", "ACME"}});
    insert("Patient_Data.tbCompany", {{"AccountNum", "ZB22"}, {"CompanyName", "ZEBRA"}});
    // Discharged at 22:00 on the period's last day, so the end date must cover that whole day.
    insert(
        "Patient_Data.tbPatient",
        {{"IDNum", "I1"}, {"Company", "ZB22"}, {"DcrDate", testing_support::at(2024, 1, 31, 22)}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "I1"}});
    insert("Patient_Data.tbMaster",
           {{"HospNum", "H1"}, {"LastName", "REYES"}, {"FirstName", "ANA"}, {"MiddleName", "B"}});

    EXPECT_EQ(companyLookupColumn(db().call("Davre_GetDavrelonUser"), "UserName"),
              QStringList{"ANA CRUZ"});
    const data::RecordSet all = db().call("Davre_GetDavrelonCompany");
    ASSERT_EQ(all.recordCount(), 2);
    // The account number is set right in ten places after the hundred of the name: seven spaces
    // before AC1, six before ZB22.
    EXPECT_EQ(all.at(0, "Company").toString(), QString("ACME").leftJustified(100) + "       AC1");
    const struct {
        const char* start;
        const char* end;
        QStringList companies;
    } periodCases[] = {
        {"01/01/2024", "01/31/2024", {QString("ZEBRA").leftJustified(100) + "      ZB22"}},
        {"02/01/2024", "02/29/2024", {}},
        {"", "", {}}};
    for (const auto& c : periodCases) {
        EXPECT_EQ(companyLookupColumn(
                      db().call("Davre_GetDavrelonCompanyWithPHICUnderPaid", {c.start, c.end}),
                      "Company"),
                  c.companies)
            << c.start;
    }
    EXPECT_EQ(db().call("Davre_GetMasterPatientName", {"H1"}).at(0, "PatientName").toString(),
              "REYES, ANA B");
    // The whole text is compared as one number, quotes included, and matches nobody.
    EXPECT_EQ(db().call("Davre_GetMasterPatientName", {"H1' OR '1'='1"}).recordCount(), 0);
}

INSTANTIATE_BACKENDS(CompanyReportLookups);

}  // namespace
