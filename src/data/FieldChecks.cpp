#include "data/FieldChecks.h"

#include <cmath>
#include <optional>

#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace data {

QString fieldDateText(const QDate& date) {
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

bool FieldCheck::hasControlCharacter(const QString& value, bool multiLine) {
    for (const QChar c : value) {
        if (c.category() != QChar::Other_Control) {
            continue;
        }
        const bool lineBreakOrTab =
            c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
        if (!(multiLine && lineBreakOrTab)) {
            return true;
        }
    }
    return false;
}

FieldCheck& FieldCheck::refuseIf(bool refused, const QString& message) {
    if (refused && first_.isEmpty()) {
        first_ = message;
    }
    return *this;
}

FieldCheck& FieldCheck::text(const QString& field, const QString& value, int maxLength,
                             bool multiLine) {
    refuseIf(hasControlCharacter(value, multiLine),
             multiLine
                 ? QStringLiteral("%1 holds a control character; please retype it.").arg(field)
                 : QStringLiteral("%1 holds a tab, a line break or another control "
                                  "character; please retype it.")
                       .arg(field));
    return refuseIf(maxLength > 0 && value.size() > maxLength,
                    QStringLiteral("%1 is longer than %2 characters; please shorten it.")
                        .arg(field)
                        .arg(maxLength));
}

FieldCheck& FieldCheck::required(const QString& field, const QString& value) {
    return refuseIf(value.trimmed().isEmpty(), QStringLiteral("%1 is required.").arg(field));
}

FieldCheck& FieldCheck::amount(const QString& field, const QString& value, AmountRule rule) {
    const QString typed = value.trimmed();
    if (typed.isEmpty()) {
        return refuseIf(rule.required, QStringLiteral("%1 is required.").arg(field));
    }
    const std::optional<ui::Decimal> number = ui::ReadNumber(typed);
    if (!number || typed.startsWith(QLatin1Char('&'))) {
        return refuseIf(true, QStringLiteral("%1 is not an amount: \"%2\".").arg(field, typed));
    }
    if (number->negative && !number->isZero() && !rule.negativeAllowed) {
        return refuseIf(true, QStringLiteral("%1 cannot be negative: %2.").arg(field, typed));
    }
    if (std::abs(number->toDouble()) > largestAmount) {
        return refuseIf(true, QStringLiteral("%1 is too large: %2.").arg(field, typed));
    }
    QString fraction = number->fraction;
    while (fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    return refuseIf(fraction.size() > 2,
                    QStringLiteral("%1 has more than two decimals: %2.").arg(field, typed));
}

FieldCheck& FieldCheck::amount(const QString& field, double value, AmountRule rule) {
    if (!std::isfinite(value)) {
        return refuseIf(true, QStringLiteral("%1 is not an amount.").arg(field));
    }
    return amount(field, ui::Decimal::fromDouble(value).toString(), rule);
}

FieldCheck& FieldCheck::date(const QString& field, const QDate& value, const QDate& earliest,
                             const QDate& latest, bool noDateAllowed) {
    if (noDateAllowed && (!value.isValid() || value == ui::NullDate || value == ui::ZeroDate)) {
        return *this;
    }
    if (!value.isValid()) {
        return refuseIf(true, QStringLiteral("%1 is not a date.").arg(field));
    }
    if (value < earliest) {
        return refuseIf(true, QStringLiteral("%1 (%2) is before %3.")
                                  .arg(field, fieldDateText(value), fieldDateText(earliest)));
    }
    return refuseIf(value > latest, QStringLiteral("%1 (%2) is after %3.")
                                        .arg(field, fieldDateText(value), fieldDateText(latest)));
}

FieldCheck& FieldCheck::dateText(const QString& field, const QString& value, const QDate& earliest,
                                 const QDate& latest) {
    const QString typed = value.trimmed();
    if (typed.isEmpty()) {
        return *this;
    }
    if (!ui::IsDate(typed)) {
        return refuseIf(true, QStringLiteral("%1 is not a date: \"%2\".").arg(field, typed));
    }
    return date(field, ui::DateValue(typed), earliest, latest);
}

void FieldCheck::throwFirst() const {
    if (!first_.isEmpty()) {
        throw ValueRefused(first_);
    }
}

}  // namespace data
