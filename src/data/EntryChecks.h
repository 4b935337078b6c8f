#pragma once

#include <QString>

#include "data/DbError.h"
#include "ui/values/Money.h"

namespace data {

// A value a clerk entered that the store refuses before anything is written; the description
// is the clerk's message and names the field ("The case rate cannot be negative."). A window
// shows it as it stands.
class EntryRefused : public DbError {
  public:
    using DbError::DbError;
};

// The checks a store runs on what a clerk entered, inside its save and before it writes. Each
// throws EntryRefused with a message that names the field as the clerk knows it; a window that
// checks earlier for comfort calls the same function, so the words are the same.
namespace entries {

// Whether a box holds one line or several: tabs and line breaks are kept only in a box of
// several lines.
enum class Lines { One, Several };

// A text as it is stored: refused when it holds a control character (but tabs and line breaks
// in a box of several lines) or more than `longest` characters (a longer text is refused, never
// cut).
void checkText(const QString& field, const QString& text, int longest, Lines lines = Lines::One);

// A text that must be filled in (blanks alone do not count).
void checkRequired(const QString& field, const QString& text);

// What an amount may be: an empty text reads as 0 unless it is required; a negative amount only
// where it has a meaning; never more than `largest`.
struct AmountRule {
    bool required = false;
    bool negativeAllowed = false;
    ui::Money largest = ui::Money::fromRaw(999999999900);  // 99,999,999.99
};
// The amount a text holds: digits with an optional "-", thousands separators and a decimal
// point, blanks around; at most two decimals (trailing zeros aside: "1.50" and "1.500" are
// 1.5, "1.005" is refused).
ui::Money checkAmount(const QString& field, const QString& text, const AmountRule& rule = {});
// The same checks of an amount already read (at most two decimals, its sign and size).
void checkAmount(const QString& field, ui::Money amount, const AmountRule& rule = {});

// A count (patients, beds, hours): a whole number from 0 to `largest`; an empty text reads as
// 0 unless it is required.
int checkCount(const QString& field, const QString& text, int largest, bool required = false);

// The messages, for a window that shows them before it saves.
QString controlCharacterMessage(const QString& field);
QString tooLongMessage(const QString& field, int longest);
QString requiredMessage(const QString& field);

}  // namespace entries
}  // namespace data
