// The slashing step of the computation window of every era, on both engines: the slashing
// window writes its work as the clerk tags, and a computation window that then closes without
// storing the computation (its save refused, or cancelled at the supervisor's prompt) leaves
// every row of the slashing work tables as it found them; a stored save keeps what was slashed.
// A computation done again with a slashing that changes nothing keeps the distribution of the
// insurer's amounts over the claimed items, and the statement that follows it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../common/LookupDb.h"
#include "../common/SaveChecks.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"

namespace {

using namespace window_steps;

const QStringList kSlashingTables = {"Davrelon.Davre_DumpCompensable", "Davrelon.Davre_Compensable",
                                     "Davrelon.Davre_DumpCharges"};

class SlashingWorkEveryEra : public EveryEraTest {
  protected:
    void SetUp() override {
        if (!setUpEra()) {
            return;
        }
        state::settings().blnAllowSlashing = true;
        state::settings().strSlashingForm = "1";  // the first slashing window
        state::hospital().blnAllowUserVerification = false;
        if (db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedType").toInt() == 0) {
            insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});
        }
        // Another claim's slashing work, which nothing here touches.
        insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "9999"},
                                                  {"UserID", "E200"},
                                                  {"Code", "XR"},
                                                  {"RevenueID", "XR"},
                                                  {"RefNum", "R9"},
                                                  {"Position", "3"},
                                                  {"Amount", 350.25},
                                                  {"isCompensable", 1},
                                                  {"QtyAllowed", 0},
                                                  {"AmountAllowed", 0}});
        insert("Davrelon.Davre_Compensable", {{"IDNum", "9999"},
                                              {"Code", "XR"},
                                              {"RevenueID", "XR"},
                                              {"Amount", 350.25},
                                              {"isCompensable", 1},
                                              {"Position", "3"}});
    }
    // What opens Slashing to the clerk where it is not open yet: the era's first steps, then
    // a case type chosen.
    void readyToSlash(QDialog& d) {
        if (!buttonOf(d, "cmdSlashing").isEnabled()) {
            era().first(d, messages);
        }
        if (!buttonOf(d, "cmdSlashing").isEnabled()) {
            QTest::mouseClick(d.findChild<QRadioButton*>("optIntensive"), Qt::LeftButton);
        }
        ASSERT_TRUE(buttonOf(d, "cmdSlashing").isEnabled());
    }
    std::string slashingWork() {
        return testing_support::tableSnapshot(db(), kSlashingTables).join("\n").toStdString();
    }
    // Slashing: the items put into the work rows, the laboratory test tagged, Exit.
    void slashTheLaboratoryTest(QDialog& d) {
        dialogs.expect("frmSlashing", [](QDialog& s) {
            auto* activate = s.findChild<QPushButton*>("cmdActivate");
            if (activate->isVisible() && activate->isEnabled()) {
                QTest::mouseClick(activate, Qt::LeftButton);
            }
            auto& items = *s.findChild<ui::FlexGrid*>("grdCompensable");
            for (int r = 1; r < items.Rows(); ++r) {
                if (items.TextMatrix(r, 1) == QLatin1String("CBC")) {
                    items.setRow(r);
                }
            }
            QTest::keyClick(items.table(), Qt::Key_Space);
            QTest::mouseClick(s.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
            return QDialog::Rejected;
        });
        click(d, "cmdSlashing");
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(db().scalar("SELECT isCompensable FROM Davrelon.Davre_DumpCompensable WHERE "
                              "IDNum = ? AND Code = 'CBC'",
                              {era().idNum})
                      .toInt(),
                  1);
    }
    void endorseTheAccount() {
        db().execute(
            QStringLiteral("UPDATE %1 SET InvoiceNumber = 'INV-1', isAdjust = 0")
                .arg(era().outPatient ? "Patient_Data.tbOutPatient" : "Patient_Data.tbPatient"));
    }
};

TEST_P(SlashingWorkEveryEra, ASaveRefusedThenTheWindowClosedLeavesNoSlashingBehind) {
    std::string before;
    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        readyToSlash(d);
        before = slashingWork();
        slashTheLaboratoryTest(d);
        endorseTheAccount();
        click(d, "cmdSave");
        expectEndorsedRefusal(d, messages);
        // Still open: the slashing stands for the next save.
        EXPECT_NE(slashingWork(), before);
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(slashingWork(), before);
}

TEST_P(SlashingWorkEveryEra, ASaveCancelledThenTheWindowClosedLeavesNoSlashingBehind) {
    std::string before;
    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        readyToSlash(d);
        before = slashingWork();
        slashTheLaboratoryTest(d);
        if (era().supervisorAsked) {
            state::hospital().blnAllowUserVerification = true;
            refuseSupervisorWithEsc(dialogs);
            click(d, "cmdSave");
            EXPECT_FALSE(dialogs.pending());
            EXPECT_TRUE(d.isVisible());
        }
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(slashingWork(), before);
}

TEST_P(SlashingWorkEveryEra, AStoredSaveKeepsWhatWasSlashed) {
    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        readyToSlash(d);
        slashTheLaboratoryTest(d);
        era().first(d, messages);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(db().scalar("SELECT isCompensable FROM Davrelon.Davre_DumpCompensable WHERE IDNum "
                          "= ? AND Code = 'CBC'",
                          {era().idNum})
                  .toInt(),
              1);
}

// Computed with the laboratory test slashed, then distributed (each claimed item's share as the
// distribution stores it, the statement following it); computed again, the items gone through
// in the slashing as they stand where the window opens it to the clerk, and saved: every column
// stored as it was, the distribution and the statement too.
TEST_P(SlashingWorkEveryEra, ADistributionStaysThroughASlashingThatChangesNothing) {
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        readyToSlash(d);
        slashTheLaboratoryTest(d);
        era().first(d, messages);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    // Saved again as it stands: a case-rate claim's second save stores its second case rate's
    // multiplier.
    ui::Instances::unloadAll();
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        click(d, "cmdSave");
    }));
    const QString id = QString::fromLatin1(era().idNum);
    db().execute(
        "UPDATE Davrelon.Davre_Compensable SET isDistribute = 1, PHICAmount = Amount - "
        "100.25 WHERE IDNum = ? AND isCompensable = 0",
        {id});
    db().call("Davrelon..Davre_SavePHICSOANew", {id, "E100"});
    ASSERT_GT(db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_Compensable WHERE IDNum = ? AND "
                          "isCompensable = 0 AND isDistribute = 1 AND Position IN ('2', '3', '4')",
                          {id})
                  .toInt(),
              0);
    ui::Instances::unloadAll();
    messages.clear();
    const QList<QStringList> before = storedComputationRows(db(), id);
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        if (!buttonOf(d, "cmdSlashing").isEnabled()) {
            click(d, "cmdSave");  // a window that saves again without a slashing step
            return;
        }
        dialogs.expect("frmSlashing", [](QDialog& s) {
            auto* activate = s.findChild<QPushButton*>("cmdActivate");
            if (activate->isVisible() && activate->isEnabled()) {
                QTest::mouseClick(activate, Qt::LeftButton);
            }
            QTest::mouseClick(s.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
            return QDialog::Rejected;
        });
        click(d, "cmdSlashing");
        EXPECT_FALSE(dialogs.pending());
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    EXPECT_EQ(
        testing_support::storedRowChanges(before, storedComputationRows(db(), id)).toStdString(),
        "");
}

DAVRELON_EVERY_ERA(SlashingWorkEveryEra);

}  // namespace
