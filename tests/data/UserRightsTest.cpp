/*
 * Checks the menu rights and account queries of data::userrights against a real test database.
 * Each test inserts the rows it needs through the fixture, runs the query on the same db() and
 * compares the records or the yes/no answer. The rows are chosen so that a near miss, such as
 * another department or right code, shows which condition decides.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/UserRights.h"

namespace {

namespace rights = data::userrights;

class UserRightsTest : public testing_support::BackendTest {};

TEST_P(UserRightsTest, SiteAndEmployeeMenuRights) {
    insert("Davrelon.tbMedMenu", {{"MenuID", "3"}, {"Status", 1}, {"MenuDescription", "x"}});
    // The site's row and the two employees' rows use different MenuIDs (3, 4 and 5), so a row from
    // the wrong table or employee shows up at once.
    insert("Davrelon.tbMedUserSetting", {{"EmployeeID", "E1"}, {"MenuID", "4"}, {"Status", 0}});
    insert("Davrelon.tbMedUserSetting", {{"EmployeeID", "E2"}, {"MenuID", "5"}, {"Status", 1}});
    const data::RecordSet site = rights::siteMenuRights(db());
    // Only the two columns the rights read (names as the engine spells them).
    EXPECT_EQ(site.fieldCount(), 2);
    EXPECT_TRUE(site.hasField("MenuID"));
    EXPECT_TRUE(site.hasField("Status"));
    ASSERT_EQ(site.recordCount(), 1);
    EXPECT_EQ(site.text("MenuID"), "3");
    const data::RecordSet mine = rights::employeeMenuRights(db(), "E1");
    ASSERT_EQ(mine.recordCount(), 1);
    EXPECT_EQ(mine.text("MenuID"), "4");
    // A right stored with Status 0 is still returned, so callers must read Status and not take the
    // row's presence as a grant.
    EXPECT_EQ(mine.toInt("Status", -1), 0);
    EXPECT_EQ(rights::employeeMenuRights(db(), "E3").recordCount(), 0);
}

TEST_P(UserRightsTest, ASupervisorAccountOfTheDepartments) {
    insert("Password.tbPasswordMain", {{"EmployeeID", "S1"},
                                       {"Password", "ENC"},
                                       {"DepartmentID", "8"},
                                       {"Right_Code1", "A"},
                                       {"Right_Code2", "S"}});
    // C1 differs from S1 only in its ID and Right_Code2, so its refusal below rests on the code C
    // in place of S.
    insert("Password.tbPasswordMain", {{"EmployeeID", "C1"},
                                       {"Password", "ENC"},
                                       {"DepartmentID", "8"},
                                       {"Right_Code1", "A"},
                                       {"Right_Code2", "C"}});
    struct Case {
        QStringList departments;
        const char* user;
        const char* password;
        bool exists;
    };
    // Blanks after the user ID are ignored, but the password must match in case: "S1  " with ENC
    // is found, S1 with enc is not.
    for (const Case& c : {Case{{"8", "00"}, "S1", "ENC", true}, Case{{"8"}, "S1  ", "ENC", true},
                          Case{{"46"}, "S1", "ENC", false}, Case{{"8", "00"}, "S1", "enc", false},
                          Case{{"8", "00"}, "C1", "ENC", false}, Case{{"8"}, "S2", "ENC", false}}) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.departments.join(",").toStdString());
        EXPECT_EQ(rights::supervisorAccountExists(db(), c.departments, c.user, c.password),
                  c.exists);
    }
}

TEST_P(UserRightsTest, TheRightsEditorsAccountsByLastName) {
    for (const auto& [id, last, department] :
         {std::tuple{"E1", "Santos", "8"}, std::tuple{"E2", "SALAZAR", "00"},
          std::tuple{"E3", "Sison", "46"}, std::tuple{"E4", "Reyes", "8"}}) {
        insert("Password.tbPasswordMain", {{"EmployeeID", id},
                                           {"LastName", last},
                                           {"FirstName", "F"},
                                           {"DepartmentID", department}});
        insert("Password.tbPasswordMaster", {{"EmployeeID", id}});
    }
    // Unlike the four accounts above, E5 gets no tbPasswordMaster row and no FirstName.
    insert("Password.tbPasswordMain",
           {{"EmployeeID", "E5"}, {"LastName", "Sy"}, {"DepartmentID", "8"}});
    const data::RecordSet rs = rights::rightsEditorAccounts(db(), "sa");
    QStringList ids;
    for (int r = 0; r < rs.recordCount(); ++r) {
        ids << rs.at(r, "EmployeeID").toString();
    }
    // The search ignores case, and SALAZAR comes before Santos although E1 was inserted first.
    EXPECT_EQ(ids, (QStringList{"E2", "E1"}));
    EXPECT_EQ(rs.at(0, "LastName").toString(), "SALAZAR");
    EXPECT_EQ(rs.at(0, "DepartmentID").toString(), "00");
    // An empty search matches every last name, leaving E1, E2 and E4: E3 is in department 46, and
    // E5 is left out despite its department 8.
    EXPECT_EQ(rights::rightsEditorAccounts(db(), "").recordCount(), 3);
}

INSTANTIATE_BACKENDS(UserRightsTest);

}  // namespace
