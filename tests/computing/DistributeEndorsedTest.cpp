// Distribute in the computation window of every era, in-patient and out-patient, on both
// engines: an account billing endorsed is told when the window opens and its stored
// computation is never changed (Distribute refused before anything is asked or stored, no
// distribution); Esc at the supervisor's prompt stores nothing and opens no distribution; with
// the supervisor's pass Distribute saves the computation, then opens the distribution.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <tuple>

#include "../common/LookupDb.h"
#include "../common/SaveChecks.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Windows.h"

namespace {

using namespace window_steps;

const QString kEndorsed = QStringLiteral(
    "You cannot make any adjustments in this account because its already been endorsed. Kindly "
    "asked permission from QOLT to Adjust the Account.");

class DistributeEveryEra : public DistributingEraTest {
  protected:
    // Opens the window on the claim and runs `steps` in it; answers whether it saved.
    bool open(const std::function<void(QDialog&)>& steps) {
        return openComputation(dialogs, era().window, era().idNum, steps);
    }
    // A first computation saved through the window; no endorsement is told.
    void saveFirstComputation() {
        DistributingEraTest::saveFirstComputation();
        EXPECT_FALSE(messages.texts().contains(kEndorsed));
    }
    // Billing's invoice on the account and its mark: 0 endorses it, 1 opens it for adjustment.
    void markAccount(int adjust) {
        db().execute(QStringLiteral("UPDATE %1 SET InvoiceNumber = 'INV-1', isAdjust = ? WHERE "
                                    "IDNum = ?")
                         .arg(QString::fromLatin1(era().outPatient ? "Patient_Data.tbOutPatient"
                                                                   : "Patient_Data.tbPatient")),
                     {adjust, QString::fromLatin1(era().idNum)});
    }
    QStringList stored() { return testing_support::tableSnapshot(db(), computationTables()); }
    // Distribute clicked where the window shows it.
    static void distribute(QDialog& d) {
        QPushButton& button = buttonOf(d, "cmdDistribute");
        EXPECT_TRUE(button.isVisible());
        EXPECT_TRUE(button.isEnabled());
        click(d, "cmdDistribute");
    }
    void closeAsking(QDialog& d) {
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
        EXPECT_FALSE(d.isVisible());
    }
};

TEST_P(DistributeEveryEra, AnEndorsedAccountIsToldOnOpeningAndNeverChanged) {
    saveFirstComputation();
    markAccount(0);
    const QStringList before = stored();
    int distributions = 0;
    const auto standIn = countDistributions(distributions, era().idNum);
    // The supervisor's pass is given; a prompt would fail the test (none is queued).
    state::hospital().blnAllowUserVerification = true;
    state::hospital().blnUserValidated = true;
    messages.clear();
    open([&](QDialog& d) {
        ASSERT_GE(messages.count(), 1);
        EXPECT_EQ(messages.shown().front().text, kEndorsed);  // before any work
        EXPECT_EQ(messages.shown().front().title, "MESSAGE");
        era().then(d, messages);
        const int told = messages.count();
        distribute(d);
        EXPECT_EQ(messages.count(), told + 1);
        expectEndorsedRefusal(d, messages);
        EXPECT_EQ(distributions, 0);
        EXPECT_FALSE(dialogs.executed().contains("frmTransaction_UserValidation"));
        closeAsking(d);
    });
    EXPECT_EQ(stored(), before);
}

TEST_P(DistributeEveryEra, EscAtTheSupervisorsPromptStoresNothing) {
    if (!era().supervisorAsked) {
        GTEST_SKIP() << "the save of this era asks no supervisor";
    }
    saveFirstComputation();
    markAccount(1);  // billing allows the adjustment
    const QStringList before = stored();
    int distributions = 0;
    const auto standIn = countDistributions(distributions, era().idNum);
    state::hospital().blnAllowUserVerification = true;
    messages.clear();
    open([&](QDialog& d) {
        EXPECT_FALSE(messages.texts().contains(kEndorsed));
        era().then(d, messages);
        refuseSupervisorWithEsc(dialogs);
        distribute(d);
        EXPECT_FALSE(dialogs.pending());  // the prompt was shown
        EXPECT_EQ(distributions, 0);
        EXPECT_EQ(stored(), before);
        closeAsking(d);
    });
    EXPECT_EQ(stored(), before);
}

TEST_P(DistributeEveryEra, WithTheSupervisorsPassItSavesThenDistributes) {
    saveFirstComputation();
    markAccount(1);
    const QStringList before = stored();
    const QVariant savedAt = db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedComputedLog");
    int distributions = 0;
    const auto standIn = countDistributions(distributions, era().idNum);
    const bool saved = open([&](QDialog& d) {
        era().then(d, messages);
        distribute(d);
        EXPECT_EQ(distributions, 1);
        EXPECT_TRUE(d.isVisible());  // Distribute keeps the window open
        click(d, "cmdCancel");       // saved: no exit question
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(saved);
    EXPECT_NE(stored(), before);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedComputedLog").toInt(),
              savedAt.toInt() + 1);
}

DAVRELON_EVERY_ERA(DistributeEveryEra);

}  // namespace
