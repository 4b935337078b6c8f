#include <gtest/gtest.h>

#include "ClaimFixture.h"
#include "TestDb.h"
#include "data/Db.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

class ReportProcedures : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        printing_test::fillClaim(db());
    }
    data::Db& db() { return tdb_->db(); }
    std::unique_ptr<TestDb> tdb_;
};

TEST_P(ReportProcedures, ChargesOfAnAdmissionFillTheUsersWorkRows) {
    db().call("Davrelon..Davre_ChargesClearTable", {"1001", "EMP1"});
    db().call("Davrelon..Davre_ChargesPatient", {"1001 ", "EMP1 "});
    db().call("Davre_ChargesPatient", {"1001", "EMP2"});
    const data::RecordSet rs = db().open(
        "SELECT RevenueID, RevenueName, ItemCode, Description, Amount, Discount, PHICAmount, "
        "Position, LineNo, TransDate FROM Davrelon.tbMedRepCharges WHERE IDNum = ? AND UserID = "
        "? ORDER BY LineNo",
        {"1001", "EMP1"});
    // Every line but the insurer's share, in date order.
    ASSERT_EQ(rs.recordCount(), 5);
    struct Line {
        const char* item;
        double amount;
        double discount;
        double phic;
        const char* position;
    };
    const Line expected[] = {{"LB11", 350, 0, 0, "3"},
                             {"RA01", 1500, 0, 1200, "1"},  // the item's share on its first line
                             {"PH20", 425.75, 0, 300.5, "2"},
                             {"RA01", 1500, 0, 0, "1"},
                             {"CF01", 0, 200, 0, "6"}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rs.at(i, "ItemCode").toString(), expected[i].item);
        EXPECT_DOUBLE_EQ(rs.at(i, "Amount").toDouble(), expected[i].amount);
        EXPECT_DOUBLE_EQ(rs.at(i, "Discount").toDouble(), expected[i].discount);
        EXPECT_DOUBLE_EQ(rs.at(i, "PHICAmount").toDouble(), expected[i].phic);
        EXPECT_EQ(rs.at(i, "Position").toString(), expected[i].position);
        EXPECT_EQ(rs.at(i, "LineNo").toInt(), i + 1);
    }
    EXPECT_EQ(rs.at(1, "RevenueName").toString(), "ROOM AND BOARD");
    EXPECT_EQ(rs.at(0, "TransDate").toDateTime(), QDateTime(QDate(2014, 3, 1), QTime(10, 0)));

    // Clearing takes only that user's rows of that admission.
    db().call("Davre_ChargesClearTable", {"1001", "EMP1"});
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedRepCharges WHERE UserID = ?", {"EMP1"})
            .toInt(),
        0);
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedRepCharges WHERE UserID = ?", {"EMP2"})
            .toInt(),
        5);
}

TEST_P(ReportProcedures, OutPatientChargesComeFromTheVisitsLines) {
    db().call("Davre_ChargesPatientOP", {"2002B", "EMP1"});
    const data::RecordSet rs = db().open(
        "SELECT ItemCode, Amount, RevenueName FROM Davrelon.tbMedRepCharges WHERE IDNum = ?",
        {"2002B"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("ItemCode"), "XR02");
    EXPECT_EQ(rs.text("RevenueName"), "X-RAY");
}

TEST_P(ReportProcedures, ClaimSupplementOfAdmissionVisitAndNone) {
    data::RecordSet rs = db().call("Davrelon..DavreRep_AddInfo_Part34", {"1001"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Confinement"), "03/01/2014 - 03/05/2014");
    EXPECT_EQ(rs.text("AccountNumber"), "5501");
    EXPECT_EQ(rs.text("AdmDate"), "03/01/2014 08:30 am");
    EXPECT_EQ(rs.text("DCRDate"), "03/05/2014 02:07 pm");
    rs = db().call("DavreRep_AddInfo_Part34", {"2002B"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Confinement"), "01/31/2014 - ");  // not discharged
    EXPECT_EQ(rs.text("DCRDate"), "");
    EXPECT_EQ(db().call("DavreRep_AddInfo_Part34", {"9999"}).recordCount(), 0);
    EXPECT_TRUE(db().call("DavreRep_AddInfo_Part34", {"9999"}).hasField("Confinement"));
}

INSTANTIATE_TEST_SUITE_P(Backends, ReportProcedures,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
