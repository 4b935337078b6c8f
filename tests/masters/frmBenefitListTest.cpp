/*
 * Drives the previous-confinements dialog against seeded claims and checks what it shows for a
 * member, a dependent and a patient with no earlier claims. SetUp stores four claims under one
 * member number, and each test then adds the current admission with admitted before calling open,
 * because the patient's category decides the caption and how much of the window is visible. The
 * assertions run inside the callback that open registers, while the dialog exists. Expected totals
 * come straight from the seeded days, so changing a claim in SetUp changes several expectations at
 * once.
 */
#include <gtest/gtest.h>

#include <QGroupBox>

#include "CaseRateFixture.h"
#include "masters/frmBenefitList.h"
#include "ui/values/Twips.h"

using testing_support::at;
using testing_support::child;

namespace {

class BenefitListTest : public testing_support::CaseRateTest {
  protected:
    // Categories M and D differ in the Member flag, which lets the tests reach both captions. H1
    // gets 4 + 2 = 6 earlier days and H2 gets 5; these are the consumed figures the tests expect.
    // Claim 102 has no tbMedActual row, while the other three do.
    void SetUp() override {
        CaseRateTest::SetUp();
        insert("Davrelon.tbAdmPHICTable", {{"PHICCode", "M"}, {"Member", 1}});
        insert("Davrelon.tbAdmPHICTable", {{"PHICCode", "D"}, {"Member", 0}});
        claim("100", "H1", 1, 4, "J18.9", "");
        claim("101", "H1", 3, 2, "A09", "N39.0");
        claim("200", "H2", 2, 5, "K35.8", "");
        claim("102", "H1", 6, 3, "", "");  // the admission computed
        insert("Davrelon.tbMedActual", {{"IDNum", "100"}, {"MedRoomBoard", 1200}});
        for (const char* computed : {"101", "200"}) {
            insert("Davrelon.tbMedActual", {{"IDNum", computed}});
        }
    }
    // Writes the two rows that make up a claim, both with the same IDNum and member number. The
    // discharge date is derived from the stay: month 1 with 4 days runs from 3 January to 7
    // January. Keep 3 + days within the month, since the day is not carried over here.
    void claim(const char* id, const char* hosp, int month, int days, const char* first,
               const char* second) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"HospNum", hosp},
                                         {"MemberNumber", "12-345678901-2"},
                                         {"AdmDate", at(2024, month, 3)},
                                         {"DcrDate", at(2024, month, 3 + days)},
                                         {"PatientDays", days},
                                         {"FirstICDRVS", first},
                                         {"SecondICDRVS", second}});
        insert("Davrelon.tbMedForm1", {{"IDNum", id}, {"MemberNumber", "12-345678901-2"}});
    }
    // Must run before open. It gives admission 102 its category, "M" or "D", matching a PHICCode
    // from SetUp.
    void admitted(const char* category) {
        insert("Patient_Data.tbPatient", {{"IDNum", "102"},
                                          {"HospNum", "H1"},
                                          {"AdmDate", at(2024, 6, 3)},
                                          {"DavrelonType", category}});
    }
    // The handler is registered first because the dialog is met during Windows::open. The body is
    // copied into it, and Rejected is returned once the checks are done.
    void open(const std::function<void(QDialog&)>& body) {
        dialogs.expect("frmBenefitList", [body](QDialog& d) {
            body(d);
            return QDialog::Rejected;
        });
        // The member number is passed as bare digits although the claims store it as
        // 12-345678901-2, so the lists fill only if both forms are matched.
        ui::Windows::open("frmBenefitList",
                          {{"HospNum", "H1"}, {"IdNum", "102"}, {"MemberNum", "123456789012"}});
    }
    static QString text(QDialog& d, const char* name) { return child<QLineEdit>(d, name)->text(); }
    // Starts at row 1 because row 0 holds the headings. A list without claims still has one blank
    // row, so it yields one empty string and not an empty list.
    static QStringList ids(ui::FlexGrid& g) {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r) {
            out << g.TextMatrix(r, 1);
        }
        return out;
    }
};

TEST_F(BenefitListTest, AMemberSeesTheLeftHalfWithTheDaysLeft) {
    admitted("M");
    open([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "List of Previous Confinements (THE PATIENT IS MEMBER)");
        EXPECT_EQ(d.width(), ui::twipsToPixels(9120));
        EXPECT_FALSE(child<ui::FlexGrid>(d, "grdOtherBenefits")->isVisible());
        ui::FlexGrid& own = *child<ui::FlexGrid>(d, "grdBenefits");
        // Only the H1 claims belong here, the March one ahead of the January one. Claim 200 is
        // from H2, and 102 is the admission being computed.
        EXPECT_EQ(ids(own), QStringList({"101", "100"}));
        EXPECT_EQ(own.TextMatrix(0, 2), "Confinement ");
        EXPECT_EQ(own.ColWidth(7), 500);
        // These are the case rates of claim 101, the first row, shown before anything is clicked.
        EXPECT_EQ(text(d, "txtFirstCR"), "A09");
        EXPECT_EQ(text(d, "txtSecondCR"), "N39.0");
        // 4 + 2 = 6 days are used, which leaves 45 - 6 = 39.
        EXPECT_EQ(text(d, "txtConsumed"), "6");
        EXPECT_EQ(text(d, "txtAvailable"), "39");
        // Another row shows its own case rates.
        QTest::mouseClick(own.table()->viewport(), Qt::LeftButton, {},
                          testing_support::cellCentre(own, 2, 2));
        EXPECT_EQ(text(d, "txtFirstCR"), "J18.9");
        EXPECT_EQ(text(d, "txtSecondCR"), "");
        testing_support::screenshot(d, "frmBenefitList_member");
    });
}

TEST_F(BenefitListTest, ADependentSeesBothHalves) {
    admitted("D");
    open([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "List of Previous Confinements (THE PATIENT IS DEPENDENT)");
        EXPECT_EQ(d.width(), ui::twipsToPixels(18060));
        ui::FlexGrid& other = *child<ui::FlexGrid>(d, "grdOtherBenefits");
        EXPECT_TRUE(other.isVisible());
        EXPECT_EQ(ids(other), QStringList({"200"}));
        EXPECT_EQ(text(d, "txtOtherFirstCR"), "K35.8");
        // The second half keeps its own count: claim 200 used 5 days, leaving 45 - 5 = 40,
        // regardless of the 6 days used in the first half.
        EXPECT_EQ(text(d, "txtOtherConsumed"), "5");
        EXPECT_EQ(text(d, "txtOtherAvailable"), "40");
        testing_support::screenshot(d, "frmBenefitList_dependent");
    });
}

TEST_F(BenefitListTest, NoEarlierConfinementLeavesTheListsAndCaseRatesEmpty) {
    // Claim 102 stays in both tables, so the zero consumed days below also prove that its own 3
    // days are not counted.
    db().execute("DELETE FROM Davrelon.tbMedPatient WHERE IDNum <> '102'");
    db().execute("DELETE FROM Davrelon.tbMedForm1 WHERE IDNum <> '102'");
    admitted("D");
    open([&](QDialog& d) {
        ui::FlexGrid& own = *child<ui::FlexGrid>(d, "grdBenefits");
        EXPECT_EQ(ids(own), QStringList({""}));
        EXPECT_FALSE(own.isEnabled());
        EXPECT_EQ(text(d, "txtFirstCR") + text(d, "txtSecondCR"), "");
        EXPECT_EQ(text(d, "txtConsumed"), "0");
        EXPECT_EQ(text(d, "txtAvailable"), "45");
        EXPECT_EQ(text(d, "txtOtherAvailable"), "45");
    });
}

}  // namespace
