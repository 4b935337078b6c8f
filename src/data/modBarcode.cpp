/*
 * Computes the check character: each character's code becomes a symbol value, the values are
 * weighted by position and added to 104, and the remainder by 103 is turned back into a character
 * code.
 */
#include "data/modBarcode.h"

#include "data/Ansi.h"

namespace modBarcode {

qint16 Code128ValueToChar(qint16 Value) {
    if (Value < 0) {
        return 0;
    }
    if (Value == 0) {
        return 128;
    }
    if (Value <= 94) {
        return static_cast<qint16>(Value + 32);
    }
    return static_cast<qint16>(Value + 50);
}

qint16 Code128CharToValue(qint16 CharCode) {
    if (CharCode == 128) {
        return 0;
    }
    if (CharCode >= 33 && CharCode <= 126) {
        return static_cast<qint16>(CharCode - 32);
    }
    if (CharCode >= 127) {
        return static_cast<qint16>(CharCode - 50);
    }
    // A blank (code 32) and the codes below it count as value 0.
    return 0;
}

QString Code128CheckChar(const QString& Text) {
    // The weighted sum is kept in 64 bits, so that a text of any length gives its check
    // character.
    qint64 sum = 104;
    // "AB" gives 104 + 1 * 33 + 2 * 34 = 205; 205 % 103 = 102, which becomes code 152.
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const auto code = static_cast<qint16>(data::ansiCode(Text.at(i)));
        sum += static_cast<qint64>(i + 1) * Code128CharToValue(code);
    }
    const auto check = static_cast<qint16>(sum % 103);
    const QChar c = data::ansiChar(Code128ValueToChar(check));
    if (c == QLatin1Char('\'')) {
        return QStringLiteral("''''");
    }
    return QString(c);
}

}  // namespace modBarcode
