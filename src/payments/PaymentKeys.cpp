/*
 * Judges one typed character at a time against the text already in an amount box; both functions
 * pass keys without a printable character, such as Backspace.
 */
#include "payments/PaymentKeys.h"

#include <QLineEdit>

namespace payments {

bool refusesShareKey(const QLineEdit& box, const QString& typed) {
    if (typed.isEmpty() || !typed.at(0).isPrint()) {
        return false;
    }
    const QChar c = typed.at(0);
    if (c.isDigit()) {
        return false;
    }
    if (c == QLatin1Char('.')) {
        return box.text().contains(QLatin1Char('.'));
    }
    return true;
}

bool refusesPaymentKey(const QLineEdit& box, const QString& typed) {
    if (typed.isEmpty() || !typed.at(0).isPrint()) {
        return false;
    }
    const QString text = box.text();
    if (text.trimmed().size() >= box.maxLength()) {
        return false;
    }
    const QChar c = typed.at(0);
    const bool hasDecimal = text.trimmed().contains(QLatin1Char('.'));
    if (c == QLatin1Char('.')) {
        return hasDecimal;
    }
    if (!c.isDigit()) {
        return true;
    }
    const int point = text.indexOf(QLatin1Char('.'));
    const bool beforePoint = point >= 0 && box.cursorPosition() <= point;
    // With "12.34" and the cursor at the end, 5 - 2 - 1 = 2 digits follow the point and another is
    // refused; with "12.3" there is 1, so it passes.
    return hasDecimal && !beforePoint && text.size() - point - 1 > 1;
}

}  // namespace payments
