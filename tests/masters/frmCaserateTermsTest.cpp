/*
 * Exercises the window that keeps the numbered terms of one case rate code, each with a condition,
 * an age, hours and a status. A body runs while the window is open, and stored() and remarks()
 * then show what reached the table and the log. Adding needs no approval, whereas updating and
 * deleting bring up a supervisor prompt, which supervisor() must arrange before the click that
 * triggers it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "CaseRateFixture.h"
#include "masters/frmCaserateTerms.h"
#include "state/Hospital.h"

using testing_support::child;
using testing_support::click;
using testing_support::typeText;

namespace {

// J18.9 starts with two terms that differ in every value, so a mix-up of rows or columns shows.
// A90 has none and serves for numbering from 1.
class CaserateTermsTest : public testing_support::CaseRateTest {
  protected:
    void SetUp() override {
        CaseRateTest::SetUp();
        term("J18.9", 1, "5", 1, "24", 1);
        term("J18.9", 2, "60", 2, "48", 0);
    }
    void open(const char* code, const std::function<void(QDialog&)>& body) {
        dialogs.expect("frmCaserateTerms", [body](QDialog& d) {
            body(d);
            return QDialog::Rejected;
        });
        ui::Windows::open("frmCaserateTerms", {{"CCode", code}, {"CaseType", "ICD"}});
    }
    // The next supervisor prompt: passed or refused.
    void supervisor(bool passes) {
        // Serves one prompt, so it is called again before every further attempt. Passing is played
        // by setting the validated flag in the hospital state and accepting; refusing presses
        // Escape, which rejects a Qt dialog and leaves the flag alone.
        dialogs.expect("frmTransaction_UserValidation", [passes](QDialog& d) {
            if (!passes) {
                QTest::keyClick(&d, Qt::Key_Escape);
                return QDialog::Rejected;
            }
            state::hospital().blnUserValidated = true;
            return QDialog::Accepted;
        });
    }
    static ui::FlexGrid& grid(QDialog& d) { return *child<ui::FlexGrid>(d, "flxCaseRateTerms"); }
    static QStringList numbers(QDialog& d) {
        QStringList out;
        for (int r = 1; r < grid(d).Rows(); ++r) {
            out << grid(d).TextMatrix(r, 1);
        }
        return out;
    }
    static void choose(QDialog& d, const char* condition) {
        QComboBox* list = child<QComboBox>(d, "cmbOption");
        // findText gives -1 for an unknown condition, which would clear the selection, so the text
        // must match the list exactly.
        list->setCurrentIndex(list->findText(condition));
    }
    static void fill(QDialog& d, const char* condition, const char* age, const char* hours,
                     bool active) {
        // The condition goes first because it decides whether the age box is enabled. After "All"
        // the box is off, and an age typed before the change would be lost.
        choose(d, condition);
        child<QLineEdit>(d, "txtAge")->clear();
        typeText(child<QLineEdit>(d, "txtAge"), age);
        child<QLineEdit>(d, "txtHours")->clear();
        typeText(child<QLineEdit>(d, "txtHours"), hours);
        child<QCheckBox>(d, "chkAllowTerms")->setChecked(active);
    }
    static QPushButton* store(QDialog& d) { return child<QPushButton>(d, "cmdAdd"); }
    // Writes a term as number, age, condition code, hours and status. The conditions are stored as
    // 1 for Above, 2 for Below, 3 for Only and 4 for All, so "2,12,2,48,0" is term 2, Below 12, 48
    // hours, inactive.
    QString stored(const char* code) {
        QStringList out;
        const data::RecordSet rs = db().open(
            "SELECT TermNum, Age, Terms, Hours, Status FROM Davrelon.tbmed_CaseRateTerms WHERE "
            "CRCode = ? ORDER BY TermNum",
            {code});
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c) {
                cells << rs.at(r, c).toString();
            }
            out << cells.join(',');
        }
        return out.join(" / ");
    }
};

TEST_F(CaserateTermsTest, AddingTermsNumbersThemAndAllNeedsNoAge) {
    open("A90", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Philhealth Case Rate Terms and Conditions");
        EXPECT_EQ(child<QLabel>(d, "lblCCode")->text(), "A90");
        EXPECT_EQ(child<QLabel>(d, "lblCType")->text(), "ICD");
        EXPECT_FALSE(child<QGroupBox>(d, "FraTerms")->isEnabled());
        EXPECT_FALSE(store(d)->isEnabled());
        // Entry is locked until this button is pressed, and it is pressed again after a save
        // before the next term is filled in.
        click(child<QPushButton>(d, "cmdGo"));
        EXPECT_EQ(store(d)->text(), "Add");
        // Empty hours are refused under every condition.
        fill(d, "Above", "5", "", true);
        click(store(d));
        EXPECT_EQ(messages.texts(), QStringList({"Please fill out necessary fields"}));
        fill(d, "All", "", "24", true);
        EXPECT_FALSE(child<QLineEdit>(d, "txtAge")->isEnabled());
        click(store(d));
        EXPECT_EQ(numbers(d), QStringList({"1"}));
        EXPECT_EQ(child<QLabel>(d, "lblCType")->text(), "ICD: ");
        click(child<QPushButton>(d, "cmdGo"));
        fill(d, "Below", "12", "48", false);
        click(store(d));
        EXPECT_EQ(numbers(d), QStringList({"1", "2"}));
        EXPECT_EQ(grid(d).TextMatrix(2, 3), "Below");
        EXPECT_EQ(grid(d).TextMatrix(2, 5), "Inactive");
        testing_support::screenshot(d, "frmCaserateTerms");
    });
    EXPECT_EQ(messages.texts(), QStringList({"Please fill out necessary fields",
                                             "Successfully Added!", "Successfully Added!"}));
    // The first term has nothing between its commas because "All" is stored without an age.
    EXPECT_EQ(stored("A90"), "1,,4,24,1 / 2,12,2,48,0");
    EXPECT_EQ(remarks(), QStringList({"Add CaseCode:A90 Age: Terms:4 Hours:24 Status:1",
                                      "Add CaseCode:A90 Age:12 Terms:2 Hours:48 Status:0"}));
    EXPECT_TRUE(value("SELECT IDNum FROM Davrelon.tbMedLogs").isNull());
}

TEST_F(CaserateTermsTest, UpdatingPassesTheSupervisorFirst) {
    open("J18.9", [&](QDialog& d) {
        EXPECT_EQ(numbers(d), QStringList({"1", "2"}));
        // The answer is queued before the double click, since the question comes up during it.
        messages.answer(ui::vbYes);
        testing_support::doubleClickCell(grid(d), 2, 2);
        EXPECT_EQ(messages.last().text, "Do you want to update this Term/Condition?");
        EXPECT_EQ(store(d)->text(), "Save");
        EXPECT_EQ(child<QLineEdit>(d, "txtAge")->text(), "60");
        EXPECT_EQ(child<QLineEdit>(d, "txtHours")->text(), "48");
        EXPECT_EQ(child<QComboBox>(d, "cmbOption")->currentText(), "Below");
        EXPECT_FALSE(child<QCheckBox>(d, "chkAllowTerms")->isChecked());
        EXPECT_EQ(child<QLabel>(d, "lblTermNum")->text(), "2");
        fill(d, "Only", "7", "12", true);
        // Refused: nothing written, no message.
        supervisor(false);
        // The update question is already in the list; without clearing, the count of 0 below could
        // not hold.
        messages.clear();
        click(store(d));
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(store(d)->text(), "Save");
        // A refused prompt leaves the window in the middle of the update, with the save button
        // still offered and no new term to be started.
        EXPECT_FALSE(child<QPushButton>(d, "cmdGo")->isEnabled());
        // Again, passed.
        messages.answer(ui::vbYes);
        testing_support::doubleClickCell(grid(d), 2, 2);
        fill(d, "Only", "7", "12", true);
        supervisor(true);
        click(store(d));
        EXPECT_EQ(messages.last().text, "Successfully Updated!");
        EXPECT_EQ(store(d)->text(), "Add");
    });
    // Term 2 keeps its number and takes the new values; term 1 is untouched.
    EXPECT_EQ(stored("J18.9"), "1,5,1,24,1 / 2,7,3,12,1");
    EXPECT_EQ(remarks(),
              QStringList({"Update CaseCode:J18.9 Age:7 Terms:3 Hours:12 Status:1 TermNum:2"}));
    const QStringList prompts = dialogs.executed().filter("frmTransaction_UserValidation");
    // One prompt for every click on save. Loading a term by double click asks for none.
    EXPECT_EQ(prompts.size(), 2);
}

TEST_F(CaserateTermsTest, DeletingTheHighestTermFreesItsNumber) {
    open("J18.9", [&](QDialog& d) {
        // Refused prompt: nothing deleted, no message.
        grid(d).setRow(2);
        // The supervisor comes before the warning, so a refusal ends the deletion with no message
        // shown.
        supervisor(false);
        click(child<QPushButton>(d, "cmdDelete"));
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(numbers(d), QStringList({"1", "2"}));
        // Passed, then declined at the warning.
        supervisor(true);
        messages.answer(ui::vbNo);
        click(child<QPushButton>(d, "cmdDelete"));
        EXPECT_EQ(messages.last().title, "WARNING");
        EXPECT_EQ(numbers(d), QStringList({"1", "2"}));
        // The pass given for the declined attempt does not carry over; this attempt is prompted
        // anew.
        supervisor(true);
        messages.answer(ui::vbYes);
        click(child<QPushButton>(d, "cmdDelete"));
        EXPECT_EQ(numbers(d), QStringList({"1"}));
        click(child<QPushButton>(d, "cmdGo"));
        fill(d, "Above", "3", "6", true);
        click(store(d));
        // With term 2 gone the highest number is 1, so the new term becomes 2 again. A term number
        // therefore does not identify one term for good.
        EXPECT_EQ(numbers(d), QStringList({"1", "2"}));
    });
    EXPECT_EQ(stored("J18.9"), "1,5,1,24,1 / 2,3,1,6,1");
    // The refused and the declined attempt left no remark; just the completed deletion and the new
    // term are logged.
    EXPECT_EQ(remarks(), QStringList({"Delete CaseCode:J18.9 TermNum:2",
                                      "Add CaseCode:J18.9 Age:3 Terms:1 Hours:6 Status:1"}));
}

}  // namespace
