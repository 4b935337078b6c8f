// The amount cells of the computation window of every era, in-patient and out-patient, on both
// engines, as a clerk types or pastes a figure no cell holds: each kind of amount cell (the
// insurer's and the patient's share of a charge category, the case-rate parts of the package
// grid, every fee of a doctor's row) refuses it in words naming the cell when the edit ends by
// Tab or Enter, the window open and no figure on the screen changed; Save with such a text in a
// cell refuses it and stores nothing; Close and the window's X close it after the window's own
// question, saying nothing of the text, and nothing is stored. A text pasted (two spreadsheet
// cells, two lines, a blank or a letter in a figure) is refused whole, never joined into another
// figure; a refused share cell prints no tentative report.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "../common/AmountTexts.h"
#include "../common/ScreenTexts.h"
#include "../common/StoredRows.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/values/Conversions.h"
#include "ui/values/Money.h"

namespace {

using namespace window_steps;
using testing_support::TextEntry;

// An amount cell of a window's grid and the field its refusal names.
struct TypedAmountCell {
    const char* grid;
    int row;
    int col;
    QString field;
    bool negativeAllowed;
};

class TypedAmountsEveryEra : public EveryEraTest {
  protected:
    void SetUp() override {
        if (!setUpEra()) {
            return;
        }
        state::settings().blnAllowSplitCaseRate = true;  // the package grid shown
        insertDoctorNames(db(), {{"D1", "Reyes"}, {"D2", "Cruz"}});
        for (const StoredDoctor& s : {StoredDoctor{"D1", "P", 1, 7200, 250, 6950},
                                      StoredDoctor{"D2", "S", 2, 5400, 800, 4600}}) {
            insertStoredDoctor(db(), QString::fromLatin1(era().idNum), s);
        }
    }
    bool caseRates() const { return QString::fromLatin1(era().window).endsWith("ACR"); }

    // Every kind of amount cell the window shows, on its first row.
    std::vector<TypedAmountCell> amountCells(QDialog& d) const {
        const QString category = era().outPatient ? "Drugs" : "Room and Board";
        std::vector<TypedAmountCell> cells = {
            {"geCompute", 1, 2, "Davrelon (" + category + ")", false},
            {"geCompute", 1, 3, "Patient (" + category + ")", true},
            {"geDoctor", 1, 3, "Davrelon fee (doctor row 1)", false},
        };
        const auto* package = d.findChild<outside::EntryGrid*>("geCompute_Package");
        if (package != nullptr && package->isVisible()) {
            cells.push_back({"geCompute_Package", 1, 2, "1st Case (" + category + ")", false});
            cells.push_back({"geCompute_Package", 1, 3, "2nd Case (" + category + ")", false});
        }
        if (caseRates()) {
            cells.push_back({"geDoctor", 1, 2, "Actual fee (doctor row 1)", false});
            cells.push_back({"geDoctor", 1, 4, "First Case fee (doctor row 1)", false});
            cells.push_back({"geDoctor", 1, 5, "Second Case fee (doctor row 1)", false});
        }
        return cells;
    }

    // Every figure the window shows (testing_support::screenTexts), one a line.
    static std::string figures(QDialog& d) {
        return testing_support::screenTexts(d).join('\n').toStdString();
    }

    // Every row of the tables a computation's save writes.
    QList<QStringList> stored() {
        QList<QStringList> rows;
        for (const QString& table : computationTables()) {
            rows += testing_support::storedRows(db(), "SELECT * FROM " + table);
        }
        return rows;
    }

    // The computation saved: the window closes.
    void save(QDialog& d) {
        if (caseRates()) {
            click(d, "cmdsplit");
        }
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }
    // The insurer's fee stored for the physician.
    double storedPhysicianShare() {
        return db()
            .scalar(
                "SELECT DavrelonPF FROM Davrelon.tbMedDoctors WHERE IDNum = ? AND "
                "DocType = 'P'",
                {QString::fromLatin1(era().idNum)})
            .toDouble();
    }

    // The cell edited (F2, what it held selected) and the text typed or pasted into it, the edit
    // left open; answers the cell's editor, which holds `held` (the text itself when null).
    static QLineEdit* editWith(outside::EntryGrid& g, int row, int col, const QString& text,
                               TextEntry how, const QString& held = {}) {
        clickCell(g, row, col);
        QTest::keyClick(g.viewport(), Qt::Key_F2);
        auto* editor = g.findChild<QLineEdit*>("editor");
        EXPECT_TRUE(g.IsEditing()) << row << "," << col;
        testing_support::putText(editor, text, how);
        EXPECT_EQ(g.Text(), held.isNull() ? text : held) << "every key, the whole paste";
        return editor;
    }

    // The text typed or pasted into the cell, the edit ended by `end`: refused in words naming the
    // cell, the edit over, no figure on the screen changed, the window open.
    void expectRefusedInCell(QDialog& d, const TypedAmountCell& cell,
                             const testing_support::RefusedAmountText& t, TextEntry how,
                             Qt::Key end) {
        outside::EntryGrid& g = grid(d, cell.grid);
        clickCell(g, cell.row, cell.col);
        const std::string shownBefore = figures(d);
        const int said = messages.count();
        QLineEdit* editor = editWith(g, cell.row, cell.col, QLatin1String(t.text), how);
        QTest::keyClick(editor, end);
        ASSERT_EQ(messages.count(), said + 1);
        EXPECT_EQ(messages.last().text.toStdString(),
                  testing_support::refusalOf(t, cell.field).toStdString());
        EXPECT_FALSE(g.IsEditing());
        EXPECT_EQ(figures(d), shownBefore);
        EXPECT_TRUE(d.isVisible());
    }
};

TEST_P(TypedAmountsEveryEra, RefusedWhereTypedOrPastedAndNothingStored) {
    const testing_support::RefusedAmountText& forty = testing_support::kRefusedAmountTexts[2];
    QList<QStringList> before;
    openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        testing_support::activate(d);
        before = stored();
        for (const TypedAmountCell& cell : amountCells(d)) {
            outside::EntryGrid& g = grid(d, cell.grid);
            ASSERT_TRUE(g.CellEditable(cell.row, cell.col)) << cell.field.toStdString();
            // What is left to the patient may be below 0.
            testing_support::forEachRefusedEntry(
                cell.field, cell.negativeAllowed, {Qt::Key_Tab, Qt::Key_Return},
                [&](const testing_support::RefusedAmountText& t, TextEntry how, Qt::Key end) {
                    expectRefusedInCell(d, cell, t, how, end);
                });
        }
        EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());

        // Save with a refused figure in the insurer's cell: said once, the text kept in the cell,
        // nothing stored.
        outside::EntryGrid& charges = grid(d, "geCompute");
        const QString held = charges.TextMatrix(1, 2);
        editWith(charges, 1, 2, QLatin1String(forty.text), TextEntry::Typed);
        const int said = messages.count();
        click(d, "cmdSave");
        ASSERT_EQ(messages.count(), said + 1) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(messages.last().text.toStdString(),
                  testing_support::refusalOf(forty, amountCells(d)[0].field).toStdString());
        EXPECT_TRUE(charges.IsEditing());
        EXPECT_EQ(charges.Text(), QLatin1String(forty.text));
        EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());
        EXPECT_TRUE(d.isVisible());

        // Close: the window's question, nothing said of the text, which is gone (No keeps the
        // window open).
        messages.answer(ui::vbNo);
        click(d, "cmdCancel");
        ASSERT_EQ(messages.count(), said + 2);
        EXPECT_EQ(messages.last().text.toStdString(), "Are you sure to exit this window?");
        EXPECT_FALSE(charges.IsEditing());
        EXPECT_EQ(charges.TextMatrix(1, 2), held);

        // The window's X with a refused fee typed in a doctor's cell: its question, then closed.
        editWith(grid(d, "geDoctor"), 1, 3, QStringLiteral("1e3"), TextEntry::Pasted);
        messages.answer(ui::vbYes);
        d.close();
        EXPECT_FALSE(d.isVisible());
        ASSERT_EQ(messages.count(), said + 3);
        EXPECT_EQ(messages.last().text.toStdString(), "Are you sure to exit this window?");
    });
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());
}

// Texts pasted into every kind of amount cell (two spreadsheet cells, two lines, a figure with a
// blank or a letter): the whole text in the cell's editor, refused whole in words naming the cell
// when the edit ends, no figure on the screen changed; left in the cell, Save refuses it once;
// nothing stored at any point, every column of every row the save writes compared. Mended, the
// save stores the figure typed.
TEST_P(TypedAmountsEveryEra, PastedTextsRefusedWholeThenTheMendedFigureSaved) {
    const testing_support::RefusedAmountText& cells = testing_support::kPastedAmountTexts[0];
    state::hospital().blnAllowUserVerification = false;
    QList<QStringList> before;
    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        testing_support::activate(d);
        before = stored();
        for (const TypedAmountCell& cell : amountCells(d)) {
            testing_support::forEachPastedText(
                cell.field, {Qt::Key_Tab, Qt::Key_Return},
                [&](const testing_support::RefusedAmountText& t, Qt::Key end) {
                    expectRefusedInCell(d, cell, t, TextEntry::Pasted, end);
                });
        }
        EXPECT_EQ(testing_support::storedRowChanges(before, stored()).toStdString(), "");

        // Save with two cells pasted into the insurer's fee of the first doctor: said once, the
        // text kept in the cell, nothing stored.
        outside::EntryGrid& doctors = grid(d, "geDoctor");
        QLineEdit* editor = editWith(doctors, 1, 3, QLatin1String(cells.text), TextEntry::Pasted);
        const int said = messages.count();
        click(d, "cmdSave");
        ASSERT_EQ(messages.count(), said + 1) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(messages.last().text.toStdString(),
                  testing_support::refusalOf(cells, "Davrelon fee (doctor row 1)").toStdString());
        EXPECT_TRUE(doctors.IsEditing());
        EXPECT_EQ(doctors.Text(), QLatin1String(cells.text));
        EXPECT_EQ(testing_support::storedRowChanges(before, stored()).toStdString(), "");
        EXPECT_TRUE(d.isVisible());

        // Mended (what the cell keeps is selected: the figure typed replaces it), then saved.
        QTest::keyClicks(editor, QStringLiteral("300"));
        save(d);
    });
    ASSERT_TRUE(saved);
    EXPECT_DOUBLE_EQ(storedPhysicianShare(), 300);
}

// One spreadsheet cell copied (its figure and the line break that closes it, as each program ends
// it) and pasted into every kind of amount cell, the edit ended by Tab or Enter: the cell takes
// the figure, plain, without a word. Pasted into the first doctor's insurer's fee, the save stores
// it.
TEST_P(TypedAmountsEveryEra, ACopiedCellIsTakenAsItsFigureAndStored) {
    state::hospital().blnAllowUserVerification = false;
    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        testing_support::activate(d);
        for (const TypedAmountCell& cell : amountCells(d)) {
            for (const testing_support::CopiedCell& copied : testing_support::kCopiedCells) {
                for (const Qt::Key end : {Qt::Key_Tab, Qt::Key_Return}) {
                    SCOPED_TRACE(QStringLiteral("%1: \"%2\" pasted, %3")
                                     .arg(cell.field, testing_support::tracedText(copied.pasted),
                                          end == Qt::Key_Tab ? "Tab" : "Enter")
                                     .toStdString());
                    outside::EntryGrid& g = grid(d, cell.grid);
                    const int said = messages.count();
                    QLineEdit* editor =
                        editWith(g, cell.row, cell.col, QLatin1String(copied.pasted),
                                 TextEntry::Pasted, QLatin1String(copied.held));
                    QTest::keyClick(editor, end);
                    EXPECT_EQ(messages.texts().mid(said).join(" / ").toStdString(), "");
                    EXPECT_FALSE(g.IsEditing());
                    // What is left to the patient the window computes again from the others.
                    if (!cell.negativeAllowed) {
                        EXPECT_EQ(ui::Money(ui::Val(g.TextMatrix(cell.row, cell.col))),
                                  ui::Money(ui::Val(QLatin1String(copied.figure))));
                    }
                }
            }
        }
        outside::EntryGrid& doctors = grid(d, "geDoctor");
        if (caseRates()) {
            // His Actual fee back above the share.
            QTest::keyClick(editWith(doctors, 1, 2, QStringLiteral("7,200.00\r\n"),
                                     TextEntry::Pasted, "7,200.00"),
                            Qt::Key_Return);
        }
        QTest::keyClick(
            editWith(doctors, 1, 3, QStringLiteral("300\r\n"), TextEntry::Pasted, "300"),
            Qt::Key_Return);
        save(d);
    });
    ASSERT_TRUE(saved);
    EXPECT_DOUBLE_EQ(storedPhysicianShare(), 300);
}

// A share cell holding a text it refuses, "Tentative" clicked: the refusal said once, no report
// shown, nothing stored (the report's work rows included). Mended, the report shows the figure
// typed.
TEST_P(TypedAmountsEveryEra, ARefusedShareCellPrintsNoTentativeReport) {
    const testing_support::RefusedAmountText& cells = testing_support::kPastedAmountTexts[0];
    const auto rows = [this] {
        return stored() +
               testing_support::storedRows(db(), "SELECT * FROM Davrelon.Davre_DumpActual");
    };
    const auto viewers = [this] { return dialogs.executed().count(QStringLiteral("frmView")); };
    QList<QStringList> before;
    openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        testing_support::activate(d);
        before = rows();
        const int viewed = viewers();
        const QString share = amountCells(d)[0].field;
        outside::EntryGrid& charges = grid(d, "geCompute");
        QLineEdit* editor = editWith(charges, 1, 2, QLatin1String(cells.text), TextEntry::Pasted);
        const int said = messages.count();
        click(d, "cmdTentative");
        ASSERT_EQ(messages.count(), said + 1) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(messages.last().text.toStdString(),
                  testing_support::refusalOf(cells, share).toStdString());
        EXPECT_EQ(viewers(), viewed) << "no report";
        EXPECT_TRUE(charges.IsEditing());
        EXPECT_EQ(testing_support::storedRowChanges(before, rows()).toStdString(), "");

        // Mended: the report of the figure typed.
        QTest::keyClicks(editor, QStringLiteral("1234.56"));
        dialogs.expect("frmView", [](QDialog&) { return QDialog::Accepted; });
        click(d, "cmdTentative");
        EXPECT_EQ(messages.count(), said + 1) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(viewers(), viewed + 1);
        EXPECT_EQ(charges.TextMatrix(1, 2), "1234.56");
        const QList<QStringList> dumped = testing_support::storedRows(
            db(), "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Davrelon.Davre_DumpActual");
        ASSERT_EQ(dumped.size(), 1);
        EXPECT_TRUE(dumped[0].join(' ').contains("=1234.56")) << dumped[0].join(' ').toStdString();
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    EXPECT_FALSE(dialogs.pending());
}

DAVRELON_EVERY_ERA(TypedAmountsEveryEra);

}  // namespace
