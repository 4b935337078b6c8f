// The manual allocation's amount editor, on both engines, as a clerk types or pastes a figure no
// allocation holds: no total is shown while the editor holds it; the edit ended by Tab or Enter
// refuses it in words naming the item's row, the text and the focus kept and the cell holding
// what it held; mended, the total shows again. Save with such a text refuses it and stores
// nothing; Exit and the window's X close it saying nothing of the text, and nothing is stored. A
// copied cell beside an empty one is refused whole. An amount the editor keeps is allocated
// whatever ends its edit (Tab, a click on another centre, a click on Save, Enter), and stays
// allocated when the clerk then goes to another centre and leaves by Exit.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>

#include "../common/AmountTexts.h"
#include "../common/CellEditEndings.h"
#include "../common/StoredRows.h"
#include "ManualComputationFixture.h"

namespace {

using testing_support::CellEditEnd;
using testing_support::TextEntry;

class ManualComputationTypedAmounts : public manual_computation::ManualComputationTest {
  protected:
    QList<QStringList> stored() {
        return testing_support::storedRows(db(), "SELECT * FROM Davrelon.Davre_DumpCompensable");
    }
    // The laboratory item's amount clicked and `text` typed or pasted over it; answers the editor.
    static QLineEdit& typeOverItem(QDialog& d, const QString& text, TextEntry how) {
        clickCell(grid(d, "grdManualAllocation"), 1, 3);
        auto& editor = *d.findChild<QLineEdit*>("txtPHICAmount");
        EXPECT_TRUE(editor.isVisible());
        testing_support::replaceText(&editor, text, how);
        return editor;
    }
    static void clickPharmacy(QDialog& d) { clickCell(grid(d, "grdRevenueCenters"), 2, 0); }
};

TEST_P(ManualComputationTypedAmounts, ARefusedAmountIsNeverTotalledNorStored) {
    const QList<QStringList> before = stored();
    open([&](QDialog& d) {
        testing_support::activate(d);
        auto& items = grid(d, "grdManualAllocation");
        const QString held = items.TextMatrix(1, 3);
        const QString total = text(d, "lblTotalAmount");
        const QString allocatable = text(d, "lblAllocatableAmount");
        const QString field = QStringLiteral("The PhilHealth amount (row 1)");
        testing_support::forEachRefusedEntry(
            field, false, {Qt::Key_Tab, Qt::Key_Return},
            [&](const testing_support::RefusedAmountText& t, TextEntry how, Qt::Key end) {
                QLineEdit& editor = typeOverItem(d, QLatin1String(t.text), how);
                EXPECT_EQ(editor.text(), QLatin1String(t.text)) << "every key, the whole paste";
                EXPECT_EQ(text(d, "lblTotalAmount"), "") << "no total of a refused text";
                const int said = messages.count();
                QTest::keyClick(&editor, end);
                ASSERT_EQ(messages.count(), said + 1);
                EXPECT_EQ(messages.last().text.toStdString(),
                          testing_support::refusalOf(t, field).toStdString());
                EXPECT_EQ(editor.text(), QLatin1String(t.text));
                EXPECT_TRUE(editor.hasFocus());
                EXPECT_EQ(items.TextMatrix(1, 3), held);
                EXPECT_EQ(text(d, "lblTotalAmount"), "");
                EXPECT_EQ(text(d, "lblAllocatableAmount"), allocatable);
                EXPECT_TRUE(d.isVisible());
                // Mended: the amount it held, and the total shows again.
                editor.selectAll();
                QTest::keyClicks(&editor, held);
                EXPECT_EQ(text(d, "lblTotalAmount"), total);
                QTest::keyClick(&editor, Qt::Key_Return);
            });
        EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());

        // Save with a refused amount typed: said once, nothing stored.
        const testing_support::RefusedAmountText& forty = testing_support::kRefusedAmountTexts[2];
        typeOverItem(d, QLatin1String(forty.text), TextEntry::Typed);
        const int said = messages.count();
        QTest::mouseClick(d.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        ASSERT_EQ(messages.count(), said + 1) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(messages.last().text.toStdString(),
                  testing_support::refusalOf(forty, field).toStdString());
        EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());
        EXPECT_TRUE(d.isVisible());

        // Exit: closed, nothing said of the text (the item keeps the amount its cell holds).
        QTest::mouseClick(d.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(messages.count(), said + 1);
    });
    EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());
    // The window's X with a refused amount typed.
    open([&](QDialog& d) {
        testing_support::activate(d);
        typeOverItem(d, QStringLiteral("1e3"), TextEntry::Pasted);
        const int said = messages.count();
        d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(messages.count(), said);
    });
    EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());
}

// One copied spreadsheet cell pasted (Ctrl+V) over the laboratory item's amount, with each line
// break a copied cell ends with: the editor holds its figure, the total shows it, Enter
// allocates it without a word and the allocation is stored as pasted.
TEST_P(ManualComputationTypedAmounts, ACopiedCellIsAllocatedAsItsFigure) {
    for (const testing_support::CopiedCell& c : testing_support::kCopiedCells) {
        SCOPED_TRACE(testing_support::tracedText(c.pasted).toStdString());
        open([&](QDialog& d) {
            testing_support::activate(d);
            QLineEdit& editor = typeOverItem(d, QLatin1String(c.pasted), TextEntry::Pasted);
            EXPECT_EQ(editor.text(), QLatin1String(c.held));
            messages.clear();
            QTest::keyClick(&editor, Qt::Key_Return);
            EXPECT_EQ(messages.texts().join(" / ").toStdString(), "");
            EXPECT_EQ(grid(d, "grdManualAllocation").TextMatrix(1, 3), QLatin1String(c.figure));
            EXPECT_DOUBLE_EQ(text(d, "lblTotalAmount").toDouble(),
                             QString::fromLatin1(c.figure).toDouble());
            QTest::mouseClick(d.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
        });
        EXPECT_DOUBLE_EQ(allocated("CBC"), QString::fromLatin1(c.figure).toDouble());
    }
}

// A figure (1,244.50 and on) typed key by key over the laboratory item, the edit ended each way,
// then the pharmacy's centre clicked and Exit: the laboratory item's allocation is the figure,
// without a word.
TEST_P(ManualComputationTypedAmounts, AnAmountTypedIsAllocatedWhateverEndsItsEdit) {
    const struct {
        const char* how;
        std::function<void(QDialog&, QLineEdit&)> end;
    } endings[] = {
        {"Tab", [](QDialog&, QLineEdit& e) { testing_support::endCellEdit(e, CellEditEnd::Tab); }},
        {"a click on another centre", [](QDialog& d, QLineEdit&) { clickPharmacy(d); }},
        {"a click on Save", [](QDialog& d, QLineEdit&) { click(d, "cmdSave"); }},
        {"Enter",
         [](QDialog&, QLineEdit& e) { testing_support::endCellEdit(e, CellEditEnd::Enter); }},
    };
    double figure = 1234.5;
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.how);
        figure += 10;
        messages.clear();
        open([&](QDialog& d) {
            testing_support::activate(d);
            QLineEdit& editor = typeOverItem(d, QString::number(figure, 'f', 2), TextEntry::Typed);
            ending.end(d, editor);
            clickPharmacy(d);
            EXPECT_EQ(grid(d, "grdManualAllocation").TextMatrix(1, 1), "PAR");
            click(d, "cmdExit");
        });
        EXPECT_EQ(messages.texts().join(" / ").toStdString(), "");
        EXPECT_DOUBLE_EQ(allocated("CBC"), figure);
        EXPECT_DOUBLE_EQ(allocated("PAR"), 0);
    }
}

// A copied cell beside an empty one pasted over the laboratory item's amount, then Save: refused
// whole in the item's words, the text kept in the editor, the window open, nothing stored.
TEST_P(ManualComputationTypedAmounts, ACopiedCellBesideAnEmptyOneIsRefusedWhole) {
    const QList<QStringList> before = stored();
    const QString pasted = QString::fromLatin1(testing_support::kCopiedCellBesideAnEmptyOne);
    open([&](QDialog& d) {
        testing_support::activate(d);
        QLineEdit& editor = typeOverItem(d, pasted, TextEntry::Pasted);
        EXPECT_EQ(editor.text(), pasted);
        click(d, "cmdSave");
        EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(testing_support::kTabRefusal)
                                                    .arg("The PhilHealth amount (row 1)")});
        EXPECT_EQ(editor.text(), pasted);
        EXPECT_TRUE(d.isVisible());
        click(d, "cmdExit");
    });
    EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());
}

INSTANTIATE_BACKENDS(ManualComputationTypedAmounts);

}  // namespace
