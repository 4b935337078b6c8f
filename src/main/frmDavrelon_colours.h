#pragma once

#include <QHash>
#include <QString>

namespace data {
class RecordSet;
}

namespace ui {
class FlexGrid;
}

namespace mainwin {

// Row colours of the patient lists (OLE colours &HBBGGRR).
inline constexpr quint32 kColourForm1 = 0xF9D7CA;        // has a Claim Form 1 (tabs 0, 1)
inline constexpr quint32 kColourMarker = 0xFFC0C0;       // credit-memo marker "True" (tab 3)
inline constexpr quint32 kColourCF4Verified = 0x80FF80;  // verified Claim Form 4 (tab 3)
inline constexpr quint32 kColourFiled = 0x80FFFF;        // filed, not tagged (tabs 3, 4)
inline constexpr quint32 kColourTagged = 0xC0C0FF;       // tagged for transmittal (tabs 3, 4)
inline constexpr quint32 kTextBlack = 0x000000;

// The colours of the rows of one list, by row (from 1): background, and whether the row's text
// is set to black.
struct RowColour {
    quint32 background = 0;
    bool blackText = false;
};
using RowColours = QHash<int, RowColour>;

// The colours of a list's rows as the claims stand now. Each state is read for the whole list
// in one bound statement (the admission numbers in groups of a few hundred), not row by row.
// Later states win over earlier ones on tab 3: the marker, a verified Claim Form 4, filed,
// tagged for transmittal; a row made black by its Claim Form 4 stays black.
RowColours readRowColours(int tab, const data::RecordSet& source);

// Paints the colours on the list's rows (every cell of a row).
void paintRowColours(ui::FlexGrid& grid, const RowColours& colours);

}  // namespace mainwin
