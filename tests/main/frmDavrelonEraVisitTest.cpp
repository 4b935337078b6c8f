// The main window's Automatic Computation on out-patient visits on both sides of an era's first
// day: the earlier visit opens the out-patient window of its era itself, the later one the
// window of the next rules (stood in).
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "ListWindowFixture.h"
#include "Scripted.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "state/RightFlags.h"
#include "state/Settings.h"

using testing_support::ListWindowTest;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;
using testing_support::WindowRecorder;
namespace lists = testing_support::lists;

namespace {

class EraVisitWalkTest : public ListWindowTest {
  protected:
    void SetUp() override {
        ListWindowTest::SetUp();
        state::Settings& settings = state::settings();
        state::RightFlags& rightFlags = state::rightFlags();
        settings.datFormsImplementationDate = QDateTime(QDate(2010, 1, 1), QTime(0, 0));
        settings.datACRFormsImplementationDate = QDateTime(QDate(2013, 9, 1), QTime(0, 0));
        rightFlags.blnRightAutomaticComputation = rightFlags.blnRightDataEntry = true;
    }
};

struct EraVisitCase {
    const char* what;
    QDate earlier;  // a visit of the era whose window opens
    const char* window;
    QDate later;       // a visit of the next era
    const char* next;  // the next era's window
};

TEST_F(EraVisitWalkTest, VisitsOnBothSidesOfAnEra) {
    auto days = data::Procedures::standIn(
        "Davre_PatientCountConfinementNotice",
        [](data::Db&, const QVariantList&) { return server::proc::oneRow({"CountPeriod"}, {0}); });
    const EraVisitCase cases[] = {
        {"oldest rules", QDate(2009, 4, 4), "frmMedComputationOP", QDate(2009, 4, 5),
         "frmMedComputationOPNew"},
        {"before case rates", QDate(2011, 6, 14), "frmMedComputationOPNew", QDate(2013, 9, 2),
         "frmMedComputationOPACR"},
    };
    int n = 0;
    for (const EraVisitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString person = QStringLiteral("H%1").arg(++n);
        const QString earlier = QStringLiteral("96%1B").arg(2 * n);
        const QString later = QStringLiteral("96%1B").arg(2 * n + 1);
        lists::person(db(), person, "ERAVISIT", "X");
        lists::outPatient(db(), earlier, person, QDateTime(c.earlier, QTime(8, 0)));
        lists::outPatient(db(), later, person, QDateTime(c.later, QTime(8, 0)));
        // Both computed today: the Computed tab's out-patient list holds them.
        lists::computed(db(), earlier, person, now());
        lists::computed(db(), later, person, now());
        mainwin::frmDavrelon& w = window();
        showActive();
        WindowRecorder windows;
        windows.standIn({QString::fromLatin1(c.next)});
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        QString shown;
        dialogs.expect(QString::fromLatin1(c.window), [&](QDialog& d) {
            shown = d.windowTitle() + " " + d.findChild<QLabel*>("lblPatInfo(2)")->text();
            messages.answer(ui::vbYes);
            QTest::keyClick(&d, Qt::Key_Escape);
            return d.result();
        });
        find<QRadioButton>("optInOut(1)")->setChecked(true);
        // The computed row has no case type: the ordinary case the opening chooses took the
        // silent pass, the opening's own recomputation asks.
        messages.answer(ui::vbNo);
        search(3, earlier);
        clickRow(3, rowOf(3, 1, earlier));
        w.mnuAutomaticComputation_Click();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(shown, "Automatic Computation (Out-Patient) " + earlier);
        EXPECT_TRUE(windows.opened.isEmpty());

        search(3, later);
        clickRow(3, rowOf(3, 1, later));
        w.mnuAutomaticComputation_Click();
        EXPECT_EQ(windows.names(), QStringList({QString::fromLatin1(c.next)}));
    }
}

}  // namespace
