/*
 * Drives the form that ties ICD and RVS codes to case rate packages, working its widgets against a
 * database seeded by the fixture. A test hands open() a body that types and clicks while the form
 * is showing; once the form has closed, the test reads messages, log remarks and tables. View and
 * edit mode look a code up as it is typed, add mode leaves the fields to the user, and a save
 * writes the code along with its package. Tests that must read back from the tables unload the
 * form's instance before opening it again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>

#include "CaseRateFixture.h"
#include "SecondWorkstation.h"
#include "data/CaseRateCodes.h"
#include "masters/frmBuildICD.h"
#include "state/Settings.h"

using testing_support::child;
using testing_support::click;
using testing_support::typeText;

namespace {

// The seed rows cover a package shared by two codes, a code whose package row is absent, and an
// RVS code. Expected values lean on them: packages 1 and 2 make 3 the next free number, and three
// ICD codes are the row count after a refused save. Adding a row here shifts those numbers.
class BuildICDTest : public testing_support::CaseRateTest {
  protected:
    void SetUp() override {
        CaseRateTest::SetUp();
        package(1, "PNEUMONIA PACKAGE", 15000.5, 4500, 10500.5, "1", 1, 0, 1, 100, 70, 30);
        package(2, "APPENDECTOMY", 24000, 8000, 16000, "2", 0, 1);
        // The last two arguments are the package number and the status. J18.9 is active and J15.9
        // is not, though both use package 1, so a test can tell the code's own status from what
        // the package holds.
        icd("J18.9", "PNEUMONIA, UNSPECIFIED", "PNEUMONIA PACKAGE", 1, 1);
        icd("J15.9", "BACTERIAL PNEUMONIA", "PNEUMONIA PACKAGE", 1, 0);  // shares package 1
        icd("K35.8", "ACUTE APPENDICITIS", "LOST PACKAGE", 99, 1);       // package missing
        rvs("44970", "LAPAROSCOPIC APPENDECTOMY", 2, 1);
        // One stored term is what makes the form choose Yes for terms on J18.9. J15.9 has none and
        // gets No.
        term("J18.9", 1, "5", 1, "24", 1);
    }
    // The expectation is registered before the form opens, because opening runs the handler and
    // returns after the form has closed. Rejected is a fixed answer: saving happens through the
    // form's own button inside the body, not through the dialog result.
    void open(const std::function<void(QDialog&)>& body) {
        dialogs.expect("frmBuildICD", [body](QDialog& d) {
            body(d);
            return QDialog::Rejected;
        });
        ui::Windows::open("frmBuildICD");
    }
    static QLineEdit* box(QDialog& d, const char* name) { return child<QLineEdit>(d, name); }
    static QRadioButton* opt(QDialog& d, const char* name) { return child<QRadioButton>(d, name); }
    static QPushButton* btn(QDialog& d, const char* name) { return child<QPushButton>(d, name); }
    // Gives the index of the checked button, not the stored value: "0" for the first, "1" for the
    // second, "-" when neither is checked. The first button stands for yes, so a stored 1 reads
    // "0" and a stored 0 reads "1".
    static QString pairState(QDialog& d, const char* name) {
        const bool first =
            opt(d, (QString::fromLatin1(name) + "(0)").toLatin1().constData())->isChecked();
        const bool second =
            opt(d, (QString::fromLatin1(name) + "(1)").toLatin1().constData())->isChecked();
        return first ? "0" : second ? "1" : "-";
    }
    // The six amount and percentage boxes, joined.
    static QString amounts(QDialog& d) {
        // The order here is case rate, HCI, PF, while package() takes PF before HCI. Package 1,
        // seeded as 15000.5, 4500, 10500.5, therefore reads "15000.5|10500.5|4500|100|70|30".
        QStringList out;
        for (const char* name : {"txtCR", "txtHCI", "txtPF", "txtCRPercentage", "txtHCIPercentage",
                                 "txtPFPercentage"}) {
            out << box(d, name)->text();
        }
        return out.join('|');
    }
    // Types key by key, so in view and edit mode a lookup follows every letter. The prefixes on
    // the way find nothing and empty the fields; what is left at the end belongs to the full code.
    static void setCode(QDialog& d, const QString& code) {
        box(d, "txtCode")->clear();
        typeText(box(d, "txtCode"), code);
    }
    // Fetch the window anew for each check instead of keeping the reference, since a test may
    // unload the instance between two openings.
    masters::frmBuildICD& window() { return ui::Instances::get<masters::frmBuildICD>(); }
};

// Opens the form twice without an unload, so the terms setting has to take effect at the opening
// itself. isVisible() is true only while the dialog is on screen, which is why the checks run
// inside the body.
TEST_F(BuildICDTest, OpensInViewModeOnTheIcdKind) {
    for (bool terms : {true, false}) {
        state::settings().blnAllowCaseRateTerms = terms;
        open([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "BUILD ICD/RVS");
            EXPECT_TRUE(opt(d, "optKey(0)")->isChecked());
            EXPECT_TRUE(opt(d, "optSearch(0)")->isChecked());
            EXPECT_EQ(child<QGroupBox>(d, "frmSearch")->title(), "View");
            EXPECT_EQ(child<QGroupBox>(d, "Frame1")->title(), "ICD");
            EXPECT_EQ(box(d, "txtCode")->text(), "");
            EXPECT_EQ(child<QGroupBox>(d, "fraAllowTerms")->isVisible(), terms);
            EXPECT_FALSE(btn(d, "cmdTodo(0)")->isEnabled());
            EXPECT_FALSE(btn(d, "cmdTodo(1)")->isEnabled());
            EXPECT_FALSE(child<QGroupBox>(d, "Frame4")->isEnabled());
            EXPECT_TRUE(box(d, "txtDescription")->isReadOnly());
            // No status is preselected; a code saved without a choice is stored with status 0, as
            // the J13 case further down shows.
            EXPECT_EQ(pairState(d, "optActive"), "-");
            testing_support::screenshot(d, "frmBuildICD");
        });
    }
}

// Follows one code through a full match, a prefix and an emptied box. The last two differ: a
// prefix that matches nothing clears the package fields too, while an empty code leaves them
// standing.
TEST_F(BuildICDTest, ViewLooksUpEachLetterAndAPrefixEmptiesTheFields) {
    open([&](QDialog& d) {
        typeText(box(d, "txtCode"), "j18.9");
        EXPECT_EQ(box(d, "txtCode")->text(), "J18.9");
        EXPECT_EQ(box(d, "txtDescription")->text(), "PNEUMONIA, UNSPECIFIED");
        EXPECT_EQ(box(d, "txtCaseType")->text(), "PNEUMONIA PACKAGE");
        EXPECT_EQ(amounts(d), "15000.5|10500.5|4500|100|70|30");
        // Package 1 stores 1 for a second case rate and 0 for multiple use, which show as buttons
        // 0 and 1. The active pair comes from the code's row, not from the package.
        EXPECT_EQ(pairState(d, "optAllowSecondCR"), "0");
        EXPECT_EQ(pairState(d, "optCanMultiple"), "1");
        EXPECT_EQ(pairState(d, "optActive"), "0");
        EXPECT_TRUE(opt(d, "optAllowTermsYes")->isChecked());
        EXPECT_EQ(window().CurrentPackageID(), "1");
        // One letter less: "J18." is no code.
        QTest::keyClick(box(d, "txtCode"), Qt::Key_Backspace);
        EXPECT_EQ(box(d, "txtDescription")->text(), "");
        EXPECT_EQ(box(d, "txtCaseType")->text(), "");
        EXPECT_EQ(amounts(d), "|||||");
        // The three pairs are joined into one string, so "---" means that no button of any pair is
        // left checked.
        EXPECT_EQ(pairState(d, "optAllowSecondCR") + pairState(d, "optCanMultiple") +
                      pairState(d, "optActive"),
                  "---");
        EXPECT_EQ(window().CurrentPackageID(), "");
        // An emptied code empties only the description.
        setCode(d, "J15.9");
        EXPECT_EQ(pairState(d, "optActive"), "1");
        EXPECT_TRUE(opt(d, "optAllowTermsNo")->isChecked());
        box(d, "txtCode")->clear();
        EXPECT_EQ(box(d, "txtDescription")->text(), "");
        // These are still the values loaded for J15.9, whose package is the one J18.9 uses.
        EXPECT_EQ(box(d, "txtCaseType")->text(), "PNEUMONIA PACKAGE");
        EXPECT_EQ(amounts(d), "15000.5|10500.5|4500|100|70|30");
    });
}

// Shows which row feeds which field. Description, case type and active status come from the code's
// row and survive the missing package 99; the amounts and the two package options have no source
// and stay empty.
TEST_F(BuildICDTest, AMissingPackageShowsEmptyAmountsAndTheStatus) {
    open([&](QDialog& d) {
        setCode(d, "K35.8");
        EXPECT_EQ(box(d, "txtDescription")->text(), "ACUTE APPENDICITIS");
        EXPECT_EQ(box(d, "txtCaseType")->text(), "LOST PACKAGE");
        EXPECT_EQ(amounts(d), "|||||");
        EXPECT_EQ(pairState(d, "optAllowSecondCR") + pairState(d, "optCanMultiple") +
                      pairState(d, "optActive"),
                  "--0");
    });
}

// Switching the kind must repeat the lookup for the text already in the box, with no key pressed.
// Under ICD the code 44970 finds nothing; under RVS it finds its row and package 2.
TEST_F(BuildICDTest, TheRvsKindLooksTheCodeUpAgain) {
    open([&](QDialog& d) {
        setCode(d, "44970");
        EXPECT_EQ(box(d, "txtDescription")->text(), "");
        click(opt(d, "optSearch(1)"));
        EXPECT_EQ(child<QGroupBox>(d, "Frame1")->title(), "RVS");
        EXPECT_EQ(box(d, "txtDescription")->text(), "LAPAROSCOPIC APPENDECTOMY");
        // The seeded RVS row carries no case type name, so the box stays blank although a package
        // was found.
        EXPECT_EQ(box(d, "txtCaseType")->text(), "");
        EXPECT_EQ(amounts(d), "24000|16000|8000|100|60|40");
        EXPECT_EQ(window().CurrentPackageID(), "2");
    });
}

// Walks through all three modes in one opening: optKey(0) is view, (1) add and (2) edit. The order
// matters, since the last step relies on the code typed in add mode still being in the box.
TEST_F(BuildICDTest, AddModeClearsAndNewForgetsThePackage) {
    open([&](QDialog& d) {
        setCode(d, "J18.9");
        click(opt(d, "optKey(1)"));
        EXPECT_EQ(window().mode(), "A");
        EXPECT_EQ(child<QGroupBox>(d, "frmSearch")->title(), "Add");
        EXPECT_EQ(box(d, "txtCode")->text(), "");
        EXPECT_EQ(box(d, "txtDescription")->text(), "");
        EXPECT_EQ(amounts(d), "|||||");
        EXPECT_EQ(pairState(d, "optActive"), "-");
        EXPECT_EQ(window().CurrentPackageID(), "");
        EXPECT_TRUE(btn(d, "cmdCaseType")->isEnabled());
        // Typing a code in add mode looks nothing up.
        setCode(d, "J18.9");
        EXPECT_EQ(box(d, "txtDescription")->text(), "");
        // A package chosen, then "New": the package is forgotten.
        dialogs.expect("frmCaseRateTypes", [](QDialog& p) {
            click(child<QPushButton>(p, "cmdOK"));
            return QDialog::Accepted;
        });
        click(btn(d, "cmdCaseType"));
        EXPECT_EQ(window().CurrentPackageID(), "1");
        EXPECT_EQ(box(d, "txtCaseType")->text(), "PNEUMONIA PACKAGE");
        EXPECT_EQ(amounts(d), "15000.5|10500.5|4500|100|70|30");
        click(child<QCheckBox>(d, "chkNewCaseType"));
        EXPECT_EQ(window().CurrentPackageID(), "");
        EXPECT_EQ(box(d, "txtCaseType")->text(), "");
        EXPECT_EQ(amounts(d), "|||||");
        // A new case type is typed by hand, so the box opens for typing and the picker button is
        // switched off. The two ways of naming a package exclude each other.
        EXPECT_FALSE(box(d, "txtCaseType")->isReadOnly());
        EXPECT_FALSE(btn(d, "cmdCaseType")->isEnabled());
        // Edit mode keeps the fields and looks the code up again.
        click(opt(d, "optKey(2)"));
        // The code typed in add mode had found nothing because no lookup ran. Entering edit mode
        // runs it, and the description appears without retyping.
        EXPECT_EQ(box(d, "txtDescription")->text(), "PNEUMONIA, UNSPECIFIED");
        EXPECT_FALSE(box(d, "txtCaseType")->isReadOnly());
    });
}

// The typed 123 is there to be lost: if a cancelled picker copied its empty values back, the case
// rate box would change.
TEST_F(BuildICDTest, ClosingThePickerWithoutAChoiceChangesNothing) {
    open([&](QDialog& d) {
        click(opt(d, "optKey(1)"));
        typeText(box(d, "txtCR"), "123");
        dialogs.expect("frmCaseRateTypes", [](QDialog& p) {
            click(child<QPushButton>(p, "cmdClose"));
            return QDialog::Rejected;
        });
        click(btn(d, "cmdCaseType"));
        EXPECT_EQ(box(d, "txtCR")->text(), "123");
        EXPECT_EQ(box(d, "txtCaseType")->text(), "");
        EXPECT_EQ(pairState(d, "optActive"), "-");
        EXPECT_EQ(window().CurrentPackageID(), "");
    });
}

// Covers both ways to an enabled view button: a stored term, and a Yes clicked by hand for a code
// without terms. Both times the terms window must receive the code and the kind on display.
TEST_F(BuildICDTest, TermsOptionAndViewOpenTheTermsOfTheCode) {
    QList<ui::WindowArgs> opened;
    const auto terms =
        ui::Windows::standIn("frmCaserateTerms", ui::WindowEntry{[&](const ui::WindowArgs& args) {
                                                                     opened << args;
                                                                     return QVariant();
                                                                 },
                                                                 {}});
    open([&](QDialog& d) {
        click(opt(d, "optKey(2)"));
        setCode(d, "J18.9");
        EXPECT_TRUE(opt(d, "optAllowTermsYes")->isChecked());
        EXPECT_TRUE(btn(d, "cmdView")->isEnabled());
        click(btn(d, "cmdView"));
        setCode(d, "J15.9");
        EXPECT_TRUE(opt(d, "optAllowTermsNo")->isChecked());
        EXPECT_FALSE(btn(d, "cmdView")->isEnabled());
        click(opt(d, "optAllowTermsYes"));
        EXPECT_TRUE(btn(d, "cmdView")->isEnabled());
        click(opt(d, "optSearch(1)"));
        setCode(d, "44970");
        click(opt(d, "optAllowTermsYes"));
        click(btn(d, "cmdView"));
    });
    // An assertion, not an expectation, because the next lines index the list. The count is two
    // because J15.9 enables the button but is not clicked.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], (ui::WindowArgs{{"CCode", "J18.9"}, {"CaseType", "ICD"}}));
    EXPECT_EQ(opened[1], (ui::WindowArgs{{"CCode", "44970"}, {"CaseType", "RVS"}}));
}

TEST_F(BuildICDTest, KeysAreCapitalsWithoutApostropheAndEnterMovesOn) {
    open([&](QDialog& d) {
        // Qt reports a focus widget only for an active window, so without this step the focus
        // check at the end would prove nothing.
        testing_support::activate(d);
        click(opt(d, "optKey(1)"));
        box(d, "txtDescription")->setFocus();
        typeText(box(d, "txtDescription"), "o'brien fracture");
        // The apostrophe is dropped as it is typed and the letters on both sides close up, with no
        // blank put in its place.
        EXPECT_EQ(box(d, "txtDescription")->text(), "OBRIEN FRACTURE");
        QTest::keyClick(box(d, "txtDescription"), Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), box(d, "txtDescription"));
    });
}

// ---- saving ----

TEST_F(BuildICDTest, AddingAnIcdCodeWithANewPackage) {
    // A91 already stands in the diagnosis table while A90 does not, so the loop below covers both
    // inserting a row there and updating one.
    insert("Build_File.tbIcdDiagMain",
           {{"Code", "A91"}, {"Description", "OLD"}, {"AllowasPrimary", "N"}, {"Status", "0"}});
    open([&](QDialog& d) {
        click(opt(d, "optKey(1)"));
        for (const char* code : {"A90", "A91"}) {
            setCode(d, code);
            typeText(box(d, "txtDescription"), "dengue fever");
            // The box must be unticked at this point, because a click toggles it. That is why the
            // loop ends by clicking it once more.
            click(child<QCheckBox>(d, "chkNewCaseType"));
            typeText(box(d, "txtCaseType"), "dengue");
            typeText(box(d, "txtCR"), "10000.25");
            typeText(box(d, "txtHCI"), "7000");
            typeText(box(d, "txtPF"), "3000.25");
            // The other two percentages and the multiple option are left out on purpose, to show
            // that they are stored as 0.
            typeText(box(d, "txtCRPercentage"), "100");
            click(opt(d, "optAllowSecondCR(0)"));
            click(opt(d, "optActive(0)"));
            click(btn(d, "cmdTodo(0)"));
            click(child<QCheckBox>(d, "chkNewCaseType"));  // unticked for the next
            EXPECT_EQ(box(d, "txtCode")->text(), "");
            EXPECT_EQ(amounts(d), "|||||");
        }
    });
    EXPECT_EQ(messages.texts(), QStringList({"ICDCode :A90 has been successfully inserted...",
                                             "ICDCode :A91 has been successfully inserted..."}));
    EXPECT_EQ(messages.last().title, "MESSAGE");
    // Both codes type the same package name, yet each gets a package of its own, 3 and then 4.
    // Packages are not matched by name.
    EXPECT_EQ(remarks(),
              QStringList({"Added ICDCode :A90 PackageID: 3", "Added ICDCode :A91 PackageID: 4"}));
    const data::RecordSet p = db().open(
        "SELECT Package, Amount, MedRoomBoard, PF, CaseRatePercentage, HCIPercentage, "
        "isAllowSecondCR, CaseType, canMultiple, isACR, IsAllowSlashing FROM "
        "Davrelon.tbMedPackage WHERE PackageID = 3");
    // Stops the test when the row is absent, since the checks below read row 0.
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.at(0, "Package").toString(), "DENGUE");
    EXPECT_DOUBLE_EQ(p.at(0, "Amount").toDouble(), 10000.25);
    EXPECT_DOUBLE_EQ(p.at(0, "HCIPercentage").toDouble(), 0);
    EXPECT_EQ(p.at(0, "isAllowSecondCR").toInt(), 1);
    // Case type "1" marks an ICD package; an RVS save stores "2". The picker lists packages by
    // this value.
    EXPECT_EQ(p.at(0, "CaseType").toString(), "1");
    EXPECT_EQ(p.at(0, "canMultiple").toInt(), 0);
    EXPECT_EQ(p.at(0, "isACR").toInt(), 1);
    EXPECT_EQ(p.at(0, "IsAllowSlashing").toInt(), 0);
    EXPECT_EQ(value("SELECT PackageID FROM Davrelon.tbMed_MedicalCaseRates WHERE ICDCode = 'A90'")
                  .toInt(),
              3);
    // The old description and status are replaced, while AllowasPrimary keeps its "N". An update
    // of an existing diagnosis row must not reset that column.
    EXPECT_EQ(value("SELECT Description || Status || AllowasPrimary FROM "
                    "Build_File.tbIcdDiagMain WHERE Code = 'A91'")
                  .toString(),
              "DENGUE FEVER1N");
    // One row inserted for A90 and one updated for A91; three rows would mean that A91 had been
    // added twice.
    EXPECT_EQ(count("Build_File.tbIcdDiagMain"), 2);
    // Read back in a fresh window.
    ui::Instances::unload<masters::frmBuildICD>();
    open([&](QDialog& d) {
        setCode(d, "A90");
        EXPECT_EQ(box(d, "txtDescription")->text(), "DENGUE FEVER");
        EXPECT_EQ(amounts(d), "10000.25|7000|3000.25|100|0|0");
        // Reads as second case rate yes, multiple no, active yes. The multiple pair was left blank
        // at entry, but its stored 0 comes back as a checked second button.
        EXPECT_EQ(pairState(d, "optAllowSecondCR") + pairState(d, "optCanMultiple") +
                      pairState(d, "optActive"),
                  "010");
    });
}

// Saves two codes in a row to show that a chosen package does not carry over. If it did, J13 would
// be linked to package 1 instead of getting package 3.
TEST_F(BuildICDTest, AddingWithAChosenPackageWritesNoPackageAndForgetsItAfter) {
    open([&](QDialog& d) {
        click(opt(d, "optKey(1)"));
        setCode(d, "J12.9");
        typeText(box(d, "txtDescription"), "viral pneumonia");
        dialogs.expect("frmCaseRateTypes", [](QDialog& p) {
            click(child<QPushButton>(p, "cmdOK"));
            return QDialog::Accepted;
        });
        click(btn(d, "cmdCaseType"));
        click(btn(d, "cmdTodo(0)"));
        EXPECT_EQ(window().CurrentPackageID(), "");
        // The next code, without a choice and with no status chosen: a package of its own.
        setCode(d, "J13");
        click(btn(d, "cmdTodo(0)"));
    });
    // No status button was clicked for J12.9, so its status 1 came in with the chosen package. J13
    // had neither and is stored with 0.
    EXPECT_EQ(value("SELECT PackageID || '/' || CaseType || '/' || Status FROM "
                    "Davrelon.tbMed_MedicalCaseRates WHERE ICDCode = 'J12.9'")
                  .toString(),
              "1/PNEUMONIA PACKAGE/1");
    EXPECT_EQ(value("SELECT PackageID || '/' || Status FROM Davrelon.tbMed_MedicalCaseRates "
                    "WHERE ICDCode = 'J13'")
                  .toString(),
              "3/0");
    // Two seeded packages plus the one made for J13; J12.9 added none.
    EXPECT_EQ(count("Davrelon.tbMedPackage"), 3);
    EXPECT_EQ(remarks(), QStringList({"Added ICDCode :J12.9 PackageID: 1",
                                      "Added ICDCode :J13 PackageID: 3"}));
}

TEST_F(BuildICDTest, AddingAnRvsCodeNamesItsPackageByTheDescription) {
    // With the table empty, numbering starts over at 1, which the checks below expect.
    db().execute("DELETE FROM Davrelon.tbMedPackage");
    open([&](QDialog& d) {
        click(opt(d, "optKey(1)"));
        click(opt(d, "optSearch(1)"));
        setCode(d, "47562");
        typeText(box(d, "txtDescription"), "cholecystectomy");
        typeText(box(d, "txtCR"), "31000");
        click(btn(d, "cmdTodo(0)"));
        // Present already: refused, nothing written, the fields kept.
        setCode(d, "44970");
        typeText(box(d, "txtDescription"), "X");
        click(btn(d, "cmdTodo(0)"));
        EXPECT_EQ(box(d, "txtDescription")->text(), "X");
    });
    EXPECT_EQ(messages.texts(),
              QStringList({"RVSCode :47562 has been successfully inserted...",
                           "RVSCode :44970 is already exist in the database..."}));
    EXPECT_EQ(value("SELECT Package || '/' || CaseType || '/' || PackageID FROM "
                    "Davrelon.tbMedPackage")
                  .toString(),
              "CHOLECYSTECTOMY/2/1");
    // An ICD save also writes to the diagnosis table; an RVS save must leave it alone.
    EXPECT_EQ(count("Build_File.tbIcdDiagMain"), 0);
    EXPECT_EQ(remarks(), QStringList({"Added RVSCode :47562 PackageID: 1"}));
}

// Runs two refusals before the two updates, in one opening, so that a refusal is also shown not to
// block the next save.
TEST_F(BuildICDTest, EditingUpdatesTheCodeAndItsSharedPackage) {
    open([&](QDialog& d) {
        click(opt(d, "optKey(2)"));
        setCode(d, "NOPE");
        click(btn(d, "cmdTodo(0)"));
        box(d, "txtCode")->clear();
        click(btn(d, "cmdTodo(0)"));
        setCode(d, "J15.9");
        // The lookup has filled in 15000.5, and typing without clearing would add to that text.
        // K35.8 below needs no clearing, as its amount is empty.
        box(d, "txtCR")->clear();
        typeText(box(d, "txtCR"), "16000");
        click(opt(d, "optActive(0)"));
        click(opt(d, "optCanMultiple(0)"));
        click(btn(d, "cmdTodo(0)"));
        EXPECT_EQ(box(d, "txtCode")->text(), "");
        // A code whose package row is missing: the package is stored under its number.
        setCode(d, "K35.8");
        typeText(box(d, "txtCR"), "9000");
        click(btn(d, "cmdTodo(0)"));
    });
    EXPECT_EQ(messages.texts(), QStringList({"ICDCode :NOPE does not exist in the database...",
                                             "Code Should be filled out...",
                                             "ICDCode :J15.9 has been successfully updated...",
                                             "ICDCode :K35.8 has been successfully updated..."}));
    // Two lines for four clicks on save: the refused ones leave no trace in the log.
    EXPECT_EQ(remarks(), QStringList({"Updated ICDCode :J15.9 PackageID: 1",
                                      "Updated ICDCode :K35.8 PackageID: 99"}));
    EXPECT_DOUBLE_EQ(
        value("SELECT Amount FROM Davrelon.tbMedPackage WHERE PackageID = 1").toDouble(), 16000);
    // Option button 0 was clicked, so the stored value turns from 0 to 1.
    EXPECT_EQ(value("SELECT canMultiple FROM Davrelon.tbMedPackage WHERE PackageID = 1").toInt(),
              1);
    EXPECT_EQ(
        value("SELECT Status FROM Davrelon.tbMed_MedicalCaseRates WHERE ICDCode = 'J15.9'").toInt(),
        1);
    EXPECT_DOUBLE_EQ(
        value("SELECT Amount FROM Davrelon.tbMedPackage WHERE PackageID = 99").toDouble(), 9000);
    // Every code of the shared package sees the new amount.
    ui::Instances::unload<masters::frmBuildICD>();
    open([&](QDialog& d) {
        setCode(d, "J18.9");
        EXPECT_EQ(box(d, "txtCR")->text(), "16000");
    });
}

// The second character typed is the letter O, not a zero. The box accepts it, and the save has to
// catch it before anything is written.
TEST_F(BuildICDTest, AnAmountThatIsNoNumberIsRefusedAndKept) {
    open([&](QDialog& d) {
        click(opt(d, "optKey(1)"));
        setCode(d, "B50");
        typeText(box(d, "txtCR"), "1O00");
        click(btn(d, "cmdTodo(0)"));
        EXPECT_EQ(box(d, "txtCode")->text(), "B50");
        EXPECT_EQ(box(d, "txtCR")->text(), "1O00");
    });
    EXPECT_EQ(messages.texts(), QStringList{"The case rate is not an amount: \"1O00\"."});
    // Still the three seeded ICD codes, so B50 was not stored without its package.
    EXPECT_EQ(count("Davrelon.tbMed_MedicalCaseRates"), 3);
    EXPECT_EQ(count("Davrelon.tbMedLogs"), 0);
}

// The case rate box takes any text; the save refuses an amount no package can hold, names the
// box and keeps what was typed.
TEST_F(BuildICDTest, ANegativeOrOverPreciseCaseRateIsRefusedWithItsBoxNamed) {
    // Every entry breaks one rule: the sign, the number of decimals (1000.005 has three) and the
    // upper limit.
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"-1000", "The case rate cannot be negative."},
        {"1000.005", "The case rate has more than two decimals."},
        {"1000000000000", "The case rate cannot be more than 99,999,999.99."},
    };
    for (const auto& c : cases) {
        messages.clear();
        open([&](QDialog& d) {
            click(opt(d, "optKey(2)"));
            setCode(d, "J15.9");
            box(d, "txtCR")->clear();
            typeText(box(d, "txtCR"), c.typed);
            click(btn(d, "cmdTodo(0)"));
            EXPECT_EQ(box(d, "txtCode")->text(), "J15.9");
            EXPECT_EQ(box(d, "txtCR")->text(), c.typed);
        });
        // Gives the next pass a new window, so the rejected text cannot linger in the boxes.
        ui::Instances::unload<masters::frmBuildICD>();
        ASSERT_EQ(messages.count(), 1) << c.typed;
        EXPECT_EQ(messages.last().text, c.message);
        // Said as every amount box says its refusal, before the save asks anything else.
        EXPECT_EQ(messages.last().title, "");
    }
    // Package 1 is the one J15.9 uses; its seeded amount shows that no pass wrote anything.
    EXPECT_DOUBLE_EQ(
        value("SELECT Amount FROM Davrelon.tbMedPackage WHERE PackageID = 1").toDouble(), 15000.5);
    EXPECT_EQ(count("Davrelon.tbMedLogs"), 0);
}

// Another workstation saved the code after this window loaded it: the save is refused, says who
// saved it, and the entries stay.
TEST_F(BuildICDTest, AnEditOfACodeSavedMeanwhileElsewhereIsRefusedAndKept) {
    // Works on the same database under another user, so its save is a real change to the row this
    // window has already read.
    testing_support::SecondWorkstation other(db().location(), "E200");
    open([&](QDialog& d) {
        click(opt(d, "optKey(2)"));
        setCode(d, "J15.9");
        // Must come after the code was loaded and before the save. Earlier, the window would load
        // the new version and its own save would not conflict.
        other.run([&] {
            data::caserates::CodeEntry e;
            e.code = "J15.9";
            e.description = "THEIRS";
            e.caseType = "PNEUMONIA PACKAGE";
            e.packageId = "1";
            e.amount = "15000.50";
            // The other workstation reads the versions just before it saves, so its update goes
            // through. The window still holds the version from its own load and is refused.
            e.codeVersion = data::caserates::readCode(other.db(), e.kind, e.code)->version;
            e.packageVersion = data::caserates::readPackageAmounts(other.db(), "1")->version;
            data::caserates::updateCode(other.db(), e, "E200");
        });
        box(d, "txtDescription")->clear();
        typeText(box(d, "txtDescription"), "MINE");
        click(btn(d, "cmdTodo(0)"));
        EXPECT_EQ(box(d, "txtDescription")->text(), "MINE");
        EXPECT_EQ(box(d, "txtCode")->text(), "J15.9");
    });
    ASSERT_EQ(messages.count(), 1);
    // Compares only the start, because the text goes on with the time of the change.
    EXPECT_TRUE(messages.last().text.startsWith("This ICD code was changed by E200 at "))
        << messages.last().text.toStdString();
    EXPECT_EQ(
        value("SELECT Description FROM Davrelon.tbMed_MedicalCaseRates WHERE ICDCode = 'J15.9'")
            .toString(),
        "THEIRS");
    // The one remark belongs to the other workstation's save; the refused one adds none.
    EXPECT_EQ(remarks(), QStringList{"Updated ICDCode :J15.9 PackageID: 1"});
}

}  // namespace
