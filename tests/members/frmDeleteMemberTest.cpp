/*
 * Runs the dialog that deletes a member or an employer through its own widgets, against a SQLite
 * database filled anew for each test. Expected dialogs and message answers are queued before the
 * click or opening that needs them, because those calls return only after the dialog or message
 * has been dealt with. The test steps therefore run inside the open dialog, and the row counts are
 * read from the tables once it has closed.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "LookupDb.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using testing_support::child;

namespace {

// The deletion of a mistaken member or employer record, opened by name with DeleteType as the
// main window's items "Delete Member" and "Delete Employer" open it.
class DeleteMemberTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<testing_support::LookupDb>(testing_support::Backend::SQLite);
        for (const auto& [number, last, first] :
             {std::tuple{"12-1", "DELA CRUZ", "JUAN"}, std::tuple{"12-2", "DELOS REYES", "ANA"},
              std::tuple{"34-5", "SANTOS", "DELIA"}}) {
            db_->insert("Davrelon.tbMedMember",
                        {{"MemberNumber", number}, {"LastName", last}, {"FirstName", first}});
        }
        db_->insert("Davrelon.tbMedEmployer", {{"EmployerNum", "E-9"}, {"EmployerName", "ACME"}});
        // The apostrophe makes the search text itself contain a quote, which would end an SQL
        // literal if it were pasted in as typed.
        db_->insert("Davrelon.tbMedEmployer",
                    {{"EmployerNum", "E-10"}, {"EmployerName", "ACE'S HARDWARE"}});
        // These flags are global and outlive a test, so they are set back here; two tests below
        // turn the verification on.
        state::hospital().blnAllowUserVerification = false;
        state::hospital().blnUserValidated = true;
    }
    void TearDown() override {
        // Windows go before the database, so that none is left open over a connection that is
        // gone.
        ui::Instances::unloadAll();
        db_.reset();
    }
    data::Db& db() { return db_->db(); }
    // The steps run as the scripted body of the dialog, so the expectation has to exist before the
    // window is opened. The closing check catches a dialog that never appeared, in which case the
    // steps would have been skipped silently.
    void open(bool members, const std::function<void(QDialog&)>& steps) {
        dialogs.expect("frmDeleteMember", [&](QDialog& d) {
            steps(d);
            return 0;
        });
        ui::Windows::open("frmDeleteMember", {{"DeleteType", members}});
        EXPECT_FALSE(dialogs.pending());
    }
    static ui::FlexGrid& list(QDialog& d) { return *child<ui::FlexGrid>(d, "flexMSHList"); }
    static QStringList numbers(QDialog& d) {
        QStringList out;
        // Row 0 holds the headings, so a list without matches gives an empty result.
        for (int r = 1; r < list(d).Rows(); ++r) {
            out << list(d).TextMatrix(r, 0);
        }
        return out;
    }
    static void type(QDialog& d, const QString& text) {
        QTest::keyClicks(child<QLineEdit>(d, "txtSearch"), text);
    }
    static bool deleteEnabled(QDialog& d) {
        return child<QPushButton>(d, "cmdDelete")->isEnabled();
    }
    void supervisor(const QString& remark) {
        // The remark is captured by value because the script runs later, when this function has
        // returned.
        dialogs.expect("frmTransaction_UserValidation", [remark](QDialog& d) {
            EXPECT_EQ(static_cast<rights::frmTransaction_UserValidation&>(d).Remarks(), remark);
            state::hospital().blnUserValidated = true;
            return QDialog::Accepted;
        });
    }

    testing_support::ScriptedMessages messages;
    testing_support::ScriptedDialogs dialogs;

  private:
    std::unique_ptr<testing_support::LookupDb> db_;
};

TEST_F(DeleteMemberTest, TheListFollowsTheLettersTyped) {
    open(true, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Delete Member");
        EXPECT_EQ(child<QGroupBox>(d, "fraSearch")->title(),
                  "1. Type few letters of the number, first name or last name of the PhilHealth "
                  "member.");
        EXPECT_TRUE(deleteEnabled(d));
        type(d, "d");
        EXPECT_EQ(child<QLineEdit>(d, "txtSearch")->text(), "D");
        EXPECT_EQ(numbers(d), QStringList({"12-1", "12-2", "34-5"}));
        EXPECT_EQ(list(d).TextMatrix(0, 1), "Name of Member");
        // Keys add to what is in the box, so the search is now "DELO": DELA CRUZ and DELIA drop
        // out and only DELOS REYES is left.
        type(d, "elo");
        EXPECT_EQ(numbers(d), QStringList({"12-2"}));
        EXPECT_EQ(list(d).TextMatrix(1, 1), "DELOS REYES, ANA");
        // "DELOX" matches nobody, which closes Delete; the Backspace brings back "DELO" and its
        // one row.
        type(d, "x");
        EXPECT_FALSE(deleteEnabled(d));
        QTest::keyClick(child<QLineEdit>(d, "txtSearch"), Qt::Key_Backspace);
        EXPECT_TRUE(deleteEnabled(d));
        testing_support::screenshot(d, "frmDeleteMember");
    });
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(DeleteMemberTest, AMemberIsDeletedAfterThePassAndTheConfirmation) {
    state::hospital().blnAllowUserVerification = true;
    open(true, [&](QDialog& d) {
        // Nothing chosen yet: the pass first, then the message.
        supervisor("Delete Member, ");
        QTest::mouseClick(child<QPushButton>(d, "cmdDelete"), Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Select a patient first!");
        type(d, "12");
        list(d).setRow(2);
        supervisor("Delete Member, 12-2");
        messages.answer(ui::vbNo);
        QTest::mouseClick(child<QPushButton>(d, "cmdDelete"), Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Are you sure you want to delete this PhilHealth member?");
        EXPECT_EQ(messages.last().title, "WARNING");
        EXPECT_EQ(numbers(d), QStringList({"12-1", "12-2"}));
        // The chosen row survives the refusal, so the same number is expected without choosing
        // again, but the pass is asked for anew.
        supervisor("Delete Member, 12-2");
        messages.answer(ui::vbYes);
        QTest::mouseClick(child<QPushButton>(d, "cmdDelete"), Qt::LeftButton);
        EXPECT_EQ(numbers(d), QStringList({"12-1"}));
    });
    // Three members were inserted and 12-2 is gone; 12-1 and 34-5 remain.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedMember").toInt(), 2);
}

TEST_F(DeleteMemberTest, AnEmployerIsDeletedWithTheMembersRemark) {
    state::hospital().blnAllowUserVerification = true;
    open(false, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Delete Employer");
        type(d, "ace'");
        // A failed ASSERT leaves only this lambda; the count after the dialog is still checked.
        ASSERT_EQ(numbers(d), QStringList({"E-10"}));
        EXPECT_EQ(list(d).TextMatrix(0, 1), "Name of Employer");
        list(d).setRow(1);
        supervisor("Delete Member, E-10");
        messages.answer(ui::vbYes);
        QTest::mouseClick(child<QPushButton>(d, "cmdDelete"), Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Are you sure you want to delete this employer?");
        // The search still reads "ACE'", and its only match has just been deleted, so the list is
        // empty and Delete closes.
        EXPECT_FALSE(deleteEnabled(d));
    });
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedEmployer").toInt(), 1);
}

}  // namespace
