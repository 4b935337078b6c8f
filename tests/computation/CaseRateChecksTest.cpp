/*
 * Covers the checks around an in-patient claim: whether another computed confinement counts, which
 * notices and layout follow, whether the bill was closed on an earlier day, and which report is
 * chosen. The confinement test runs on database rows, and its steps build on one another, so their
 * order matters. The other tests pass plain values and compare the answers.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "computation/CaseRateChecks.h"
#include "state/SiteProfile.h"

namespace {

using testing_support::at;

class OtherConfinementTest : public testing_support::BackendTest {
  protected:
    // Writes the stay and its computed claim under one IDNum, since the check needs both. A null
    // discharge stands for a patient still confined, and MedDrug is the one insurer amount set, so
    // zeroing it leaves nothing claimed.
    void confinement(const char* id, const QDateTime& admitted, const QVariant& discharged,
                     double insurer) {
        insert("Patient_Data.tbPatient",
               {{"IDNum", id}, {"HospNum", "H1"}, {"AdmDate", admitted}, {"DcrDate", discharged}});
        insert("Davrelon.tbMedActual", {{"IDNum", id}, {"MedDrug", insurer}});
    }
    bool other(const QDate& admitted) {
        return computation::hasOtherComputedConfinement(db(), "H1", admitted);
    }
};

TEST_P(OtherConfinementTest, SameYearOrNinetyDaysBeforeOrAfter) {
    const QDate now(2024, 3, 10);
    EXPECT_FALSE(other(now));
    // From 11 December to 10 March is 20 + 31 + 29 + 10 = 90 days in this leap year, so the limit
    // itself still counts, although the stay began in another year.
    confinement("0100", at(2023, 12, 11), at(2023, 12, 15), 1000);  // 90 days before
    EXPECT_TRUE(other(now));
    // One minute before midnight puts the stay just past the limit, so the late hour must not
    // bring it back within ninety days.
    db().execute("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = '0100'",
                 {at(2023, 12, 10, 23, 59)});  // 91 days before, another year
    EXPECT_FALSE(other(now));
    // Stay 0100 now lies outside the window, so the answers that follow depend on 0200 alone:
    // false until it has a discharge date, then true.
    confinement("0200", at(2024, 1, 2), QVariant(), 1000);  // same year, still confined
    EXPECT_FALSE(other(now));
    db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = ? WHERE IDNum = '0200'",
                 {at(2024, 1, 5)});
    EXPECT_TRUE(other(now));
    db().execute("UPDATE Davrelon.tbMedActual SET MedDrug = 0 WHERE IDNum = '0200'");
    EXPECT_FALSE(other(now));                                  // nothing claimed from the insurer
    confinement("0300", at(2025, 6, 1), at(2025, 6, 3), 500);  // any later admission
    EXPECT_TRUE(other(now));
    // An invalid admission date answers false even though 0300 has just counted.
    EXPECT_FALSE(other(QDate()));
}

INSTANTIATE_BACKENDS(OtherConfinementTest);

TEST(InPatientNotices, LayoutByEarlierConfinements) {
    using computation::InPatientLayout;
    struct Row {
        bool otherHospital, otherConfinement;
        int days;
        bool within90;
        InPatientLayout layout;
        bool within90Notice, otherHospitalNotice, benefits;
        int height;
    };
    // Day 90 still counts as within and day 91 does not: with another hospital that moves the
    // layout from B to A, without one from C to None. The days matter when there is another
    // confinement; the fifth and later rows have none, and there the within90 flag alone can bring
    // up C. The benefits list goes with the within-90 notice, and None has height 0.
    const Row rows[] = {
        {true, true, 91, false, InPatientLayout::A, false, true, false, 9060},
        {true, true, 90, false, InPatientLayout::B, true, true, true, 10020},
        {false, true, 90, false, InPatientLayout::C, true, false, true, 9645},
        {false, true, 91, false, InPatientLayout::None, false, false, false, 0},
        {true, false, 0, false, InPatientLayout::D, false, true, false, 9720},
        {false, false, 0, true, InPatientLayout::C, true, false, true, 9645},
        {false, false, 0, false, InPatientLayout::None, false, false, false, 0},
    };
    for (const Row& r : rows) {
        const auto n =
            computation::inPatientNotices(r.otherHospital, r.otherConfinement, r.days, r.within90);
        SCOPED_TRACE(computation::layoutName(r.layout).toStdString());
        EXPECT_EQ(n.layout, r.layout);
        EXPECT_EQ(n.within90Notice, r.within90Notice);
        EXPECT_EQ(n.otherHospitalNotice, r.otherHospitalNotice);
        EXPECT_EQ(n.benefitsList, r.benefits);
        EXPECT_EQ(n.windowHeight, r.height);
    }
}

TEST(LateBill, ClosedBeforeTheServerDate) {
    const QDateTime server = at(2024, 3, 15, 10);
    EXPECT_EQ(computation::lateBillMessage(QVariant(), server), "");
    // An empty string inside a QVariant is still a valid variant, so it is checked apart from the
    // null one.
    EXPECT_EQ(computation::lateBillMessage(QVariant(QString()), server), "");
    // Closed two hours before the server time but on the same day: dates are compared, not times,
    // so there is no message.
    EXPECT_EQ(computation::lateBillMessage(at(2024, 3, 15, 8), server), "");
    EXPECT_EQ(computation::lateBillMessage(at(2024, 3, 16), server), "");
    // The date reads MM/dd/yyyy, whatever time of day the bill was closed.
    EXPECT_EQ(computation::lateBillMessage(QDateTime(QDate(2024, 3, 14), QTime(0, 0)), server),
              "Patient's bill was closed last 03/14/2024. Please make sure that LATE SUBMISSION "
              "option is checked.");
    EXPECT_EQ(computation::lateBillMessage(QDateTime(QDate(2023, 12, 5), QTime(17, 26)), server),
              "Patient's bill was closed last 12/05/2023. Please make sure that LATE SUBMISSION "
              "option is checked.");
}

}  // namespace

namespace {

TEST(Part34Report, KindBySettingSiteDistributionAndPackage) {
    using computation::ReportChoice;
    struct Case {
        bool setting, distributed;
        const char* site;
        bool packageBox;
        const char* package;
        ReportChoice expected;
    };
    // With the setting off, the package box has no effect. With it on, the box gives 72 at both
    // sites, even for package 7, which without the box gives 61 at PRUV. The site shows in the
    // plain case: distributed, no box and package 4 give {2, 1} at PRUV but {2, 0} at XWF.
    const Case cases[] = {
        {false, true, "PRUV", true, "4", {2, 0}},  {true, true, "PRUV", false, "4", {2, 1}},
        {true, true, "PRUV", false, "7", {61, 0}}, {true, false, "PRUV", true, "4", {72, 0}},
        {true, false, "PRUV", false, "4", {2, 1}}, {true, true, "XWF", true, "7", {72, 0}},
        {true, true, "XWF", false, "4", {2, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            computation::choosePart34Report(c.setting, c.distributed, state::siteProfileFor(c.site),
                                            c.packageBox, c.package),
            c.expected)
            << c.site << " " << c.package;
    }
}

}  // namespace
