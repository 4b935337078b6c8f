// The search procedures of the batch reprint windows, on both engines.

#include <gtest/gtest.h>

#include "LookupDb.h"
#include "TestDb.h"
#include "data/Db.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

// GoogleTest makes a new fixture object for each test, so SetUp builds a new TestDb on the
// parameter's backend and seeds it again. A change made by one test, such as the UPDATE of DcrDate
// below, therefore stays out of the others' rows.
class BatchProcedures : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        // Three surnames begin with DELA, with and without a space after it, and only 1002 is
        // unfiled. EMP2 gets no name row, and 1003B has no user and a null print count.
        claim("1001", "DELA CRUZ", "JUAN", "EMP1", 1, 1);
        claim("1002", "DELAROSA", "ANA", "EMP2", 0, 0);
        claim("1003B", "O'BRIEN-PEÑA", "ROSA", "", QVariant(), 1);
        claim("2001", "DELA PAZ", "LINO", "EMP1", 0, 1);
        // Not computed: never listed.
        testing_support::insertRow(db(), "Davrelon.tbMedPatient",
                                   {{"IDNum", "1004"}, {"LastName", "DELGADO"}});
        testing_support::insertRow(
            db(), "Password.tbPasswordMain",
            {{"EmployeeID", "EMP1"}, {"FirstName", "MARIA"}, {"LastName", "REYES"}});
    }
    // Stores a claim as two rows under one IDNum. The tbMedActual row is what makes it computed:
    // 1004 gets only the patient row. Only the surname is decoded as UTF-8, because the other
    // texts passed here are plain ASCII.
    void claim(const char* id, const char* last, const char* first, const char* user,
               const QVariant& printed, int filed) {
        testing_support::insertRow(db(), "Davrelon.tbMedPatient",
                                   {{"IDNum", id},
                                    {"LastName", QString::fromUtf8(last)},
                                    {"FirstName", first},
                                    {"MiddleName", "S"},
                                    {"MemberNumber", "19-0012345678"},
                                    {"AdmDate", QDateTime(QDate(2014, 3, 1), QTime(8, 0))},
                                    {"DcrDate", QDateTime(QDate(2014, 3, 5), QTime(10, 0))},
                                    {"isFiled", filed}});
        testing_support::insertRow(db(), "Davrelon.tbMedActual",
                                   {{"IDNum", id}, {"UserID", user}, {"CountPrinting", printed}});
    }
    // Returns the IDNum values in the order of the result, so comparing the lists checks the
    // sorting as well as the matches. In the cases below option "1" searches by name and "2" by
    // number.
    QStringList ids(const char* procedure, const QString& text, const char* option) {
        const data::RecordSet rs =
            db().call(QStringLiteral("Davrelon..") + QLatin1String(procedure), {text, option});
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i) {
            out << rs.at(i, "IDNum").toString();
        }
        return out;
    }
    data::Db& db() { return tdb_->db(); }
    std::unique_ptr<TestDb> tdb_;
};

// The expected order follows the name, not the number: DELA CRUZ (1001), DELA PAZ (2001), DELAROSA
// (1002). The filed list is the computed one without 1002, whose isFiled is 0.
TEST_P(BatchProcedures, ComputedClaimsByNameOrNumber) {
    const struct {
        const char* text;
        const char* option;
        QStringList computed;
        QStringList filed;
    } cases[] = {
        {"DELA", "1", {"1001", "2001", "1002"}, {"1001", "2001"}},
        {" DELA ", "1", {"1001", "2001", "1002"}, {"1001", "2001"}},
        {"DELA C", "1", {"1001"}, {"1001"}},
        {"O'BRIEN", "1", {"1003B"}, {"1003B"}},
        {"100", "2", {"1001", "1002", "1003B"}, {"1001", "1003B"}},
        {"1003B", "1", {}, {}},  // a number searched as a name finds no name
        {"%", "1", {}, {}},      // a pattern character is a plain character
        {"", "1", {"1001", "2001", "1002", "1003B"}, {"1001", "2001", "1003B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ids("Davre_GetComputedClaims", c.text, c.option), c.computed);
        EXPECT_EQ(ids("Davre_GetComputedFiledClaims", c.text, c.option), c.filed);
    }
}

// Searching the full number gives one row to check column by column. Column 5 is the user's name
// looked up from the EMP1 in column 6, and column 3 drops the hours of both dates.
TEST_P(BatchProcedures, TheTenColumnsOfAClaim) {
    const data::RecordSet rs = db().call("Davrelon..Davre_GetComputedClaims", {"1001", "2"});
    // These two are ASSERTs because the loop reads row 0 and ten columns, which must exist first.
    ASSERT_EQ(rs.recordCount(), 1);
    ASSERT_EQ(rs.fieldCount(), 10);
    const QStringList expected{"",
                               "1001",
                               "DELA CRUZ, JUAN S",
                               "03/01/2014 - 03/05/2014",
                               "19-0012345678",
                               "REYES, MARIA",
                               "EMP1",
                               "",
                               "1",
                               ""};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(rs.at(0, c).toString(), expected[c]) << c;
    }
    // Printed null or 0: "0"; no user: an empty name.
    const data::RecordSet other = db().call("Davrelon..Davre_GetComputedClaims", {"1003B", "2"});
    ASSERT_EQ(other.recordCount(), 1);
    EXPECT_EQ(other.at(0, 8).toString(), "0");
    EXPECT_EQ(other.at(0, 5).toString(), "");
    EXPECT_EQ(other.at(0, 2).toString(), QString::fromUtf8("O'BRIEN-PEÑA, ROSA S"));
    // A discharge recorded as 01/01/1900 (no date) shows empty.
    db().execute("UPDATE Davrelon.tbMedPatient SET DcrDate = ? WHERE IDNum = '1003B'",
                 {QDateTime(QDate(1900, 1, 1), QTime(0, 0))});
    // The procedure is called again to read the updated row. The separator and its trailing space
    // stay when the discharge is left out.
    EXPECT_EQ(db().call("Davrelon..Davre_GetComputedClaims", {"1003B", "2"}).at(0, 3).toString(),
              "03/01/2014 - ");
}

INSTANTIATE_BACKENDS(BatchProcedures);

}  // namespace
