/*
 * Judges typed or pasted texts, dates, amounts and counts, and answers a refusal as the clerk's
 * sentence, an empty string meaning the value passes. fieldCheckReadAmount and fieldCheckReadCount
 * parse and judge in one pass, so the functions that answer, return a value or throw reach the
 * same verdict on the same text. The throwing functions hand the sentence to the free refuseIf,
 * the one place that throws. FieldCheck runs the same refusals over a record and holds the first
 * sentence in first_; unless the caller then uses throwFirst, passed or message, a refusal goes
 * unnoticed.
 */
#include "data/FieldChecks.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

#include "ui/values/Conversions.h"
#include "ui/values/Decimal.h"
#include "ui/values/Formats.h"

namespace data {

namespace {

bool fieldCheckIsControl(QChar c) {
    // Other_Format also takes in invisible characters such as the soft hyphen and the zero width
    // joiner, so a text pasted with one is refused.
    switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return false;
    }
}

bool fieldCheckKeepsControl(QChar c, Lines lines) {
    // Narrower than fieldCheckIsBreak: a vertical tab, a form feed or U+0085 counts as a break
    // when pasting, yet is refused even in a box of several lines.
    return lines == Lines::Several &&
           (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'));
}

// "1,234.50", "-12", ".5": digits, thousands separators before the point, one point.
std::optional<ui::Decimal> fieldCheckAmountOf(const QString& text) {
    static const QRegularExpression shape(
        QStringLiteral("^-?(?:\\d{1,3}(?:,\\d{3})+|\\d+)?(?:\\.\\d+)?$"));
    const QString t = text.trimmed();
    // The shape has no part that must be there, so an empty text and a lone "-" would match it;
    // they are turned away by name.
    if (t.isEmpty() || t == QLatin1String("-") || !shape.match(t).hasMatch()) {
        return std::nullopt;
    }
    QString digits = t;
    // The shape has already proved the commas to be in their places, so dropping them cannot turn
    // "12,34" into 1234.
    digits.remove(QLatin1Char(','));
    if (digits.startsWith(QLatin1String("-.")) || digits.startsWith(QLatin1Char('.'))) {
        digits.insert(digits.indexOf(QLatin1Char('.')), QLatin1Char('0'));
    }
    return ui::Decimal::parse(digits);
}

// A line or page break: line feed, carriage return, the vertical tab a word processor's manual
// line break puts on the clipboard, form feed, next line (U+0085) and the line and paragraph
// separators.
bool fieldCheckIsBreak(QChar c) {
    switch (c.unicode()) {
        case u'\n':
        case u'\r':
        case u'\v':
        case u'\f':
        case 0x0085:
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
            return true;
        default:
            return false;
    }
}

// The text without the one line break ("\r\n" one) that ends it, if it ends with one.
QString fieldCheckWithoutEndingBreak(const QString& text) {
    // "\r\n" must be tried first: the single character test would take only the "\n" and leave the
    // "\r" behind.
    if (text.endsWith(QLatin1String("\r\n"))) {
        return text.chopped(2);
    }
    if (!text.isEmpty() && fieldCheckIsBreak(text.back())) {
        return text.chopped(1);
    }
    return text;
}

// The longest text an amount or a count is typed in.
constexpr int kFieldCheckNumberLength = 30;

QString fieldCheckDecimals(const QString& field) {
    return QStringLiteral("%1 has more than two decimals.").arg(field);
}

QString fieldCheckNegative(const QString& field) {
    return QStringLiteral("%1 cannot be negative.").arg(field);
}

// Takes the limit as finished text, so a count can show a bare number and an amount its display
// format.
QString fieldCheckLargest(const QString& field, const QString& largest) {
    return QStringLiteral("%1 cannot be more than %2.").arg(field, largest);
}

QString fieldCheckLargest(const QString& field, const AmountRule& rule) {
    return fieldCheckLargest(field, ui::Format(rule.largest, ui::AmountDisplayFormat));
}

// The amount a text holds, or the refusal.
QString fieldCheckReadAmount(const QString& field, const QString& text, const AmountRule& rule,
                             ui::Money& amount) {
    // Set before any test, so the caller finds 0 here after every refusal and for an empty text
    // that is allowed.
    amount = ui::Money();
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        return rule.required ? requiredMessage(field) : QString();
    }
    // Reads `text` and not `typed`: a tab or line break at either end is gone from `typed` and
    // would slip through. A text of blanks alone has already been answered above.
    if (QString r = textRefusal(field, text, kFieldCheckNumberLength); !r.isEmpty()) {
        return r;
    }
    const std::optional<ui::Decimal> number = fieldCheckAmountOf(typed);
    if (!number) {
        // Both values go in with one arg call, so a "%1" that the clerk typed is shown as it is
        // and not filled in.
        return QStringLiteral("%1 is not an amount: \"%2\".").arg(field, typed);
    }
    // Works on a copy, and only zeros at the end go: "7.2500" leaves "25" and passes, "7.125"
    // keeps three digits and is refused.
    QString fraction = number->fraction;
    while (fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    if (fraction.size() > 2) {
        return fieldCheckDecimals(field);
    }
    // The zero test lets "-0" through where negative amounts are not allowed.
    if (number->negative && !number->isZero() && !rule.negativeAllowed) {
        return fieldCheckNegative(field);
    }
    // Scaled to ten-thousandths, the unit of Money's raw number: "1,234.50" becomes 12345000. With
    // the default rule 100,000,000 becomes 1000000000000, above 999999999900, and is refused. A
    // number too big for 64 bits gives no value and gets the same message.
    const std::optional<qint64> raw = number->toScaled(4);
    if (!raw || *raw > rule.largest.raw() || -*raw > rule.largest.raw()) {
        return fieldCheckLargest(field, rule);
    }
    amount = ui::Money::fromRaw(*raw);
    return QString();
}

// The count a text holds, or the refusal.
QString fieldCheckReadCount(const QString& field, const QString& text, int largest, bool required,
                            int& count) {
    count = 0;
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return required ? requiredMessage(field) : QString();
    }
    if (QString r = textRefusal(field, text, kFieldCheckNumberLength); !r.isEmpty()) {
        return r;
    }
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d+$"));
    // Only a "-" followed by nothing but digits is called negative, "-0" included; "-5.5", "+5"
    // and "1,000" are not whole numbers.
    if (t.startsWith(QLatin1Char('-')) && digitsOnly.match(t.mid(1)).hasMatch()) {
        return fieldCheckNegative(field);
    }
    if (!digitsOnly.match(t).hasMatch()) {
        return QStringLiteral("%1 is not a whole number.").arg(field);
    }
    bool fits = false;
    const qint64 value = t.toLongLong(&fits);
    // `largest` is an int, so a value that passes fits the int it is cast to below.
    if (!fits || value > largest) {
        return fieldCheckLargest(field, QString::number(largest));
    }
    count = static_cast<int>(value);
    return QString();
}

}  // namespace

// The wording follows what the box refuses: a tab or line break is named only for one line, since
// several lines accept them.
QString controlCharacterMessage(const QString& field, Lines lines) {
    return lines == Lines::One
               ? QStringLiteral(
                     "%1 holds a tab, a line break or another control character; "
                     "please retype it.")
                     .arg(field)
               : QStringLiteral("%1 holds a control character; please retype it.").arg(field);
}

QString tooLongMessage(const QString& field, int longest) {
    return QStringLiteral("%1 is longer than %2 characters; please shorten it.")
        .arg(field)
        .arg(longest);
}

QString requiredMessage(const QString& field) {
    return QStringLiteral("%1 is a required field! Please fill out to proceed.").arg(field);
}

QString notADateMessage(const QString& field) {
    return QStringLiteral("%1 is not a date.").arg(field);
}

QString fieldDateText(const QDate& date) {
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

bool hasControlCharacter(const QString& text, Lines lines) {
    for (const QChar c : text) {
        if (fieldCheckIsControl(c) && !fieldCheckKeepsControl(c, lines)) {
            return true;
        }
    }
    return false;
}

QString pastedFigure(const QString& text) {
    // One break is taken off, then any tab or break left means more than one cell or line.
    // "2000\r\n" gives "2000"; "1\n2\n" and "2000\n\n" come back unchanged, closing break
    // included.
    const QString figure = fieldCheckWithoutEndingBreak(text);
    for (const QChar c : figure) {
        if (c == QLatin1Char('\t') || fieldCheckIsBreak(c)) {
            return text;
        }
    }
    return figure;
}

QString pastedLine(const QString& text, QChar next) {
    // Before a letter the closing break stays and becomes a blank below: "Smith\r\n" pasted in
    // front of "J" gives "Smith J".
    QString line = next.isNull() || next.isSpace() ? fieldCheckWithoutEndingBreak(text) : text;
    // Must come before the loop, which would turn the two characters of "\r\n" into two blanks.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : line) {
        if (c == QLatin1Char('\t') || fieldCheckIsBreak(c)) {
            c = QLatin1Char(' ');
        }
    }
    return line;
}

QString textRefusal(const QString& field, const QString& text, int longest, Lines lines) {
    if (hasControlCharacter(text, lines)) {
        return controlCharacterMessage(field, lines);
    }
    // The length is in UTF-16 units, so a character outside the basic plane counts as two.
    if (longest > 0 && text.size() > longest) {
        return tooLongMessage(field, longest);
    }
    return QString();
}

QString requiredRefusal(const QString& field, const QString& text) {
    return text.trimmed().isEmpty() ? requiredMessage(field) : QString();
}

QString dateRefusal(const QString& field, const QDate& date, const QDate& earliest,
                    const QDate& latest) {
    // Comes first because an invalid date cannot be placed in a range. An invalid `earliest` or
    // `latest` leaves that side open.
    if (!date.isValid()) {
        return notADateMessage(field);
    }
    if (earliest.isValid() && date < earliest) {
        return QStringLiteral("%1 (%2) is before %3.")
            .arg(field, fieldDateText(date), fieldDateText(earliest));
    }
    if (latest.isValid() && date > latest) {
        return QStringLiteral("%1 (%2) is after %3.")
            .arg(field, fieldDateText(date), fieldDateText(latest));
    }
    return QString();
}

QString dateTextRefusal(const QString& field, const QString& text, const QDate& earliest,
                        const QDate& latest) {
    const QString typed = text.trimmed();
    // An empty text passes here; a date that must be given needs requiredRefusal as well.
    if (typed.isEmpty()) {
        return QString();
    }
    if (!ui::IsDate(typed)) {
        // No length check has run on this text, so the quote is cut to keep the message short.
        return QStringLiteral("%1 is not a date: \"%2\".").arg(field, typed.left(20));
    }
    return dateRefusal(field, ui::DateValue(typed), earliest, latest);
}

QString amountRefusal(const QString& field, const QString& text, const AmountRule& rule) {
    ui::Money ignored;
    return fieldCheckReadAmount(field, text, rule, ignored);
}

QString amountRefusal(const QString& field, ui::Money amount, const AmountRule& rule) {
    // The raw number is in ten-thousandths, so a remainder by 100 means a third or fourth decimal:
    // 0.125 is 1250 and leaves 50. rule.required plays no part, since a Money is never empty.
    if (amount.raw() % 100 != 0) {
        return fieldCheckDecimals(field);
    }
    if (amount < ui::Money() && !rule.negativeAllowed) {
        return fieldCheckNegative(field);
    }
    // The negated comparison holds negative amounts to the same size.
    if (amount > rule.largest || -amount > rule.largest) {
        return fieldCheckLargest(field, rule);
    }
    return QString();
}

QString countRefusal(const QString& field, const QString& text, int largest, bool required) {
    int ignored = 0;
    return fieldCheckReadCount(field, text, largest, required, ignored);
}

QString plainAmountText(const QString& text) {
    // Control characters are tested on the full text because the trimming below would silently
    // drop a tab or break at the ends. Decimals, sign and size are not judged: "1,234.567" comes
    // back as "1234.567" for amountRefusal to refuse.
    if (hasControlCharacter(text) || !fieldCheckAmountOf(text)) {
        return text;
    }
    return text.trimmed().remove(QLatin1Char(','));
}

std::optional<ui::Money> acceptedAmount(const QString& text, const AmountRule& rule) {
    ui::Money amount;
    // The field name can be empty because the message is thrown away; each refusal has fixed words
    // of its own, so it is never empty for want of a name.
    if (!fieldCheckReadAmount(QString(), text, rule, amount).isEmpty()) {
        return std::nullopt;
    }
    return amount;
}

void refuseIf(const QString& refusal) {
    if (!refusal.isEmpty()) {
        throw ValueRefused(refusal);
    }
}

void checkText(const QString& field, const QString& text, int longest, Lines lines) {
    refuseIf(textRefusal(field, text, longest, lines));
}

void checkRequired(const QString& field, const QString& text) {
    refuseIf(requiredRefusal(field, text));
}

ui::Money checkAmount(const QString& field, const QString& text, const AmountRule& rule) {
    ui::Money amount;
    // refuseIf throws before the return, so a refused text never comes back as the 0 left in
    // `amount`.
    refuseIf(fieldCheckReadAmount(field, text, rule, amount));
    return amount;
}

void checkAmount(const QString& field, ui::Money amount, const AmountRule& rule) {
    refuseIf(amountRefusal(field, amount, rule));
}

int checkCount(const QString& field, const QString& text, int largest, bool required) {
    int count = 0;
    refuseIf(fieldCheckReadCount(field, text, largest, required, count));
    return count;
}

FieldCheck& FieldCheck::keep(const QString& refusal) {
    // An empty refusal leaves first_ empty, so the next field can still set it; once set, later
    // refusals are dropped. The order of the calls therefore decides which message the clerk sees.
    if (first_.isEmpty()) {
        first_ = refusal;
    }
    return *this;
}

FieldCheck& FieldCheck::refuseIf(bool refused, const QString& message) {
    // An empty message counts as a pass even when `refused` is true, because keep and passed look
    // only at the text.
    return refused ? keep(message) : *this;
}

FieldCheck& FieldCheck::text(const QString& field, const QString& value, int longest, Lines lines) {
    return keep(textRefusal(field, value, longest, lines));
}

FieldCheck& FieldCheck::required(const QString& field, const QString& value) {
    return keep(requiredRefusal(field, value));
}

FieldCheck& FieldCheck::amount(const QString& field, const QString& value, AmountRule rule) {
    return keep(amountRefusal(field, value, rule));
}

FieldCheck& FieldCheck::amount(const QString& field, double value, AmountRule rule) {
    // NaN and the infinities have no decimal digits to judge, so they are refused before the
    // conversion. Other values become text and go through the typed amount's checks.
    if (!std::isfinite(value)) {
        return keep(QStringLiteral("%1 is not an amount.").arg(field));
    }
    return amount(field, ui::Decimal::fromDouble(value).toString(), rule);
}

FieldCheck& FieldCheck::date(const QString& field, const QDate& value, const QDate& earliest,
                             const QDate& latest, bool noDateAllowed) {
    // Tested before the range, which would otherwise refuse a no-date value lying before
    // `earliest`. Without the flag those values are judged like any other date.
    if (noDateAllowed && (!value.isValid() || value == ui::NullDate || value == ui::ZeroDate)) {
        return *this;
    }
    return keep(dateRefusal(field, value, earliest, latest));
}

FieldCheck& FieldCheck::dateText(const QString& field, const QString& value, const QDate& earliest,
                                 const QDate& latest) {
    return keep(dateTextRefusal(field, value, earliest, latest));
}

void FieldCheck::throwFirst() const {
    // The qualifier is needed: inside the class a plain refuseIf names the member with two
    // parameters, which hides the free function that throws.
    data::refuseIf(first_);
}

}  // namespace data
