// The main window's Automatic Computation on out-patient visits on both sides of 5 April 2009:
// the earlier visit opens the oldest rules' out-patient window itself, the later one the window
// of the next rules.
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

class OldestVisitWalkTest : public ListWindowTest {
  protected:
    void SetUp() override {
        ListWindowTest::SetUp();
        state::Globals& g = state::globals();
        g.datFormsImplementationDate = QDateTime(QDate(2010, 1, 1), QTime(0, 0));
        g.datACRFormsImplementationDate = QDateTime(QDate(2013, 9, 1), QTime(0, 0));
        g.blnRightAutomaticComputation = g.blnRightDataEntry = true;
    }
};

TEST_F(OldestVisitWalkTest, VisitsOfFourAndFiveApril2009) {
    auto days = data::Procedures::standIn(
        "Davre_PatientCountConfinementNotice",
        [](data::Db&, const QVariantList&) { return server::proc::oneRow({"CountPeriod"}, {0}); });
    lists::person(db(), "HV", "OLDVISIT", "X");
    lists::outPatient(db(), "963B", "HV", QDateTime(QDate(2009, 4, 4), QTime(8, 0)));
    lists::outPatient(db(), "964B", "HV", QDateTime(QDate(2009, 4, 5), QTime(8, 0)));
    // Both computed today: the Computed tab's out-patient list holds them.
    lists::computed(db(), "963B", "HV", now());
    lists::computed(db(), "964B", "HV", now());
    mainwin::frmDavrelon& w = window();
    showActive();
    WindowRecorder windows;
    windows.standIn({"frmMedComputationOPNew"});
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    QString shown;
    dialogs.expect("frmMedComputationOP", [&](QDialog& d) {
        shown = d.windowTitle() + " " + d.findChild<QLabel*>("lblPatInfo(2)")->text();
        messages.answer(ui::vbYes);
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    find<QRadioButton>("optInOut(1)")->setChecked(true);
    // The computed row has no case type: the ordinary case the opening chooses took the silent
    // pass, the opening's own recomputation asks.
    messages.answer(ui::vbNo);
    search(3, "963B");
    clickRow(3, rowOf(3, 1, "963B"));
    w.mnuAutomaticComputation_Click();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(shown, "Automatic Computation (Out-Patient) 963B");
    EXPECT_TRUE(windows.opened.isEmpty());

    search(3, "964B");
    clickRow(3, rowOf(3, 1, "964B"));
    w.mnuAutomaticComputation_Click();
    EXPECT_EQ(windows.names(), QStringList({"frmMedComputationOPNew"}));
}

}  // namespace
