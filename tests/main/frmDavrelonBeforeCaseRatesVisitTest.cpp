// The main window's Automatic Computation on out-patient visits before and after case rates:
// the earlier visit opens the out-patient window before case rates itself, the later one the
// case-rate window.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "ListWindowFixture.h"
#include "Scripted.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "state/Globals.h"

using testing_support::ListWindowTest;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;
using testing_support::WindowRecorder;
namespace lists = testing_support::lists;

namespace {

class BeforeCaseRatesVisitWalkTest : public ListWindowTest {
  protected:
    void SetUp() override {
        ListWindowTest::SetUp();
        state::Globals& g = state::globals();
        g.datFormsImplementationDate = QDateTime(QDate(2010, 1, 1), QTime(0, 0));
        g.datACRFormsImplementationDate = QDateTime(QDate(2013, 9, 1), QTime(0, 0));
        g.blnRightAutomaticComputation = g.blnRightDataEntry = true;
    }
};

TEST_F(BeforeCaseRatesVisitWalkTest, VisitsBeforeAndAfterCaseRates) {
    // Kept in a local so that the count of zero days answers for both visits.
    auto days = data::Procedures::standIn(
        "Davre_PatientCountConfinementNotice",
        [](data::Db&, const QVariantList&) { return server::proc::oneRow({"CountPeriod"}, {0}); });
    lists::person(db(), "HW", "PRECRVISIT", "X");
    lists::outPatient(db(), "971B", "HW", QDateTime(QDate(2011, 6, 14), QTime(8, 0)));
    lists::outPatient(db(), "972B", "HW", QDateTime(QDate(2013, 9, 2), QTime(8, 0)));
    lists::computed(db(), "971B", "HW", now());
    lists::computed(db(), "972B", "HW", now());
    mainwin::frmDavrelon& w = window();
    showActive();
    WindowRecorder windows;
    windows.standIn({"frmMedComputationOPACR"});
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    QString shown;
    // The handler runs while the dialog is open. The Yes has to be queued before Escape, because
    // keyClick delivers the key at once and the closing question follows from it.
    dialogs.expect("frmMedComputationOPNew", [&](QDialog& d) {
        shown = d.windowTitle() + " " + d.findChild<QLabel*>("lblPatInfo(2)")->text();
        messages.answer(ui::vbYes);
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    find<QRadioButton>("optInOut(1)")->setChecked(true);
    // Given ahead of the click for the question asked during the opening; the handler's Yes comes
    // after it.
    messages.answer(ui::vbNo);
    search(3, "971B");
    clickRow(3, rowOf(3, 1, "971B"));
    w.mnuAutomaticComputation_Click();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(shown, "Automatic Computation (Out-Patient) 971B");
    EXPECT_TRUE(windows.opened.isEmpty());

    search(3, "972B");
    clickRow(3, rowOf(3, 1, "972B"));
    w.mnuAutomaticComputation_Click();
    EXPECT_EQ(windows.names(), QStringList({"frmMedComputationOPACR"}));
}

}  // namespace
