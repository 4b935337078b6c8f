// The payment standing of claims: one definition to the cent, the user's prepared rows of the
// payment-status reports (each user's own, replaced in one transaction), and the rows of the
// payment and receivable reports, on SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <algorithm>

#include "LookupDb.h"
#include "SaveChecks.h"
#include "TestDb.h"
#include "Workstations.h"
#include "data/Db.h"
#include "server/PaymentStatus.h"
#include "ui/values/Money.h"

using server::PaymentStatus;
using testing_support::Backend;

namespace {

struct StatusOfCase {
    double claimed;
    double paid;
    PaymentStatus status;
};

TEST(PaymentStatusOf, ComparesPaidWithClaimedToTheCent) {
    const StatusOfCase cases[] = {
        {1000.00, 0, PaymentStatus::Unpaid},
        {1000.00, 0.004, PaymentStatus::Unpaid},  // less than half a cent is nothing
        {1000.00, 999.99, PaymentStatus::UnderPaid},
        {1000.00, 1000.00, PaymentStatus::FullyPaid},
        {1000.00, 999.996, PaymentStatus::FullyPaid},
        {1000.00, 1000.01, PaymentStatus::OverPaid},
        {0, 0, PaymentStatus::Unpaid},
        {0, 0.01, PaymentStatus::OverPaid},
        {0.1 + 0.2, 0.3, PaymentStatus::FullyPaid},
    };
    for (const StatusOfCase& c : cases) {
        EXPECT_EQ(server::paymentStatusOf(c.claimed, c.paid), c.status)
            << c.claimed << " " << c.paid;
    }
}

// The admission numbers of the user's prepared rows.
QStringList underpaidRowsOf(data::Db& db, const QString& user) {
    // The filter on UserID matters because all users share this one table; the user is bound as a
    // parameter.
    return testing_support::firstColumn(
        db, "SELECT IDnum FROM Davrelon.Davre_Underpaid WHERE UserID = ? ORDER BY IDnum", {user});
}

// Claims of March 2024 of 1,000.00 each (hospital 600.00, doctor 400.00):
//   S1 paid nothing, S2 999.99, S3 1,000.00, S4 1,000.01 (type 1, discharged on the first and
//   last days and between); S5 type 2 paid nothing; S6 and S7 discharged the days around the
//   period, nothing paid; S8 discharged in January, paid in full in March.
class PaymentStatusProcs : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "EMPLOYED - PRIVATE"}});
        insert("Davrelon.tbMedType", {{"code", 2}, {"Name", "INDIVIDUALLY PAYING"}});
        // S1 at midnight of 03/01 and S4 at 23:59 of 03/31 are the outermost minutes of the
        // period. A last day compared as 03/31 00:00 would lose S4.
        claim("S1", "1", QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 0, 0);
        // One cent short once both payments are added: 599.99 + 400.00 = 999.99. S4 is one cent
        // over in the same way, 600.01 + 400.00.
        claim("S2", "1", QDateTime(QDate(2024, 3, 10), QTime(9, 0)), 599.99, 400);
        claim("S3", "1", QDateTime(QDate(2024, 3, 15), QTime(9, 0)), 600, 400);
        claim("S4", "1", QDateTime(QDate(2024, 3, 31), QTime(23, 59)), 600.01, 400);
        claim("S5", "2", QDateTime(QDate(2024, 3, 20), QTime(9, 0)), 0, 0);
        // One minute before the period begins, as S7 is at the first minute after it ends. Both
        // are unpaid, so either would turn up in the unpaid lists if a bound were too wide.
        claim("S6", "1", QDateTime(QDate(2024, 2, 29), QTime(23, 59)), 0, 0);
        claim("S7", "1", QDateTime(QDate(2024, 4, 1), QTime(0, 0)), 0, 0);
        claim("S8", "1", QDateTime(QDate(2024, 1, 5), QTime(9, 0)), 600, 400);
    }

    // Claims 350 + 250 + 400 = 1,000.00 whatever the arguments; hospital and doctor are the
    // amounts paid, and the admission is set three days before the discharge.
    void claim(const char* id, const char* type, const QDateTime& discharged, double hospital,
               double doctor) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"LastName", "DELA CRUZ"},
                                         {"FirstName", id},
                                         {"MiddleName", "P."},
                                         {"MemberType", type},
                                         {"MemberNumber", "19-0001"},
                                         {"AdmDate", discharged.addDays(-3)},
                                         {"DcrDate", discharged}});
        insert("Davrelon.tbMedActual", {{"IDNum", id},
                                        {"MedRoomBoard", 350},
                                        {"MedDrug", 250},
                                        {"MedOthers", 0},
                                        {"MedOR", 0}});
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", id}, {"DocType", "P"}, {"DocCode", "D1"}, {"DavrelonPF", 400}});
        // Payments are dated on the day of discharge, except for S8, which was discharged in
        // January and paid in March. That makes S8 the claim that tells the two ways of choosing
        // by period apart.
        const QDate paid = QString(id) == "S8" ? QDate(2024, 3, 5) : discharged.date();
        // Zero writes no row at all, so S1 and S5 to S7 have no payment, not one of 0.00.
        if (hospital != 0) {
            insert(
                "Davrelon.tbMedPayment",
                {{"IDNum", id}, {"PaymentOrder", "1"}, {"Amount", hospital}, {"DatePaid", paid}});
        }
        if (doctor != 0) {
            insert("Davrelon.tbMedDoctorPayment",
                   {{"IDNum", id}, {"DocCode", "D1"}, {"Amount", doctor}, {"DatePaid", paid}});
        }
    }

    QStringList prepared(const QString& user) { return underpaidRowsOf(db(), user); }
};

// The period and the user are the same in every case, so only the procedure and the member type
// vary.
struct PrepareCase {
    const char* procedure;
    const char* memberType;
    QStringList ids;
};

TEST_P(PaymentStatusProcs, EachPreparationListsItsClaimsOfThePeriod) {
    // "ALL" and an empty member type both mean every type. The procedures ending in "All" take the
    // argument but ignore it: GetUnderPaidAll with "2" still lists S2, a claim of type 1.
    // GetUnPaidUpdated stays empty because a claim with nothing paid has no payment to fall in the
    // period.
    const PrepareCase cases[] = {
        {"DavreRep_GetUnPaid", "1", {"S1"}},
        {"DavreRep_GetUnPaid", "ALL", {"S1", "S5"}},
        {"DavreRep_GetUnPaid", "", {"S1", "S5"}},
        {"DavreRep_GetUnPaid", "2", {"S5"}},
        {"DavreRep_GetUnPaidAll", "1", {"S1", "S5"}},
        {"DavreRep_GetUnderPaid", "1", {"S2"}},
        {"DavreRep_GetUnderPaidAll", "2", {"S2"}},
        {"DavreRep_GetFullyPaid", "1", {"S3"}},
        {"DavreRep_GetFullyPaid", "2", {}},
        {"DavreRep_GetFullyPaidAll", "2", {"S3"}},
        {"DavreRep_GetOverPaid", "1", {"S4"}},
        {"DavreRep_GetOverPaidAll", "2", {"S4"}},
        // A payment posted in the period, whenever discharged.
        {"DavreRep_GetFullyPaidUpdated", "1", {"S3", "S8"}},
        {"DavreRep_GetUnderPaidUpdated", "ALL", {"S2"}},
        {"DavreRep_GetOverPaidUpdated", "2", {}},
        {"DavreRep_GetUnPaidUpdated", "1", {}},
    };
    for (const PrepareCase& c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " " + c.memberType);
        // Each call runs for the same user and has to replace his rows of the case before, so the
        // empty lists also check the removal.
        db().call(c.procedure, {"03/01/2024", "03/31/2024", c.memberType, "EMP1"});
        EXPECT_EQ(prepared("EMP1"), c.ids);
    }
}

TEST_P(PaymentStatusProcs, TheRowsCarryTheAmountsConfinementAndCall) {
    // The name with the database in front and the owner left out must reach the same procedure as
    // the bare name.
    db().call("Davrelon..DavreRep_GetUnderPaid", {"03/01/2024", "03/31/2024", "1", "EMP1"});
    // No filter is needed: S2 is the one under-paid claim of the period, and nothing else was
    // prepared.
    const data::RecordSet rs = db().open("SELECT * FROM Davrelon.Davre_Underpaid");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("PatientName"), "DELA CRUZ, S2 P.");
    EXPECT_EQ(rs.text("MemberNumber"), "19-0001");
    // S2 was discharged on 03/10 and so admitted on 03/07; the times of day are left out.
    EXPECT_EQ(rs.text("Confinement"), "03/07/2024 - 03/10/2024");
    EXPECT_EQ(ui::Money::fromVariant(rs.value("HospitalClaim")), ui::Money(1000));
    EXPECT_EQ(ui::Money::fromVariant(rs.value("Payments")).toString(), "999.99");
    EXPECT_EQ(ui::Money::fromVariant(rs.value("Balance")).toString(), "0.01");
    EXPECT_EQ(rs.text("ReportKind"), "UNDERPAID");
    EXPECT_EQ(rs.text("MemberType"), "1");
}

// Compares two separate procedures, the prepared rows and the claim list, so that a change to what
// counts as unpaid in just one of them fails here.
TEST_P(PaymentStatusProcs, UnpaidRowsAreTheClaimListsUnpaidClaimsOfThePeriod) {
    db().call("DavreRep_GetUnPaid", {"03/01/2024", "03/31/2024", "ALL", "EMP1"});
    const data::RecordSet list =
        db().call("DavreRep_ViewerClaims", {"UNPAID", "03/01/2024", "03/31/2024", "ALL"});
    QStringList listed;
    for (int r = 0; r < list.recordCount(); ++r) {
        listed << list.at(r, "IDNum").toString();
    }
    // prepared() returns its rows in order of number; the claim list's order is not what is
    // tested, so it is sorted to match.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(prepared("EMP1"), listed);
    // Without the fixed numbers the comparison above would also pass with both lists empty.
    EXPECT_EQ(listed, QStringList({"S1", "S5"}));
}

// The lists by patient empty this same table for everyone; these procedures may touch only the
// rows of the user they are given. EMP1 goes from S1 to S2 and then to nothing, while EMP2 keeps
// S4 throughout.
TEST_P(PaymentStatusProcs, EachUserKeepsHisOwnRowsAndDeletesOnlyThem) {
    db().call("DavreRep_GetUnPaid", {"03/01/2024", "03/31/2024", "1", "EMP1"});
    db().call("DavreRep_GetOverPaid", {"03/01/2024", "03/31/2024", "1", "EMP2"});
    db().call("DavreRep_GetUnderPaid", {"03/01/2024", "03/31/2024", "1", "EMP1"});  // replaces
    EXPECT_EQ(prepared("EMP1"), QStringList({"S2"}));
    EXPECT_EQ(prepared("EMP2"), QStringList({"S4"}));
    db().call("DavreRep_DeleteUnderPaid", {"EMP1"});
    EXPECT_TRUE(prepared("EMP1").isEmpty());
    EXPECT_EQ(prepared("EMP2"), QStringList({"S4"}));
}

TEST_P(PaymentStatusProcs, AFailingPreparationLeavesTheUsersRowsAsTheyWere) {
    // S1 is the state to come back to; a completed GetOverPaid would leave S4 in its place.
    db().call("DavreRep_GetUnPaid", {"03/01/2024", "03/31/2024", "1", "EMP1"});
    const int statements =
        testing_support::expectEachFailureLeavesTables(db(), {"Davrelon.Davre_Underpaid"}, [this] {
            db().call("DavreRep_GetOverPaid", {"03/01/2024", "03/31/2024", "1", "EMP1"});
        });
    EXPECT_GE(statements, 2);  // the removal and the filling at least
    EXPECT_EQ(prepared("EMP1"), QStringList({"S1"}));
}

TEST_P(PaymentStatusProcs, NoPeriodPreparesNothing) {
    // The first day is empty and nothing was prepared before, so any row found afterwards was
    // added by this call.
    db().call("DavreRep_GetUnPaid", {"", "03/31/2024", "1", "EMP1"});
    EXPECT_TRUE(prepared("EMP1").isEmpty());
}

INSTANTIATE_BACKENDS(PaymentStatusProcs);

// Two users preparing their lists at the same moment, each on a workstation of his own: each
// finds exactly his own rows.
class PaymentStatusWorkstations : public ::testing::TestWithParam<Backend> {};

// The two users ask for different member types, so their right answers have no claim in common and
// one stray row is enough to fail.
TEST_P(PaymentStatusWorkstations, RowsOfTwoUsersNeverMix) {
    testing_support::TestDb tdb(GetParam());
    if (!tdb.available()) {
        GTEST_SKIP() << "PostgreSQL test cluster not available";
    }
    // W0 and W2 get type 1, W1 and W3 type 2, discharged from 03/02 to 03/05. No payment is
    // inserted, so all four are unpaid.
    for (int i = 0; i < 4; ++i) {
        const QString id = QStringLiteral("W%1").arg(i);
        testing_support::insertRow(tdb.db(), "Davrelon.tbMedPatient",
                                   {{"IDNum", id},
                                    {"LastName", "REYES"},
                                    {"MemberType", i % 2 == 0 ? "1" : "2"},
                                    {"DcrDate", QDateTime(QDate(2024, 3, 2 + i), QTime(8, 0))}});
        testing_support::insertRow(tdb.db(), "Davrelon.tbMedActual",
                                   {{"IDNum", id}, {"MedRoomBoard", 100}});
    }
    // Each of the two workstations repeats the step ten times.
    const auto done = testing_support::twoWorkstations(
        tdb.location(), "EMP1", "EMP2", 10, [](data::Db& db, const QString& user, int) {
            const QString type = user == QLatin1String("EMP1") ? "1" : "2";
            db.call("DavreRep_GetUnPaid", {"03/01/2024", "03/31/2024", type, user});
            // Read back right after the call, while the other user may be in the middle of his
            // own, so rows he removed or added by mistake would show.
            return underpaidRowsOf(db, user);
        });
    // Stops here if steps are missing, since the loop below checks only the results it finds.
    ASSERT_EQ(done.size(), 20U);
    // Results 0 to 9 belong to EMP1 and 10 to 19 to EMP2.
    for (std::size_t i = 0; i < done.size(); ++i) {
        // The first workstation's steps come first.
        EXPECT_EQ(done[i].result, i < 10 ? QStringList({"W0", "W2"}) : QStringList({"W1", "W3"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PaymentStatusWorkstations,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
