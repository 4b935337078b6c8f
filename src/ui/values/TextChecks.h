#pragma once

#include <QString>

// Checks of the texts a clerk gives a record, shared by the stores that refuse impossible
// values before they write.
namespace ui {

// Does the text hold a control character (the C0 and C1 controls and DEL)? Tab and line breaks
// count only where the box is not one of several lines.
bool hasControlCharacters(const QString& text, bool multiLine = false);

}  // namespace ui
