#pragma once

#include <QChar>

namespace data {

// Characters of the workstation's single-byte code page (Windows-1252).
// The code of a character (0 to 255); a character outside the code page reads as "?" (63).
int ansiCode(QChar c);
// The character of a code 0 to 255.
QChar ansiChar(int code);

}  // namespace data
