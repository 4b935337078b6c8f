// The entry grid's layout members and its column total, as the windows set them up and read
// them back.

#include "EntryGridFixture.h"
#include "outside/OutsideError.h"
#include "ui/values/Twips.h"

using testing_support::EntryGridFixture;

namespace {

class EntryGridLayout : public EntryGridFixture {};

TEST_F(EntryGridLayout, TotalColumnReadsSeparatorsAndCountsUnreadableCellsAsZero) {
    struct Case {
        QStringList cells;  // rows 1-4 of the column
        QString total;      // written into row 5
    };
    // The first case adds 1234.50 + 0 + 0 + 10. In the second, 0.005 + 0.005 is 0.010, hence
    // "0.01"; rounding each cell first would give 0.02. In the third, " 2 " is read as 2 but
    // "12abc" counts as 0, not 12: -1.5 + 0.25 + 2 = 0.75. Totals have two decimals and no
    // thousands separators.
    const std::vector<Case> cases = {
        {{"1,234.50", "", "abc", "10"}, "1244.50"},
        {{"0.005", "0.005", "", ""}, "0.01"},  // halves away from zero, summed exactly
        {{"-1.5", "0.25", " 2 ", "12abc"}, "0.75"},
        {{"", "", "", ""}, "0.00"},
        {{"1,000,000.10", "0.1", "0.1", "0.1"}, "1000000.40"},
    };
    grid->setTextMatrix(0, 2, "999");  // the header row is not counted
    for (const Case& c : cases) {
        for (int row = 1; row <= 4; ++row) {
            grid->setTextMatrix(row, 2, c.cells[row - 1]);
        }
        // The arguments are first column, total row and last column. Row 5 still holds the
        // previous case's total, which must not enter the sum.
        grid->TotalColumn(2, 5, 2);
        EXPECT_EQ(grid->TextMatrix(5, 2), c.total) << c.cells.join("|").toStdString();
    }
    // Neither writing cells from code nor totalling raises a recorded event.
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(EntryGridLayout, TotalColumnTotalsEachColumnOfTheRangeAboveTheTotalRow) {
    for (int row = 1; row <= 5; ++row) {
        grid->setTextMatrix(row, 2, QString::number(row));
        grid->setTextMatrix(row, 3, QString::number(row * 10));
    }
    // Column 2 gives 1 + 2 + 3 and column 3 gives 10 + 20 + 30. The Count column also gets two
    // decimals.
    grid->TotalColumn(2, 4, 3);  // rows 1-3; row 5 below the total row is left out
    EXPECT_EQ(grid->TextMatrix(4, 2), "6.00");
    EXPECT_EQ(grid->TextMatrix(4, 3), "60.00");
    EXPECT_EQ(grid->TextMatrix(5, 2), "5");
}

TEST_F(EntryGridLayout, FormatStringNamesColumnsGrowsButNeverShrinksThem) {
    grid->setCols(8);
    // Six fields on eight columns leave the last two in place. The alignment mark is taken off a
    // heading, but its spaces stay.
    grid->setFormatString("<Code |<Doctor's Name |>Actual |>PhilHealth |>1st Case |> 2nd Case");
    EXPECT_EQ(grid->Cols(), 8);
    EXPECT_EQ(grid->TextMatrix(0, 1), "Doctor's Name ");
    EXPECT_EQ(grid->TextMatrix(0, 5), " 2nd Case");
    EXPECT_EQ(grid->TextMatrix(0, 6), "");

    // The closing bar counts: nine bars make ten fields, so the grid grows to ten columns and the
    // last heading is empty.
    grid->setFormatString("<A|<B|<C|<D|<E|<F|<G|<H|>I|");
    EXPECT_EQ(grid->Cols(), 10);
    EXPECT_EQ(grid->TextMatrix(0, 8), "I");
    EXPECT_EQ(grid->TextMatrix(0, 9), "");
}

TEST_F(EntryGridLayout, RowsAndColsAppendAndDropAtTheEnd) {
    grid->setTextMatrix(2, 2, "kept");
    grid->SetRowLocked(2, true);
    grid->setRows(9);
    EXPECT_EQ(grid->TextMatrix(8, 4), "");
    EXPECT_FALSE(grid->RowLocked(8));
    EXPECT_TRUE(grid->RowLocked(2));
    EXPECT_EQ(grid->TextMatrix(2, 2), "kept");

    grid->setRow(8);
    grid->setCol(4);
    // Rows 0-3 remain, so row 8 is gone. The column goes back to 1 as well, although column 4
    // still exists.
    grid->setRows(4);  // the current cell falls outside: back to the first data cell
    EXPECT_EQ(at(), "(1,1)");
    EXPECT_THROW(grid->TextMatrix(4, 1), outside::OutsideError);

    grid->setCol(4);
    // The same rule for columns: the current cell (1,4) is outside columns 0-2.
    grid->setCols(3);
    EXPECT_EQ(at(), "(1,1)");
    EXPECT_EQ(grid->TextMatrix(2, 2), "kept");
    EXPECT_THROW(grid->setTextMatrix(1, 3, "x"), outside::OutsideError);
    EXPECT_THROW(grid->setRow(-1), outside::OutsideError);
    EXPECT_THROW(grid->setRows(-1), outside::OutsideError);
}

TEST_F(EntryGridLayout, RemoveRowMovesLaterRowsUpWithTheirLocks) {
    for (int row = 1; row < 6; ++row) {
        grid->setTextMatrix(row, 1, QStringLiteral("D%1").arg(row));
    }
    grid->SetRowLocked(4, true);
    grid->setRow(5);
    // "D3" moves to row 2, "D4" with its lock to row 3 and "D5" to row 4. The current row drops
    // from 5 to 4 to stay with its text.
    grid->RemoveRow(2);
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->TextMatrix(2, 1), "D3");
    EXPECT_EQ(grid->TextMatrix(4, 1), "D5");
    EXPECT_TRUE(grid->RowLocked(3));
    EXPECT_FALSE(grid->RowLocked(4));
    EXPECT_EQ(grid->Row(), 4);  // still on "D5"
}

TEST_F(EntryGridLayout, ClearEmptiesEveryCellAndKeepsTheLayout) {
    grid->SetColumnLocked(4, true);
    grid->setTextMatrix(3, 2, "9.00");
    grid->setRow(3);
    // Headings and row labels go too, and the current cell returns to the first data cell; sizes,
    // kinds and locks stay.
    grid->Clear();
    EXPECT_EQ(grid->TextMatrix(0, 1), "");  // the window writes its headings again
    EXPECT_EQ(grid->TextMatrix(1, 0), "");
    EXPECT_EQ(grid->TextMatrix(3, 2), "");
    EXPECT_EQ(grid->Rows(), 6);
    EXPECT_EQ(grid->ColWidth(2), 1500);
    EXPECT_EQ(grid->ColumnKind(2), outside::EntryGrid::Amount);
    EXPECT_TRUE(grid->ColumnLocked(4));
    EXPECT_EQ(at(), "(1,1)");
}

TEST_F(EntryGridLayout, SizesAreTwipsAsTheGridHoldsThem) {
    // At 15 twips to the pixel, 1234 / 15 is 82.27, held as 82 pixels and read back as 82 * 15 =
    // 1230. The row height of 450 is exactly 30 pixels and survives unchanged.
    grid->setColWidth(2, 1234);  // 82 pixels
    EXPECT_EQ(grid->ColWidth(2), 1230);
    grid->setRowHeight(3, 450);
    EXPECT_EQ(grid->RowHeight(3), 450);
    EXPECT_EQ(grid->cellRect(3, 2).size(), QSize(82, 30));
    // A height of 0 hides the row, which shows as an empty cell rectangle.
    grid->setRowHeight(3, 0);
    EXPECT_TRUE(grid->cellRect(3, 2).isEmpty());
    grid->setWidth(6000);
    EXPECT_EQ(grid->Width(), 6000);
}

TEST_F(EntryGridLayout, ABoxLaidOverTheCurrentCellCoversIt) {
    // The computation windows lay a "0.00" box over insurer cells: its top is the grid's Top
    // plus CellTop, its left the grid's Left plus CellLeft.
    grid->setRow(3);
    grid->setCol(2);
    // The box needs the same parent as the grid, because Left and Top are measured in that parent.
    auto* box = new QLineEdit(grid->parentWidget());
    box->setGeometry(ui::twipsToPixels(grid->Left() + grid->CellLeft()),
                     ui::twipsToPixels(grid->Top() + grid->CellTop()),
                     ui::twipsToPixels(grid->CellWidth()), ui::twipsToPixels(grid->CellHeight()));
    const QRect cell = grid->cellRect(3, 2);
    // The cell rectangle is in viewport coordinates, so it is mapped to the shared parent before
    // comparing.
    EXPECT_EQ(box->geometry(),
              QRect(grid->viewport()->mapTo(grid->parentWidget(), cell.topLeft()), cell.size()));
}

TEST_F(EntryGridLayout, AGridWithoutLabelColumnTakesTypingInColumnZero) {
    // The computation doctors grid: one header row, no fixed column.
    grid->setFixedCols(0);
    // The closing bar makes a fifth, empty field, matching the five columns already there.
    grid->setFormatString("<Code |<Doctor's Name |>Actual |>PhilHealth |");
    grid->setRow(1);
    grid->setCol(0);
    grid->SetFocus();
    // Drops the events of the moves above, so that the list compared below comes from the typing
    // alone.
    events.clear();
    type("D7");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 0), "D7");
    EXPECT_EQ(grid->TextMatrix(0, 0), "Code ");
    // Return first stores the text, raising CellChanged while still on (1,0), and then moves
    // right. RowChanged is raised for that move although the row stays 1.
    EXPECT_EQ(cellEvents(), QStringList({"CellChanged(1,0)", "RowChanged(1,1)"}));
    EXPECT_FALSE(grid->cellRect(1, 0).isEmpty());
}

}  // namespace
