#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "data/DbError.h"
#include "ui/values/Money.h"

// The checks a store runs on what a clerk typed, inside its save and before it writes
// anything: texts without control characters and within their column, real dates in their
// range, amounts of at most two decimals, required keys. Each refusal is the clerk's sentence
// naming the field; a window that checks earlier for comfort calls the same function, so the
// words are the same. Three ways in, one set of rules and messages:
// - the refusals (textRefusal, amountRefusal, ...) answer the message, "" when the value may be
//   stored;
// - the check* functions throw ValueRefused with it;
// - FieldCheck collects the first refusal of a record's fields and throws it.
namespace data {

// A value a save refuses before it writes anything. The description is the clerk's message and
// names the field; a window shows it as it stands.
class ValueRefused : public DbError {
  public:
    using DbError::DbError;
};

// Whether a box holds one line or several: tabs and line breaks are kept only in a box of
// several lines.
enum class Lines { One, Several };

// What an amount may be: an empty text reads as 0 unless it is required; a negative amount only
// where it has a meaning; never more than `largest`.
struct AmountRule {
    bool required = false;
    bool negativeAllowed = false;
    ui::Money largest = ui::Money::fromRaw(999999999900);  // 99,999,999.99
};

// The amounts of a claim or a computation, and every amount typed into a cell of a window's
// grid (a doctor's fee, a charge): up to 999,999,999.99, one limit in every window and save.
inline AmountRule claimAmountRule(bool negativeAllowed = false) {
    AmountRule rule;
    rule.negativeAllowed = negativeAllowed;
    rule.largest = ui::Money::fromRaw(9999999999900);
    return rule;
}

// ---- The messages

QString controlCharacterMessage(const QString& field, Lines lines = Lines::One);
QString tooLongMessage(const QString& field, int longest);
QString requiredMessage(const QString& field);
QString notADateMessage(const QString& field);

// A date as the program shows it ("mm/dd/yyyy").
QString fieldDateText(const QDate& date);

// Whether a text holds a control character a box of that kind does not take: the C0 and C1
// controls, DEL, the line and paragraph separators and the format characters that change how a
// text shows without showing (bidirectional marks); tab and line breaks only in a box of one
// line.
bool hasControlCharacter(const QString& text, Lines lines = Lines::One);

// ---- What a clerk pastes into a box or cell of one line

// A line break here is any line or page break a clipboard brings: "\r\n", "\n", "\r", the
// vertical tab (a word processor's manual line break), the form feed, U+0085 and the line and
// paragraph separators.

// A figure pasted into an amount or count box or cell: one copied spreadsheet cell ends with the
// line break that closes it ("2000\r\n", "2000\n", "2000\r"), which is not part of the
// figure. The text without that one break when it holds no other tab or line break; else the
// text as it stands, which the box refuses whole (two cells or two lines are never joined).
QString pastedFigure(const QString& text);
// A text pasted into a text box or cell of one line, before `next` (the character that follows
// it in the box; none at its end): every tab or line break (a "\r\n" one) a blank, so that no
// two words are joined; the line break that closes one copied cell is left out where nothing or
// a blank follows it.
QString pastedLine(const QString& text, QChar next = QChar());

// ---- The refusals: the clerk's message, "" when the value may be stored

// No control character the box does not take, and at most `longest` characters (0: any
// length; a longer text is refused, never cut). A control character is said first.
QString textRefusal(const QString& field, const QString& text, int longest,
                    Lines lines = Lines::One);
// Not empty once its blanks are trimmed.
QString requiredRefusal(const QString& field, const QString& text);
// A real date from `earliest` to `latest`, both included.
QString dateRefusal(const QString& field, const QDate& date, const QDate& earliest,
                    const QDate& latest);
// A date typed as text ("mm/dd/yyyy"): empty passes; else a real date in the range.
QString dateTextRefusal(const QString& field, const QString& text, const QDate& earliest,
                        const QDate& latest);
// An amount typed as text: digits with an optional "-", thousands separators and a decimal
// point, blanks around; at most two decimals (trailing zeros aside: "1.500" is 1.5, "1.005" is
// refused); its sign and size as the rule says.
QString amountRefusal(const QString& field, const QString& text, const AmountRule& rule = {});
// The same checks of an amount already read.
QString amountRefusal(const QString& field, ui::Money amount, const AmountRule& rule = {});
// A count typed as text (patients, beds, hours): a whole number from 0 to `largest`, blanks
// around; an empty text passes unless it is required.
QString countRefusal(const QString& field, const QString& text, int largest, bool required = false);
// An amount typed as text in the plain form a grid's cell holds it, the form every reading of a
// cell takes whole: the blanks around and the thousands separators taken out ("1,234.50" is
// "1234.50"). A text that is no amount (or holds a control character) comes back as it is.
QString plainAmountText(const QString& text);
// The amount a typed text holds when the rule takes it (an empty text is 0 unless required);
// nothing when the rule refuses it. What a window computes while the clerk types (a total, a
// share, a balance) reads its boxes and cells through this, so that no figure on the screen
// comes from a text the box refuses, and no text, however long, makes a number the program
// cannot hold.
std::optional<ui::Money> acceptedAmount(const QString& text, const AmountRule& rule = {});

// ---- The checks that throw ValueRefused

// Throws ValueRefused with the message unless it is empty.
void refuseIf(const QString& refusal);

void checkText(const QString& field, const QString& text, int longest, Lines lines = Lines::One);
void checkRequired(const QString& field, const QString& text);
// The amount the text holds (0 for an empty text that is not required).
ui::Money checkAmount(const QString& field, const QString& text, const AmountRule& rule = {});
void checkAmount(const QString& field, ui::Money amount, const AmountRule& rule = {});
// A count (patients, beds, hours): a whole number from 0 to `largest`; an empty text reads as
// 0 unless it is required.
int checkCount(const QString& field, const QString& text, int largest, bool required = false);

// ---- The collector of a record's fields

// Collects the first refusal of a record's fields, in the order the clerk meets them.
class FieldCheck {
  public:
    FieldCheck& text(const QString& field, const QString& value, int longest,
                     Lines lines = Lines::One);
    FieldCheck& required(const QString& field, const QString& value);
    FieldCheck& amount(const QString& field, const QString& value,
                       AmountRule rule = claimAmountRule());
    // An amount the window has read already as a number.
    FieldCheck& amount(const QString& field, double value, AmountRule rule = claimAmountRule());
    // A real date from `earliest` to `latest`; with `noDateAllowed` the no-date values
    // (01/01/1900, the zero date 12/30/1899) and an empty date pass too.
    FieldCheck& date(const QString& field, const QDate& value, const QDate& earliest,
                     const QDate& latest, bool noDateAllowed = false);
    FieldCheck& dateText(const QString& field, const QString& value, const QDate& earliest,
                         const QDate& latest);
    // A refusal of the caller's own.
    FieldCheck& refuseIf(bool refused, const QString& message);

    bool passed() const { return first_.isEmpty(); }
    // The first refusal ("" when every field passed).
    const QString& message() const { return first_; }
    // Throws ValueRefused with the first refusal; nothing when every field passed.
    void throwFirst() const;

  private:
    FieldCheck& keep(const QString& refusal);

    QString first_;
};

}  // namespace data
