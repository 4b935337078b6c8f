// Claim Form 1 reached as the clerk reaches it: the admission selected in the main window's
// list, then the item "Davrelon Form 1 Entry".
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "ListWindowFixture.h"
#include "Scripted.h"
#include "members/frmForm1Entry.h"
#include "state/Hospital.h"
#include "state/RightFlags.h"
#include "state/Settings.h"
#include "ui/Instances.h"

namespace lists = testing_support::lists;

namespace {

// Adds scripted messages and dialogs to the list window fixture, and sets the dates, rights and
// validated user before each test opens the main window.
class Form1FromMainTest : public testing_support::ListWindowTest {
  protected:
    void SetUp() override {
        ListWindowTest::SetUp();
        state::Hospital& hospital = state::hospital();
        state::Settings& settings = state::settings();
        state::RightFlags& rightFlags = state::rightFlags();
        // Both dates lie well before the admission used below, which is two days old, so it falls
        // after either of them.
        settings.datFormsImplementationDate = QDateTime(QDate(2010, 1, 1), QTime(0, 0));
        settings.datACRFormsImplementationDate = QDateTime(QDate(2013, 9, 1), QTime(0, 0));
        rightFlags.blnRightAutomaticComputation = rightFlags.blnRightDataEntry = true;
        hospital.blnUserValidated = true;
    }
    testing_support::ScriptedMessages messages;
    testing_support::ScriptedDialogs dialogs;
};

TEST_F(Form1FromMainTest, TheSelectedAdmissionOpensInClaimForm1WithoutWaiting) {
    lists::person(db(), "H301", "PAZ", "ANA", "F");
    // No discharge is given, so the patient is still admitted.
    lists::inPatient(db(), "301", "H301", daysAgo(2));
    mainwin::frmDavrelon& w = window();
    w.ssTabMed()->setCurrentIndex(0);
    // The rows are inserted before this load, and the click needs the loaded list: rowOf looks for
    // 301 in column 4 and clickRow selects that row. Only then is the menu item expected to be
    // enabled.
    w.LoadLists(0);
    clickRow(0, rowOf(0, 4, "301"));
    ASSERT_TRUE(w.menuItem("mnuForm1")->isEnabled());
    w.menuItem("mnuForm1")->trigger();
    auto* form = ui::Instances::existing<members::frmForm1Entry>();
    // An assertion that stops the test, since the pointer is used on the next lines.
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    // Not modal means that trigger() returns while the form stays open; the checks below depend on
    // that.
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->findChild<QLineEdit*>("txtPatInfo(0)")->text(), "301");
    EXPECT_EQ(form->findChild<QLineEdit*>("txtPatInfo(1)")->text(), "H301");
    EXPECT_EQ(form->findChild<QLineEdit*>("txtMember(7)")->text(), "PAZ, ANA");
    EXPECT_EQ(form->findChild<QComboBox*>("cmbType")->currentText(), "SSS");
    EXPECT_EQ(form->findChild<QLineEdit*>("txtMember(15)")->text(), "Juan Dela Cruz");
    // If a message did appear, its text is printed with the failure.
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
}

}  // namespace
