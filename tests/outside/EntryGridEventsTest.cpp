// The entry grid driven by real keys and mouse clicks: which events a window gets, in which
// order, and what the grid holds when each is raised.

#include <QTest>

#include "EntryGridFixture.h"
#include "Scripted.h"
#include "outside/OutsideError.h"

using testing_support::EntryGridFixture;

namespace {

class EntryGridEvents : public EntryGridFixture {};

TEST_F(EntryGridEvents, EnterStoresTheTextBeforeKeyPressThenCellChangedThenMoves) {
    moveTo(1, 2);
    QString seenOnEnter;
    onKeyPress = [&](int& keyAscii) {
        if (keyAscii == 13) {
            seenOnEnter = grid->TextMatrix(1, 2);
        }
    };
    type("12");
    key(Qt::Key_Return);

    EXPECT_EQ(seenOnEnter, "12");
    EXPECT_EQ(events,
              QStringList({"KeyDown 49", "KeyPress 49", "KeyDown 50", "KeyPress 50", "KeyDown 13",
                           "KeyPress 13", "CellChanged(1,2)", "RowChanged(1,3)"}));
    EXPECT_EQ(grid->TextMatrix(1, 2), "12");
    EXPECT_FALSE(grid->IsEditing());
}

TEST_F(EntryGridEvents, EnterWithoutAChangeRaisesNoCellChanged) {
    grid->setTextMatrix(1, 2, "7.50");
    moveTo(1, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->Text(), "7.50");
    key(Qt::Key_Return);
    EXPECT_EQ(events, QStringList({"KeyDown 113", "KeyDown 13", "KeyPress 13", "RowChanged(1,3)"}));
}

TEST_F(EntryGridEvents, WritesByCodeRaiseNoEvent) {
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"TextMatrix", [&] { grid->setTextMatrix(2, 2, "5.00"); }},
        {"TextMatrix of a header", [&] { grid->setTextMatrix(0, 2, "Fee"); }},
        {"Text", [&] { grid->setText("X1"); }},
        {"Row and Col",
         [&] {
             grid->setRow(4);
             grid->setCol(3);
         }},
        {"Clear", [&] { grid->Clear(); }},
        {"TotalColumn", [&] { grid->TotalColumn(2, 5, 3); }},
        {"Rows", [&] { grid->setRows(8); }},
        {"RemoveRow", [&] { grid->RemoveRow(2); }},
        {"FormatString", [&] { grid->setFormatString("<A|>B|>C|>D|<E|<F"); }},
        {"StopEditing", [&] { grid->StopEditing(true); }},
    };
    for (const auto& [name, write] : writes) {
        moveTo(1, 1);
        type("A");  // an edit in progress while the code writes
        events.clear();
        write();
        EXPECT_TRUE(events.isEmpty()) << name << ": " << events.join(", ").toStdString();
        grid->StopEditing(false);
    }
}

TEST_F(EntryGridEvents, StopEditingKeepsOrDropsTheTypedTextSilently) {
    for (const bool keep : {false, true}) {
        grid->setTextMatrix(2, 4, "old");
        moveTo(2, 4);
        type("new");
        EXPECT_EQ(grid->Text(), "new");
        EXPECT_EQ(grid->TextMatrix(2, 4), "old");  // not stored while typing
        grid->StopEditing(keep);
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(grid->TextMatrix(2, 4), keep ? "new" : "old");
        EXPECT_EQ(cellEvents(), QStringList());
        key(Qt::Key_Down);  // nothing left to end
        EXPECT_EQ(cellEvents(), QStringList({"RowChanged(3,4)"}));
    }
}

TEST_F(EntryGridEvents, KeyHandlersChangeOrSwallowTheKey) {
    struct Case {
        const char* name;
        std::function<void(int&)> keyDown;
        std::function<void(int&)> keyPress;
        QString cell;     // (1,1) after typing "ab" and Enter
        QString current;  // current cell afterwards
        bool cellChanged;
    };
    const std::vector<Case> cases = {
        {"unchanged", nullptr, nullptr, "ab", "(1,2)", true},
        {"upper-cased", nullptr,
         [](int& a) {
             if (a >= 'a' && a <= 'z') {
                 a -= 32;
             }
         },
         "AB", "(1,2)", true},
        {"KeyPress swallows b", nullptr,
         [](int& a) {
             if (a == 'b') {
                 a = 0;
             }
         },
         "a", "(1,2)", true},
        {"KeyPress swallows Enter: stored, no move", nullptr,
         [](int& a) {
             if (a == 13) {
                 a = 0;
             }
         },
         "ab", "(1,1)", true},
        {"KeyDown swallows every key", [](int& k) { k = 0; }, nullptr, "", "(1,1)", false},
    };
    for (const Case& c : cases) {
        grid->setTextMatrix(1, 1, QString());
        moveTo(1, 1);
        onKeyDown = c.keyDown;
        onKeyPress = c.keyPress;
        type("ab");
        key(Qt::Key_Return);
        EXPECT_EQ(grid->TextMatrix(1, 1), c.cell) << c.name;
        EXPECT_EQ(at(), c.current) << c.name;
        EXPECT_EQ(events.contains("CellChanged(1,1)"), c.cellChanged) << c.name;
        EXPECT_FALSE(grid->IsEditing()) << c.name;
        if (c.keyDown) {
            EXPECT_TRUE(events.filter("KeyPress").isEmpty()) << c.name;
        }
    }
}

TEST_F(EntryGridEvents, ColumnKindsAndLengthsFilterWhatIsTyped) {
    struct Case {
        int col;
        int maxLength;
        QString typed;
        QString stored;
    };
    const std::vector<Case> cases = {
        {3, 0, "1.5-2", "152"},      // count: digits only
        {3, 0, "x7", "7"},           // a refused first key starts no edit
        {1, 0, "ab 1/-", "ab 1/-"},  // code or text: any printable character
        {4, 3, "abcd", "abc"},
    };
    for (const Case& c : cases) {
        grid->setTextMatrix(1, c.col, QString());
        grid->SetColumnMaxLength(c.col, c.maxLength);
        moveTo(1, c.col);
        type(c.typed);
        key(Qt::Key_Return);
        EXPECT_EQ(grid->TextMatrix(1, c.col), c.stored) << c.typed.toStdString();
        // Refused keys are dropped after KeyPress: the window still saw each of them.
        EXPECT_EQ(events.filter("KeyPress").size(), c.typed.size() + 1) << c.typed.toStdString();
        grid->SetColumnMaxLength(c.col, 0);
    }
}

// An amount column takes every key typed, whatever its longest text, and stores what it shows or
// nothing: a text that is no amount of at most two decimals within 999,999,999.99 is refused in a
// box naming the column and the row, the cell keeping what it held and no event following; an
// amount is stored in its plain form.
TEST_F(EntryGridEvents, AnAmountColumnStoresWhatIsTypedOrRefusesItWhole) {
    testing_support::ScriptedMessages messages;
    grid->SetColumnMaxLength(2, 4);  // no cut of an amount
    struct Case {
        QString typed;
        QString stored;   // "" refused
        QString refusal;  // the box's text
    };
    const std::vector<Case> cases = {
        {"1e3", "", "Amount (Row 1) is not an amount: \"1e3\"."},
        {"1e12", "", "Amount (Row 1) is not an amount: \"1e12\"."},
        {"12.345", "", "Amount (Row 1) has more than two decimals."},
        {"-12.5.3x-", "", "Amount (Row 1) is not an amount: \"-12.5.3x-\"."},
        {"1000000000.00", "", "Amount (Row 1) cannot be more than 999,999,999.99."},
        {"123456789.00", "123456789.00", ""},
        {"999999999.99", "999999999.99", ""},
        {"1,234.50", "1234.50", ""},
        {" 75 ", "75", ""},
        {"-1", "-1", ""},  // the sign is the column's own check's
        {"12.50", "12.50", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        grid->setTextMatrix(1, 2, "5.00");
        moveTo(1, 2);
        events.clear();
        const int shown = messages.count();
        type(c.typed);
        EXPECT_EQ(grid->Text(), c.typed) << "every key in the cell";
        key(Qt::Key_Return);
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(events.filter("KeyPress").size(), c.typed.size() + (c.stored.isEmpty() ? 0 : 1));
        if (c.stored.isEmpty()) {
            EXPECT_EQ(grid->TextMatrix(1, 2), "5.00");
            EXPECT_EQ(cellEvents(), QStringList());
            ASSERT_EQ(messages.count(), shown + 1);
            EXPECT_EQ(messages.last().text, c.refusal);
            EXPECT_EQ(at(), "(1,2)");
        } else {
            EXPECT_EQ(grid->TextMatrix(1, 2), c.stored);
            EXPECT_EQ(messages.count(), shown);
            EXPECT_EQ(cellEvents(), QStringList({"CellChanged(1,2)", "RowChanged(1,3)"}));
        }
    }
    // Leaving the cell by an arrow or Tab refuses it the same way; the clerk's sentence names the
    // row by number where it has no label.
    grid->setTextMatrix(2, 0, QString());
    for (const Qt::Key leave : {Qt::Key_Down, Qt::Key_Tab}) {
        grid->setTextMatrix(2, 2, "5.00");
        moveTo(2, 2);
        type("1e3");
        key(leave);
        EXPECT_EQ(grid->TextMatrix(2, 2), "5.00");
        EXPECT_EQ(at(), "(2,2)");
        EXPECT_EQ(messages.last().text, "Amount (row 2) is not an amount: \"1e3\".");
    }
}

// As in a spreadsheet: a key typed on a cell replaces its text; F2 edits the text as it stands
// (an amount selected, so that digits replace it; End then edits it in place).
TEST_F(EntryGridEvents, TypingOnACellReplacesItsTextF2EditsIt) {
    grid->setTextMatrix(1, 2, "1500.00");
    moveTo(1, 2);
    type("75");
    EXPECT_EQ(grid->Text(), "75");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 2), "75");
    EXPECT_EQ(cellEvents(), QStringList({"CellChanged(1,2)", "RowChanged(1,3)"}));
    grid->setTextMatrix(2, 2, "12.50");
    moveTo(2, 2);
    key(Qt::Key_F2);
    key(Qt::Key_End);
    key(Qt::Key_Backspace);
    type("5");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(2, 2), "12.55");
    // F2 then digits: the typed amount in place of the old one.
    moveTo(2, 2);
    key(Qt::Key_F2);
    type("1440.5");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(2, 2), "1440.5");
}

TEST_F(EntryGridEvents, EditingKeepsTextLongerThanTheLimitAndBackspaceWorks) {
    grid->SetColumnMaxLength(1, 4);
    grid->setTextMatrix(1, 1, "ABCDEFGH");  // code writes are not cut
    EXPECT_EQ(grid->TextMatrix(1, 1), "ABCDEFGH");
    moveTo(1, 1);
    key(Qt::Key_F2);
    type("Z");  // at the end: would grow past the limit
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 1), "ABCDEF");
}

TEST_F(EntryGridEvents, LockedCellsRefuseTypingButTakeCodeWrites) {
    const std::vector<std::pair<const char*, std::function<void(bool)>>> locks = {
        {"column", [&](bool on) { grid->SetColumnLocked(2, on); }},
        {"row", [&](bool on) { grid->SetRowLocked(1, on); }},
        {"grid", [&](bool on) { grid->SetLocked(on); }},
    };
    for (const auto& [name, lock] : locks) {
        grid->setTextMatrix(1, 2, "1.00");
        lock(true);
        moveTo(1, 2);
        type("5");
        key(Qt::Key_F2);
        EXPECT_FALSE(grid->IsEditing()) << name;
        EXPECT_EQ(grid->TextMatrix(1, 2), "1.00") << name;
        EXPECT_TRUE(events.contains("KeyPress 53")) << name;  // the window still sees the key
        grid->setTextMatrix(1, 2, "2.00");
        EXPECT_EQ(grid->TextMatrix(1, 2), "2.00") << name;

        lock(false);
        type("5");
        key(Qt::Key_Return);
        EXPECT_EQ(grid->TextMatrix(1, 2), "5") << name;
    }
}

// A column's check refuses what was typed: the cell keeps its text, the refusal is shown, and
// no event follows (Enter, leaving the cell, the look-up); what it takes is stored as typed.
TEST_F(EntryGridEvents, AColumnsCheckRefusesATypedTextWithItsReasonAndNoEvent) {
    testing_support::ScriptedMessages messages;
    QStringList checked;
    grid->SetColumnCheck(2, [&](int row, const QString& text) {
        checked << QStringLiteral("%1:%2").arg(row).arg(text);
        return text.startsWith(u'-') ? QStringLiteral("Fee (row %1) cannot be negative.").arg(row)
                                     : QString();
    });
    grid->setTextMatrix(2, 2, "7.50");
    const std::vector<std::pair<const char*, Qt::Key>> leaves = {
        {"Enter", Qt::Key_Return}, {"arrow", Qt::Key_Down}, {"Tab", Qt::Key_Tab}};
    for (const auto& [how, leave] : leaves) {
        moveTo(2, 2);
        events.clear();
        type("-1");
        key(leave);
        EXPECT_EQ(grid->TextMatrix(2, 2), "7.50") << how;
        EXPECT_FALSE(grid->IsEditing()) << how;
        EXPECT_EQ(at(), "(2,2)") << how;
        EXPECT_EQ(cellEvents(), QStringList()) << how;
        EXPECT_EQ(messages.last().text, "Fee (row 2) cannot be negative.") << how;
    }
    EXPECT_EQ(messages.count(), 3);
    // Taken: stored whole, with its events; an unchanged text is not checked again.
    events.clear();
    type("1000000000000");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(2, 2), "1000000000000");
    EXPECT_EQ(cellEvents(), QStringList({"CellChanged(2,2)", "RowChanged(2,3)"}));
    checked.clear();
    moveTo(2, 2);
    key(Qt::Key_F2);
    key(Qt::Key_Return);
    EXPECT_EQ(checked, QStringList());
    EXPECT_EQ(messages.count(), 3);
}

// A cell opened in a locked column takes typing; the others of the column do not; the opened
// cell moves with its row.
TEST_F(EntryGridEvents, AnOpenedCellOfALockedColumnTakesTyping) {
    grid->SetColumnLocked(2, true);
    grid->SetCellOpen(3, 2, true);
    EXPECT_TRUE(grid->CellEditable(3, 2));
    EXPECT_FALSE(grid->CellEditable(2, 2));
    moveTo(3, 2);
    type("45");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(3, 2), "45");
    grid->RemoveRow(1);
    EXPECT_TRUE(grid->CellOpen(2, 2));
    EXPECT_FALSE(grid->CellOpen(3, 2));
    grid->SetRowLocked(2, true);  // a row lock still holds
    EXPECT_FALSE(grid->CellEditable(2, 2));
    grid->SetRowLocked(2, false);
    grid->SetCellOpen(2, 2, false);
    EXPECT_FALSE(grid->CellEditable(2, 2));
}

TEST_F(EntryGridEvents, EnterMovesToTheNextCellTheUserMayTypeInto) {
    grid->SetColumnLocked(3, true);
    grid->SetRowLocked(2, true);
    struct Case {
        int row, col;
        QString after;
        bool moved;
    };
    const std::vector<Case> cases = {
        {1, 2, "(1,4)", true},   // past the locked column
        {1, 4, "(3,1)", true},   // wraps, past the locked row
        {5, 4, "(5,4)", false},  // the last cell: stays
    };
    for (const Case& c : cases) {
        moveTo(c.row, c.col);
        key(Qt::Key_Return);
        EXPECT_EQ(at(), c.after);
        EXPECT_EQ(events.contains("RowChanged" + c.after), c.moved) << c.after.toStdString();
    }
}

TEST_F(EntryGridEvents, UserMovesRaiseRowChangedCodeMovesDoNot) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row, col;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {Qt::Key_Right, Qt::NoModifier, 1, 1, {"RowChanged(1,2)"}},
        {Qt::Key_Down, Qt::NoModifier, 1, 1, {"RowChanged(2,1)"}},
        {Qt::Key_Left, Qt::NoModifier, 1, 2, {"RowChanged(1,1)"}},
        {Qt::Key_Left, Qt::NoModifier, 1, 1, {}},  // the label column is not entered
        {Qt::Key_Up, Qt::NoModifier, 1, 1, {}},    // nor the header row
        {Qt::Key_Down, Qt::NoModifier, 5, 1, {}},
        {Qt::Key_Tab, Qt::NoModifier, 1, 4, {"RowChanged(2,1)"}},
        {Qt::Key_Backtab, Qt::ShiftModifier, 2, 1, {"RowChanged(1,4)"}},
        {Qt::Key_End, Qt::NoModifier, 3, 1, {"RowChanged(3,4)"}},
    };
    for (const Case& c : cases) {
        moveTo(c.row, c.col);
        EXPECT_TRUE(events.isEmpty());  // setRow, setCol
        key(c.key, c.modifiers);
        EXPECT_EQ(cellEvents(), c.expected) << c.key;
    }
}

TEST_F(EntryGridEvents, HiddenColumnsAreSkipped) {
    grid->setColWidth(3, 0);
    moveTo(1, 2);
    key(Qt::Key_Right);
    EXPECT_EQ(at(), "(1,4)");
    EXPECT_FALSE(grid->CellEditable(1, 3));
}

TEST_F(EntryGridEvents, LeavingAnEditedCellEndsTheEditBeforeTheMove) {
    struct Case {
        const char* how;
        std::function<void()> leave;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"arrow",
         [&] { key(Qt::Key_Right); },
         {"EditEnded(2,2)", "CellChanged(2,2)", "RowChanged(2,3)"}},
        {"down",
         [&] { key(Qt::Key_Down); },
         {"EditEnded(2,2)", "CellChanged(2,2)", "RowChanged(3,2)"}},
        {"Tab",
         [&] { key(Qt::Key_Tab); },
         {"EditEnded(2,2)", "CellChanged(2,2)", "RowChanged(2,3)"}},
        {"mouse",
         [&] { click(4, 1); },
         {"EditEnded(2,2)", "CellChanged(2,2)", "RowChanged(4,1)", "MouseButton 1(4,1)"}},
        {"focus",
         [&] { other->setFocus(Qt::MouseFocusReason); },
         {"EditEnded(2,2)", "CellChanged(2,2)", "Validate(2,2)", "LostFocus(2,2)"}},
    };
    for (const Case& c : cases) {
        grid->setTextMatrix(2, 2, "1.00");
        grid->SetFocus();
        moveTo(2, 2);
        type("42");
        QString seenOnEditEnded;
        onEditEnded = [&] { seenOnEditEnded = grid->TextMatrix(2, 2) + "|" + grid->Text(); };
        c.leave();
        EXPECT_EQ(cellEvents(), c.expected) << c.how;
        EXPECT_EQ(seenOnEditEnded, "42|42") << c.how;
        EXPECT_FALSE(grid->IsEditing()) << c.how;
    }
}

TEST_F(EntryGridEvents, AnEditEndedHandlerThatSetsTheCellKeepsItThere) {
    // The doctors grid puts the cursor back on a code nobody could resolve.
    moveTo(2, 1);
    onEditEnded = [&] {
        const int row = grid->Row();
        grid->setRow(row);
        grid->setCol(1);
    };
    type("ZZ9");
    key(Qt::Key_Down);
    EXPECT_EQ(at(), "(2,1)");
    EXPECT_EQ(cellEvents(), QStringList({"EditEnded(2,1)", "CellChanged(2,1)"}));

    // A click elsewhere is refused the same way; the window gets no MouseButton.
    type("Q");
    events.clear();
    click(4, 2);
    EXPECT_EQ(at(), "(2,1)");
    EXPECT_EQ(cellEvents(), QStringList({"EditEnded(2,1)", "CellChanged(2,1)"}));
}

TEST_F(EntryGridEvents, AnEnterHandlerThatSetsTheCellKeepsIt) {
    // Enter on an empty code cell empties the row and stays on the code column.
    grid->setTextMatrix(1, 2, "500.00");
    grid->setTextMatrix(1, 1, "D01");
    moveTo(1, 1);
    onKeyPress = [&](int& keyAscii) {
        if (keyAscii == 13 && grid->Text().isEmpty()) {
            for (int col = 1; col < grid->Cols(); ++col) {
                grid->setTextMatrix(grid->Row(), col, QString());
            }
            grid->setCol(1);
        }
    };
    key(Qt::Key_F2);
    for (int i = 0; i < 3; ++i) {
        key(Qt::Key_Backspace);
    }
    key(Qt::Key_Return);
    EXPECT_EQ(at(), "(1,1)");
    EXPECT_EQ(grid->TextMatrix(1, 2), "");
    EXPECT_EQ(cellEvents(), QStringList({"CellChanged(1,1)"}));
}

TEST_F(EntryGridEvents, LookUpsAreAskedForOnlyByF4OrTheButton) {
    struct Case {
        const char* how;
        int col;
        std::function<void()> act;
        bool raised;
    };
    const std::vector<Case> cases = {
        {"F4 on the look-up column", 1, [&] { key(Qt::Key_F4); }, true},
        {"F4 elsewhere", 2, [&] { key(Qt::Key_F4); }, false},
        {"Enter on the look-up column", 1, [&] { key(Qt::Key_Return); }, false},
        {"the cell's button", 1,
         [&] {
             const QRect cell = grid->cellRect(3, 1);
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                               QPoint(cell.right() - 3, cell.center().y()));
         },
         true},
        {"a click on the cell's text", 1, [&] { click(3, 1); }, false},
    };
    for (const Case& c : cases) {
        moveTo(3, c.col);
        c.act();
        EXPECT_EQ(events.contains("CodeEntered(3,1)"), c.raised) << c.how;
    }
}

TEST_F(EntryGridEvents, ALookUpDuringAnEditSeesTheTypedText) {
    moveTo(2, 1);
    QString seen;
    onCodeEntered = [&] {
        seen = grid->Text();
        grid->setText("D100");
        grid->setTextMatrix(grid->Row(), 4, "Dr. Cruz");
    };
    type("cr");
    key(Qt::Key_F4);
    EXPECT_EQ(seen, "cr");
    EXPECT_EQ(grid->TextMatrix(2, 1), "D100");
    EXPECT_EQ(grid->TextMatrix(2, 4), "Dr. Cruz");
    EXPECT_EQ(cellEvents(), QStringList({"CodeEntered(2,1)", "CellChanged(2,1)"}));
}

TEST_F(EntryGridEvents, EscCancelsTheEdit) {
    grid->setTextMatrix(1, 2, "3.00");
    moveTo(1, 2);
    type("99");
    key(Qt::Key_Escape);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->TextMatrix(1, 2), "3.00");
    key(Qt::Key_Right);
    EXPECT_EQ(cellEvents(), QStringList({"RowChanged(1,3)"}));
}

TEST_F(EntryGridEvents, DoubleClickEditsKeepingTheText) {
    grid->setTextMatrix(2, 4, "Cruz");
    moveTo(2, 4);
    const QRect cell = grid->cellRect(2, 4);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_TRUE(grid->IsEditing());
    type("o");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(2, 4), "Cruzo");
    // An amount is selected: the digits typed replace it.
    grid->setTextMatrix(2, 2, "0.00");
    moveTo(2, 2);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                       grid->cellRect(2, 2).center());
    ASSERT_TRUE(grid->IsEditing());
    type("5600");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(2, 2), "5600");
}

TEST_F(EntryGridEvents, MouseButtonComesAfterTheMoveToTheClickedCell) {
    struct Case {
        Qt::MouseButton button;
        int row, col;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {Qt::RightButton, 3, 2, {"RowChanged(3,2)", "MouseButton 2(3,2)"}},
        {Qt::LeftButton, 1, 4, {"RowChanged(1,4)", "MouseButton 1(1,4)"}},
        {Qt::LeftButton, 1, 1, {"MouseButton 1(1,1)"}},  // the current cell
    };
    for (const Case& c : cases) {
        moveTo(1, 1);
        click(c.row, c.col, c.button);
        EXPECT_EQ(cellEvents(), c.expected);
    }
}

TEST_F(EntryGridEvents, ValidateMayKeepTheFocus) {
    cancelValidate = true;
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(hasFocus());
    EXPECT_EQ(cellEvents(), QStringList({"Validate(1,1)"}));

    cancelValidate = false;
    events.clear();
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(cellEvents(), QStringList({"Validate(1,1)", "LostFocus(1,1)"}));
}

TEST_F(EntryGridEvents, AFailingHandlerIsReportedAndStopsTheSequence) {
    testing_support::ScriptedMessages messages;
    moveTo(1, 2);
    onKeyPress = [](int& keyAscii) {
        if (keyAscii == 13) {
            throw outside::OutsideError("Doctor's fee could not be read.");
        }
    };
    type("5");
    key(Qt::Key_Return);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "Doctor's fee could not be read.");
    EXPECT_EQ(grid->TextMatrix(1, 2), "5");
    EXPECT_EQ(at(), "(1,2)");
    EXPECT_EQ(cellEvents(), QStringList());

    onKeyPress = nullptr;
    type("6");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 2), "6");
    EXPECT_EQ(at(), "(1,3)");
}

}  // namespace
