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
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <functional>

#include "../adjustments/PhicDistributionFixture.h"
#include "../common/LookupDb.h"
#include "../common/SaveChecks.h"
#include "../common/Scripted.h"
#include "../common/SecondWorkstation.h"
#include "../common/StoredRows.h"
#include "../entry/PickerFixture.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "adjustments/frmPHICAmountNew.h"
#include "computation/ManualAllocationStore.h"
#include "computing/frmMedComputation.h"
#include "computing/frmMedComputationACR.h"
#include "computing/frmMedComputationNew.h"
#include "computing/frmMedComputationOP.h"
#include "computing/frmMedComputationOPACR.h"
#include "computing/frmMedComputationOPNew.h"
#include "data/RowVersions.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/values/Formats.h"

namespace {

using namespace window_steps;

const QStringList kSlashingTables = {"Davrelon.Davre_DumpCompensable", "Davrelon.Davre_Compensable",
                                     "Davrelon.Davre_DumpCharges"};

// A save refused because `user` holds a slashing of the claim open: who, and since when.
bool isHeldOpenBy(const QString& text, const char* user) {
    return text.contains(QRegularExpression(
        QStringLiteral("^This claim is being slashed by %1 since \\d\\d/\\d\\d/\\d{4} "
                       "\\d\\d:\\d\\d [AP]M: ")
            .arg(QLatin1String(user))));
}

// The era's computation window as another workstation opens it: a window of its own (the
// program's instance is this workstation's), loaded on the claim and shown; then `steps`.
template <class Window>
void onAWindowOfItsOwn(const char* idNum, const std::function<void(QDialog&)>& steps) {
    Window w;
    ui::setArguments(w, {{"IdNum", idNum}});
    w.Form_Load();
    w.show();
    steps(w);
}

void atAWindowOfItsOwn(const EraWindow& era, const std::function<void(QDialog&)>& steps) {
    const QString name = QString::fromLatin1(era.window);
    if (name == QLatin1String("frmMedComputationACR")) {
        onAWindowOfItsOwn<computing::frmMedComputationACR>(era.idNum, steps);
    } else if (name == QLatin1String("frmMedComputationOPACR")) {
        onAWindowOfItsOwn<computing::frmMedComputationOPACR>(era.idNum, steps);
    } else if (name == QLatin1String("frmMedComputationNew")) {
        onAWindowOfItsOwn<computing::frmMedComputationNew>(era.idNum, steps);
    } else if (name == QLatin1String("frmMedComputationOPNew")) {
        onAWindowOfItsOwn<computing::frmMedComputationOPNew>(era.idNum, steps);
    } else if (name == QLatin1String("frmMedComputationOP")) {
        onAWindowOfItsOwn<computing::frmMedComputationOP>(era.idNum, steps);
    } else {
        ASSERT_EQ(name.toStdString(), "frmMedComputation");
        onAWindowOfItsOwn<computing::frmMedComputation>(era.idNum, steps);
    }
}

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
    // a case type chosen; on a computed claim the cataract question answered No where the window
    // asks it. Answers whether Slashing is open (some windows save a computed claim again without
    // a slashing step).
    bool slashingOpened(QDialog& d) {
        if (!buttonOf(d, "cmdSlashing").isEnabled()) {
            era().first(d, messages);
        }
        auto* intensive = d.findChild<QRadioButton*>("optIntensive");
        if (!buttonOf(d, "cmdSlashing").isEnabled() && intensive != nullptr &&
            intensive->isEnabled()) {
            QTest::mouseClick(intensive, Qt::LeftButton);
        }
        auto* noCataract = d.findChild<QRadioButton*>("optCataract(1)");
        if (!buttonOf(d, "cmdSlashing").isEnabled() && noCataract != nullptr &&
            noCataract->isEnabled()) {
            QTest::mouseClick(noCataract, Qt::LeftButton);
        }
        return buttonOf(d, "cmdSlashing").isEnabled();
    }
    void readyToSlash(QDialog& d) { ASSERT_TRUE(slashingOpened(d)); }
    // Computed with the laboratory test slashed and distributed, where the hospital distributes
    // the slashed amounts; answers the claimed shares (claimedShares).
    QStringList distributedForASlashing() {
        state::settings().blnAllowDistributeSlashing = true;
        state::hospital().blnUserValidated = true;
        computeAndDistribute();
        ui::Instances::unloadAll();
        messages.clear();
        return claimedShares(QString::fromLatin1(era().idNum));
    }
    // The claims held open by a slashing.
    int slashingMarks() {
        return db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_SlashingOpen").toInt();
    }
    std::string slashingWork() {
        return testing_support::tableSnapshot(db(), kSlashingTables).join("\n").toStdString();
    }
    // Slashing: the items put into the work rows, the laboratory test tagged, Exit.
    void slashTheLaboratoryTest(QDialog& d) {
        slashItem(dialogs, d, "CBC");
        EXPECT_EQ(db().scalar("SELECT isCompensable FROM Davrelon.Davre_DumpCompensable WHERE "
                              "IDNum = ? AND Code = 'CBC'",
                              {era().idNum})
                      .toInt(),
                  1);
    }
    // The hospital's slashing window (its SlashingForm).
    static const char* slashingWindow() {
        const QString& form = state::settings().strSlashingForm;
        return form == QLatin1String("2")   ? "frmSlashingNew"
               : form == QLatin1String("3") ? "frmNewSlashing"
                                            : "frmSlashing";
    }
    // Slashing with nothing changed: the items activated where the window asks it (a stored row
    // kept), Exit.
    void slashNothing(QDialog& d) { window_steps::slashNothing(dialogs, d, slashingWindow()); }
    // Computed with the laboratory test slashed, and saved again as it stands (a case-rate
    // claim's second save stores its second case rate's multiplier).
    void computeWithTheLaboratoryTestSlashed() {
        ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
            readyToSlash(d);
            slashTheLaboratoryTest(d);
            era().first(d, messages);
            click(d, "cmdSave");
            EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
        }));
        ui::Instances::unloadAll();
        ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
            era().first(d, messages);
            click(d, "cmdSave");
        }));
        ui::Instances::unloadAll();
        messages.clear();
    }
    // The computed claim opened again, its items gone through in the slashing as they stand
    // (or the slashing step `slash`), the era's first steps, then `then`. False (the window
    // closed) where the era's window saves a computed claim again without a slashing step.
    bool throughTheSlashing(const std::function<void(QDialog&)>& then,
                            const std::function<void(QDialog&)>& slash = {}) {
        bool slashed = false;
        openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
            slashed = slashingOpened(d);
            if (!slashed) {
                messages.answer(ui::vbYes);
                click(d, "cmdCancel");
                return;
            }
            if (slash) {
                slash(d);
            } else {
                slashNothing(d);
            }
            era().first(d, messages);
            then(d);
        });
        ui::Instances::unloadAll();
        return slashed;
    }
    // Computed again through the slashing, and saved.
    bool computeAgainThroughTheSlashing() {
        return throughTheSlashing([&](QDialog& d) {
            click(d, "cmdSave");
            EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
        });
    }
    const char* billTable() const {
        return era().outPatient ? "Billing.tbBillOPDailyOut" : "Billing.tbBillDailyBill";
    }
    // A charge of blood typing (others, 147.84) posted, dated before every other line; answers
    // its bill line.
    int postBloodTyping() {
        insert(billTable(), {{"IDNum", era().idNum},
                             {"ItemID", "BT"},
                             {"RevenueID", "LB"},
                             {"Description", "Blood typing"},
                             {"Quantity", 1},
                             {"Amount", 147.84},
                             {"LocationID", era().outPatient ? "1" : ""},
                             {"RefNum", "LB-005"},
                             {"TransDate", QDateTime(QDate(2000, 1, 1), QTime(10, 0))}});
        return db()
            .scalar(QStringLiteral("SELECT LineNo FROM %1 WHERE ItemID = 'BT'").arg(billTable()))
            .toInt();
    }
    // Each claimed line of the claim with its stored share, its statement line's beside it:
    // "<line> <code> <share> <statement share>" in centavos, the statement's "-" without one.
    QStringList claimedShares(const QString& id) {
        return testing_support::firstColumn(
            db(),
            "SELECT CAST(C.LineNo AS TEXT) || ' ' || C.Code || ' ' || CAST(CAST(ROUND(C.PHICAmount "
            "* 100) AS INTEGER) AS TEXT) || ' ' || COALESCE(CAST(CAST(ROUND(S.PHICAmount * 100) AS "
            "INTEGER) AS TEXT), '-') FROM Davrelon.Davre_Compensable C LEFT JOIN Davrelon.tbMedSOA "
            "S ON S.IDNum = C.IDNum AND S.LineNo = C.LineNo AND COALESCE(S.IsPackage, 0) = 0 WHERE "
            "C.IDNum = ? AND C.isCompensable = 0 ORDER BY C.LineNo",
            {id});
    }
    // Computed with the laboratory test slashed, then distributed: each claimed item's share as
    // the distribution stores it, the statement following it.
    void computeAndDistribute() {
        computeWithTheLaboratoryTestSlashed();
        const QString id = QString::fromLatin1(era().idNum);
        // Each claimed line takes the share its statement line holds: the category's shares
        // add up to its insurer amount, as a distribution saved on them leaves them.
        db().execute(
            "UPDATE Davrelon.Davre_Compensable SET isDistribute = 1, PHICAmount = COALESCE((SELECT "
            "S.PHICAmount FROM Davrelon.tbMedSOA S WHERE S.IDNum = Davre_Compensable.IDNum AND "
            "S.LineNo = Davre_Compensable.LineNo AND COALESCE(S.IsPackage, 0) = 0), 0) WHERE IDNum "
            "= ? AND isCompensable = 0",
            {id});
        db().call("Davrelon..Davre_SavePHICSOANew", {id, "E100"});
    }
    // A second drug line billed (750.25, below every limit of drugs) and the claim computed with
    // the laboratory test slashed.
    void computeWithASecondDrugLine() {
        if (era().outPatient) {
            insertVisitBill(db(), era().idNum, "AMX", "PH", 750.25);
        } else {
            insertBill(db(), era().idNum, "AMX", "PH", 750.25);
        }
        computeWithTheLaboratoryTestSlashed();
    }
    // A second drug line billed (750.25, below every limit of drugs) and the claim computed with
    // the laboratory test slashed; then billing deletes the first drug line, and the computation is
    // done again through the slashing window of `form` (its items activated where it asks it) and
    // saved: the deleted line is claimed nowhere (work rows, compensable lines, computed rows,
    // statement lines), the clerk is told where its stored share went, naming the line; the
    // drugs' insurer amount is within what is left claimed of them, no patient share is
    // negative, and the statement's shares of each category add up to the computation's amount.
    void chargeDeletedThenSlashedThrough(const char* form) {
        computeWithASecondDrugLine();
        const QString id = QString::fromLatin1(era().idNum);
        const int deleted =
            db().scalar(
                    QStringLiteral("SELECT LineNo FROM %1 WHERE ItemID = 'PAR'").arg(billTable()))
                .toInt();
        const bool stated = db().scalar(
                                    "SELECT COUNT(*) FROM Davrelon.tbMedSOA WHERE IDNum = ? "
                                    "AND LineNo = ? AND PHICAmount > 0",
                                    {id, deleted})
                                .toInt() > 0;
        db().execute(QStringLiteral("DELETE FROM %1 WHERE LineNo = ?").arg(billTable()), {deleted});
        state::settings().strSlashingForm = form;
        if (!computeAgainThroughTheSlashing()) {
            GTEST_SKIP() << "the era's window saves a computed claim again without a slashing step";
        }
        EXPECT_EQ(tablesHoldingLine(db(), id, deleted), QStringList());
        if (stated) {
            EXPECT_TRUE(messages.texts().join("\n").contains(QRegularExpression(
                QStringLiteral("line %1, PAR[^\\n]* of 6,000\\.00: its PhilHealth share of [1-9]")
                    .arg(deleted))))
                << messages.texts().join(" / ").toStdString();
        }
        const data::RecordSet saved = db().open(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, "
            "PatOR FROM Davrelon.tbMedActual WHERE IDNum = ?",
            {id});
        ASSERT_EQ(saved.recordCount(), 1);
        // What is left claimed of the drugs: the allowed amounts of the clerk's work rows of
        // drugs still claimed whose line the bill holds.
        const double claimedDrugs =
            db().scalar(QStringLiteral("SELECT COALESCE(SUM(D.AmountAllowed), 0) FROM "
                                       "Davrelon.Davre_DumpCompensable D WHERE D.IDNum = ? AND "
                                       "D.Position = '2' AND D.isCompensable = 0 AND D.UserID = "
                                       "'E100' AND EXISTS (SELECT 1 FROM %1 B WHERE B.IDNum = "
                                       "D.IDNum AND B.LineNo = D.LineNo)")
                            .arg(billTable()),
                        {id})
                .toDouble();
        EXPECT_LE(saved.at(0, 1).toDouble(), claimedDrugs + 0.004);
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(c + 1);
            EXPECT_GE(saved.at(0, 4 + c).toDouble(), 0.0);
            expectStatementAddsUp(id, c + 1, saved.at(0, c).toDouble());
        }
    }
    // Computed again through the slashing, `before` done, then Distribute: the computation
    // saved, the distribution window's Distribute and Save; the computation window closed. False
    // as throughTheSlashing answers.
    bool distributeThroughTheWindow(const std::function<void(QDialog&)>& before = {}) {
        return throughTheSlashing([&](QDialog& d) {
            if (before) {
                before(d);
            }
            dialogs.expect("frmPHICAmountNew", [&](QDialog& w) {
                click(w, "cmdDistribute");
                messages.answer(ui::vbYes);
                click(w, "cmdSave");
                EXPECT_EQ(messages.last().text, "Successfully saved! Do you want to exit?");
                return QDialog::Accepted;
            });
            click(d, "cmdDistribute");
            EXPECT_FALSE(dialogs.pending());
            // the computation stored as it stands: closed without a question
            click(d, "cmdCancel");
        });
    }
    // The statement's shares of a category add up to its insurer amount, where it has lines.
    void expectStatementAddsUp(const QString& id, int category, double insurer) {
        const data::RecordSet soa = db().open(
            "SELECT COUNT(*), COALESCE(SUM(PHICAmount), 0) FROM Davrelon.tbMedSOA WHERE IDNum "
            "= ? AND COALESCE(IsPackage, 0) = 0 AND Position = ?",
            {id, QString::number(category)});
        if (soa.at(0, 0).toInt() > 0) {
            EXPECT_EQ(std::llround(soa.at(0, 1).toDouble() * 100), std::llround(insurer * 100));
        }
    }
    // The computation stored within the bill: no category's insurer amount above its charges
    // (no patient share negative, the operating room's included), the statement's shares of each
    // category adding up to the computation's amount.
    void expectWithinTheBill(const QString& id) {
        const data::RecordSet saved = db().open(
            "SELECT ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, MedRoomBoard, MedDrug, "
            "MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, PatOR FROM Davrelon.tbMedActual "
            "WHERE IDNum = ?",
            {id});
        ASSERT_EQ(saved.recordCount(), 1);
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(c + 1);
            EXPECT_LE(std::llround(saved.at(0, 4 + c).toDouble() * 100),
                      std::llround(saved.at(0, c).toDouble() * 100));
            EXPECT_GE(std::llround(saved.at(0, 8 + c).toDouble() * 100), 0);
            expectStatementAddsUp(id, c + 1, saved.at(0, 4 + c).toDouble());
        }
    }
    void chargeDeletedThenPlainSave(const char* item);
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
    computeAndDistribute();
    const QString id = QString::fromLatin1(era().idNum);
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
        slashNothing(d);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    EXPECT_EQ(
        testing_support::storedRowChanges(before, storedComputationRows(db(), id)).toStdString(),
        "");
}

// Computed with the laboratory test slashed; distributed through the distribution window that
// the computation window's Distribute opens (its Distribute, then Save); computed again through a
// slashing that changes nothing, and saved: every column stored as it was (the versions' stamps
// aside), the distribution and the statement too.
TEST_P(SlashingWorkEveryEra,
       ADistributionSavedThroughItsWindowStaysThroughASlashingThatChangesNothing) {
    state::settings().blnAllowDistributeSlashing = true;
    computeWithTheLaboratoryTestSlashed();
    const QString id = QString::fromLatin1(era().idNum);
    if (!distributeThroughTheWindow()) {
        GTEST_SKIP() << "the era's window saves a computed claim again without a slashing step";
    }
    ASSERT_GT(db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_Compensable WHERE IDNum = ? AND "
                          "isCompensable = 0 AND isDistribute = 1 AND PHICAmount <> 0",
                          {id})
                  .toInt(),
              0);
    messages.clear();
    const QList<QStringList> before = storedComputationRows(db(), id);
    ASSERT_TRUE(computeAgainThroughTheSlashing());
    EXPECT_EQ(
        testing_support::storedRowChanges(before, storedComputationRows(db(), id)).toStdString(),
        "");
}

// The member files the claim himself (Hosp Claim "No"), the bill settled: computed with the
// laboratory test slashed; distributed through the distribution window that the computation
// window's Distribute opens (the computation saved, then the distribution); computed again
// through a slashing that changes nothing, and saved; distributed again. The distribution stays
// on the lines, and no save writes a statement of account to the insurer, whichever saved last.
TEST_P(SlashingWorkEveryEra, NoSaveWritesAStatementWhereTheMemberFilesTheClaim) {
    if (era().outPatient) {
        GTEST_SKIP() << "a visit's statement is written whatever Hosp Claim says";
    }
    state::settings().blnAllowDistributeSlashing = true;
    const QString id = QString::fromLatin1(era().idNum);
    insert("Billing.tbCashORMaster", {{"IDNum", id}, {"Amount", 12000}});
    const auto directFiling = [](QDialog& d) {
        QTest::mouseClick(d.findChild<QRadioButton*>("optPTB(0)"), Qt::LeftButton);
    };
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        readyToSlash(d);
        slashTheLaboratoryTest(d);
        era().first(d, messages);
        directFiling(d);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    ui::Instances::unloadAll();
    messages.clear();
    const auto statement = [&] {
        return testing_support::firstColumn(
            db(), "SELECT Code FROM Davrelon.tbMedSOA WHERE IDNum = ? ORDER BY LineNo", {id});
    };
    // The computation saved through Distribute, then the distribution.
    if (!distributeThroughTheWindow(directFiling)) {
        GTEST_SKIP() << "the era's window saves a computed claim again without a slashing step";
    }
    const QList<QStringList> distributed = storedComputationRows(db(), id);
    ASSERT_GT(db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_Compensable WHERE IDNum = ? AND "
                          "isCompensable = 0 AND isDistribute = 1 AND PHICAmount <> 0",
                          {id})
                  .toInt(),
              0);
    EXPECT_EQ(statement(), QStringList());
    messages.clear();
    ASSERT_TRUE(throughTheSlashing([&](QDialog& d) {
        directFiling(d);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    EXPECT_EQ(testing_support::storedRowChanges(distributed, storedComputationRows(db(), id))
                  .toStdString(),
              "");
    messages.clear();
    ASSERT_TRUE(distributeThroughTheWindow(directFiling));
    EXPECT_EQ(statement(), QStringList());
}

// Computed with the laboratory test slashed; then a charge posted that is dated before every
// other line (blood typing, 147.84); computed again through the slashing (its items activated)
// and saved: each bill line once in the work rows, the compensable lines and the statement, the
// new charge claimed among them, the laboratory test still slashed.
TEST_P(SlashingWorkEveryEra, AChargeDatedEarlierAndPostedAfterTheSlashingIsALineOfItsOwn) {
    computeWithTheLaboratoryTestSlashed();
    const QString id = QString::fromLatin1(era().idNum);
    const int blood = postBloodTyping();
    const int billed =
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNum = ?").arg(billTable()),
                    {id})
            .toInt();
    if (!computeAgainThroughTheSlashing()) {
        GTEST_SKIP() << "the era's window saves a computed claim again without a slashing step";
    }
    // Each line once among each user's work rows and the compensable lines.
    for (const char* table : {"Davrelon.Davre_DumpCompensable", "Davrelon.Davre_Compensable"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(testing_support::firstColumn(
                      db(),
                      QStringLiteral("SELECT Code FROM %1 WHERE IDNum = ? GROUP BY Code, LineNo "
                                     "HAVING COUNT(*) > 1")
                          .arg(table),
                      {id}),
                  QStringList());
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT COUNT(DISTINCT LineNo) FROM %1 WHERE IDNum = ?")
                            .arg(table),
                        {id})
                .toInt(),
            billed);
    }
    EXPECT_EQ(testing_support::firstColumn(
                  db(),
                  "SELECT CAST(isCompensable AS TEXT) || ' ' || CAST(CAST(ROUND(Amount * 100) AS "
                  "INTEGER) AS TEXT) FROM Davrelon.Davre_Compensable WHERE IDNum = ? AND LineNo "
                  "= ?",
                  {id, blood}),
              QStringList{"0 14784"});
    EXPECT_EQ(testing_support::firstColumn(
                  db(),
                  "SELECT CAST(isCompensable AS TEXT) FROM Davrelon.Davre_Compensable WHERE "
                  "IDNum = ? AND Code = 'CBC'",
                  {id}),
              QStringList{"1"});
    // The statement: each claimed line once, the new charge among them, the slashed one not.
    const QStringList stated = testing_support::firstColumn(
        db(),
        "SELECT Code FROM Davrelon.tbMedSOA WHERE IDNum = ? AND COALESCE(IsPackage, 0) = 0 ORDER "
        "BY Code",
        {id});
    if (!stated.isEmpty()) {
        EXPECT_EQ(stated,
                  era().outPatient ? QStringList({"BT", "PAR"}) : QStringList({"BT", "PAR", "RM"}));
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedSOA S WHERE S.IDNum = ? AND "
                              "COALESCE(S.IsPackage, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
                              "Davrelon.Davre_Compensable C WHERE C.IDNum = S.IDNum AND C.LineNo "
                              "= S.LineNo AND C.Code = S.Code AND C.isCompensable = 0)",
                              {id})
                      .toInt(),
                  0);
    }
}

// A charge billing deleted, through each of the hospital's slashing windows: the first, the
// billing department's, the one that saves when asked.
TEST_P(SlashingWorkEveryEra, AChargeDeletedFromTheBillIsNoLongerClaimedThroughTheFirstSlashing) {
    chargeDeletedThenSlashedThrough("1");
}
TEST_P(SlashingWorkEveryEra, AChargeDeletedFromTheBillIsNoLongerClaimedThroughTheBillingSlashing) {
    chargeDeletedThenSlashedThrough("2");
}
TEST_P(SlashingWorkEveryEra, AChargeDeletedFromTheBillIsNoLongerClaimedThroughTheSavingSlashing) {
    chargeDeletedThenSlashedThrough("3");
}

// Computed with the laboratory test slashed, then distributed (each claimed line of drugs,
// others and O.R. its category's insurer amount, the statement following); a charge of others
// posted after the distribution (blood typing), and the computation done again through the
// slashing (its items activated) and saved: each line claimed before keeps its stored share and
// its statement line with it; the others' insurer amount moved with the new charge, so their
// claimed lines (the new charge alone, the laboratory test slashed) take it spread again, the
// statement printing it, and the clerk is told the category with its amount before and now.
TEST_P(SlashingWorkEveryEra, AChargePostedAfterADistributionKeepsTheOtherLinesShares) {
    computeWithTheLaboratoryTestSlashed();
    const QString id = QString::fromLatin1(era().idNum);
    const data::RecordSet amounts = db().open(
        "SELECT MedDrug, MedOthers, MedOR FROM Davrelon.tbMedActual WHERE IDNum = ?", {id});
    ASSERT_EQ(amounts.recordCount(), 1);
    for (int c = 0; c < 3; ++c) {
        db().execute(
            "UPDATE Davrelon.Davre_Compensable SET isDistribute = 1, PHICAmount = ? "
            "WHERE IDNum = ? AND isCompensable = 0 AND Position = ?",
            {amounts.at(0, c).toDouble(), id, QString::number(c + 2)});
    }
    db().call("Davrelon..Davre_SavePHICSOANew", {id, "E100"});
    const QStringList before = claimedShares(id);
    const double othersBefore = amounts.at(0, 1).toDouble();
    ASSERT_FALSE(before.filter(" PAR ").isEmpty());
    ASSERT_TRUE(before.filter(QRegularExpression(" PAR 0 ")).isEmpty())
        << before.join(" / ").toStdString();
    const int blood = postBloodTyping();
    if (!computeAgainThroughTheSlashing()) {
        GTEST_SKIP() << "the era's window saves a computed claim again without a slashing step";
    }
    QStringList after = claimedShares(id);
    const QStringList added = after.filter(QRegularExpression(QStringLiteral("^%1 ").arg(blood)));
    for (const QString& line : added) {
        after.removeAll(line);
    }
    EXPECT_EQ(after, before);
    const double othersNow =
        db().scalar("SELECT MedOthers FROM Davrelon.tbMedActual WHERE IDNum = ?", {id}).toDouble();
    ASSERT_NE(std::llround(othersNow * 100), std::llround(othersBefore * 100));
    const qint64 share = std::llround(othersNow * 100);
    EXPECT_EQ(added, QStringList{QStringLiteral("%1 BT %2 %2").arg(blood).arg(share)});
    EXPECT_TRUE(messages.texts().join("\n").contains(
        QStringLiteral("X-ray, laboratory and others: PhilHealth %1 before, %2 now")
            .arg(ui::Format(othersBefore, QStringLiteral("#,##0.00")),
                 ui::Format(othersNow, QStringLiteral("#,##0.00")))))
        << messages.texts().join(" / ").toStdString();
}

// Computed with the laboratory test slashed, a second drug line billed; then a charge billing
// deletes, before the slashing or while the computation window is open after it; the window
// closed without a save (Exit, Yes): the deleted line is claimed again nowhere (work rows,
// compensable lines, computed rows, statement lines).
TEST_P(SlashingWorkEveryEra, AChargeDeletedIsNotPutBackByAWindowClosedWithoutSave) {
    computeWithASecondDrugLine();
    const QString id = QString::fromLatin1(era().idNum);
    struct Case {
        const char* when;
        const char* item;
        bool beforeTheSlashing;
    };
    const Case cases[] = {{"deleted before the slashing", "PAR", true},
                          {"deleted while the window is open", "AMX", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        const int deleted =
            db().scalar(QStringLiteral("SELECT LineNo FROM %1 WHERE ItemID = ?").arg(billTable()),
                        {c.item})
                .toInt();
        ASSERT_FALSE(tablesHoldingLine(db(), id, deleted).isEmpty());
        const auto deleteTheCharge = [&] {
            db().execute(QStringLiteral("DELETE FROM %1 WHERE LineNo = ?").arg(billTable()),
                         {deleted});
        };
        if (c.beforeTheSlashing) {
            deleteTheCharge();
        }
        bool slashed = false;
        openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
            slashed = slashingOpened(d);
            if (slashed) {
                slashNothing(d);
            }
            if (!c.beforeTheSlashing) {
                deleteTheCharge();
            }
            messages.answer(ui::vbYes);
            click(d, "cmdCancel");
        });
        ui::Instances::unloadAll();
        if (!slashed) {
            GTEST_SKIP() << "the era's window saves a computed claim again without a slashing step";
        }
        QStringList holding = tablesHoldingLine(db(), id, deleted);
        if (!c.beforeTheSlashing) {
            // the statement line goes at the next save, which tells the clerk of it
            holding.removeAll(QStringLiteral("Davrelon.tbMedSOA"));
        }
        EXPECT_EQ(holding.join(", ").toStdString(), "");
    }
}

// The claim computed with the laboratory test slashed and distributed. Clerk B (E100) opens the
// computation, Slashing, Activate; while the slashing window is open, clerk A (E200) distributes
// at another workstation (Distribute, a share typed, Save): refused in words naming B and since
// when, nothing stored. B exits the slashing and saves: stored, the clerk's distribution kept.
TEST_P(SlashingWorkEveryEra, ADistributionAtAnotherWorkstationWaitsForAnOpenSlashing) {
    const QString id = QString::fromLatin1(era().idNum);
    const QStringList distributed = distributedForASlashing();
    testing_support::SecondWorkstation other(db().location(), "E200");
    // B's slashing: Activate, A's distribution meanwhile, Exit.
    const auto slashWhileADistributes = [&](QDialog& d) {
        dialogs.expect(slashingWindow(), [&](QDialog& s) {
            auto* activate = s.findChild<QPushButton*>("cmdActivate");
            if (activate->isVisible() && activate->isEnabled()) {
                QTest::mouseClick(activate, Qt::LeftButton);
            }
            other.run([&] {
                adjustments::frmPHICAmountNew a;
                a.setIdNum(id);
                a.Form_Load();
                a.show();
                click(a, "cmdDistribute");
                phic_fixture::typeShare(a, 1, "100");
                click(a, "cmdSave");
                EXPECT_TRUE(isHeldOpenBy(messages.last().text, "E100"))
                    << messages.last().text.toStdString();
            });
            QTest::mouseClick(s.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
            return QDialog::Rejected;
        });
        click(d, "cmdSlashing");
        EXPECT_FALSE(dialogs.pending());
    };
    const bool slashed = throughTheSlashing(
        [&](QDialog& d) {
            click(d, "cmdSave");
            EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
        },
        slashWhileADistributes);
    if (!slashed) {
        GTEST_SKIP() << "the era's window saves a computed claim again without a slashing step";
    }
    EXPECT_EQ(claimedShares(id), distributed);
    EXPECT_EQ(slashingMarks(), 0);
}

// The claim computed with the laboratory test slashed and distributed. Clerk B (E100) opens the
// computation, Slashing, Activate, Exit: the slashing is open in B's window. At another
// workstation clerk A (E200) saves the claim's computation as it stands (or, where the window
// asks a slashing first, takes Slashing) and allocates an item by hand: each refused in words
// naming B and since when, nothing written. Then B saves (stored: the clerk's distribution and
// the insurer's amounts as they were) or closes the window (the slashing put back): never the
// cleared lines; the claim is free again.
TEST_P(SlashingWorkEveryEra, SavesAtAnotherWorkstationWaitForAnOpenSlashing) {
    const QString id = QString::fromLatin1(era().idNum);
    const QStringList distributed = distributedForASlashing();
    const char* const amounts =
        "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, PatOR "
        "FROM Davrelon.tbMedActual WHERE IDNum = ?";
    const QList<QStringList> computed = testing_support::storedRows(db(), amounts, {id});
    testing_support::SecondWorkstation other(db().location(), "E200");
    for (const bool bSaves : {true, false}) {
        SCOPED_TRACE(bSaves ? "B saves" : "B closes");
        const std::string work = slashingWork();
        const bool slashed = throughTheSlashing([&](QDialog& d) {
            other.run([&] {
                atAWindowOfItsOwn(era(), [&](QDialog& a) {
                    era().first(a, messages);
                    const int asked = messages.count();
                    click(a, buttonOf(a, "cmdSave").isEnabled() ? "cmdSave" : "cmdSlashing");
                    ASSERT_GT(messages.count(), asked);
                    EXPECT_TRUE(isHeldOpenBy(messages.last().text, "E100"))
                        << messages.texts().join(" / ").toStdString();
                });
                try {
                    computation::storeItemAllocation(other.db(),
                                                     {id, "LB", "CBC", "", 100, "E200", ""});
                    ADD_FAILURE() << "an allocation stored while B's slashing is open";
                } catch (const data::RowChanged& e) {
                    EXPECT_TRUE(isHeldOpenBy(e.description(), "E100"))
                        << e.description().toStdString();
                }
            });
            EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_DumpCompensable WHERE "
                                  "IDNum = ? AND UserID = 'E200'",
                                  {id})
                          .toInt(),
                      0);
            EXPECT_EQ(testing_support::storedRows(db(), amounts, {id}), computed);
            if (bSaves) {
                click(d, "cmdSave");
                EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
            } else {
                messages.answer(ui::vbYes);
                click(d, "cmdCancel");
            }
        });
        ui::Instances::unloadAll();
        if (!slashed) {
            GTEST_SKIP() << "the era's window saves a computed claim again without a slashing step";
        }
        EXPECT_EQ(claimedShares(id), distributed);
        EXPECT_EQ(testing_support::storedRows(db(), amounts, {id}), computed);
        if (!bSaves) {
            EXPECT_EQ(slashingWork(), work);
        }
        EXPECT_EQ(slashingMarks(), 0);
    }
}

// A bill line of drugs and one of the operating room deleted by billing after the claim was
// computed, then the computation opened again and saved as it stands, with no slashing step:
// the deleted line is claimed nowhere, no category's insurer amount is above its charges (no
// patient share negative, the operating room's included), the statement's shares of each
// category add up to the computation's amount, and the clerk is told of the deleted line by its
// number and item.
void SlashingWorkEveryEra::chargeDeletedThenPlainSave(const char* item) {
    if (era().outPatient) {
        insertVisitBill(db(), era().idNum, "AMX", "PH", 750.25);
        insertVisitBill(db(), era().idNum, "ORF", "OR", 1500);
    } else {
        insertBill(db(), era().idNum, "AMX", "PH", 750.25);
        insertBill(db(), era().idNum, "ORF", "OR", 1500);
    }
    computeWithTheLaboratoryTestSlashed();
    const QString id = QString::fromLatin1(era().idNum);
    const int deleted =
        db().scalar(QStringLiteral("SELECT LineNo FROM %1 WHERE ItemID = ?").arg(billTable()),
                    {item})
            .toInt();
    db().execute(QStringLiteral("DELETE FROM %1 WHERE LineNo = ?").arg(billTable()), {deleted});
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    ui::Instances::unloadAll();
    EXPECT_EQ(tablesHoldingLine(db(), id, deleted), QStringList());
    EXPECT_TRUE(messages.texts().join("\n").contains(
        QStringLiteral("line %1, %2").arg(deleted).arg(QLatin1String(item))))
        << messages.texts().join(" / ").toStdString();
    EXPECT_FALSE(messages.texts().join("\n").contains(QStringLiteral("computed again")));
    expectWithinTheBill(id);
}

TEST_P(SlashingWorkEveryEra, ADrugLineDeletedThenAPlainSaveStoresNoInsurerAboveTheBill) {
    chargeDeletedThenPlainSave("PAR");
}
TEST_P(SlashingWorkEveryEra, AnOperatingRoomLineDeletedThenAPlainSaveStoresNoInsurerAboveTheBill) {
    chargeDeletedThenPlainSave("ORF");
}

// Computed with a second drug line (the drugs' 6,000.00 billed as 4 × 1,500.00); then billing
// zeroes one drug line (no quantity, no amount) and returns units of the other, and the
// computation is done again through the slashing (its items activated) and saved: the zeroed line
// is claimed nowhere, the returned one is claimed at its amount now; no stored share (the
// compensable line's, the statement line's) is above its line's amount now, no category's
// insurer amount is above its charges, no patient share is negative, the statement's shares of
// each category add up to the computation's amount, and the clerk is told of both lines by number
// and item.
TEST_P(SlashingWorkEveryEra, AChargeZeroedAndALineReturnedAreClaimedAsTheBillHoldsThemNow) {
    db().execute(
        QStringLiteral("UPDATE %1 SET Quantity = 4 WHERE ItemID = 'PAR'").arg(billTable()));
    computeWithASecondDrugLine();
    const QString id = QString::fromLatin1(era().idNum);
    struct Case {
        const char* what;
        const char* item;
        double quantityNow;
        double amountNow;
    };
    const Case cases[] = {{"zeroed", "AMX", 0, 0}, {"returned", "PAR", 1, 1500}};
    for (const Case& c : cases) {
        db().execute(QStringLiteral("UPDATE %1 SET Quantity = ?, Amount = ? WHERE ItemID = ?")
                         .arg(billTable()),
                     {c.quantityNow, c.amountNow, c.item});
    }
    if (!computeAgainThroughTheSlashing()) {
        GTEST_SKIP() << "the era's window saves a computed claim again without a slashing step";
    }
    const QString told = messages.texts().join("\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int line =
            db().scalar(QStringLiteral("SELECT LineNo FROM %1 WHERE ItemID = ?").arg(billTable()),
                        {c.item})
                .toInt();
        EXPECT_TRUE(told.contains(QStringLiteral("line %1, %2").arg(line).arg(c.item)))
            << told.toStdString();
        if (c.amountNow == 0) {
            EXPECT_EQ(tablesHoldingLine(db(), id, line), QStringList());
            continue;
        }
        EXPECT_EQ(testing_support::firstColumn(
                      db(),
                      "SELECT CAST(CAST(ROUND(Amount * 100) AS INTEGER) AS TEXT) FROM "
                      "Davrelon.Davre_Compensable WHERE IDNum = ? AND LineNo = ?",
                      {id, line}),
                  QStringList{QString::number(std::llround(c.amountNow * 100))});
    }
    // Each stored share within its line's amount now.
    for (const char* table : {"Davrelon.Davre_Compensable", "Davrelon.tbMedSOA"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(testing_support::firstColumn(
                      db(),
                      QStringLiteral("SELECT CAST(T.LineNo AS TEXT) FROM %1 T JOIN %2 B ON "
                                     "B.IDNum = T.IDNum AND B.LineNo = T.LineNo WHERE T.IDNum = ? "
                                     "AND T.PHICAmount > B.Amount + 0.004")
                          .arg(QLatin1String(table), QLatin1String(billTable())),
                      {id}),
                  QStringList());
    }
    expectWithinTheBill(id);
}

DAVRELON_EVERY_ERA(SlashingWorkEveryEra);

}  // namespace
