// The demo's money figures: the patient's share follows the insurer's in the computation
// windows, every stored claim's actual charges are the insurer's share plus the patient's, and
// the bill's discounts and HMO shares are those the statement gives.
#include <gtest/gtest.h>

#include "TestDb.h"
#include "data/Db.h"
#include "server/DemoData.h"
#include "ui/values/Money.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

// Each test gets its own TestDb for the backend given as its parameter, loaded with demo data
// before the body runs. Derived fixtures change the load by overriding admissions().
class DemoMoney : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        server::DemoOptions o;
        // The virtual call reaches a derived fixture's override because SetUp runs after
        // construction; from a constructor here it would give 40.
        o.admissions = admissions();
        // The seed goes with the size: 40 admissions is not above 40 and takes 11, while 300 takes
        // 7.
        o.seed = admissions() > 40 ? 7 : 11;
        // The date is fixed rather than read from the clock, so every run passes the same options.
        o.today = QDate(2024, 6, 15);
        server::loadDemoData(db(), o);
    }
    virtual int admissions() const { return 40; }
    data::Db& db() { return tdb_->db(); }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    std::unique_ptr<TestDb> tdb_;
};

TEST_P(DemoMoney, ThePatientsShareFollowsTheInsurersForBothKindsOfFiling) {
    const data::RecordSet rs = db().open(
        "SELECT isAllowPatientAutomaticCompute, isAllowDirectAutomaticCompute "
        "FROM Davrelon.tbMedHospital");
    // Stops the test unless there is exactly one row, since the reads below take row 0.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.at(0, 0).toInt(), 1);
    EXPECT_EQ(rs.at(0, 1).toInt(), 1);
}

TEST_P(DemoMoney, ActualChargesAreTheInsurersSharePlusThePatientsInEveryCategory) {
    const struct {
        const char* table;
        const char* check;
    } cases[] = {
        {"Davrelon.tbMedActual",
         "ABS(ActualRoomBoard - MedRoomBoard - PatRoomBoard) > 0.005 OR "
         "ABS(ActualDrug - MedDrug - PatDrug) > 0.005 OR "
         "ABS(ActualOthers - MedOthers - PatOthers) > 0.005 OR "
         "ABS(ActualOR - MedOR - PatOR) > 0.005"},
        {"Davrelon.tbMedClaim",
         "ABS(ActualRoomBoard - ClaimRoomBoard - PatientRoomBoard) > 0.005 OR "
         "ABS(ActualDrug - ClaimDrug - PatientDrug) > 0.005 OR "
         "ABS(ActualOthers - ClaimOthers - PatientOthers) > 0.005 OR "
         "ABS(ActualOR - ClaimOR - PatientOR) > 0.005 OR "
         "ABS(ActualOutside - ClaimOutside - PatientOutside) > 0.005"},
    };
    for (const auto& c : cases) {
        // Without this, an empty table would pass the next check with nothing compared.
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)), 0) << c.table;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(c.table, c.check)),
                  0)
            << c.table;
    }
}

// A demo of 300 admissions, enough for senior citizens' discounts and HMO accounts on claims.
class DemoStatements : public DemoMoney {
  protected:
    int admissions() const override { return 300; }
};

// The demo stores no discount or HMO share its statements would not give: on the statement of
// every billed claim the hospital's discounts and HMO shares, and each doctor's, are those the
// bill keeps, and no part of the statement goes below zero.
TEST_P(DemoStatements, TheBillsDiscountsAndHmoSharesAreThoseTheStatementGives) {
    // Renders an amount as text with two decimals, so 12.5 and 12.50 compare equal whatever
    // numeric type the backend returns.
    const auto money = [](const QVariant& v) {
        return QString::number(ui::Money::fromVariant(v).toDouble(), 'f', 2);
    };
    // Columns 1 to 4 are the billed hospital discount, hospital HMO, doctors' discount and
    // doctors' HMO. Separate subqueries keep rows of one table from multiplying another's sums,
    // and COALESCE turns no rows into 0. CF amounts are added without their sign, FD amounts with
    // it.
    const data::RecordSet claims = db().open(
        "SELECT P.IDNum, "
        "COALESCE((SELECT SUM(ABS(B.Amount)) FROM Billing.tbBillDailyBill B WHERE B.IDNum = "
        "P.IDNum AND B.RevenueID = 'CF'), 0) + COALESCE((SELECT SUM(ABS(B.Amount)) FROM "
        "Billing.tbBillOPDailyOut B WHERE B.IDNum = P.IDNum AND B.RevenueID = 'CF'), 0), "
        "COALESCE((SELECT SUM(H.HMO) FROM Billing.tbBillHMOChargesDetailed H WHERE H.IDNum = "
        "P.IDNum AND H.RevenueID <> 'MD'), 0), "
        "COALESCE((SELECT SUM(B.Amount) FROM Billing.tbBillDailyBill B WHERE B.IDNum = P.IDNum "
        "AND B.RevenueID = 'FD'), 0), "
        "COALESCE((SELECT SUM(H.HMO) FROM Billing.tbBillHMOChargesDetailed H WHERE H.IDNum = "
        "P.IDNum AND H.RevenueID = 'MD'), 0) "
        "FROM Davrelon.tbMedPatient P WHERE P.IDNum NOT LIKE '%D' AND EXISTS (SELECT 1 FROM "
        "Davrelon.tbMedDoctors D WHERE D.IDNum = P.IDNum) ORDER BY P.IDNum");
    int discounted = 0;
    int withHmo = 0;
    for (int r = 0; r < claims.recordCount(); ++r) {
        const QString id = claims.at(r, 0).toString().trimmed();
        SCOPED_TRACE(id.toStdString());
        // This must come before the query below, which reads the work rows kept under this patient
        // and the same user, DEMO.
        db().call("sp_QOLT_LoadSOA", {id, "", "Y", "DEMO"});
        // The last column is a minimum, not a sum, so one doctor's negative line cannot hide
        // behind another's: 500 and -20 give -20, where a sum would give 480. Rows other than MD
        // yield NULL there, which MIN ignores.
        const data::RecordSet soa = db().open(
            "SELECT COALESCE(SUM(CASE WHEN RevenueID <> 'MD' THEN Discount ELSE 0 END), 0), "
            "COALESCE(SUM(CASE WHEN RevenueID <> 'MD' THEN HMO ELSE 0 END), 0), "
            "COALESCE(SUM(CASE WHEN RevenueID = 'MD' THEN Discount ELSE 0 END), 0), "
            "COALESCE(SUM(CASE WHEN RevenueID = 'MD' THEN HMO ELSE 0 END), 0), "
            "COALESCE(SUM(CASE WHEN RevenueID <> 'MD' THEN Excess ELSE 0 END), 0), "
            "COALESCE(MIN(CASE WHEN RevenueID = 'MD' THEN Excess END), 0) "
            "FROM Billing.tbBillSOAWork WHERE IDNum = ? AND UserID = 'DEMO'",
            {id});
        // Both lists must keep the same order, as they are compared by position.
        const QStringList billed = {money(claims.at(r, 1)), money(claims.at(r, 2)),
                                    money(claims.at(r, 3)), money(claims.at(r, 4))};
        const QStringList stated = {money(soa.at(0, 0)), money(soa.at(0, 1)), money(soa.at(0, 2)),
                                    money(soa.at(0, 3))};
        // Joining the four figures makes a failure show them all side by side.
        EXPECT_EQ(stated.join(' ').toStdString(), billed.join(' ').toStdString())
            << "hospital discount, HMO; doctors' discount, HMO";
        EXPECT_GE(ui::Money::fromVariant(soa.at(0, 4)), ui::Money()) << "the hospital's part";
        EXPECT_GE(ui::Money::fromVariant(soa.at(0, 5)), ui::Money()) << "a doctor's line";
        // Comparing with "0.00" works because money() always writes two decimals. A claim counts
        // once even if both parts are nonzero: billed figures 10.00, 0.00, 25.00, 0.00 add 1 to
        // discounted and nothing to withHmo.
        discounted += billed[0] != "0.00" || billed[2] != "0.00" ? 1 : 0;
        withHmo += billed[1] != "0.00" || billed[3] != "0.00" ? 1 : 0;
    }
    // Proves that the loop met real discounts and HMO shares; matching zeros, or no claims at all,
    // would otherwise pass.
    EXPECT_GT(discounted, 0);
    EXPECT_GT(withHmo, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoMoney,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

// A derived fixture is a suite of its own and needs its own instantiation. It does not inherit
// DemoMoney's tests, so those run only with 40 admissions.
INSTANTIATE_TEST_SUITE_P(Backends, DemoStatements,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
