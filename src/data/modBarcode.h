#pragma once

#include <QString>

// Code 128 (code set B) as the barcode font of Claim Form 2 prints it: symbol value 0 at
// character code 128, values 1 to 94 at 33 to 126, values 95 and above at 145 and above.
namespace modBarcode {

// The font's character code of a symbol value (0 for a negative value).
qint16 Code128ValueToChar(qint16 Value);
// The symbol value of a character code.
qint16 Code128CharToValue(qint16 CharCode);
// The check character of a text in code set B, as a one-character text; the apostrophe (check
// value 7) is given as four apostrophes.
QString Code128CheckChar(const QString& Text);

}  // namespace modBarcode
