// The user's rows of the deductions and claims reports: the computed claims discharged in the
// period with the insurer's share by category and the doctors' fees; each variant and each user
// his own rows, replaced in one transaction; on SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include "LookupDb.h"
#include "SaveChecks.h"
#include "ui/values/Money.h"

namespace {

// March 2024: 7001 in-patient on the first day, 7002B an out-patient visit on the last day,
// 7003 without a computation, 7004 and 7005 the days around the period.
class DailyDeductionsProcs : public testing_support::BackendTest {
  protected:
    // The base SetUp must come first, since the inserts need its database. A skip raised there
    // ends only the base function, so it has to be asked for here before the tables are touched.
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The code is entered as a number, while claim() stores MemberType as the text "1"; the
        // report must still match them to show the name.
        insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "EMPLOYED - PRIVATE"}});
        // Midnight on the first day and 23:59 on the last are the edges that must be included. The
        // end date therefore covers its whole day, while 7004, one minute before the period, and
        // 7005, at the next midnight, stay out.
        claim("7001", QDateTime(QDate(2024, 3, 1), QTime(0, 0)), true);
        claim("7002B", QDateTime(QDate(2024, 3, 31), QTime(23, 59)), true);
        claim("7003", QDateTime(QDate(2024, 3, 15), QTime(8, 0)), false);
        claim("7004", QDateTime(QDate(2024, 2, 29), QTime(23, 59)), true);
        claim("7005", QDateTime(QDate(2024, 4, 1), QTime(0, 0)), true);
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", "7001"}, {"DocType", "P"}, {"DocCode", "X1"}, {"DavrelonPF", 1350.50}});
    }

    // The id doubles as first name, so a report row shows which claim it came from. The Ñ checks
    // that text outside ASCII survives storing and reading.
    void claim(const char* id, const QDateTime& discharged, bool computed) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"LastName", "PEÑA"},
                                         {"FirstName", id},
                                         {"MemberType", "1"},
                                         {"DcrDate", discharged}});
        // The row in tbMedActual is what makes a claim computed; without it the reports leave the
        // claim out.
        if (computed) {
            // A large amount beside a single centavo makes a loss of precision show in the total.
            insert("Davrelon.tbMedActual", {{"IDNum", id},
                                            {"MedRoomBoard", 1234567.89},
                                            {"MedDrug", 0.01},
                                            {"MedOthers", 0},
                                            {"MedOR", 100}});
        }
    }

    // Sorted by IDNum, so the result can be compared directly with a fixed list.
    QStringList rows(const QString& user, const QString& variant) {
        return testing_support::firstColumn(
            db(),
            "SELECT IDNum FROM Davrelon.tbMedRepDailyDavrelon WHERE UserID = ? AND Variant = ? "
            "ORDER BY IDNum",
            {user, variant});
    }
};

struct DeductionsCase {
    const char* procedure;
    const char* variant;
    QStringList ids;
};

TEST_P(DailyDeductionsProcs, EachVariantListsTheComputedClaimsOfThePeriod) {
    // The variant is the mark each procedure puts on its rows, so the five reports share one table
    // without replacing one another's rows.
    const DeductionsCase cases[] = {
        {"DavreRep_DailyDavrelon", "DAILY", {"7001", "7002B"}},
        {"DavreRep_DailyDavrelonActual", "ACTUAL", {"7001", "7002B"}},
        {"Davrelon..DavreRep_DailyDavrelonNew", "ALL", {"7001", "7002B"}},
        {"DavreRep_IPDailyDavrelonNew", "IP", {"7001"}},
        {"DavreRep_OPDailyDavrelonNew", "OP", {"7002B"}},
    };
    for (const DeductionsCase& c : cases) {
        SCOPED_TRACE(c.procedure);
        db().call(c.procedure, {"03/01/2024", "03/31/2024", "EMP1"});
        db().call(c.procedure, {"03/01/2024", "03/31/2024", "EMP1"});  // replaces, never adds
        EXPECT_EQ(rows("EMP1", c.variant), c.ids);
    }
    const data::RecordSet rs = db().open(
        "SELECT * FROM Davrelon.tbMedRepDailyDavrelon WHERE Variant = 'ACTUAL' AND IDNum = '7001'");
    ASSERT_EQ(rs.recordCount(), 1);
    // The name ends in a blank that the comparison includes; claim() stores no middle name.
    EXPECT_EQ(rs.text("PatientName"), "PEÑA, 7001 ");
    EXPECT_EQ(rs.text("MemberType"), "EMPLOYED - PRIVATE");
    EXPECT_EQ(ui::Money::fromVariant(rs.value("PF")).toString(), "1350.5");
    // 1234567.89 + 0.01 + 0 + 100 = 1234667.90, and the doctor's 1350.50 makes 1236018.40; the
    // text form drops the last zero.
    EXPECT_EQ(ui::Money::fromVariant(rs.value("Total")).toString(), "1236018.4");
}

TEST_P(DailyDeductionsProcs, EachUserHisOwnRowsAndTheRemovalTakesOnlyHis) {
    db().call("DavreRep_DailyDavrelonActual", {"03/01/2024", "03/31/2024", "EMP1"});
    // Start and end may be the same day: only 7001, discharged on 1 March, falls into it.
    db().call("DavreRep_DailyDavrelonActual", {"03/01/2024", "03/01/2024", "EMP2"});
    EXPECT_EQ(rows("EMP1", "ACTUAL"), QStringList({"7001", "7002B"}));
    EXPECT_EQ(rows("EMP2", "ACTUAL"), QStringList({"7001"}));
    db().call("DavreRep_DeleteDailyDavrelon", {"EMP1"});
    EXPECT_TRUE(rows("EMP1", "ACTUAL").isEmpty());
    EXPECT_EQ(rows("EMP2", "ACTUAL"), QStringList({"7001"}));
}

TEST_P(DailyDeductionsProcs, AFailingPreparationChangesNothing) {
    // Leaves one row behind. The wider period tried next would give two, so a half-done
    // replacement shows either as a missing row or as 7002B added.
    db().call("DavreRep_DailyDavrelonActual", {"03/01/2024", "03/01/2024", "EMP1"});
    const int statements = testing_support::expectEachFailureLeavesTables(
        db(), {"Davrelon.tbMedRepDailyDavrelon"}, [this] {
            db().call("DavreRep_DailyDavrelonActual", {"03/01/2024", "03/31/2024", "EMP1"});
        });
    EXPECT_GE(statements, 2);  // the removal and the filling at least
    // The earlier one-day result must still stand after the failures.
    EXPECT_EQ(rows("EMP1", "ACTUAL"), QStringList({"7001"}));
}

// Runs the tests above once for each backend.
INSTANTIATE_BACKENDS(DailyDeductionsProcs);

}  // namespace
