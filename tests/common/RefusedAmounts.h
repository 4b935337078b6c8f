// The texts a clerk may type or paste into an amount box or cell that an amount field refuses,
// with the words each refusal says after the field's name, and the two ways a text goes in.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QString>
#include <QTest>
#include <vector>

namespace testing_support {

struct RefusedAmount {
    QString text;
    QString words;  // after the field's name
    bool negative;  // taken where the field allows a negative amount
};

// Figures of 16, 20 and 40 digits, an exponent, three decimals and a negative amount.
inline const std::vector<RefusedAmount>& refusedAmounts() {
    static const QString tooLarge = QStringLiteral(" cannot be more than 999,999,999.99.");
    static const std::vector<RefusedAmount> all = {
        {QStringLiteral("1234567890123456"), tooLarge, false},
        {QStringLiteral("12345678901234567890"), tooLarge, false},
        {QStringLiteral("1234567890123456789012345678901234567890"),
         QStringLiteral(" is longer than 30 characters; please shorten it."), false},
        {QStringLiteral("1e3"), QStringLiteral(" is not an amount: \"1e3\"."), false},
        {QStringLiteral("12.345"), QStringLiteral(" has more than two decimals."), false},
        {QStringLiteral("-1"), QStringLiteral(" cannot be negative."), true},
    };
    return all;
}

// The text put into `target` (the widget with the focus) as a clerk does: typed key by key, or
// pasted from the clipboard with Ctrl+V.
inline void enterAmountText(QWidget* target, const QString& text, bool paste) {
    if (paste) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(target, text);
    }
}

}  // namespace testing_support
