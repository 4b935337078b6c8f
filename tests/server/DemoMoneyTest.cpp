// The demo's money figures: the patient's share follows the insurer's in the computation
// windows, and every stored claim's actual charges are the insurer's share plus the patient's.
#include <gtest/gtest.h>

#include "TestDb.h"
#include "data/Db.h"
#include "server/DemoData.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

class DemoMoney : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        server::DemoOptions o;
        o.admissions = 40;
        o.seed = 11;
        o.today = QDate(2024, 6, 15);
        server::loadDemoData(db(), o);
    }
    data::Db& db() { return tdb_->db(); }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    std::unique_ptr<TestDb> tdb_;
};

TEST_P(DemoMoney, ThePatientsShareFollowsTheInsurersForBothKindsOfFiling) {
    const data::RecordSet rs = db().open(
        "SELECT isAllowPatientAutomaticCompute, isAllowDirectAutomaticCompute "
        "FROM Davrelon.tbMedHospital");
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
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)), 0) << c.table;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(c.table, c.check)),
                  0)
            << c.table;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoMoney,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
