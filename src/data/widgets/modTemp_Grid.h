#pragma once

#include <QtGlobal>

namespace ui {
class FlexGrid;
}

namespace modTemp {

// The window-text colour as an OLE system colour.
inline constexpr quint32 kSystemWindowText = 0x80000008u;

// Gives the current cell of a grid that has rows the system's window-text colour. The flag and
// the colour are accepted for the callers' sake and not used.
void ResetGridHighlight(ui::FlexGrid& grid, bool flag, quint32 colour);

}  // namespace modTemp
