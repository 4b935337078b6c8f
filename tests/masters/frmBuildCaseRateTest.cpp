/*
 * Exercises the package editor from first entry to stored row, then its search box. The first test
 * walks one package through refusal, correction, adding, reloading by double-click and updating,
 * so its steps depend on each other and their order matters. The database is read after the dialog
 * has closed, and shows the state left by the last save. The second test seeds three packages
 * before opening the window and checks which grid rows take the found colour as the search text
 * grows and is cleared.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "CaseRateFixture.h"
#include "masters/frmBuildCaseRate.h"

using testing_support::child;
using testing_support::click;
using testing_support::typeText;

namespace {

class BuildCaseRateTest : public testing_support::CaseRateTest {
  protected:
    // Runs the body while the dialog is up and then ends it as Rejected. The saved rows must
    // therefore come from cmdAdd itself, not from accepting the dialog.
    void open(const std::function<void(QDialog&)>& body) {
        dialogs.expect("frmBuildCaseRate", [body](QDialog& d) {
            body(d);
            return QDialog::Rejected;
        });
        ui::Windows::open("frmBuildCaseRate");
    }
    static ui::FlexGrid& grid(QDialog& d) { return *child<ui::FlexGrid>(d, "flxPackage"); }
    static QLineEdit* box(QDialog& d, const char* name) { return child<QLineEdit>(d, name); }
    static QRadioButton* opt(QDialog& d, const char* name) { return child<QRadioButton>(d, name); }
};

TEST_F(BuildCaseRateTest, ANewPackageStoresTheSumAndListsTheHospitalFee) {
    open([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Build File Case Rates");
        // An empty table still shows two rows, the headings and one blank line, so the first
        // package lands in row 1 without adding a row.
        EXPECT_EQ(grid(d).Rows(), 2);
        typeText(box(d, "txtCaseRate"), "CATARACT");
        // Only the hospital fee is filled in at this point; the professional fee and the options
        // are still open, which makes the entry incomplete.
        typeText(box(d, "txtHospital"), "5000");
        // An incomplete entry is refused and kept.
        click(child<QPushButton>(d, "cmdAdd"));
        EXPECT_EQ(child<QLabel>(d, "lblMessage")->text(), "Fill up all necessary details.");
        EXPECT_EQ(box(d, "txtCaseRate")->text(), "CATARACT");
        // Every key is taken; Enter refuses what is no amount, in the save's words, and keeps it.
        typeText(box(d, "txtPF"), "2000..5x");
        EXPECT_EQ(box(d, "txtPF")->text(), "2000..5x");
        QTest::keyClick(box(d, "txtPF"), Qt::Key_Return);
        EXPECT_EQ(messages.last().text, "The professional fee is not an amount: \"2000..5x\".");
        EXPECT_EQ(box(d, "txtPF")->text(), "2000..5x");
        // typeText adds to what the box holds, so the refused text has to be cleared before the
        // valid amount is typed.
        box(d, "txtPF")->clear();
        typeText(box(d, "txtPF"), "2000");
        // One button of each option pair is chosen, which completes the entry. The same five names
        // are checked again after the reload.
        for (const char* o : {"optActive(0)", "optSurgical(0)", "optAllowSlashing(0)",
                              "optZBenefit(0)", "optAllowSecondCR(0)"}) {
            click(opt(d, o));
        }
        click(child<QPushButton>(d, "cmdAdd"));
        EXPECT_EQ(child<QLabel>(d, "lblMessage")->text(), "CATARACT has been added.");
        EXPECT_EQ(box(d, "txtCaseRate")->text(), "");
        EXPECT_EQ(grid(d).TextMatrix(1, 0), "1");
        EXPECT_EQ(grid(d).TextMatrix(1, 1), "CATARACT");
        // The grid lists the two fees separately, 5000 and 2000, while the table stores their sum
        // in Amount.
        EXPECT_EQ(grid(d).TextMatrix(1, 2), "5000");
        EXPECT_EQ(grid(d).TextMatrix(1, 3), "2000");
        EXPECT_EQ(grid(d).TextMatrix(0, 0), "PackageID. ");
        // The only package loads by double-click, with its options read back.
        testing_support::doubleClickCell(grid(d), 1, 1);
        EXPECT_EQ(box(d, "txtCaseRate")->text(), "CATARACT");
        EXPECT_EQ(box(d, "txtHospital")->text(), "5000");
        for (const char* o : {"optActive(0)", "optSurgical(0)", "optAllowSlashing(0)",
                              "optZBenefit(0)", "optAllowSecondCR(0)"}) {
            EXPECT_TRUE(opt(d, o)->isChecked()) << o;
        }
        // Changing one option on the loaded package and pressing the same button must update it.
        // The message tells the two outcomes apart: "added" before, "updated" now.
        click(opt(d, "optSurgical(1)"));
        click(child<QPushButton>(d, "cmdAdd"));
        EXPECT_EQ(child<QLabel>(d, "lblMessage")->text(), "CATARACT has been updated.");
        testing_support::screenshot(d, "frmBuildCaseRate");
    });
    // 5000 + 2000 = 7000. These queries have no WHERE clause and rely on the table holding a
    // single package, as it does when the second save updates the first row.
    EXPECT_DOUBLE_EQ(value("SELECT Amount FROM Davrelon.tbMedPackage").toDouble(), 7000);
    // The type reflects the later switch to optSurgical(1), so this also shows that the update
    // reached the table.
    EXPECT_EQ(value("SELECT Type FROM Davrelon.tbMedPackage").toString(), "M");
    EXPECT_EQ(value("SELECT Status FROM Davrelon.tbMedPackage").toInt(), 1);
}

TEST_F(BuildCaseRateTest, SearchColoursTheFirstPackageStartingWithTheText) {
    package(1, "ABDOMINAL SURGERY", 1000, 100, 900);
    package(2, "appendectomy", 1000, 100, 900);
    package(3, "ABSCESS", 1000, 100, 900);
    open([&](QDialog& d) {
        ui::FlexGrid& g = grid(d);
        // Lower-case "ab" has to match upper-case names. ABSCESS in row 3 starts with it too but
        // stays plain, because only the first match is coloured.
        typeText(box(d, "txtSearch"), "ab");
        EXPECT_EQ(g.cellBackColor(1, 1), masters::frmBuildCaseRate::kFoundColour);
        EXPECT_NE(g.cellBackColor(3, 1), masters::frmBuildCaseRate::kFoundColour);
        typeText(box(d, "txtSearch"), "s");  // "ABS": the third, the first stays coloured
        EXPECT_EQ(g.cellBackColor(3, 2), masters::frmBuildCaseRate::kFoundColour);
        EXPECT_EQ(g.cellBackColor(1, 1), masters::frmBuildCaseRate::kFoundColour);
        EXPECT_NE(g.cellBackColor(2, 1), masters::frmBuildCaseRate::kFoundColour);
        // Emptying the box removes the colour from both rows found so far, 1 and 3, not just from
        // the latest.
        box(d, "txtSearch")->clear();
        for (int r = 1; r <= 3; ++r) {
            EXPECT_NE(g.cellBackColor(r, 1), masters::frmBuildCaseRate::kFoundColour) << r;
        }
    });
}

}  // namespace
