#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <memory>

#include "../computing/ComputationACRFixture.h"
#include "Screenshot.h"
#include "computation/SlashingHandBack.h"
#include "state/Settings.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"

namespace {

using testing_support::ComputationACRTest;
using namespace window_steps;
using testing_support::doubleClickCell;

ui::FlexGrid& slashingGrid(QDialog& s) {
    return *s.findChild<ui::FlexGrid*>("grdCompensable");
}
QString slashingLabel(QDialog& s, const char* name) {
    return s.findChild<QLabel*>(name)->text();
}
// The grid row of an item code.
int slashingRowOf(QDialog& s, const char* code) {
    ui::FlexGrid& g = slashingGrid(s);
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 1) == QLatin1String(code)) {
            return r;
        }
    }
    ADD_FAILURE() << code;
    return -1;
}
void spaceOn(QDialog& s, const char* code) {
    ui::FlexGrid& g = slashingGrid(s);
    g.setRow(slashingRowOf(s, code));
    QTest::keyClick(g.table(), Qt::Key_Space);
}

// The department's slashing window opened by the in-patient case-rate window's Slashing
// button (the hospital's slashing form "2").
class SlashingNewFromCaseRateTest : public ComputationACRTest {
  protected:
    void SetUp() override {
        ComputationACRTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        state::Settings& g = state::settings();
        g.blnAllowSlashing = true;
        g.strSlashingForm = "2";
        insert("Davrelon.tbMedType", {{"code", "1"}, {"Name", "SSS"}});
    }
    QString flagOf(const char* code) {
        return db()
            .scalar("SELECT isCompensable FROM Davrelon.Davre_DumpCompensable WHERE Code = ?",
                    {code})
            .toString();
    }
};

TEST_F(SlashingNewFromCaseRateTest, ActivateTagAndCloseHandBackToTheComputation) {
    open([&](QDialog& d) {
        dialogs.expect("frmSlashingNew", [&](QDialog& s) {
            EXPECT_EQ(s.windowTitle(), "Slashing of Items");
            EXPECT_EQ(slashingLabel(s, "sbSlashing(3)"), "Saving Mode...");
            ui::FlexGrid& g = slashingGrid(s);
            EXPECT_EQ(g.Rows(), 4);
            EXPECT_EQ(g.Cols(), 14);
            // Billing's window hides the pharmacy's drug; it still counts in the totals.
            EXPECT_EQ(g.RowHeight(slashingRowOf(s, "PAR")), 0);
            EXPECT_GT(g.RowHeight(slashingRowOf(s, "CBC")), 0);
            EXPECT_EQ(slashingLabel(s, "lblTotal1"), "12,000.00");
            EXPECT_FALSE(buttonOf(s, "cmdExit").isEnabled());
            EXPECT_FALSE(s.findChild<QGroupBox*>("fraCompensable")->isEnabled());
            EXPECT_FALSE(buttonOf(s, "cmdUpdate").isVisible());
            EXPECT_EQ(s.findChild<QProgressBar*>("pb1")->maximum(), 3);
            click(s, "cmdActivate");
            EXPECT_EQ(count("Davrelon.Davre_DumpCompensable"), 3);
            EXPECT_TRUE(buttonOf(s, "cmdExit").isEnabled());
            EXPECT_FALSE(buttonOf(s, "cmdActivate").isVisible());
            EXPECT_TRUE(buttonOf(s, "cmdUpdate").isVisible());
            EXPECT_FALSE(buttonOf(s, "cmdPrint").isVisible());
            // Room and board is only shown.
            doubleClickCell(g, slashingRowOf(s, "RM"), 2);
            EXPECT_EQ(messages.last().text, "This item is Viewing only!");
            EXPECT_EQ(flagOf("RM"), "0");
            // Space tags the laboratory test as not claimed.
            spaceOn(s, "CBC");
            EXPECT_EQ(flagOf("CBC"), "1");
            const int cbc = slashingRowOf(s, "CBC");
            EXPECT_EQ(g.TextMatrix(cbc, 7), "1");
            EXPECT_EQ(g.cellBackColor(cbc, 2), 0xC0FFC0u);
            EXPECT_EQ(slashingLabel(s, "lblTOTAL"), "2,000.00");
            EXPECT_EQ(slashingLabel(s, "lblTotal1"), "10,000.00");
            testing_support::screenshot(s, "frmSlashingNew");
            // Tagged twice: claimed again, then slashed once more.
            doubleClickCell(g, cbc, 2);
            EXPECT_EQ(flagOf("CBC"), "0");
            EXPECT_EQ(slashingLabel(s, "lblTOTAL"), "0.00");
            doubleClickCell(g, cbc, 2);
            EXPECT_EQ(flagOf("CBC"), "1");
            // The case-rate window gets nothing while the user tags.
            EXPECT_EQ(cell(d, 3, 4), "2,000.00");
            // The search: billing may not search the pharmacy.
            auto* search = s.findChild<QComboBox*>("cmbSearch");
            search->setCurrentIndex(0);
            emit search->activated(0);
            EXPECT_EQ(messages.last().text, "Sorry you cannot search this option!");
            EXPECT_EQ(g.Rows(), 4);
            search->setCurrentIndex(1);
            emit search->activated(1);
            EXPECT_EQ(g.Rows(), 2);  // the others: the laboratory test
            EXPECT_EQ(g.TextMatrix(1, 1), "CBC");
            click(s, "cmdExit");
            return QDialog::Rejected;
        });
        click(d, "cmdSlashing");
        EXPECT_TRUE(dialogs.executed().contains("frmSlashingNew"));
        // The window took the slashed totals after the hand-back.
        EXPECT_EQ(cell(d, 3, 4), "0.00");
        EXPECT_EQ(cell(d, 2, 4), "6,000.00");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// An item billed on two lines of one charge slip and location: the activation of either
// slashing window puts each line into the work rows, each with its own bill line, on both
// engines.
class SlashingActivationLines : public SlashingNewFromCaseRateTest,
                                public ::testing::WithParamInterface<testing_support::Backend> {
  protected:
    testing_support::Backend backend() const override { return GetParam(); }
};

TEST_P(SlashingActivationLines, AnItemOnTwoLinesIsTwoWorkRows) {
    bill("CBC", "LB", 1500);  // the laboratory test's second line, slip and location as the first
    struct Case {
        const char* form;
        const char* window;
    };
    const Case cases[] = {{"2", "frmSlashingNew"}, {"1", "frmSlashing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        state::settings().strSlashingForm = c.form;
        db().execute("DELETE FROM Davrelon.Davre_DumpCompensable");
        QStringList workRows;  // as the activation stored them
        open([&](QDialog& d) {
            dialogs.expect(c.window, [&](QDialog& s) {
                EXPECT_EQ(slashingGrid(s).Rows(), 5);
                click(s, "cmdActivate");
                workRows = testing_support::firstColumn(
                    db(),
                    "SELECT Code || ' ' || CAST(LineNo AS TEXT) || ' ' || CAST(CAST(Amount AS "
                    "INTEGER) AS TEXT) || ' ' || CAST(CAST(AmountAllowed AS INTEGER) AS TEXT) || "
                    "' ' || CAST(isCompensable AS TEXT) FROM Davrelon.Davre_DumpCompensable ORDER "
                    "BY LineNo");
                click(s, "cmdExit");
                return QDialog::Rejected;
            });
            click(d, "cmdSlashing");
            messages.answer(ui::vbYes);
            click(d, "cmdCancel");
        });
        // Each under its own bill line's number, given as the line was billed.
        EXPECT_EQ(workRows, (QStringList{"RM 1 4000 4000 0", "PAR 2 6000 6000 0",
                                         "CBC 3 2000 2000 0", "CBC 4 1500 1500 0"}));
    }
}

// The laboratory test's two lines of one charge slip and location (2,000.00 and 1,500.00): the
// 2,000.00 line slashed in either slashing window, then claimed back, then slashed again: each
// time that line alone (its work row and its compensable line), the other line claimed at its
// own amount; the case-rate window then takes the others' 1,500.00.
TEST_P(SlashingActivationLines, OneOfAnItemsTwoLinesIsSlashedAndClaimedBackAlone) {
    bill("CBC", "LB", 1500);
    // The laboratory test's lines as "line tag allowed" in the work rows, then "line tag amount"
    // in the compensable lines.
    const auto cbcLines = [this] {
        QStringList lines = testing_support::firstColumn(
            db(),
            "SELECT CAST(LineNo AS TEXT) || ' ' || CAST(isCompensable AS TEXT) || ' ' || "
            "CAST(CAST(AmountAllowed AS INTEGER) AS TEXT) FROM Davrelon.Davre_DumpCompensable "
            "WHERE Code = 'CBC' ORDER BY LineNo");
        lines += testing_support::firstColumn(
            db(),
            "SELECT CAST(LineNo AS TEXT) || ' ' || CAST(isCompensable AS TEXT) || ' ' || "
            "CAST(CAST(Amount AS INTEGER) AS TEXT) FROM Davrelon.Davre_Compensable WHERE Code = "
            "'CBC' ORDER BY LineNo");
        return lines;
    };
    struct Case {
        const char* form;
        const char* window;
        QStringList slashed;  // the 2,000.00 line slashed
    };
    const Case cases[] = {
        // the department window allows the slashed line nothing
        {"2", "frmSlashingNew", {"3 1 0", "4 0 1500", "3 1 2000", "4 0 1500"}},
        // the first window tags the flag only
        {"1", "frmSlashing", {"3 1 2000", "4 0 1500", "3 1 2000", "4 0 1500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        state::settings().strSlashingForm = c.form;
        db().execute("DELETE FROM Davrelon.Davre_DumpCompensable");
        open([&](QDialog& d) {
            dialogs.expect(c.window, [&](QDialog& s) {
                click(s, "cmdActivate");
                ui::FlexGrid& g = slashingGrid(s);
                int line2000 = -1;
                for (int r = 1; r < g.Rows(); ++r) {
                    if (g.TextMatrix(r, 1) == QLatin1String("CBC") &&
                        g.TextMatrix(r, 3) == "2000") {
                        line2000 = r;
                    }
                }
                if (line2000 < 0) {
                    ADD_FAILURE() << "no line of 2,000.00";
                    return QDialog::Rejected;
                }
                const auto space = [&] {
                    g.setRow(line2000);
                    QTest::keyClick(g.table(), Qt::Key_Space);
                };
                space();
                EXPECT_EQ(cbcLines(), c.slashed);
                space();  // claimed back
                EXPECT_EQ(cbcLines(),
                          (QStringList{"3 0 2000", "4 0 1500", "3 0 2000", "4 0 1500"}));
                space();
                EXPECT_EQ(cbcLines(), c.slashed);
                click(s, "cmdExit");
                return QDialog::Rejected;
            });
            click(d, "cmdSlashing");
            EXPECT_EQ(cell(d, 3, 4), "1,500.00");
            messages.answer(ui::vbYes);
            click(d, "cmdCancel");
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, SlashingActivationLines,
                         ::testing::Values(testing_support::Backend::SQLite,
                                           testing_support::Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

// Refresh ticked: the department's fresh items (the opener deleted billing's work rows), and
// the hand-back unticks the box.
TEST_F(SlashingNewFromCaseRateTest, RefreshedListsBillingsItemsAndIsUntickedOnClosing) {
    open([&](QDialog& d) {
        dialogs.expect("frmSlashingNew", [&](QDialog& s) {
            EXPECT_EQ(slashingGrid(s).Rows(), 3);  // room and board, laboratory
            click(s, "cmdActivate");
            EXPECT_EQ(count("Davrelon.Davre_DumpCompensable"), 2);
            click(s, "cmdExit");
            return QDialog::Rejected;
        });
        auto* refresh = d.findChild<QCheckBox*>("chkRecompute");
        refresh->setChecked(true);
        click(d, "cmdSlashing");
        EXPECT_FALSE(refresh->isChecked());
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// The first slashing window (any other slashing form) from the case-rate window: every item
// listed, the login user's rows tagged, the TOTAL row rewritten on closing.
TEST_F(SlashingNewFromCaseRateTest, FirstWindowTagsTheUsersRowsAndRewritesTheTotals) {
    state::settings().strSlashingForm = "1";
    state::settings().blnAllowUpdateSlashingCharges = true;
    open([&](QDialog& d) {
        // Another user's row of the laboratory test, bill line 3 (the opening cleared the work
        // rows).
        insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"},
                                                  {"UserID", "E200"},
                                                  {"Code", "CBC"},
                                                  {"RevenueID", "LB"},
                                                  {"RefNum", ""},
                                                  {"Position", "3"},
                                                  {"isCompensable", 0},
                                                  {"LineNo", 3}});
        dialogs.expect("frmSlashing", [&](QDialog& s) {
            EXPECT_EQ(s.windowTitle(), "SLASHING OF ITEMS");
            ui::FlexGrid& g = slashingGrid(s);
            EXPECT_EQ(g.Cols(), 13);
            EXPECT_EQ(g.Rows(), 4);
            EXPECT_GT(g.RowHeight(slashingRowOf(s, "PAR")), 0);  // no department
            EXPECT_FALSE(buttonOf(s, "cmdDx").isVisible());
            click(s, "cmdActivate");
            EXPECT_TRUE(buttonOf(s, "cmdDx").isVisible());
            EXPECT_TRUE(buttonOf(s, "cmdUpdate").isVisible());
            spaceOn(s, "PAR");
            EXPECT_EQ(slashingLabel(s, "lblTotal"), "6,000.00");
            EXPECT_EQ(slashingLabel(s, "lblTotal1"), "6,000.00");
            EXPECT_EQ(g.cellBackColor(slashingRowOf(s, "PAR"), 2), 0u);  // no colours
            testing_support::screenshot(s, "frmSlashing");
            // Only the login user's row of the item is tagged.
            spaceOn(s, "CBC");
            EXPECT_EQ(db().scalar("SELECT isCompensable FROM Davrelon.Davre_DumpCompensable "
                                  "WHERE Code = 'CBC' AND UserID = 'E200'")
                          .toInt(),
                      0);
            EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_Compensable WHERE "
                                  "isCompensable = 1")
                          .toInt(),
                      2);
            // Any category may be searched.
            auto* search = s.findChild<QComboBox*>("cmbSearch");
            search->setCurrentIndex(0);
            emit search->activated(0);
            EXPECT_EQ(g.Rows(), 2);
            EXPECT_EQ(slashingLabel(s, "lblTotal"), "6,000.00");
            click(s, "cmdExit");
            return QDialog::Rejected;
        });
        click(d, "cmdSlashing");
        // The window took the login user's slashed totals after the hand-back.
        EXPECT_EQ(cell(d, 2, 4), "0.00");
        EXPECT_EQ(cell(d, 3, 4), "0.00");
        EXPECT_EQ(cell(d, 1, 4), "4,000.00");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// Viewing another user's items from the first window: the opener is locked and not refreshed.
TEST_F(SlashingNewFromCaseRateTest, FirstWindowOnlyViewedLocksTheComputation) {
    state::settings().strSlashingForm = "1";
    open([&](QDialog& d) {
        insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"UserID", "E200"}});
        const QString before = cell(d, 2, 4);
        messages.answer(ui::vbYes);
        dialogs.expect("frmSlashing", [&](QDialog& s) {
            EXPECT_EQ(slashingLabel(s, "sbSlashing(3)"), "Viewing Mode");
            spaceOn(s, "PAR");
            EXPECT_EQ(messages.last().title, "Slashing Message");
            s.close();  // the close box hands back too
            return QDialog::Rejected;
        });
        click(d, "cmdSlashing");
        for (const char* name : {"cmdSave", "cmdPrint34", "cmdDistribute"}) {
            EXPECT_FALSE(buttonOf(d, name).isEnabled()) << name;
        }
        EXPECT_EQ(cell(d, 2, 4), before);
        db().execute("DELETE FROM Davrelon.tbMedActual");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// The window opened directly, its computation windows as fakes of the hand-back.
class SlashingNewViewTest : public testing_support::PickerTest {
  protected:
    void SetUp() override {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        for (const char* item : {"PAR", "AMX"}) {
            insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                               {"ItemID", item},
                                               {"RevenueID", "PH"},
                                               {"Quantity", 2},
                                               {"Amount", 300},
                                               {"RefNum", "R1"},
                                               {"LocationID", "20"}});
        }
        insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                           {"ItemID", "CBC"},
                                           {"RevenueID", "LB"},
                                           {"Amount", 800},
                                           {"LocationID", "30"}});
    }
    int count() {
        return db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_DumpCompensable").toInt();
    }
    // Opens the window as the in-patient case-rate window would; answers its hand-back.
    computation::SlashingHandBack openSlashing(const char* department,
                                               std::function<void(QDialog&)> steps) {
        dialogs.expect("frmSlashingNew", [steps](QDialog& s) {
            steps(s);
            return QDialog::Rejected;
        });
        const QVariantMap answer =
            ui::Windows::open("frmSlashingNew", {{"IdNum", "1001"},
                                                 {"PatientType", "INPATIENT"},
                                                 {"CaseType", "O"},
                                                 {"MedType", "1"},
                                                 {"Department", department},
                                                 {"Refreshed", false},
                                                 {"NewCircularPatient", true}})
                .toMap();
        EXPECT_FALSE(answer.contains("ViewingOnly"));  // the department window does not tell
        EXPECT_TRUE(answer.value("HandBack").canConvert<computation::SlashingHandBack>());
        return answer.value("HandBack").value<computation::SlashingHandBack>();
    }
    // What the closing does to the case-rate window that opened it.
    static computation::SlashingCloseEffect::Kind onCaseRateWindow(
        const computation::SlashingHandBack& back) {
        return computation::slashingCloseEffect(back.close, "frmMedComputationACR").kind;
    }
};

TEST_F(SlashingNewViewTest, AnotherUsersPostedItemsAreOnlyViewed) {
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"UserID", "E200"}});
    messages.answer(ui::vbYes);
    const computation::SlashingHandBack viewed = openSlashing("BILLING", [&](QDialog& s) {
        EXPECT_TRUE(messages.last().text.startsWith("Items already been post by "));
        EXPECT_EQ(messages.last().title, "Notice");
        EXPECT_EQ(slashingLabel(s, "sbSlashing(3)"), "Viewing Mode");
        // Every item is shown, the pharmacy's too.
        EXPECT_GT(slashingGrid(s).RowHeight(slashingRowOf(s, "PAR")), 0);
        EXPECT_TRUE(buttonOf(s, "cmdExit").isEnabled());
        EXPECT_FALSE(buttonOf(s, "cmdUpdate").isVisible());
        doubleClickCell(slashingGrid(s), slashingRowOf(s, "CBC"), 2);
        EXPECT_EQ(messages.last().text, "You are not allowed to slash! This is a Viewing Only!");
        EXPECT_EQ(messages.last().title, "Slashing Message");
        EXPECT_EQ(count(), 0);
        // The close box hands back once: the opener is locked.
        s.reject();
        s.reject();
    });
    EXPECT_TRUE(viewed.close.viewingOnly);
    EXPECT_EQ(viewed.close.department, "BILLING");
    EXPECT_TRUE(viewed.posts.empty());
    EXPECT_EQ(onCaseRateWindow(viewed), computation::SlashingCloseEffect::Kind::Lock);
    // Answered No: the login user works in saving mode and may activate and tag.
    messages.answer(ui::vbNo);
    const computation::SlashingHandBack tagged = openSlashing("BILLING", [&](QDialog& s) {
        EXPECT_EQ(slashingLabel(s, "sbSlashing(3)"), "Saving Mode...");
        click(s, "cmdActivate");
        EXPECT_EQ(count(), 3);  // every row of the grid, the hidden ones too
        spaceOn(s, "CBC");
        click(s, "cmdExit");
    });
    EXPECT_FALSE(tagged.close.viewingOnly);
    // The tag of the laboratory test posted the others' category for the opener; the case-rate
    // window only has its TOTAL row rewritten and its box unticked.
    ASSERT_EQ(tagged.posts.size(), 1u);
    EXPECT_EQ(tagged.posts[0].position, "3");
    EXPECT_EQ(onCaseRateWindow(tagged), computation::SlashingCloseEffect::Kind::RewriteTotals);
}

TEST_F(SlashingNewViewTest, ThePharmacyTagsItsDrugsAndHandsNothingBack) {
    const computation::SlashingHandBack pharmacy = openSlashing("PHARMA", [&](QDialog& s) {
        ui::FlexGrid& g = slashingGrid(s);
        EXPECT_EQ(g.RowHeight(slashingRowOf(s, "CBC")), 0);
        click(s, "cmdActivate");
        EXPECT_EQ(count(), 3);
        EXPECT_TRUE(buttonOf(s, "cmdPrint").isVisible());
        spaceOn(s, "AMX");
        EXPECT_EQ(slashingLabel(s, "lblTOTAL"), "300.00");
        auto* search = s.findChild<QComboBox*>("cmbSearch");
        search->setCurrentIndex(3);
        emit search->activated(3);
        EXPECT_EQ(messages.last().text, "Sorry you cannot search this option!");
        search->setCurrentIndex(0);
        emit search->activated(0);
        EXPECT_EQ(g.Rows(), 3);
        click(s, "cmdExit");
    });
    EXPECT_EQ(pharmacy.close.department, "PHARMA");
    EXPECT_EQ(onCaseRateWindow(pharmacy), computation::SlashingCloseEffect::Kind::Nothing);
    // Reopened, the stored tag shows.
    openSlashing("PHARMA", [&](QDialog& s) {
        const int amx = slashingRowOf(s, "AMX");
        EXPECT_EQ(slashingGrid(s).TextMatrix(amx, 7), "1");
        EXPECT_EQ(slashingGrid(s).cellBackColor(amx, 1), 0xC0FFC0u);
        EXPECT_EQ(slashingLabel(s, "lblTOTAL"), "300.00");
        click(s, "cmdActivate");
        EXPECT_EQ(count(), 3);  // the stored rows are kept
        EXPECT_EQ(slashingGrid(s).TextMatrix(slashingRowOf(s, "AMX"), 7), "1");
        click(s, "cmdExit");
    });
}

}  // namespace

namespace {

// A claim without charge items in the first window: one empty row with the check picture,
// totals 0.00, and ACTIVATE only reloads the list.
class SlashingEmptyClaimTest : public testing_support::PickerTest {};

TEST_F(SlashingEmptyClaimTest, FirstWindowOfAClaimWithoutItems) {
    dialogs.expect("frmSlashing", [&](QDialog& s) {
        ui::FlexGrid& g = slashingGrid(s);
        EXPECT_EQ(g.Rows(), 2);
        EXPECT_EQ(g.TextMatrix(1, 1), "");
        EXPECT_EQ(slashingLabel(s, "lblTotal"), "0.00");
        EXPECT_EQ(slashingLabel(s, "lblTotal1"), "0.00");
        click(s, "cmdActivate");
        EXPECT_TRUE(buttonOf(s, "cmdActivate").isVisible());
        EXPECT_FALSE(buttonOf(s, "cmdExit").isEnabled());
        EXPECT_EQ(g.Rows(), 2);
        s.reject();
        return QDialog::Rejected;
    });
    const QVariantMap answer = ui::Windows::open("frmSlashing", {{"IdNum", "1001"},
                                                                 {"PatientType", "OUTPATIENT"},
                                                                 {"CaseType", "O"},
                                                                 {"MedType", " 1"},
                                                                 {"NewCircularPatient", true}})
                                   .toMap();
    EXPECT_EQ(answer.value("ViewingOnly").typeId(), QMetaType::Bool);
    EXPECT_FALSE(answer.value("ViewingOnly").toBool());
    const auto back = answer.value("HandBack").value<computation::SlashingHandBack>();
    EXPECT_EQ(back.close.variant, computation::SlashingVariant::First);
    EXPECT_EQ(back.close.patientType, "OUTPATIENT");
    EXPECT_TRUE(back.posts.empty());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_DumpCompensable").toInt(), 0);
}

}  // namespace
