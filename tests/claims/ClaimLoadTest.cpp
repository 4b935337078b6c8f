#include <gtest/gtest.h>

#include "LookupDb.h"
#include "claims/ClaimLoad.h"
#include "data/Db.h"

namespace {

using testing_support::at;

TEST(ClaimLoad, ConfinementDaysShown) {
    using claims::Era;
    const struct {
        Era era;
        qint64 span;  // admission to discharge, in days
        int stored;   // -1: no row kept
        bool editable;
        bool inPatient;
        int shown;
    } cases[] = {
        // Case rates. The clerk types the days: the kept ones, a kept 0 as 1, no row the span.
        {Era::CaseRate, 3, 5, true, true, 5},
        {Era::CaseRate, 3, 0, true, true, 1},
        {Era::CaseRate, 0, 0, true, false, 1},
        {Era::CaseRate, 3, -1, true, true, 3},
        {Era::CaseRate, 0, -1, true, false, 0},
        // The days follow the dates: an out-patient's same-day visit is one day.
        {Era::CaseRate, 3, 7, false, true, 3},
        {Era::CaseRate, 0, -1, false, true, 0},
        {Era::CaseRate, 0, -1, false, false, 1},
        {Era::CaseRate, 2, -1, false, false, 2},
        // Before case rates: kept days above 0 where typed, else the dates' span; a kept 0 and
        // an out-patient's same-day visit show 0 days.
        {Era::BeforeCaseRates, 3, 0, true, true, 3},
        {Era::BeforeCaseRates, 0, 0, true, true, 0},
        {Era::BeforeCaseRates, 4, 6, true, true, 6},
        {Era::BeforeCaseRates, 3, 0, false, true, 3},
        {Era::BeforeCaseRates, 0, 0, true, false, 0},
        {Era::BeforeCaseRates, 0, 3, true, false, 3},
        {Era::BeforeCaseRates, 0, -1, false, false, 0},
        {Era::BeforeCaseRates, 2, -1, false, false, 2},
        {Era::BeforeCaseRates, 5, 3, true, true, 3},
        // The oldest format: the dates' span always, kept days or not.
        {Era::Oldest, 5, 3, true, true, 5},
        {Era::Oldest, 3, 0, true, true, 3},
        {Era::Oldest, 3, -1, true, true, 3},
        {Era::Oldest, 0, 4, true, false, 0},
        {Era::Oldest, 0, -1, false, false, 0},
        {Era::Oldest, 2, -1, false, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.era) << " " << c.span << " "
                                        << c.stored << " " << c.editable << " " << c.inPatient);
        EXPECT_EQ(claims::confinementDaysShown(c.span, c.stored, c.editable, c.inPatient,
                                               claims::rulesOf(c.era).daysShown),
                  c.shown);
    }
    // The entry rules carry their era's: the case rates' without an era's steps.
    EXPECT_EQ(claims::confinementDaysShown(0, -1, false, false, claims::EntryRules{}.daysShown), 1);
    EXPECT_EQ(claims::confinementDaysShown(
                  0, -1, false, false,
                  claims::withStepsOf({}, claims::rulesOf(Era::BeforeCaseRates)).daysShown),
              0);
    EXPECT_EQ(
        claims::confinementDaysShown(
            5, 3, true, true, claims::withStepsOf({}, claims::rulesOf(Era::Oldest)).daysShown),
        5);
}

// An admission "1001" with its computation, the patient's own PIN and a checker; a claim is
// stored for it where a test says so.
class ClaimLoadTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped())
            return;
        insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                          {"HospNum", "H1"},
                                          {"AdmDate", at(2024, 1, 2, 8, 30)},
                                          {"DcrDate", at(2024, 1, 5, 14)}});
        insert("Patient_Data.tbMaster", {{"HospNum", "H1"}, {"Own_PHICMemberNumber", "0102"}});
        insert("Davrelon.tbMedClaimProcessor", {{"idnum", "1001"}, {"CF2ProcessedBy", "E100"}});
        insert("Davrelon.tbMedActual", {{"IDNum", "1001"},
                                        {"RVS", " 44950 "},
                                        {"FirstICDRVS", "K35.8 "},
                                        {"SecondICDRVS", "D64.9"}});
    }

    void storeClaim(const char* firstCode) {
        insert("Davrelon.tbMedPatient", {{"IDNum", "1001"},
                                         {"HospNum", "H1"},
                                         {"AdmDate", at(2024, 1, 2, 8, 30)},
                                         {"DcrDate", at(2024, 1, 5, 14)},
                                         {"LastName", "DELA CRUZ"},
                                         {"IllnessCode", "IC-7"},
                                         {"RVS", "10060"},
                                         {"FirstICDRVS", firstCode},
                                         {"SecondICDRVS", ""},
                                         {"isCashMeds", 1},
                                         {"PatientDays", 0},
                                         {"TransMemberType", "E"},
                                         {"FooterRemarks", "Footer Ñ"}});
    }

    static claims::EntryRules rules(bool kept) {
        claims::EntryRules r;
        r.allowCashMeds = kept;
        r.allowEditPatientDays = kept;
        r.transmittalCategoryOnSave = kept;
        return r;
    }
};

// A claim not yet stored gets from the registration and the computation what exists without it.
TEST_P(ClaimLoadTest, AClaimNotYetStoredTakesItsRegistrationAndComputation) {
    const claims::ClaimInput in = claims::loadClaim(db(), "1001", rules(true));
    EXPECT_FALSE(in.stored);
    EXPECT_EQ(in.patient.idNum, "1001");
    EXPECT_EQ(in.patient.hospNum, "H1");
    EXPECT_EQ(in.firstCaseCode, "K35.8");
    EXPECT_EQ(in.secondCaseCode, "D64.9");
    EXPECT_EQ(in.rvs, "44950");
    EXPECT_EQ(in.illnessCode, "");
    EXPECT_EQ(in.footer, "");
    EXPECT_EQ(in.checker, "E100");
    EXPECT_EQ(in.patient.ownPin, "0102");
    EXPECT_EQ(in.patient.loadedOwnPin, "0102");
    EXPECT_FALSE(in.cashMedicines);
    EXPECT_EQ(in.member.category, claims::TransCategory::None);
    EXPECT_EQ(in.patient.storedDays, -1);
}

// A stored claim's own codes, ticks and days, each where the rules keep it.
TEST_P(ClaimLoadTest, AStoredClaimKeepsItsCodesWhereTheRulesKeepThem) {
    storeClaim("A90");
    const struct {
        bool kept;
        bool cash;
        claims::TransCategory category;
        int storedDays;
        const char* days;
    } cases[] = {{true, true, claims::TransCategory::Employed, 0, "1"},
                 {false, false, claims::TransCategory::None, -1, "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        const claims::ClaimInput in = claims::loadClaim(db(), "1001", rules(c.kept));
        EXPECT_TRUE(in.stored);
        EXPECT_EQ(in.firstCaseCode, "A90");
        EXPECT_EQ(in.secondCaseCode, "");
        EXPECT_EQ(in.illnessCode, "IC-7");
        EXPECT_EQ(in.rvs, "10060");
        EXPECT_EQ(in.footer, "Footer Ñ");
        EXPECT_EQ(in.checker, "E100");
        EXPECT_EQ(in.patient.ownPin, "0102");
        EXPECT_EQ(in.cashMedicines, c.cash);
        EXPECT_EQ(in.member.category, c.category);
        EXPECT_EQ(in.patient.storedDays, c.storedDays);
        EXPECT_EQ(in.patient.days, c.days);
    }
}

// Until the claim has its first case rate, the computation's case rates show.
TEST_P(ClaimLoadTest, AStoredClaimWithoutCaseRatesShowsTheComputations) {
    storeClaim("");
    const claims::ClaimInput in = claims::loadClaim(db(), "1001", rules(true));
    EXPECT_TRUE(in.stored);
    EXPECT_EQ(in.firstCaseCode, "K35.8");
    EXPECT_EQ(in.secondCaseCode, "D64.9");
    EXPECT_EQ(in.rvs, "10060") << "the stored claim's RVS, not the computation's";
}

INSTANTIATE_BACKENDS(ClaimLoadTest);

}  // namespace
