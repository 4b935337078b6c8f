#pragma once

#include <QString>
#include <optional>

class QLineEdit;

namespace ui {

// The text an amount box keeps: digits with at most one "." and at most `decimals` digits after
// it, blanks around allowed ("" and "." stand while the clerk types). Thousands separators are
// dropped first, so that a pasted "1,250.50" is kept as "1250.50". Empty: refused.
std::optional<QString> amountBoxText(const QString& text, int decimals = 2);

// Makes the box an amount box, for every way a text gets in: a key, a paste or a drop that
// would leave anything but an amount (amountBoxText) is refused, so the rule of the decimals
// counts only the digits after the point; a box showing a zero the program wrote ("0.00",
// ".00") takes the first digit or point typed in its place where that key would be refused
// after the zero; Tab into the box selects its text (as every line edit does). Texts the
// program puts in with setText are shown as they are.
void makeAmountBox(QLineEdit* box, int decimals = 2);

}  // namespace ui
