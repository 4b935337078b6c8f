/*
 * Drives frmNewSlashing as a clerk does, by keys, clicks and answered messages, and compares its
 * grid with the rows in Davrelon.Davre_DumpCompensable. Each test works inside open(), where d is
 * the window that holds cmdSlashing. The steps for the slashing window are queued with
 * dialogs.expect before cmdSlashing is clicked, and answers to questions are queued before the
 * click that raises them. The tests then check the opening window and the stored rows after the
 * slashing window has closed.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>

#include "../computing/ComputationACRFixture.h"
#include "Screenshot.h"
#include "state/Settings.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"

namespace {

using testing_support::ComputationACRTest;
using namespace window_steps;

// The name must belong to a grid of this dialog, since the result of the search is dereferenced at
// once.
ui::FlexGrid& newSlashingGrid(QDialog& s, const char* name = "grdCompensable") {
    return *s.findChild<ui::FlexGrid*>(name);
}
QString newSlashingLabel(QDialog& s, const char* name) {
    return s.findChild<QLabel*>(name)->text();
}
// Looks the code up in column 1, from row 1 because row 0 holds the headings. The first match
// wins, so an item billed on two lines cannot be told apart here.
int newSlashingRowOf(QDialog& s, const char* code) {
    ui::FlexGrid& g = newSlashingGrid(s);
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 1) == QLatin1String(code)) {
            return r;
        }
    }
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded with the code and -1 goes back to the caller.
    ADD_FAILURE() << code;
    return -1;
}
// Space acts on the current row, so the row is set first. The key toggles: a second press on a
// tagged row takes the tag off again. It is sent to the table inside the grid.
void newSlashingSpaceOn(QDialog& s, const char* code) {
    ui::FlexGrid& g = newSlashingGrid(s);
    g.setRow(newSlashingRowOf(s, code));
    QTest::keyClick(g.table(), Qt::Key_Space);
}
void newSlashingChoose(QDialog& s, int index) {
    auto* option = s.findChild<QRadioButton*>(QStringLiteral("optSearch(%1)").arg(index));
    // A failure here leaves this helper but not the test that called it.
    ASSERT_TRUE(option->isVisible());
    // The click lands near the left edge, on the round mark, because a radio button does not react
    // over the empty space to the right of its text.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(5, option->height() / 2));
}
// Returns the codes in grid order and keeps duplicates. A blank row counts as an empty string, so
// a grid cleared to one blank row gives a list of one.
QStringList newSlashingCodes(QDialog& s, const char* grid = "grdCompensable") {
    QStringList codes;
    ui::FlexGrid& g = newSlashingGrid(s, grid);
    for (int r = 1; r < g.Rows(); ++r) {
        codes << g.TextMatrix(r, 1);
    }
    return codes;
}

// The slashing window with an explicit save (the hospital's slashing form "3"), opened by the
// in-patient case-rate window's Slashing button.
class NewSlashingWindowTest : public ComputationACRTest {
  protected:
    void SetUp() override {
        ComputationACRTest::SetUp();
        // A skip in the base SetUp ends that function alone, so it is checked again here before
        // anything is written.
        if (IsSkipped()) {
            return;
        }
        state::Settings& g = state::settings();
        // Both settings are in place before a test opens a window.
        g.blnAllowSlashing = true;
        g.strSlashingForm = "3";
        insert("Davrelon.tbMedType", {{"code", "1"}, {"Name", "SSS"}});
    }
    QString stored(const char* column, const char* code, const char* user = "E100") {
        // The column is joined into the statement because a bound parameter can stand for a value
        // but not for a name. Code and user are bound. The result is text, so tags are compared
        // with "0" and "1".
        return db()
            .scalar(QStringLiteral("SELECT ") + column +
                        " FROM Davrelon.Davre_DumpCompensable WHERE Code = ? AND UserID = ?",
                    {code, user})
            .toString();
    }
    // A charge posted long after the slashing.
    void lateCharge() {
        // The date of 2030 lies after the slashing date of 2025 that the tests give the work rows.
        // XRY is the code the late-charges grid must then list.
        insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                           {"ItemID", "XRY"},
                                           {"RevenueID", "XR"},
                                           {"Amount", 700},
                                           {"LocationID", "30"},
                                           {"RefNum", "L1"},
                                           {"TransDate", QDateTime(QDate(2030, 1, 1), QTime())}});
    }
};

TEST_F(NewSlashingWindowTest, TagsLiveInTheGridUntilSaved) {
    open([&](QDialog& d) {
        dialogs.expect("frmNewSlashing", [&](QDialog& s) {
            EXPECT_EQ(s.windowTitle(), "SLASHING OF ITEMS");
            EXPECT_EQ(newSlashingLabel(s, "sbSlashing(3)"), "Saving Mode...");
            ui::FlexGrid& g = newSlashingGrid(s);
            EXPECT_EQ(g.Cols(), 13);
            // One heading row and three billed items.
            EXPECT_EQ(g.Rows(), 4);
            // The two totals share one sum: with nothing tagged, 12,000.00 stands in lblTotal1 and
            // 0.00 in lblTotal. Tagging PAR below moves its 6,000.00 across, which leaves 6,000.00
            // in each.
            EXPECT_EQ(newSlashingLabel(s, "lblTotal1"), "12,000.00");
            EXPECT_EQ(newSlashingLabel(s, "lblTotal"), "0.00");
            EXPECT_EQ(s.findChild<QProgressBar*>("pb1")->maximum(), 3);
            EXPECT_FALSE(s.findChild<QWidget*>("picSearch")->isVisible());
            EXPECT_FALSE(buttonOf(s, "cmdSave").isEnabled());
            EXPECT_FALSE(s.findChild<QGroupBox*>("fraLateCharges")->isEnabled());
            click(s, "cmdActivate");
            // Activating writes one work row for each of the three items, and from then on saving
            // is possible.
            EXPECT_EQ(count("Davrelon.Davre_DumpCompensable"), 3);
            EXPECT_FALSE(buttonOf(s, "cmdActivate").isVisible());
            EXPECT_TRUE(buttonOf(s, "cmdSave").isEnabled());
            // Tagged in the grid only.
            newSlashingSpaceOn(s, "PAR");
            EXPECT_EQ(g.TextMatrix(newSlashingRowOf(s, "PAR"), 7), "1");
            // The grid already shows the tag, but the work row keeps 0 until a save.
            EXPECT_EQ(stored("isCompensable", "PAR"), "0");
            EXPECT_EQ(newSlashingLabel(s, "lblTotal"), "6,000.00");
            EXPECT_EQ(newSlashingLabel(s, "lblTotal1"), "6,000.00");
            testing_support::doubleClickCell(g, newSlashingRowOf(s, "RM"), 2);
            EXPECT_EQ(messages.last().text, "This item is Viewing only!");
            testing_support::screenshot(s, "frmNewSlashing");
            // A search with unsaved tags offers the save first.
            messages.answer(ui::vbYes);
            // Choosing a category reloads the grid, which would lose the tag on PAR, so the
            // question comes up inside this click and its Yes had to be queued first.
            newSlashingChoose(s, 2);
            // Two messages have appeared, the question and then the success note, so the question
            // is the last but one.
            EXPECT_EQ(messages.texts().value(messages.count() - 2),
                      "Changes have been made! Do you want to save it?");
            EXPECT_EQ(messages.last().text, "Data saved successfully!");
            EXPECT_EQ(stored("isCompensable", "PAR"), "1");
            // A tagged line is stored with nothing allowed.
            EXPECT_EQ(stored("QtyAllowed", "PAR").toDouble(), 0);
            EXPECT_EQ(newSlashingCodes(s), QStringList{"PAR"});
            // The reloaded row still carries its tag.
            EXPECT_EQ(g.TextMatrix(1, 7), "1");
            newSlashingChoose(s, 4);  // no O.R. item: one blank row
            EXPECT_EQ(g.Rows(), 2);
            EXPECT_EQ(g.TextMatrix(1, 1), "");
            newSlashingChoose(s, 0);
            EXPECT_EQ(newSlashingCodes(s).size(), 3);
            // Tagged and left: the save question once, answered No.
            newSlashingSpaceOn(s, "CBC");
            // Counting from here shows that leaving raises a single message, not one for the
            // question and another for a save.
            const int before = messages.count();
            messages.answer(ui::vbNo);
            click(s, "cmdExit");
            EXPECT_EQ(messages.count(), before + 1);
            EXPECT_EQ(messages.last().text, "Changes have been made! Do you want to save it?");
            return QDialog::Rejected;
        });
        click(d, "cmdSlashing");
        // The answer was No, so the tag set on CBC in the grid never reached its work row.
        EXPECT_EQ(stored("isCompensable", "CBC"), "0");
        // After a slashing of one's own, the opening window can still save and print; after
        // viewing another user's items it cannot.
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdPrint34").isEnabled());
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// The laboratory test billed again on another charge slip (1,500.00): its 2,000.00 line tagged
// and saved, then claimed back and saved, each time on that line alone, the other line keeping
// its own amount.
TEST_F(NewSlashingWindowTest, OneOfAnItemsLinesOnTwoSlipsIsSavedAlone) {
    // Gives CBC a second bill line, so code and user no longer identify one work row and the line
    // number has to.
    insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                       {"ItemID", "CBC"},
                                       {"RevenueID", "LB"},
                                       {"Amount", 1500},
                                       {"LocationID", ""},
                                       {"RefNum", "S2"}});
    // The laboratory test's work rows as "line tag allowed".
    const auto cbcRows = [this] {
        return testing_support::firstColumn(
            db(),
            "SELECT CAST(LineNo AS TEXT) || ' ' || CAST(isCompensable AS TEXT) || ' ' || "
            "CAST(CAST(AmountAllowed AS INTEGER) AS TEXT) FROM Davrelon.Davre_DumpCompensable "
            "WHERE Code = 'CBC' ORDER BY LineNo");
    };
    open([&](QDialog& d) {
        dialogs.expect("frmNewSlashing", [&](QDialog& s) {
            click(s, "cmdActivate");
            ui::FlexGrid& g = newSlashingGrid(s);
            // Found by code and amount together, because newSlashingRowOf would stop at the first
            // CBC row whichever line it is. Column 3 holds the plain number, without the thousands
            // separator of the totals.
            int line2000 = -1;
            for (int r = 1; r < g.Rows(); ++r) {
                if (g.TextMatrix(r, 1) == QLatin1String("CBC") && g.TextMatrix(r, 3) == "2000") {
                    line2000 = r;
                }
            }
            if (line2000 < 0) {
                ADD_FAILURE() << "no line of 2,000.00";
                return QDialog::Rejected;
            }
            // The same steps tag and untag, as Space toggles. The row number is reused after each
            // save, which relies on the save keeping the order of the grid.
            const auto tagAndSave = [&] {
                g.setRow(line2000);
                QTest::keyClick(g.table(), Qt::Key_Space);
                click(s, "cmdSave");
                EXPECT_EQ(messages.last().text, "Data saved successfully!");
            };
            tagAndSave();
            EXPECT_EQ(cbcRows(), (QStringList{"3 1 0", "4 0 1500"}));
            tagAndSave();  // claimed back
            // Untagging brings back the full 2000 of the line, though its work row held 0 after
            // the first save.
            EXPECT_EQ(cbcRows(), (QStringList{"3 0 2000", "4 0 1500"}));
            // The third round shows that a line claimed back can be tagged again.
            tagAndSave();
            EXPECT_EQ(cbcRows(), (QStringList{"3 1 0", "4 0 1500"}));
            click(s, "cmdExit");
            return QDialog::Rejected;
        });
        click(d, "cmdSlashing");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

TEST_F(NewSlashingWindowTest, ViewingAnotherUsersItemsWithTheirLateCharges) {
    lateCharge();
    open([&](QDialog& d) {
        // Another user computed the claim and slashed its drug, bill line 2, before the late
        // charge (the opening cleared the work rows).
        insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"UserID", "E200"}});
        // Only PAR is slashed, so its tag in the grid must come from these rows.
        const struct {
            const char* code;
            const char* revenue;
            const char* position;
            int slashed;
        } rows[] = {{"RM", "RA", "1", 0}, {"PAR", "PH", "2", 1}, {"CBC", "LB", "3", 0}};
        for (int i = 0; i < 3; ++i) {
            // LineNo runs from 1 to 3 and ties each row to its bill line; PAR gets 2. The rows
            // belong to E200, the user on the claim's computation, and their slashing date
            // precedes the late charge.
            insert("Davrelon.Davre_DumpCompensable",
                   {{"IDNum", "1001"},
                    {"UserID", "E200"},
                    {"Code", rows[i].code},
                    {"RevenueID", rows[i].revenue},
                    {"RefNum", ""},
                    {"Position", rows[i].position},
                    {"isCompensable", rows[i].slashed},
                    {"LineNo", i + 1},
                    {"SlashedDate", QDateTime(QDate(2025, 1, 1), QTime(8, 0))}});
        }
        // Queued before cmdSlashing is clicked, since the message naming the other user has
        // already appeared when the window's steps begin.
        messages.answer(ui::vbYes);
        dialogs.expect("frmNewSlashing", [&](QDialog& s) {
            EXPECT_TRUE(messages.last().text.startsWith("Items already been post by "));
            EXPECT_EQ(newSlashingLabel(s, "sbSlashing(3)"), "Viewing Mode");
            EXPECT_EQ(newSlashingGrid(s).TextMatrix(newSlashingRowOf(s, "PAR"), 7), "1");
            EXPECT_EQ(newSlashingCodes(s, "grdLateCharges"), QStringList{"XRY"});
            EXPECT_EQ(newSlashingGrid(s, "grdLateCharges").TextMatrix(0, 4), "Revenue ID");
            EXPECT_FALSE(buttonOf(s, "cmdSave").isEnabled());
            EXPECT_FALSE(buttonOf(s, "cmdUpdate").isEnabled());
            EXPECT_TRUE(buttonOf(s, "cmdRecompute").isEnabled());  // late charges found
            EXPECT_TRUE(buttonOf(s, "cmdExit").isEnabled());
            newSlashingSpaceOn(s, "CBC");
            EXPECT_EQ(messages.last().text,
                      "You are not allowed to slash! This is a Viewing Only!");
            // Choosing a category still works while viewing, and the grid keeps reading E200's
            // rows rather than the login user's.
            newSlashingChoose(s, 2);  // the posting user's drugs
            EXPECT_EQ(newSlashingCodes(s), QStringList{"PAR"});
            s.close();  // the close box: no save question
            return QDialog::Rejected;
        });
        click(d, "cmdSlashing");
        // Viewing another user's slashing also locks saving and printing in the window it was
        // opened from.
        EXPECT_FALSE(buttonOf(d, "cmdSave").isEnabled());
        EXPECT_FALSE(buttonOf(d, "cmdPrint34").isEnabled());
        db().execute("DELETE FROM Davrelon.tbMedActual");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

TEST_F(NewSlashingWindowTest, RecomputeStartsAgainWithTheLateCharges) {
    open([&](QDialog& d) {
        // The login user computed the claim and slashed before the charge was posted.
        insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"UserID", "E100"}});
        dialogs.expect("frmNewSlashing", [&](QDialog& s) {
            // The first opening creates the work rows before the late charge exists, so they cover
            // three items.
            click(s, "cmdActivate");
            click(s, "cmdExit");
            return QDialog::Rejected;
        });
        click(d, "cmdSlashing");
        // Sets a fixed slashing date on the work rows, so that the charge of 2030 counts as late
        // whatever time the test ran the activation.
        db().execute("UPDATE Davrelon.Davre_DumpCompensable SET SlashedDate = ?",
                     {QDateTime(QDate(2025, 1, 1), QTime(8, 0))});
        lateCharge();
        dialogs.expect("frmNewSlashing", [&](QDialog& s) {
            EXPECT_EQ(newSlashingLabel(s, "sbSlashing(3)"), "Editing Mode...");
            EXPECT_FALSE(buttonOf(s, "cmdActivate").isVisible());  // rows there: active
            EXPECT_EQ(newSlashingCodes(s, "grdLateCharges"), QStringList{"XRY"});
            // Answered No, the recompute must leave the three work rows alone; the same button is
            // pressed again below with Yes.
            messages.answer(ui::vbNo);
            click(s, "cmdRecompute");
            EXPECT_EQ(messages.last().title, "WARNING");
            EXPECT_EQ(count("Davrelon.Davre_DumpCompensable"), 3);
            messages.answer(ui::vbYes);
            click(s, "cmdRecompute");
            // Yes deletes the work rows and takes the window back to its state before activation.
            // The grid then lists four items, the three old ones and XRY.
            EXPECT_EQ(count("Davrelon.Davre_DumpCompensable"), 0);
            EXPECT_TRUE(buttonOf(s, "cmdActivate").isVisible());
            EXPECT_EQ(newSlashingCodes(s).size(), 4);  // the late charge consolidated
            // Leaving is barred between the delete and a new activation, so cmdActivate has to be
            // clicked before cmdExit below.
            EXPECT_FALSE(buttonOf(s, "cmdExit").isEnabled());
            click(s, "cmdActivate");
            EXPECT_EQ(count("Davrelon.Davre_DumpCompensable"), 4);
            click(s, "cmdExit");
            return QDialog::Rejected;
        });
        click(d, "cmdSlashing");
        db().execute("DELETE FROM Davrelon.tbMedActual");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

}  // namespace
