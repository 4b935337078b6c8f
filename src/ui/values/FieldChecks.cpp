/*
 * Checks what was typed into a field and words the refusal. Each check returns a message for the
 * user, or an empty string when the value may stand, and refuseIf turns a message into a
 * FieldRefused exception. The checks are independent: textRefusal accepts an empty text, so a
 * field that must be filled needs requiredRefusal too.
 */
#include "ui/values/FieldChecks.h"

#include "ui/values/Decimal.h"

namespace ui::checks {

namespace {

// A character a box of that kind does not take: the control characters (and the line and
// paragraph separators), less the tab and the line breaks of a box of several lines.
bool refusedCharacter(QChar c, Lines lines) {
    const bool control = c.category() == QChar::Other_Control ||
                         c.category() == QChar::Separator_Line ||
                         c.category() == QChar::Separator_Paragraph;
    if (!control) {
        return false;
    }
    const bool lineBreakOrTab =
        c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    return !(lines == Lines::Several && lineBreakOrTab);
}

QString checkedDateText(const QDate& d) {
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

}  // namespace

// Blanks alone count as empty.
QString requiredRefusal(const QString& label, const QString& text) {
    if (!text.trimmed().isEmpty()) {
        return QString();
    }
    return QStringLiteral("%1 is a required field! Please fill out to proceed.").arg(label);
}

// Characters are checked before the length, so a text that fails both gets the message about
// characters.
QString textRefusal(const QString& label, const QString& text, int maxLength, Lines lines) {
    for (const QChar c : text) {
        if (refusedCharacter(c, lines)) {
            return lines == Lines::One ? QStringLiteral(
                                             "%1 holds a tab, a line break or another control "
                                             "character. Please type it again without it.")
                                             .arg(label)
                                       : QStringLiteral(
                                             "%1 holds a control character. Please type it again "
                                             "without it.")
                                             .arg(label);
        }
    }
    // Exactly maxLength is allowed. size() counts UTF-16 units, so a character outside the basic
    // plane, such as an emoji, counts as two.
    if (text.size() > maxLength) {
        return QStringLiteral("%1 is longer than %2 characters (it has %3). Please shorten it.")
            .arg(label)
            .arg(maxLength)
            .arg(text.size());
    }
    return QString();
}

// Both limits are allowed dates themselves. Validity comes first, since comparing an invalid date
// would give a misleading message.
QString dateRefusal(const QString& label, const QDate& date, const QDate& earliest,
                    const QDate& latest) {
    if (!date.isValid()) {
        return QStringLiteral("%1 is not a real date.").arg(label);
    }
    if (date < earliest) {
        return QStringLiteral("%1 cannot be before %2.").arg(label, checkedDateText(earliest));
    }
    if (date > latest) {
        return QStringLiteral("%1 cannot be after %2.").arg(label, checkedDateText(latest));
    }
    return QString();
}

QString amountRefusal(const QString& label, const QString& text) {
    const std::optional<Decimal> value = Decimal::parse(QStringView(text).trimmed());
    // Decimal::parse takes "1e2", but an amount must be written out, so an e in either case
    // refuses it.
    const bool plain = value && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive);
    // "-0.00" passes, because it is zero in spite of its sign. Empty text does not parse and is
    // refused here. The order matters: value is read after plain has shown that it exists.
    if (!plain || (value->negative && !value->isZero())) {
        return QStringLiteral("%1 must be an amount of 0.00 or more.").arg(label);
    }
    // Compares values, not digits typed: "12.500" gives 12.5 on both sides and passes, while
    // "12.345" gives 12.34 against 12.345 and is refused.
    if (value->roundedToEven(2).toString() != value->toString()) {
        return QStringLiteral("%1 may have no more than two decimals.").arg(label);
    }
    return QString();
}

// Meant to wrap a check directly; the exception carries the message unchanged.
void refuseIf(const QString& refusal) {
    if (!refusal.isEmpty()) {
        throw FieldRefused(refusal);
    }
}

}  // namespace ui::checks
