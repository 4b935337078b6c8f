/*
 * Checks the lookups behind the amounts of a claim: doctors' accreditation and rates, applied
 * dates, packages and case rate amounts, along with the 90-day rule. Most tests insert near misses
 * beside the matching row, such as an unaccredited doctor, a package without a name or a claim
 * that was not computed, because the answer then depends on which default applies. Defaults differ
 * by function and matter to callers: package code 1 stands for no package, while a missing amount
 * is 0. The last test makes sure that a database failure is not turned into one of these defaults.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/Shared.h"
#include "data/mdlMembers.h"
#include "ui/values/ConversionError.h"

using testing_support::at;

namespace {

class RatesTest : public testing_support::BackendTest {};

TEST_P(RatesTest, DoctorAccreditation) {
    // All but the id are variants, so that a number, date or group can be left NULL.
    const auto doctor = [&](const char* id, const QVariant& number, const QVariant& from,
                            const QVariant& expiry, const QVariant& group) {
        insert("Build_File.tbcoDoctor", {{"DoctorID", id},
                                         {"PhilHealthNum", number},
                                         {"PHICValidFrom", from},
                                         {"PHICExpireDate", expiry},
                                         {"PHICClaimGroup", group}});
    };
    doctor("D1", "1234-5678", QDate(2023, 1, 5), QDate(2025, 12, 31), "G1");
    // D2 has valid dates but an empty PhilHealthNum, and without that number neither date is
    // returned.
    doctor("D2", "", QDate(2023, 1, 5), QDate(2025, 12, 31), QVariant());
    doctor("D3", "9999", QVariant(), QVariant(), "G3");
    EXPECT_EQ(mdlMembers::GetDoctorPHICExpiryDate("D1"), "12/31/2025");
    EXPECT_EQ(mdlMembers::GetDoctorPHICExpiryDate("D2"), "");  // not accredited
    EXPECT_EQ(mdlMembers::GetDoctorPHICExpiryDate("D3"), "");  // no expiry date
    // The date lookups take the id as it is, so a leading blank finds nothing, whereas
    // GetDoctorClaimGroup below trims it.
    EXPECT_EQ(mdlMembers::GetDoctorPHICExpiryDate(" D1"), "");
    EXPECT_EQ(mdlMembers::GetDoctorPHICValidFrom("D1"), "1/5/2023");
    EXPECT_EQ(mdlMembers::GetDoctorPHICValidFrom("D2"), "");
    // A missing start date gives 1/1/1900 and not "", so an accredited doctor without one counts
    // as valid from long ago. A missing expiry date stays "".
    EXPECT_EQ(mdlMembers::GetDoctorPHICValidFrom("D3"), "1/1/1900");
    EXPECT_EQ(mdlMembers::GetDoctorClaimGroup(" D1 "), "G1");
    EXPECT_EQ(mdlMembers::GetDoctorClaimGroup("D2"), "");
    EXPECT_EQ(mdlMembers::GetDoctorClaimGroup("D9"), "");
}

TEST_P(RatesTest, DaysToPromptExpiry) {
    EXPECT_EQ(mdlMembers::GetDaysToPromptPFExpiry(), "");
    insert("Davrelon.tbMedHospital", {{"MSSD", "x"}});
    // A hospital row where the number of days was not set answers 30; without a hospital row the
    // answer is "".
    EXPECT_EQ(mdlMembers::GetDaysToPromptPFExpiry(), "30");
    db().execute("UPDATE Davrelon.tbMedHospital SET DaysToPromptPFExpiry = 45");
    EXPECT_EQ(mdlMembers::GetDaysToPromptPFExpiry(), "45");
}

TEST_P(RatesTest, DoctorRatesOfAGroupOrNone) {
    // Each rate has a different value, so two columns swapped in the loading would fail a check.
    insert("Davrelon.tbMedDoctorRates", {{"GroupCode", "G1"},
                                         {"CaseType", "O"},
                                         {"MaxDailyVisit", 2400},
                                         {"DailyVisit", 300},
                                         {"SurgeonBelow500", 40},
                                         {"SurgeonUp500", 50},
                                         {"AnesBelow500", 12},
                                         {"AnesUp500", 15.5}});
    const std::optional<mdlMembers::DoctorRates> g = mdlMembers::LoadDoctorRates(" G1 ", "O ");
    // The assertion must stop the test here, because reading g-> from an empty optional is
    // undefined.
    ASSERT_TRUE(g.has_value());
    EXPECT_DOUBLE_EQ(g->maxDailyVisit, 2400);
    EXPECT_DOUBLE_EQ(g->dailyVisit, 300);
    EXPECT_DOUBLE_EQ(g->surgeonBelow500, 40);
    EXPECT_DOUBLE_EQ(g->surgeonUp500, 50);
    EXPECT_DOUBLE_EQ(g->anesBelow500, 12);
    EXPECT_DOUBLE_EQ(g->anesUp500, 15.5);
    // Group and case type must both match: G1 has rates for O, but none for I.
    EXPECT_FALSE(mdlMembers::LoadDoctorRates("G1", "I").has_value());
}

TEST_P(RatesTest, RatesAppliedDate) {
    // Each date is stored once per category, so the lookup meets duplicates and must still give a
    // single date.
    for (const QDate d : {QDate(2009, 4, 5), QDate(2011, 1, 1)}) {
        for (const char* category : {"O", "I"}) {
            insert("Davrelon.tbMedNewRates",
                   {{"Type", "1"}, {"Category", category}, {"AppliedDate", d}});
        }
    }
    // The result is the latest applied date not after the one given. June 2010 lies between the
    // two and gets 04/05/2009, while 01/01/2011 is itself included. The day before the first date
    // has no rates and gives "".
    EXPECT_EQ(mdlMembers::GetRatesAppliedDate("06/30/2010"), "04/05/2009");
    EXPECT_EQ(mdlMembers::GetRatesAppliedDate(" 01/01/2011 "), "01/01/2011");
    EXPECT_EQ(mdlMembers::GetRatesAppliedDate("03/01/2012"), "01/01/2011");
    EXPECT_EQ(mdlMembers::GetRatesAppliedDate("04/04/2009"), "");
    EXPECT_EQ(mdlMembers::GetRatesAppliedDate(""), "");
}

TEST_P(RatesTest, PackageCodes) {
    insert("Davrelon.tbMedPackage", {{"PackageID", 1}, {"Package", "NONE"}});
    insert("Davrelon.tbMedPackage", {{"PackageID", 7}, {"Package", "Pneumonia I"}});
    insert("Davrelon.tbMedPackage", {{"PackageID", 9}});
    // Package 2 has no row in tbMedPackage and package 9 has a row without a name. NULL and 0 are
    // claims where no package was chosen.
    const std::pair<const char*, QVariant> claims[] = {
        {"1001", QVariant()}, {"1002", 0}, {"1003", 7}, {"1004", 2}, {"1005", 9}, {"1006", 1}};
    for (const auto& [id, package] : claims) {
        // Both columns get the same package, so one expected code serves the first and the
        // secondary lookup.
        insert("Davrelon.tbMedActual",
               {{"IDNum", id}, {"PackageID", package}, {"PackageIDSecondary", package}});
    }
    // NULL, 0 and a missing claim all become code 1, which is no package. Codes 2 and 9 still
    // count as packages although their name falls back to NONE; the name is "" only for the id
    // without a claim.
    const std::tuple<const char*, int, bool, const char*> expected[] = {
        {"9999", 1, false, ""},           {"1001", 1, false, "NONE"}, {"1002", 1, false, "NONE"},
        {"1003", 7, true, "Pneumonia I"}, {"1004", 2, true, "NONE"},  {"1005", 9, true, "NONE"},
        {"1006", 1, false, "NONE"},
    };
    for (const auto& [id, code, package, name] : expected) {
        EXPECT_EQ(mdlMembers::GetPackageID(id), code) << id;
        EXPECT_EQ(mdlMembers::GetSecondaryPackageID(id), code) << id;
        EXPECT_EQ(mdlMembers::IsPackagePatient(id), package) << id;
        EXPECT_EQ(mdlMembers::GetPackageName(id), name) << id;
    }
    EXPECT_EQ(mdlMembers::GetPackageID(" 1003"), 1);  // not trimmed
    EXPECT_EQ(data::shared().recShared3, nullptr);
}

TEST_P(RatesTest, FirstCaseRateCode) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"FirstICDRVS", "J18.9"}});
    // An empty code and a NULL one both count as having none.
    insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}, {"FirstICDRVS", ""}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1003"}});
    EXPECT_TRUE(mdlMembers::HasFirstICDRVS("1001"));
    EXPECT_FALSE(mdlMembers::HasFirstICDRVS("1002"));
    EXPECT_FALSE(mdlMembers::HasFirstICDRVS("1003"));
    EXPECT_FALSE(mdlMembers::HasFirstICDRVS("9999"));
}

TEST_P(RatesTest, ConfinedWithinNinetyDays) {
    const auto claim = [&](const char* id, const QDateTime& adm, const QVariant& dcr,
                           bool computed) {
        insert("Davrelon.tbMedPatient",
               {{"IDNum", id}, {"HospNum", "H1"}, {"AdmDate", adm}, {"DcrDate", dcr}});
        // A claim counts as computed when it has a row in tbMedActual.
        if (computed) {
            insert("Davrelon.tbMedActual", {{"IDNum", id}});
        }
    };
    claim("1001", at(2024, 6, 1, 9), QVariant(), false);
    // From March 5 to June 1 is 26 + 30 + 31 + 1 = 88 days, just inside the limit, so this stay
    // alone makes 1001 true.
    claim("1002", at(2024, 2, 20), at(2024, 3, 5), true);    // 88 days before
    claim("1003", at(2023, 10, 1), at(2023, 10, 10), true);  // too long ago
    claim("1004", at(2024, 3, 1), at(2024, 3, 10), false);   // not computed
    EXPECT_TRUE(mdlMembers::IsConfinedWithin90Days("1001"));
    // For 1002 the earlier stay is 1003, discharged 133 days before February 20, and the later
    // claims do not count.
    EXPECT_FALSE(mdlMembers::IsConfinedWithin90Days("1002"));
    EXPECT_FALSE(mdlMembers::IsConfinedWithin90Days("9999"));
}

TEST_P(RatesTest, CaseRateAmountIsClearedWhenNothingIsFound) {
    insert("Davrelon.tbMedPackage", {{"PackageID", 7}, {"Amount", 15000}, {"PF", 4500}});
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"PackageID", 7}});
    EXPECT_DOUBLE_EQ(mdlMembers::LoadCaseRateAmount("1001", 6), 15000);
    // Here the professional fee is taken off: 15000 - 4500 = 10500. The second argument may be a
    // number or a text.
    EXPECT_DOUBLE_EQ(mdlMembers::LoadCaseRateAmount("1001", "3"), 10500);
    // not the amount of the admission before
    EXPECT_DOUBLE_EQ(mdlMembers::LoadCaseRateAmount("9999", 6), 0);
}

TEST_P(RatesTest, AFailurePassesToTheCaller) {
    // A missing claim answers code 1, so a swallowed failure would look like a claim without a
    // package.
    db().execute("DROP TABLE Davrelon.tbMedActual");
    EXPECT_THROW(mdlMembers::GetPackageID("1001"), data::DbError);
}

INSTANTIATE_BACKENDS(RatesTest);

}  // namespace
