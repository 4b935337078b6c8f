/*
 * Sets up grids of different sizes, colours one cell and checks what the shared reset does to that
 * cell and to its neighbours.
 */
#include <gtest/gtest.h>

#include "data/widgets/modTemp_Grid.h"
#include "ui/FlexGrid.h"

// The shared highlight reset: only a grid with rows is touched, and always with the
// window-text colour, whatever the caller passes.
TEST(FlexGridHighlightTest, ResetGridHighlightSetsWindowTextOnlyWhenThereAreRows) {
    struct Case {
        int rows;
        bool flag;
        quint32 colour;
        quint32 expected;
    };
    const Case cases[] = {
        {3, true, 0x80000018u, modTemp::kSystemWindowText},
        {3, false, 0xFFC0C0u, modTemp::kSystemWindowText},
        {1, true, 0x00FF00u, modTemp::kSystemWindowText},
        {0, true, 0x80000018u, 0u},
    };
    for (const Case& c : cases) {
        ui::FlexGrid g;
        g.setCols(3);
        g.setRows(c.rows);
        // Without rows no cell can be made current. Otherwise the last row's cell in column 2 is
        // given another colour first, so that the reset has something to change.
        if (c.rows > 0) {
            g.setRow(c.rows - 1);
            g.setCol(2);
            g.setCellForeColor(0x0000FFu);
        }
        modTemp::ResetGridHighlight(g, c.flag, c.colour);
        EXPECT_EQ(g.Rows(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(g.CellForeColor(), c.expected) << c.rows;
            // The current cell is in column 2, so cell (0, 0) must still have its default colour,
            // 0.
            EXPECT_EQ(g.cellForeColor(0, 0), 0u) << "only the current cell";
        } else {
            EXPECT_EQ(g.CellForeColor(), 0u);
        }
    }
}
