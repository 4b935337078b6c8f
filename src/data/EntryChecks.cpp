/*
 * Judges a text, an amount or a count that a clerk entered and throws EntryRefused, through
 * refuseEntry, at the first rule it breaks, so a value that is returned has met its rule. An
 * amount goes from text through plainAmount to a ui::Decimal and then to ui::Money, whose raw
 * number counts ten-thousandths; a count goes from digits to an int. Both put the text as typed
 * through checkText before they parse it. No result is kept between calls, so a caller may check
 * fields in any order, and that order decides which message comes first.
 */
#include "data/EntryChecks.h"

#include <QRegularExpression>
#include <optional>

#include "ui/values/Decimal.h"
#include "ui/values/Formats.h"

namespace data::entries {

namespace {

// Only these three pass in a box of several lines; a form feed, a vertical tab or a Unicode line
// separator is refused there too.
bool allowedControl(QChar c, Lines lines) {
    return lines == Lines::Several &&
           (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'));
}

// Control characters of every kind: C0, DEL and C1, the line and paragraph separators, and
// the format characters that change how a text shows without showing (bidirectional marks).
bool isControlCharacter(QChar c) {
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

// Never returns, which is why callers can read *number or *raw straight after the test that
// refuses an empty one.
[[noreturn]] void refuseEntry(const QString& message) {
    throw EntryRefused(message);
}

// "1,234.50", "-12", ".5": digits, thousands separators before the point, one point.
std::optional<ui::Decimal> plainAmount(const QString& text) {
    // Commas must stand before groups of three: "1,234" and "1234" match, "12,34" and "5." do not.
    // Both parts are optional, so the shape also matches an empty text and a lone "-", which the
    // test below turns away.
    static const QRegularExpression shape(
        QStringLiteral("^-?(?:\\d{1,3}(?:,\\d{3})+|\\d+)?(?:\\.\\d+)?$"));
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("-") || !shape.match(t).hasMatch()) {
        return std::nullopt;
    }
    QString digits = t;
    digits.remove(QLatin1Char(','));
    // The zero goes in where the point stands, so ".5" is parsed as "0.5" and "-.5" as "-0.5".
    if (digits.startsWith(QLatin1String("-.")) || digits.startsWith(QLatin1Char('.'))) {
        digits.insert(digits.indexOf(QLatin1Char('.')), QLatin1Char('0'));
    }
    return ui::Decimal::parse(digits);
}

QString decimalsMessage(const QString& field) {
    return QStringLiteral("%1 has more than two decimals.").arg(field);
}

QString negativeMessage(const QString& field) {
    return QStringLiteral("%1 cannot be negative.").arg(field);
}

QString largestMessage(const QString& field, const AmountRule& rule) {
    return QStringLiteral("%1 cannot be more than %2.")
        .arg(field, ui::Format(rule.largest, ui::AmountDisplayFormat));
}

}  // namespace

QString controlCharacterMessage(const QString& field) {
    return QStringLiteral(
               "%1 holds a control character (such as a tab or a line break); please "
               "remove it.")
        .arg(field);
}

QString tooLongMessage(const QString& field, int longest) {
    return QStringLiteral("%1 is longer than %2 characters; please shorten it.")
        .arg(field)
        .arg(longest);
}

QString requiredMessage(const QString& field) {
    return QStringLiteral("%1 must be filled in.").arg(field);
}

void checkText(const QString& field, const QString& text, int longest, Lines lines) {
    for (const QChar c : text) {
        if (isControlCharacter(c) && !allowedControl(c, lines)) {
            refuseEntry(controlCharacterMessage(field));
        }
    }
    // The size counts UTF-16 units, so a character outside the basic plane counts as two. A
    // `longest` of 0 is a real limit here and refuses every text that is not empty.
    if (text.size() > longest) {
        refuseEntry(tooLongMessage(field, longest));
    }
}

void checkRequired(const QString& field, const QString& text) {
    if (text.trimmed().isEmpty()) {
        refuseEntry(requiredMessage(field));
    }
}

ui::Money checkAmount(const QString& field, const QString& text, const AmountRule& rule) {
    // Blanks are tested before checkText, so a box holding only a tab reads as empty and is not
    // refused for the tab.
    if (text.trimmed().isEmpty()) {
        if (rule.required) {
            refuseEntry(requiredMessage(field));
        }
        return ui::Money();
    }
    // Takes the untrimmed text: trimming would hide a line break at the end, and blanks around
    // count toward the 30.
    checkText(field, text, 30);
    const std::optional<ui::Decimal> number = plainAmount(text);
    if (!number) {
        refuseEntry(QStringLiteral("%1 is not an amount: type digits with at most one decimal "
                                   "point.")
                        .arg(field));
    }
    QString fraction = number->fraction;
    while (fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    if (fraction.size() > 2) {
        refuseEntry(decimalsMessage(field));
    }
    // "-0.00" passes under every rule, since zero has no sign to refuse.
    if (number->negative && !number->isZero() && !rule.negativeAllowed) {
        refuseEntry(negativeMessage(field));
    }
    // An empty result means the number does not fit 64 bits and is answered as too large. The
    // second comparison bounds negative amounts by the same size.
    const std::optional<qint64> raw = number->toScaled(4);
    if (!raw || *raw > rule.largest.raw() || -*raw > rule.largest.raw()) {
        refuseEntry(largestMessage(field, rule));
    }
    return ui::Money::fromRaw(*raw);
}

void checkAmount(const QString& field, ui::Money amount, const AmountRule& rule) {
    // Two decimals leave a raw number divisible by 100: 1.25 is 12500, while 1.255 is 12550 and is
    // refused.
    if (amount.raw() % 100 != 0) {
        refuseEntry(decimalsMessage(field));
    }
    if (amount < ui::Money() && !rule.negativeAllowed) {
        refuseEntry(negativeMessage(field));
    }
    if (amount > rule.largest || -amount > rule.largest) {
        refuseEntry(largestMessage(field, rule));
    }
}

int checkCount(const QString& field, const QString& text, int largest, bool required) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        if (required) {
            refuseEntry(requiredMessage(field));
        }
        return 0;
    }
    checkText(field, text, 30);
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d+$"));
    // Tells "-5" from text that is no number, so each gets its own message; "-0" is refused as
    // negative here, unlike an amount.
    if (t.startsWith(QLatin1Char('-')) && digitsOnly.match(t.mid(1)).hasMatch()) {
        refuseEntry(negativeMessage(field));
    }
    if (!digitsOnly.match(t).hasMatch()) {
        refuseEntry(QStringLiteral("%1 is not a whole number.").arg(field));
    }
    // Thirty digits can overflow 64 bits, so a failed conversion counts as too large. Past this
    // test the value is at most `largest`, so the cast to int loses nothing.
    bool fits = false;
    const qint64 value = t.toLongLong(&fits);
    if (!fits || value > largest) {
        refuseEntry(QStringLiteral("%1 cannot be more than %2.").arg(field).arg(largest));
    }
    return static_cast<int>(value);
}

}  // namespace data::entries
