#include <gtest/gtest.h>

#include "LookupDb.h"
#include "members/MemberDeletion.h"

namespace {

// The lists of the deletion window and its removal, on both engines.
class MemberListsTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        insert("Davrelon.tbMedMember",
               {{"MemberNumber", "12-1"}, {"LastName", "Dela Cruz"}, {"FirstName", "Juan"}});
        insert("Davrelon.tbMedMember",
               {{"MemberNumber", "50%"}, {"LastName", "O'BRIEN"}, {"FirstName", "ÑORA"}});
        insert("Davrelon.tbMedEmployer", {{"EmployerNum", "E_1"}, {"EmployerName", "ACME"}});
        insert("Davrelon.tbMedEmployer", {{"EmployerNum", "EX1"}, {"EmployerName", "ZETA"}});
    }
    QStringList numbers(bool members, const QString& text) {
        const data::RecordSet rs = members::deletion::candidates(db(), members, text);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            out << rs.at(r, 0).toString();
        }
        return out;
    }
};

TEST_P(MemberListsTest, ListsMatchTheStartOfANumberOrName) {
    struct MemberListCase {
        bool members;
        const char* text;
        QStringList expected;
    };
    const MemberListCase cases[] = {
        {true, "", {"12-1", "50%"}}, {true, "DEL", {"12-1"}}, {true, "juan", {"12-1"}},
        {true, "o'b", {"50%"}},      {true, "5", {"50%"}},    {true, "%", {}},
        {true, "RUZ", {}},           {false, "E_", {"E_1"}},  {false, "E", {"E_1", "EX1"}},
        {false, "ZE", {"EX1"}},      {false, "12", {}},
    };
    for (const MemberListCase& c : cases) {
        EXPECT_EQ(numbers(c.members, QString::fromUtf8(c.text)), c.expected) << c.text;
    }
    const data::RecordSet rs = members::deletion::candidates(db(), true, "12");
    EXPECT_EQ(rs.columns(), QStringList({"Member #", "Name of Member"}));
    EXPECT_EQ(rs.at(0, 1).toString(), "Dela Cruz, Juan");
}

TEST_P(MemberListsTest, RemovesTheRecordOfTheNumberAsListed) {
    members::deletion::remove(db(), true, "50%");
    members::deletion::remove(db(), false, "E_1");
    members::deletion::remove(db(), true, "12");  // no such number: nothing
    EXPECT_EQ(numbers(true, ""), QStringList({"12-1"}));
    EXPECT_EQ(numbers(false, ""), QStringList({"EX1"}));
}

INSTANTIATE_BACKENDS(MemberListsTest);

}  // namespace
