/*
 * Runs the two stored procedures behind the rights editor, one that lists menu items with an
 * employee's status and one that saves a status, against each backend in turn. SetUp stores five
 * menu items; the tests add rows of employees and compare what the procedures return or leave in
 * the table.
 */
#include <gtest/gtest.h>

#include "TestDb.h"
#include "data/Db.h"

namespace {

using testing_support::Backend;
using testing_support::TestDb;

class RightsProceduresTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        // 10 goes in before 9 on purpose: neither the order of insertion nor the order as text
        // (10, 123, 9) passes for the order as numbers.
        for (const auto& [id, group, type] :
             QList<std::tuple<QString, QString, QString>>{{"10", "", "1"},
                                                          {"9", "", "1"},
                                                          {"123", "", "1"},
                                                          {"38", "B", "2"},
                                                          {"254", "F", "2"}}) {
            db().execute(
                "INSERT INTO Davrelon.tbMedMenu (MenuID, Status, MenuDescription, "
                "MenuGroup, MenuType) VALUES (?, 1, ?, ?, ?)",
                {id, "Item " + id, group, type});
        }
    }
    data::Db& db() { return tdb_->db(); }
    QVariant status(const QString& employee, const QString& menuId) {
        return db().scalar(
            "SELECT Status FROM Davrelon.tbMedUserSetting WHERE EmployeeID = ? "
            "AND MenuID = ?",
            {employee, menuId});
    }
    std::unique_ptr<TestDb> tdb_;
};

TEST_P(RightsProceduresTest, GetUserMenuListsOneGroupWithTheEmployeesStatus) {
    db().execute(
        "INSERT INTO Davrelon.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES "
        "('E1', '9', 1), ('E1', '10', 0), ('E2', '123', 1)");
    // The trailing space in the code and the database prefix in the name must both be accepted. E1
    // has no row for 123, so its status is 0 although E2 holds a 1.
    const data::RecordSet rs = db().call("Davrelon..Davre_GetUserMenu", {"E1 ", "", "1"});
    ASSERT_EQ(rs.recordCount(), 3);
    ASSERT_EQ(rs.fieldCount(), 3);
    // By position: ID, description, status; in the order of the IDs as numbers.
    const QStringList expected{"9|Item 9|1", "10|Item 10|0", "123|Item 123|0"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(QStringList({data::variantText(rs.at(r, 0)), data::variantText(rs.at(r, 1)),
                               data::variantText(rs.at(r, 2))})
                      .join('|'),
                  expected[r]);
    }
    const data::RecordSet special = db().call("Davre_GetUserMenu", {"E1", "F", "2"});
    ASSERT_EQ(special.recordCount(), 1);
    EXPECT_EQ(special.text("MenuID"), "254");
    // A group without items gives an empty record set, not an error.
    EXPECT_EQ(db().call("Davre_GetUserMenu", {"E1", "A", "2"}).recordCount(), 0);
}

TEST_P(RightsProceduresTest, SaveUserRightsAddsThenUpdatesOneRow) {
    db().call("Davre_SaveUserRights", {"E1", "9", 1});
    EXPECT_EQ(status("E1", "9").toInt(), 1);
    db().call("Davre_SaveUserRights", {"E1", "9", 0});
    db().call("Davre_SaveUserRights", {"E1", "38", "1"});
    db().call("Davre_SaveUserRights", {"E1", "10", 7});  // not 1: withheld
    EXPECT_EQ(status("E1", "9").toInt(), 0);
    EXPECT_EQ(status("E1", "38").toInt(), 1);
    EXPECT_EQ(status("E1", "10").toInt(), 0);
    // Four saves leave three rows, since the second save of 9 updated the first. The count also
    // proves that 10 was stored, because a null status would read as 0 too.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedUserSetting").toInt(), 3);
    // A value with an apostrophe is only a value.
    db().call("Davre_SaveUserRights", {"O'Brien", "9", 1});
    EXPECT_EQ(status("O'Brien", "9").toInt(), 1);
    EXPECT_THROW(db().call("Davre_SaveUserRights", {"", "9", 1}), data::DbError);
}

// The backend's name becomes part of each test's name, so a failure shows which database it
// belongs to.
INSTANTIATE_TEST_SUITE_P(Backends, RightsProceduresTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
