/*
 * Resets the current cell's text colour in a grid, leaving a grid without rows alone.
 */
#include "data/widgets/modTemp_Grid.h"

#include "ui/FlexGrid.h"

namespace modTemp {

void ResetGridHighlight(ui::FlexGrid& grid, bool flag, quint32 colour) {
    Q_UNUSED(flag);
    Q_UNUSED(colour);
    if (grid.Rows() > 0) {
        grid.setCellForeColor(kSystemWindowText);
    }
}

}  // namespace modTemp
