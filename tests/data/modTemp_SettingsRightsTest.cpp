/*
 * Checks the modTemp lookups that answer yes or no, or give a short text, about module switches,
 * menu rights, reports, claims and PHIC categories. Each test inserts its own rows and then asks
 * modTemp about them, setting the row that should match beside near misses: a status of 0, a null
 * column, another user's row or no row. A missing row must give the plain negative answer, not an
 * error.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/modTemp.h"

using testing_support::at;

namespace {

class SettingsRightsTest : public testing_support::BackendTest {};

TEST_P(SettingsRightsTest, ModuleSwitches) {
    insert("Davrelon.tbMed_ModuleSettings", {{"ModSet_ID", "21"}, {"ModSet_Status", 1}});
    insert("Davrelon.tbMed_ModuleSettings", {{"ModSet_ID", "22"}, {"ModSet_Status", 0}});
    // A switch whose status is null counts as off, just like one with no row at all.
    insert("Davrelon.tbMed_ModuleSettings", {{"ModSet_ID", "23"}});
    EXPECT_TRUE(modTemp::GetModuleSetting("21"));
    EXPECT_FALSE(modTemp::GetModuleSetting("22"));
    EXPECT_FALSE(modTemp::GetModuleSetting("23"));
    EXPECT_FALSE(modTemp::GetModuleSetting("5"));
}

TEST_P(SettingsRightsTest, MenuRightOfTheLoggedInUserWithStatusOne) {
    insert("Davrelon.tbMedUserSetting", {{"EmployeeID", "E100"}, {"MenuID", "211"}, {"Status", 1}});
    insert("Davrelon.tbMedUserSetting", {{"EmployeeID", "E100"}, {"MenuID", "212"}, {"Status", 0}});
    // Menu 213 has status 1 but belongs to E200, while 212 is the user's own with status 0, so
    // both conditions are tested separately.
    insert("Davrelon.tbMedUserSetting", {{"EmployeeID", "E200"}, {"MenuID", "213"}, {"Status", 1}});
    EXPECT_TRUE(modTemp::HasMenuRight("211"));
    EXPECT_FALSE(modTemp::HasMenuRight("212"));
    EXPECT_FALSE(modTemp::HasMenuRight("213"));
}

TEST_P(SettingsRightsTest, MenuRightTrimsTheEmployeeCode) {
    // HasMenuRight is given no user, so the padded code comes in with this second database object.
    // The right is stored under plain E100 and is found only if the spaces are removed first.
    testing_support::LookupDb padded(GetParam(), "  E100 ");
    padded.insert("Davrelon.tbMedUserSetting",
                  {{"EmployeeID", "E100"}, {"MenuID", "211"}, {"Status", 1}});
    EXPECT_TRUE(modTemp::HasMenuRight("211"));
}

TEST_P(SettingsRightsTest, ReportDescriptionIsDescriptionHyphenName) {
    insert("Davrelon.tbReportsDescription",
           {{"ReportID", 20}, {"Name", "Aging Report"}, {"Description", "Claims by age"}});
    // A missing Name is written as "0" after the hyphen, while a missing report gives "0" alone.
    // The id with a quote in it must also end as not found.
    insert("Davrelon.tbReportsDescription", {{"ReportID", 21}, {"Description", "Only text"}});
    EXPECT_EQ(modTemp::GetReportDescription("20"), "Claims by age-Aging Report");
    EXPECT_EQ(modTemp::GetReportDescription("21"), "Only text-0");
    EXPECT_EQ(modTemp::GetReportDescription("99"), "0");
    EXPECT_EQ(modTemp::GetReportDescription(""), "0");
    EXPECT_EQ(modTemp::GetReportDescription("2'0"), "0");
}

TEST_P(SettingsRightsTest, FinalCallCF4AndTransmittalStates) {
    // Either path makes a claim final: 1001 has a transmittal date, 1002 a printed Form 2 with a
    // tracking number. 1003 is printed but has no tracking number, which is not enough.
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"TransDate", at(2024, 3, 5)}});
    insert("Davrelon.tbMedPatient",
           {{"IDNum", "1002"}, {"isForm2Printed", 1}, {"TrackingNumber", "TN123"}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1003"}, {"isForm2Printed", 1}});
    // Only statuses 1 and 2 count as verified; 0, 3, a null status and a missing row do not.
    for (const auto& [id, status] :
         {std::pair{"1001", 1}, std::pair{"1002", 2}, std::pair{"1003", 0}, std::pair{"1004", 3}}) {
        insert("Davrelon.tbMedCF4", {{"IDNum", id}, {"Status", status}});
    }
    insert("Davrelon.tbMedCF4", {{"IDNum", "1005"}});
    EXPECT_TRUE(modTemp::IsFinalCall("1001"));
    EXPECT_TRUE(modTemp::IsFinalCall("1002"));
    EXPECT_FALSE(modTemp::IsFinalCall("1003"));
    EXPECT_FALSE(modTemp::IsFinalCall("9999"));
    EXPECT_TRUE(modTemp::IsCF4Verified("1001"));
    EXPECT_TRUE(modTemp::IsCF4Verified("1002"));
    EXPECT_FALSE(modTemp::IsCF4Verified("1003"));
    EXPECT_FALSE(modTemp::IsCF4Verified("1004"));
    EXPECT_FALSE(modTemp::IsCF4Verified("1005"));
    EXPECT_FALSE(modTemp::IsCF4Verified("9999"));
    EXPECT_TRUE(modTemp::HasTransmittalDate("1001"));
    EXPECT_FALSE(modTemp::HasTransmittalDate("1002"));
    EXPECT_FALSE(modTemp::HasTransmittalDate("9999"));
}

TEST_P(SettingsRightsTest, PHICCategoryOfEachKindOfAdmission) {
    insert("Davrelon.tbAdmPHICTable", {{"PHICCode", "SSS-M"}, {"PHICDescription", "SSS Member"}});
    // The code here is the four-letter text NULL, not a database null, and the row has no
    // description. Admission 1002 matches it and must still give an empty text.
    insert("Davrelon.tbAdmPHICTable", {{"PHICCode", "NULL"}});
    // Each id is stored in one table only, so a found description shows where the lookup went: the
    // plain id to tbPatient, the one ending in B to tbOutPatient, the one ending in D to
    // tbMedPatient.
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}, {"DavrelonType", "SSS-M"}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"}, {"DavrelonType", "SSS-M"}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "3001D"}, {"DavrelonType", "SSS-M"}});
    insert("Patient_Data.tbPatient", {{"IDNum", "1002"}, {"DavrelonType", "NULL"}});
    insert("Patient_Data.tbPatient", {{"IDNum", "1003"}});
    EXPECT_EQ(modTemp::GetPHICCategory("1001"), "SSS Member");
    EXPECT_EQ(modTemp::GetPHICCategory("2001B"), "SSS Member");
    EXPECT_EQ(modTemp::GetPHICCategory("3001D"), "SSS Member");
    EXPECT_EQ(modTemp::GetPHICCategory("1002"), "");  // a null category
    EXPECT_EQ(modTemp::GetPHICCategory("1003"), "");
    EXPECT_EQ(modTemp::GetPHICCategory("9999"), "");  // no row
}

INSTANTIATE_BACKENDS(SettingsRightsTest);

}  // namespace
