// The amount cells of the entry grid as a window's Save, Close and totals meet them: a text refused
// as the focus leaves for another control stays in the cell's editor (the focus back in it) and
// keeps a save from storing; a Close or Cancel button ends the edit storing nothing and saying
// nothing; a column's amount rule refuses a negative amount; no total is shown that the amounts
// cannot hold.
#include <gtest/gtest.h>

#include <QPushButton>
#include <optional>

#include "AmountTexts.h"
#include "EntryGridFixture.h"
#include "Scripted.h"
#include "data/FieldChecks.h"
#include "ui/CancelButton.h"

namespace {

class EntryGridAmountCells : public testing_support::EntryGridFixture {
  protected:
    void SetUp() override {
        EntryGridFixture::SetUp();
        save = new QPushButton(QStringLiteral("&Save"), window_.get());
        close = new QPushButton(QStringLiteral("&Close"), window_.get());
        ui::markCancelButton(close);
        window_->layout()->addWidget(save);
        window_->layout()->addWidget(close);
        QObject::connect(save, &QPushButton::clicked, save,
                         [this] { saved = outside::gridEditsAccepted(window_.get()); });
        save->show();
        close->show();
        grid->SetFocus();
        events.clear();
    }
    // The amount cell of a row edited: what it held replaced by `typed`, the edit left open.
    void typeOver(int row, const QString& typed) {
        grid->setTextMatrix(row, 2, QStringLiteral("5.00"));
        moveTo(row, 2);
        key(Qt::Key_F2);
        type(typed);
        ASSERT_TRUE(grid->IsEditing());
        events.clear();
    }

    testing_support::ScriptedMessages messages;
    QPushButton* save = nullptr;
    QPushButton* close = nullptr;
    std::optional<bool> saved;
};

// Each refused text, the focus going to another box or clicked onto Save: said once in words naming
// the cell, the text kept in the editor with the focus, nothing stored and no event; the save
// reading the grid finds it refused without saying it again. Mended, the save stores it.
TEST_F(EntryGridAmountCells, ARefusedTextKeptInTheEditorStopsTheSave) {
    for (const testing_support::RefusedAmountText& t : testing_support::kRefusedAmountTexts) {
        if (t.negative) {
            continue;  // the grid's own rule takes a negative amount
        }
        for (const bool clickSave : {false, true}) {
            SCOPED_TRACE(std::string(t.text) + (clickSave ? " Save" : " another box"));
            typeOver(1, QLatin1String(t.text));
            const int shown = messages.count();
            saved.reset();
            if (clickSave) {
                QTest::mouseClick(save, Qt::LeftButton);
                EXPECT_EQ(saved, std::optional<bool>(false));
            } else {
                other->setFocus(Qt::MouseFocusReason);
                EXPECT_FALSE(outside::gridEditsAccepted(window_.get()));
            }
            ASSERT_EQ(messages.count(), shown + 1);
            EXPECT_EQ(messages.last().text,
                      testing_support::refusalOf(t, QStringLiteral("Amount (Row 1)")));
            EXPECT_TRUE(grid->IsEditing());
            EXPECT_EQ(grid->Text(), QLatin1String(t.text));
            EXPECT_TRUE(hasFocus()) << "the focus back in the cell";
            EXPECT_EQ(grid->TextMatrix(1, 2), "5.00");
            EXPECT_EQ(cellEvents(), QStringList());
            key(Qt::Key_Escape);
        }
    }
    // Mended: the save stores it, with the events of a cell left.
    typeOver(2, QStringLiteral("1e3"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(saved, std::optional<bool>(false));
    key(Qt::Key_Backspace);
    type("1,250.50");
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(saved, std::optional<bool>(true));
    EXPECT_EQ(grid->TextMatrix(2, 2), "1250.50");
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(cellEvents(), QStringList({"EditEnded(2,2)", "CellChanged(2,2)", "Validate(2,2)",
                                         "LostFocus(2,2)"}));
}

// A text pasted into an amount cell (Ctrl+V, what it held selected) goes into its editor whole, a
// tab, a line break and every other character; Enter or Tab refuses it whole in the words the
// amount boxes use, the cell keeping what it held and no event following. Left in the editor, the
// save refuses it once; mended, the save stores the figure typed.
TEST_F(EntryGridAmountCells, APastedTextIsTakenWholeAndRefusedWhole) {
    testing_support::forEachPastedText(
        QStringLiteral("Amount (Row 1)"), {Qt::Key_Return, Qt::Key_Tab},
        [&](const testing_support::RefusedAmountText& t, Qt::Key end) {
            typeOver(1, QString());
            testing_support::putText(QApplication::focusWidget(), QLatin1String(t.text),
                                     testing_support::TextEntry::Pasted);
            EXPECT_EQ(grid->Text(), QLatin1String(t.text)) << "the whole paste in the editor";
            const int shown = messages.count();
            key(end);
            ASSERT_EQ(messages.count(), shown + 1);
            EXPECT_EQ(messages.last().text,
                      testing_support::refusalOf(t, QStringLiteral("Amount (Row 1)")));
            EXPECT_FALSE(grid->IsEditing());
            EXPECT_EQ(grid->TextMatrix(1, 2), "5.00");
            EXPECT_EQ(cellEvents(), QStringList());
            grid->SetFocus();
        });
    typeOver(2, QString());
    testing_support::putText(QApplication::focusWidget(), QStringLiteral("100\t200"),
                             testing_support::TextEntry::Pasted);
    const int shown = messages.count();
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(saved, std::optional<bool>(false));
    EXPECT_EQ(messages.count(), shown + 1);
    EXPECT_EQ(grid->TextMatrix(2, 2), "5.00");
    type("100");  // what the editor keeps is selected: the figure typed replaces it
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(saved, std::optional<bool>(true));
    EXPECT_EQ(messages.count(), shown + 1);
    EXPECT_EQ(grid->TextMatrix(2, 2), "100");
}

// One spreadsheet cell copied (its figure and the line break that closes it, as each program ends
// it) and pasted into an amount cell: the editor holds the figure, and Enter or Tab stores it
// plain, without a word, the cell's change announced.
TEST_F(EntryGridAmountCells, ACopiedCellIsTakenAsItsFigure) {
    for (const testing_support::CopiedCell& c : testing_support::kCopiedCells) {
        for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(testing_support::tracedText(c.pasted).toStdString() +
                         (end == Qt::Key_Tab ? " Tab" : " Enter"));
            typeOver(1, QString());
            testing_support::putText(QApplication::focusWidget(), QLatin1String(c.pasted),
                                     testing_support::TextEntry::Pasted);
            EXPECT_EQ(grid->Text(), QLatin1String(c.held));
            const int shown = messages.count();
            key(end);
            EXPECT_EQ(messages.count(), shown) << messages.texts().join(" / ").toStdString();
            EXPECT_FALSE(grid->IsEditing());
            EXPECT_EQ(grid->TextMatrix(1, 2), QLatin1String(c.figure));
            EXPECT_TRUE(cellEvents().contains("CellChanged(1,2)"))
                << cellEvents().join(' ').toStdString();
            grid->SetFocus();
        }
    }
}

// A paste into a count cell: its whole text (blanks around and the line break that closes one
// copied cell left out), or nothing of it when it holds anything but digits, the refusal said at
// once and the editor keeping what it held. A text cell takes what typing it would, each tab or
// line break a blank (the one closing a copied cell left out). Ctrl+V on a cell not being edited
// pastes nothing.
TEST_F(EntryGridAmountCells, APasteIntoACountIsTakenWholeOrNotAtAll) {
    const struct {
        int col;
        const char* pasted;
        const char* editor;
        const char* refusal;  // "" none
    } cases[] = {
        {3, "12\n34", "5",
         "Count (Row 1) holds a tab, a line break or another control character; please retype "
         "it."},
        {3, "1\t2", "5",
         "Count (Row 1) holds a tab, a line break or another control character; please retype "
         "it."},
        {3, "34\r\n\r\n", "5",
         "Count (Row 1) holds a tab, a line break or another control character; please retype "
         "it."},
        {3, "1 2", "5", "Count (Row 1) is not a whole number."},
        {3, "-2", "5", "Count (Row 1) cannot be negative."},
        {3, " 34 ", "534", ""},
        {3, "34\r\n", "534", ""},
        {3, "34\n", "534", ""},
        {4, "ab\tcd", "5ab cd", ""},
        {4, "ab\r\ncd\nef\rg\r\n", "5ab cd ef g", ""},
        {4,
         "ab\x01"
         "cd",
         "5abcd", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing_support::tracedText(c.pasted).toStdString());
        grid->setTextMatrix(1, c.col, QStringLiteral("5"));
        moveTo(1, c.col);
        key(Qt::Key_F2);
        ASSERT_TRUE(grid->IsEditing());
        const int shown = messages.count();
        testing_support::putText(QApplication::focusWidget(), QLatin1String(c.pasted),
                                 testing_support::TextEntry::Pasted);
        EXPECT_EQ(grid->Text(), QLatin1String(c.editor));
        EXPECT_TRUE(grid->IsEditing());
        if (*c.refusal != 0) {
            ASSERT_EQ(messages.count(), shown + 1);
            EXPECT_EQ(messages.last().text, QLatin1String(c.refusal));
        } else {
            EXPECT_EQ(messages.count(), shown);
        }
        key(Qt::Key_Return);
        EXPECT_EQ(grid->TextMatrix(1, c.col), QLatin1String(c.editor));
    }
    for (const int col : {2, 3}) {
        grid->setTextMatrix(1, col, QStringLiteral("5"));
        moveTo(1, col);
        const int shown = messages.count();
        testing_support::putText(QApplication::focusWidget(), QStringLiteral("12\n34"),
                                 testing_support::TextEntry::Pasted);
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(grid->TextMatrix(1, col), "5");
        EXPECT_EQ(messages.count(), shown);
        EXPECT_EQ(cellEvents(), QStringList());
    }
}

// An edit in progress that no focus move ended (a key of the window's own) is checked and stored
// by the save that reads the grid.
TEST_F(EntryGridAmountCells, ASaveStoresAnEditNoFocusMoveEnded) {
    typeOver(3, QStringLiteral("75"));
    EXPECT_TRUE(outside::gridEditsAccepted(window_.get()));
    EXPECT_EQ(grid->TextMatrix(3, 2), "75");
    EXPECT_EQ(cellEvents(), QStringList({"EditEnded(3,2)", "CellChanged(3,2)"}));
    typeOver(3, QStringLiteral("-1.005"));
    EXPECT_FALSE(outside::gridEditsAccepted(window_.get()));
    EXPECT_EQ(messages.last().text, "Amount (Row 3) has more than two decimals.");
    EXPECT_EQ(grid->TextMatrix(3, 2), "5.00");
}

// Close or Cancel takes the focus from a cell being edited: the edit ends, nothing typed stored
// (refused or not), nothing said, no event; the button's click goes through.
TEST_F(EntryGridAmountCells, CloseEndsTheEditStoringNothing) {
    int closed = 0;
    QObject::connect(close, &QPushButton::clicked, close, [&closed] { ++closed; });
    for (const char* typed : {"1234567890123456789012345678901234567890", "1e3", "75"}) {
        SCOPED_TRACE(typed);
        typeOver(1, QString::fromLatin1(typed));
        const int shown = messages.count();
        const int before = closed;
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_EQ(closed, before + 1);
        EXPECT_EQ(messages.count(), shown);
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(grid->TextMatrix(1, 2), "5.00");
        EXPECT_EQ(cellEvents(), QStringList());
        grid->SetFocus();
    }
}

// A column's amount rule: a negative amount refused where the column says so, in the same words
// as every amount refusal; taken elsewhere.
TEST_F(EntryGridAmountCells, AColumnsAmountRuleRefusesANegativeAmount) {
    grid->SetColumnAmountRule(2, data::claimAmountRule(false));
    for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Tab}) {
        typeOver(4, QStringLiteral("-1"));
        key(end);
        EXPECT_EQ(messages.last().text, "Amount (Row 4) cannot be negative.");
        EXPECT_EQ(grid->TextMatrix(4, 2), "5.00");
        EXPECT_FALSE(grid->IsEditing());
    }
    grid->SetColumnAmountRule(2, data::claimAmountRule(true));
    typeOver(4, QStringLiteral("-1"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(4, 2), "-1");
}

// A column's total: the sum of its cells, none where the sum is beyond what an amount holds.
TEST_F(EntryGridAmountCells, NoTotalBeyondWhatAnAmountHolds) {
    const struct {
        QStringList cells;
        const char* total;
    } cases[] = {
        {{"1,250.50", "999999999.99", "-0.49", "abc"}, "1000001250.00"},
        {{"900000000000000", "900000000000000", "0", ""}, ""},
        {{"-900000000000000", "-900000000000000", "0", ""}, ""},
    };
    for (const auto& c : cases) {
        for (int row = 1; row <= 4; ++row) {
            grid->setTextMatrix(row, 2, c.cells[row - 1]);
        }
        grid->TotalColumn(2, 5, 2);
        EXPECT_EQ(grid->TextMatrix(5, 2), QString::fromLatin1(c.total))
            << c.cells.join(' ').toStdString();
    }
}

}  // namespace
