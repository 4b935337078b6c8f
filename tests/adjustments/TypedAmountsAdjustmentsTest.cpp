// The amount cells and boxes of the adjustment windows, on both engines, as a clerk types or
// pastes a figure no such field holds: the insurer's share of an item in both distribution
// windows, the allowed quantity and amount of an item in both over-medication windows and the
// discount box of the older distribution window refuse it in words naming the field when the
// edit ends by Tab or Enter, the text kept with the focus and no figure on the screen changed;
// Save with such a text refuses it and stores nothing; Cancel and the window's X close it saying
// nothing of the text, and nothing is stored. A copied cell beside an empty one is refused whole
// by each of these cells (a tab is no part of a figure). A figure the cell keeps is stored by the
// save whatever ends its edit: Tab, a click on the save with the editor still open, or Enter.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "../common/AmountTexts.h"
#include "../common/CellEditEndings.h"
#include "../common/StoredRows.h"
#include "../computing/WindowSteps.h"
#include "OverMedicationFixture.h"
#include "PhicDistributionFixture.h"
#include "data/FieldChecks.h"
#include "ui/FlexGrid.h"
#include "ui/values/Conversions.h"
#include "ui/values/Money.h"

namespace {

using testing_support::Backend;
using testing_support::CellEditEnd;
using testing_support::TextEntry;

// Every figure an adjustment window shows: each cell of its grid and its shown labels.
std::string adjustmentFigures(QDialog& w, const char* gridName) {
    QStringList out;
    const ui::FlexGrid& g = *w.findChild<ui::FlexGrid*>(gridName);
    for (int r = 0; r < g.Rows(); ++r) {
        for (int c = 0; c < g.Cols(); ++c) {
            out << QStringLiteral("(%1,%2)=%3").arg(r).arg(c).arg(g.TextMatrix(r, c));
        }
    }
    for (const QLabel* l : w.findChildren<QLabel*>()) {
        if (l->isVisibleTo(&w)) {
            out << l->objectName() + "=" + l->text();
        }
    }
    return out.join('\n').toStdString();
}

// A cell of a window's grid under its floating editor, the field its refusal names, and the
// amount it holds as typed again (what mends a refused text).
struct AdjustmentCell {
    const char* grid;
    int row;
    int col;
    QString field;
    QString held;
};

// The cell entered and each refused text typed or pasted into its editor, the edit ended by Tab
// or Enter: said in words naming the cell, the text and the focus kept in the editor, no figure
// changed; the cell's amount then typed again and Enter.
void refuseEveryText(QDialog& w, const AdjustmentCell& cell,
                     const testing_support::ScriptedMessages& messages) {
    ui::FlexGrid& g = *w.findChild<ui::FlexGrid*>(cell.grid);
    auto& editor = *w.findChild<QLineEdit*>("txtEntry");
    testing_support::forEachRefusedEntry(
        cell.field, false, {Qt::Key_Tab, Qt::Key_Return},
        [&](const testing_support::RefusedAmountText& t, TextEntry how, Qt::Key end) {
            QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {},
                              testing_support::cellCentre(g, cell.row, cell.col));
            ASSERT_TRUE(editor.isVisible());
            const std::string before = adjustmentFigures(w, cell.grid);
            testing_support::replaceText(&editor, QLatin1String(t.text), how);
            const int said = messages.count();
            QTest::keyClick(&editor, end);
            ASSERT_EQ(messages.count(), said + 1);
            EXPECT_EQ(messages.last().text.toStdString(),
                      testing_support::refusalOf(t, cell.field).toStdString());
            EXPECT_EQ(editor.text(), QLatin1String(t.text));
            EXPECT_TRUE(editor.hasFocus());
            EXPECT_EQ(adjustmentFigures(w, cell.grid), before);
            EXPECT_TRUE(w.isVisible());
            editor.selectAll();
            QTest::keyClicks(&editor, cell.held);
            QTest::keyClick(&editor, Qt::Key_Return);
            EXPECT_EQ(g.TextMatrix(cell.row, cell.col), cell.held);
        });
}

// A refused figure typed into the cell (the edit left open), then the window's save: said once,
// nothing stored, the window open.
void saveRefused(QDialog& w, const AdjustmentCell& cell, const char* save,
                 const testing_support::ScriptedMessages& messages,
                 const std::function<QList<QStringList>()>& stored) {
    const QList<QStringList> before = stored();
    ui::FlexGrid& g = *w.findChild<ui::FlexGrid*>(cell.grid);
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {},
                      testing_support::cellCentre(g, cell.row, cell.col));
    auto& editor = *w.findChild<QLineEdit*>("txtEntry");
    editor.selectAll();
    const testing_support::RefusedAmountText& forty = testing_support::kRefusedAmountTexts[2];
    QTest::keyClicks(&editor, QLatin1String(forty.text));
    const int said = messages.count();
    window_steps::click(w, save);
    ASSERT_EQ(messages.count(), said + 1) << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(messages.last().text.toStdString(),
              testing_support::refusalOf(forty, cell.field).toStdString());
    EXPECT_EQ(editor.text(), QLatin1String(forty.text));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());
}

// A refused figure typed into the cell, then Cancel (`close`, else the window's X): the window
// closes saying nothing.
void closeWithRefusedText(QDialog& w, const AdjustmentCell& cell, const char* close,
                          const testing_support::ScriptedMessages& messages) {
    ui::FlexGrid& g = *w.findChild<ui::FlexGrid*>(cell.grid);
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {},
                      testing_support::cellCentre(g, cell.row, cell.col));
    QTest::keyClicks(w.findChild<QLineEdit*>("txtEntry"), "1e3");
    const int said = messages.count();
    if (close != nullptr) {
        window_steps::click(w, close);
    } else {
        w.close();
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(messages.count(), said) << messages.texts().join(" / ").toStdString();
}

// ---- The distribution windows on their claim (phic_fixture's drugs and others): the share of
// the second item, 400 once distributed.

class DistributionTypedAmounts : public phic_fixture::EngineDistributionTest {
  protected:
    QList<QStringList> stored() {
        QList<QStringList> rows;
        for (const char* table :
             {"Davrelon.Davre_Compensable", "Davrelon.tbMedSOA", "Davrelon.tbMedActual"}) {
            rows += testing_support::storedRows(db(), QStringLiteral("SELECT * FROM ") + table);
        }
        return rows;
    }
    // The window opened, activated and distributed, then `steps`.
    void distributed(const char* window, const std::function<void(QDialog&)>& steps) {
        openWindow(window, [&](QDialog& w) {
            testing_support::activate(w);
            window_steps::click(w, "cmdDistribute");
            steps(w);
        });
    }
};

TEST_P(DistributionTypedAmounts, ASharesRefusedFigureIsNeverStored) {
    drugsAndOthers();
    const AdjustmentCell share{"grdPHICAmount", 2, 8, "PHIC (row 2)", "400"};
    const QList<QStringList> before = stored();
    for (const char* window : {"frmPHICAmountNew", "frmPHICAmount"}) {
        SCOPED_TRACE(window);
        distributed(window, [&](QDialog& w) {
            refuseEveryText(w, share, messages);
            saveRefused(w, share, "cmdSave", messages, [this] { return stored(); });
            closeWithRefusedText(w, share, "cmdCancel", messages);
        });
        distributed(window, [&](QDialog& w) { closeWithRefusedText(w, share, nullptr, messages); });
    }
    EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());
}

// The older window's discount box (on its own tab): each refused text said in words naming the
// box when the edit ends, the text and the focus kept; Cancel closes saying nothing.
TEST_P(DistributionTypedAmounts, TheDiscountBoxRefusesWhatNoAmountIs) {
    drugsAndOthers();
    openWindow("frmPHICAmount", [&](QDialog& w) {
        testing_support::activate(w);
        w.findChild<QTabWidget*>("tabPHICAmount")->setCurrentIndex(1);
        auto* discount = w.findChild<QLineEdit*>("txtDiscount");
        const QString field = QStringLiteral("The discount");
        testing_support::forEachRefusedEntry(
            field, false, {Qt::Key_Tab, Qt::Key_Return},
            [&](const testing_support::RefusedAmountText& t, TextEntry how, Qt::Key end) {
                testing_support::replaceText(discount, QLatin1String(t.text), how);
                const int said = messages.count();
                QTest::keyClick(discount, end);
                ASSERT_EQ(messages.count(), said + 1);
                EXPECT_EQ(messages.last().text.toStdString(),
                          testing_support::refusalOf(t, field).toStdString());
                EXPECT_EQ(discount->text(), QLatin1String(t.text));
                EXPECT_TRUE(discount->hasFocus());
            });
        const int said = messages.count();
        window_steps::click(w, "cmdCancel");
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(messages.count(), said);
    });
}

// One copied spreadsheet cell pasted (Ctrl+V) into the editor over a cell, Enter: the cell takes
// its figure without a word.
void pasteCopiedCell(QDialog& w, const AdjustmentCell& cell, const char* pasted,
                     const testing_support::ScriptedMessages& messages) {
    ui::FlexGrid& g = *w.findChild<ui::FlexGrid*>(cell.grid);
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {},
                      testing_support::cellCentre(g, cell.row, cell.col));
    auto& editor = *w.findChild<QLineEdit*>("txtEntry");
    ASSERT_TRUE(editor.isVisible());
    editor.selectAll();
    const int said = messages.count();
    testing_support::putText(&editor, QString::fromUtf8(pasted), TextEntry::Pasted);
    EXPECT_EQ(editor.text(), cell.held);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(messages.count(), said) << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(ui::Money(ui::Val(g.TextMatrix(cell.row, cell.col))),
              ui::Money(ui::Val(data::plainAmountText(cell.held))));
}

// The cell clicked and its text replaced by the clerk's (typed or pasted), the edit left open;
// answers the editor.
QLineEdit& replaceCellText(QDialog& w, const AdjustmentCell& cell, const QString& text,
                           TextEntry how) {
    ui::FlexGrid& g = *w.findChild<ui::FlexGrid*>(cell.grid);
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {},
                      testing_support::cellCentre(g, cell.row, cell.col));
    auto& editor = *w.findChild<QLineEdit*>("txtEntry");
    EXPECT_TRUE(editor.isVisible());
    testing_support::replaceText(&editor, text, how);
    return editor;
}

// A figure per ending (10 apart from `first`), so that each save is told by what it stored.
QString endingFigure(double first, CellEditEnd end) {
    return QString::number(first + 10 * static_cast<int>(end), 'f', 2);
}

// A copied cell beside an empty one pasted into the cell, then the window's save: refused whole
// in the cell's words (no figure is made of it), the text kept in the editor, the window open;
// then Cancel.
void refuseCopiedCellBesideAnEmptyOne(QDialog& w, const AdjustmentCell& cell, const char* save,
                                      const testing_support::ScriptedMessages& messages) {
    const QString pasted = QString::fromLatin1(testing_support::kCopiedCellBesideAnEmptyOne);
    QLineEdit& editor = replaceCellText(w, cell, pasted, TextEntry::Pasted);
    EXPECT_EQ(editor.text(), pasted);
    const int said = messages.count();
    window_steps::click(w, save);
    ASSERT_EQ(messages.count(), said + 1) << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(messages.last().text,
              QString::fromLatin1(testing_support::kTabRefusal).arg(cell.field));
    EXPECT_EQ(editor.text(), pasted);
    EXPECT_TRUE(w.isVisible());
    window_steps::click(w, "cmdCancel");
}

// A figure (123.45 and on, within the item's 400.00) typed key by key into the second item's
// share, the edit ended by each ending, then Save: the share stored is the figure typed; the
// newer window says "Successfully saved!" once, of it.
TEST_P(DistributionTypedAmounts, AShareTypedIsStoredWhateverEndsItsEdit) {
    drugsAndOthers();
    const struct {
        const char* window;
        bool asks;  // "Successfully saved! Do you want to exit?"
    } windows[] = {{"frmPHICAmountNew", true}, {"frmPHICAmount", false}};
    for (const auto& window : windows) {
        for (const CellEditEnd end : testing_support::kCellEditEnds) {
            SCOPED_TRACE(std::string(window.window) + ", " + testing_support::cellEditEndName(end));
            const QString figure = endingFigure(window.asks ? 123.45 : 211.25, end);
            messages.clear();
            distributed(window.window, [&](QDialog& w) {
                QLineEdit& editor =
                    replaceCellText(w, {"grdPHICAmount", 2, 8, "", ""}, figure, TextEntry::Typed);
                if (window.asks) {
                    messages.answer(ui::vbYes);
                }
                testing_support::endCellEditThenSave(editor, end,
                                                     window_steps::buttonOf(w, "cmdSave"));
                EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
            });
            EXPECT_EQ(messages.texts().join(" / "),
                      window.asks ? "Successfully saved! Do you want to exit?" : "");
            EXPECT_DOUBLE_EQ(share("PAR"), figure.toDouble());
        }
    }
}

// A copied cell beside an empty one pasted into the second item's share of each distribution
// window, then Save: refused whole, nothing stored.
TEST_P(DistributionTypedAmounts, ACopiedCellBesideAnEmptyOneIsRefusedWhole) {
    drugsAndOthers();
    const QList<QStringList> before = stored();
    for (const char* window : {"frmPHICAmountNew", "frmPHICAmount"}) {
        SCOPED_TRACE(window);
        distributed(window, [&](QDialog& w) {
            refuseCopiedCellBesideAnEmptyOne(w, {"grdPHICAmount", 2, 8, "PHIC (row 2)", ""},
                                             "cmdSave", messages);
        });
    }
    EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());
}

// The second item's share pasted as a copied spreadsheet cell in each distribution window, then
// saved: stored as its figure.
TEST_P(DistributionTypedAmounts, ACopiedCellIsStoredAsItsFigure) {
    drugsAndOthers();
    const struct {
        const char* window;
        const char* pasted;
        const char* figure;
        bool asks;  // "Successfully saved! Do you want to exit?"
    } windows[] = {
        {"frmPHICAmountNew", "350\r\n", "350", true},
        {"frmPHICAmount", "275.50\n", "275.50", false},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.window);
        distributed(window.window, [&](QDialog& w) {
            pasteCopiedCell(w, {"grdPHICAmount", 2, 8, "PHIC (row 2)", window.figure},
                            window.pasted, messages);
            if (window.asks) {
                messages.answer(ui::vbYes);
            }
            window_steps::click(w, "cmdSave");
            EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
        });
        EXPECT_DOUBLE_EQ(share("PAR"), QString::fromLatin1(window.figure).toDouble());
    }
}

INSTANTIATE_BACKENDS(DistributionTypedAmounts);

// ---- The over-medication windows: the allowed quantity and amount of the pharmacy's item.

class OverMedicationTypedAmounts : public over_medication::OverMedicationWindowsTest,
                                   public ::testing::WithParamInterface<Backend> {
  protected:
    Backend backend() const override { return GetParam(); }
    QList<QStringList> stored() {
        return testing_support::storedRows(db(), "SELECT * FROM Davrelon.Davre_DumpCompensable");
    }
};

TEST_P(OverMedicationTypedAmounts, AnAllowedFiguresRefusedTextIsNeverStored) {
    const struct {
        const char* window;
        ui::WindowArgs args;
        const char* save;
    } windows[] = {
        {"frmOverMedicationNew", {{"UserID", "E100"}, {"IdNum", "1001"}}, "cmdSave"},
        {"frmOverMedication", {{"Department", "PHARMA"}, {"IdNum", "1001"}}, "cmdUpdate"},
    };
    const QList<QStringList> before = stored();
    for (const auto& window : windows) {
        SCOPED_TRACE(window.window);
        openWindow(window.window, window.args, [&](QDialog& w) {
            testing_support::activate(w);
            const int par = over_medication::overMedicationRowOf(w, "PAR");
            const QString row = QString::number(par);
            const AdjustmentCell quantity{"grdMedication", par, 7, "Med. Qty (row " + row + ")",
                                          "5"};
            const AdjustmentCell amount{"grdMedication", par, 8, "Med. Amount (row " + row + ")",
                                        "1000.00"};
            refuseEveryText(w, quantity, messages);
            refuseEveryText(w, amount, messages);
            saveRefused(w, amount, window.save, messages, [this] { return stored(); });
            closeWithRefusedText(w, quantity, "cmdCancel", messages);
        });
        openWindow(window.window, window.args, [&](QDialog& w) {
            testing_support::activate(w);
            const int par = over_medication::overMedicationRowOf(w, "PAR");
            closeWithRefusedText(w, {"grdMedication", par, 8, "", ""}, nullptr, messages);
        });
    }
    EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());
}

// The pharmacy item's allowed quantity and amount (as the quantity makes it) pasted as copied
// spreadsheet cells in each over-medication window, then updated: each taken without a word and
// stored as its figure.
TEST_P(OverMedicationTypedAmounts, ACopiedCellIsStoredAsItsFigure) {
    const struct {
        const char* window;
        ui::WindowArgs args;
        const char* save;
        const char* quantity;
        const char* amount;
    } windows[] = {
        {"frmOverMedicationNew",
         {{"UserID", "E100"}, {"IdNum", "1001"}},
         "cmdUpdate",
         "3\r\n",
         "600.00\n"},
        {"frmOverMedication",
         {{"Department", "PHARMA"}, {"IdNum", "1001"}},
         "cmdUpdate",
         "4\r",
         "800\u2029"},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.window);
        QString quantity = QString::fromUtf8(window.quantity);
        QString amount = QString::fromUtf8(window.amount);
        quantity.chop(quantity.endsWith(QLatin1String("\r\n")) ? 2 : 1);
        amount.chop(amount.endsWith(QLatin1String("\r\n")) ? 2 : 1);
        openWindow(window.window, window.args, [&](QDialog& w) {
            testing_support::activate(w);
            const int par = over_medication::overMedicationRowOf(w, "PAR");
            pasteCopiedCell(w, {"grdMedication", par, 7, "", quantity}, window.quantity, messages);
            pasteCopiedCell(w, {"grdMedication", par, 8, "", amount}, window.amount, messages);
            window_steps::click(w, window.save);
            EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
        });
        EXPECT_DOUBLE_EQ(OverMedicationWindowsTest::stored("QtyAllowed", "PAR", "E100"),
                         quantity.toDouble());
        EXPECT_DOUBLE_EQ(OverMedicationWindowsTest::stored("AmountAllowed", "PAR", "E100"),
                         amount.toDouble());
    }
}

const struct OverMedicationWindow {
    const char* window;
    ui::WindowArgs args;
} kOverMedicationWindows[] = {
    {"frmOverMedicationNew", {{"UserID", "E100"}, {"IdNum", "1001"}}},
    {"frmOverMedication", {{"Department", "PHARMA"}, {"IdNum", "1001"}}},
};

// A figure (750.50 and on) pasted as a copied spreadsheet cell into the pharmacy item's allowed
// amount of each over-medication window, the edit ended by each ending, then Update/Exit: the
// amount stored is the figure pasted, without a word.
TEST_P(OverMedicationTypedAmounts, AnAllowedAmountPastedIsStoredWhateverEndsItsEdit) {
    for (const OverMedicationWindow& window : kOverMedicationWindows) {
        for (const CellEditEnd end : testing_support::kCellEditEnds) {
            SCOPED_TRACE(std::string(window.window) + ", " + testing_support::cellEditEndName(end));
            const QString figure = endingFigure(
                QLatin1String(window.window) == QLatin1String("frmOverMedication") ? 850.25 : 750.5,
                end);
            messages.clear();
            openWindow(window.window, window.args, [&](QDialog& w) {
                testing_support::activate(w);
                const int par = over_medication::overMedicationRowOf(w, "PAR");
                QLineEdit& editor = replaceCellText(w, {"grdMedication", par, 8, "", ""},
                                                    figure + "\r\n", TextEntry::Pasted);
                EXPECT_EQ(editor.text(), figure);
                testing_support::endCellEditThenSave(editor, end,
                                                     window_steps::buttonOf(w, "cmdUpdate"));
                EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
            });
            EXPECT_EQ(messages.texts().join(" / ").toStdString(), "");
            EXPECT_DOUBLE_EQ(OverMedicationWindowsTest::stored("AmountAllowed", "PAR", "E100"),
                             figure.toDouble());
        }
    }
}

// A copied cell beside an empty one pasted into the pharmacy item's allowed amount of each
// over-medication window, then Update/Exit: refused whole, nothing stored.
TEST_P(OverMedicationTypedAmounts, ACopiedCellBesideAnEmptyOneIsRefusedWhole) {
    const QList<QStringList> before = stored();
    for (const OverMedicationWindow& window : kOverMedicationWindows) {
        SCOPED_TRACE(window.window);
        openWindow(window.window, window.args, [&](QDialog& w) {
            testing_support::activate(w);
            const int par = over_medication::overMedicationRowOf(w, "PAR");
            refuseCopiedCellBesideAnEmptyOne(
                w, {"grdMedication", par, 8, QStringLiteral("Med. Amount (row %1)").arg(par), ""},
                "cmdUpdate", messages);
        });
    }
    EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());
}

INSTANTIATE_BACKENDS(OverMedicationTypedAmounts);

}  // namespace
