/*
 * Writes a Decimal through a number mask. FormatNumber answers an empty or named mask at once;
 * otherwise it picks one section of the mask, parses it into tokens, rounds the magnitude to the
 * section's decimals and walks the tokens, filling digits into the placeholders. The digits are
 * worked out completely before the walk, which only places them.
 */
#include <QList>
#include <QStringList>

#include "ui/values/Formats.h"
#include "ui/values/MaskText.h"

namespace ui {

namespace {

struct NumberToken {
    enum Kind { Literal, Placeholder, Point, Percent } kind;
    QString text;  // Literal: the text; Placeholder: "0" or "#"
};

// One section in two views: tokens keeps the order of output, while whole and fraction hold just
// the placeholders, so that padding and rounding are known before anything is written.
struct NumberSection {
    QList<NumberToken> tokens;
    bool grouping = false;
    bool percent = false;
    QString whole;     // the placeholders before the point, in order
    QString fraction;  // the placeholders after it
};

QStringList splitSections(const QString& mask) {
    // Starts with one empty section, so FormatNumber can rely on sections[0] for any mask.
    QStringList sections(QString{});
    for (qsizetype i = 0; i < mask.size();) {
        const qsizetype start = i;
        QString ignored;
        if (readMaskLiteral(mask, i, ignored)) {
            // Copied with its quotes or backslash, because parseSection reads the literal again; a
            // ";" inside it does not split. The limit is needed as readMaskLiteral may leave i one
            // past the end, after a final backslash or an unclosed quote.
            sections.last() += mask.mid(start, std::min(i, mask.size()) - start);
        } else if (mask[i] == QLatin1Char(';')) {
            sections.append(QString());
            ++i;
        } else {
            sections.last() += mask[i++];
        }
    }
    return sections;
}

NumberSection parseSection(const QString& mask) {
    NumberSection s;
    bool afterPoint = false;
    auto literal = [&s](const QString& text) {
        if (!s.tokens.isEmpty() && s.tokens.last().kind == NumberToken::Literal) {
            s.tokens.last().text += text;
        } else {
            s.tokens.append(NumberToken{NumberToken::Literal, text});
        }
    };
    for (qsizetype i = 0; i < mask.size();) {
        QString text;
        if (readMaskLiteral(mask, i, text)) {
            literal(text);
            continue;
        }
        const QChar c = mask[i++];
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            // A placeholder is recorded twice, as a token for its place and in whole or fraction
            // for the counts. A second point falls through to the literals.
            s.tokens.append(NumberToken{NumberToken::Placeholder, QString(c)});
            (afterPoint ? s.fraction : s.whole) += c;
        } else if (c == QLatin1Char('.') && !afterPoint) {
            s.tokens.append(NumberToken{NumberToken::Point, QString()});
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            // A comma leaves no token: where it stands before the point does not matter, and after
            // the point it has no effect.
            s.grouping = s.grouping || !afterPoint;
        } else if (c == QLatin1Char('%')) {
            s.tokens.append(NumberToken{NumberToken::Percent, QString()});
            s.percent = true;
        } else {
            literal(QString(c));
        }
    }
    return s;
}

// The number without a mask: up to 15 significant digits, an exponent below 0.0001 and from
// 1E+15 on.
QString generalText(const Decimal& d) {
    // Zero has no first significant digit, so it must leave before the power is worked out.
    if (d.isZero()) {
        return QStringLiteral("0");
    }
    qsizetype leadingZeros = 0;
    while (leadingZeros < d.fraction.size() && d.fraction[leadingZeros] == QLatin1Char('0')) {
        ++leadingZeros;
    }
    // The power of ten of the first significant digit.
    const qsizetype power = d.whole.isEmpty() ? -(leadingZeros + 1) : d.whole.size() - 1;
    // 0.00012 has three leading zeros and power -4, so it stays plain; 0.000012 has power -5 and
    // becomes 1.2E-05.
    if (power >= -4 && power < 15) {
        return d.toString();
    }
    const Decimal mantissa = d.shifted(static_cast<int>(-power));
    const QString exponent = QString::number(std::abs(power)).rightJustified(2, QLatin1Char('0'));
    return mantissa.toString() + (power < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
           exponent;
}

QString namedNumberFormat(const Decimal& value, const QString& name, bool* named) {
    *named = true;
    const QString key = name.toLower();
    if (key == QLatin1String("general number")) {
        return generalText(value);
    }
    if (key == QLatin1String("fixed")) {
        // These names call FormatNumber again with a plain mask, which is no name itself, so the
        // recursion ends after one step.
        return FormatNumber(value, QStringLiteral("0.00"));
    }
    if (key == QLatin1String("standard")) {
        return FormatNumber(value, QStringLiteral("#,##0.00"));
    }
    if (key == QLatin1String("percent")) {
        return FormatNumber(value, QStringLiteral("0.00%"));
    }
    // Tested on the unrounded value: 0.001 is "Yes".
    const bool zero = value.isZero();
    if (key == QLatin1String("yes/no")) {
        return zero ? QStringLiteral("No") : QStringLiteral("Yes");
    }
    if (key == QLatin1String("true/false")) {
        return zero ? QStringLiteral("False") : QStringLiteral("True");
    }
    if (key == QLatin1String("on/off")) {
        return zero ? QStringLiteral("Off") : QStringLiteral("On");
    }
    *named = false;
    return {};
}

}  // namespace

QString FormatNumber(const Decimal& value, const QString& mask) {
    if (mask.isEmpty()) {
        return generalText(value);
    }
    bool named = false;
    // Empty when the mask is no name, and from then on the buffer the output is collected in.
    QString text = namedNumberFormat(value, mask, &named);
    if (named) {
        return text;
    }

    // Choose the section: "positive;negative;zero". A negative value formatted by the first
    // section gets the minus sign in front.
    const QStringList sections = splitSections(mask);
    const bool negative = value.negative && !value.isZero();
    QString sectionMask = sections[0];
    bool minus = negative;
    // A section for negatives writes its own sign, if any, so the minus is dropped. When it is
    // left empty, as in "0.00;;0", the first section serves and the minus stays.
    if (negative && sections.size() > 1 && !sections[1].isEmpty()) {
        sectionMask = sections[1];
        minus = false;
    } else if (value.isZero() && sections.size() > 2 && !sections[2].isEmpty()) {
        sectionMask = sections[2];
    }
    const NumberSection s = parseSection(sectionMask);

    Decimal magnitude = value;
    magnitude.negative = false;
    // Scaled before rounding: 0.125 with "0%" becomes 12.5 and then 13%. Several percent signs
    // still scale once.
    if (s.percent) {
        magnitude = magnitude.shifted(2);
    }
    // The section was chosen before this rounding, so 0.001 shown as 0.00 does not use the zero
    // section, and -0.001 keeps its minus.
    const Decimal r = magnitude.roundedAwayFromZero(static_cast<int>(s.fraction.size()));

    // Whole digits, padded with zeros up to the "0" placeholders (counted from the first one).
    const qsizetype firstZero = s.whole.indexOf(QLatin1Char('0'));
    // The "0" furthest left forces all places to its right: "#,##0" forces one digit, "0##" three,
    // giving 005 for 5.
    const qsizetype forced = firstZero < 0 ? 0 : s.whole.size() - firstZero;
    const QString whole = r.whole.rightJustified(forced, QLatin1Char('0'));
    // Fraction digits; trailing zeros under "#" placeholders are dropped.
    const QString fraction = r.fraction.leftJustified(s.fraction.size(), QLatin1Char('0'));
    // Stops at the first "0" placeholder or nonzero digit from the right: 1.5 with "0.0##" has the
    // digits 500 and shows only the 5.
    qsizetype shownFraction = s.fraction.size();
    while (shownFraction > 0 && s.fraction[shownFraction - 1] == QLatin1Char('#') &&
           fraction[shownFraction - 1] == QLatin1Char('0')) {
        --shownFraction;
    }

    const qsizetype n = whole.size();
    // Negative when the number has fewer digits than placeholders; the leading placeholders then
    // write nothing.
    const qsizetype offset = n - s.whole.size();  // digits beyond the placeholders go first
    auto emitDigit = [&](qsizetype j) {
        text += whole[j];
        // Commas are counted from the digits still to come, so groups of three come out right
        // however many digits exceed the mask.
        const qsizetype remaining = n - 1 - j;
        if (s.grouping && remaining > 0 && remaining % 3 == 0) {
            text += QLatin1Char(',');
        }
    };
    auto emitWhole = [&](qsizetype from, qsizetype to) {
        for (qsizetype j = std::max<qsizetype>(from, 0); j <= to && j < n; ++j) {
            emitDigit(j);
        }
    };

    qsizetype wholeIndex = 0;
    qsizetype fractionIndex = 0;
    bool afterPoint = false;
    for (const NumberToken& t : s.tokens) {
        switch (t.kind) {
            case NumberToken::Literal:
                text += t.text;
                break;
            case NumberToken::Placeholder:
                if (afterPoint) {
                    if (fractionIndex < shownFraction) {
                        text += fraction[fractionIndex];
                    }
                    ++fractionIndex;
                } else {
                    // The first placeholder also takes the surplus digits: 1234567 with "###,##0"
                    // has offset 1, so it writes "1,2" and each later one a single digit. Literals
                    // between placeholders keep their place: 5551234 with "000-0000" gives
                    // 555-1234.
                    emitWhole(wholeIndex == 0 ? 0 : wholeIndex + offset, wholeIndex + offset);
                    ++wholeIndex;
                }
                break;
            case NumberToken::Point:
                // With no placeholder before the point, the whole digits would be lost, so they
                // are written here: 12.5 with ".00" gives 12.50.
                if (s.whole.isEmpty()) {
                    emitWhole(0, n - 1);
                }
                // Written even when no decimals follow: 5 with "#.##" gives "5.".
                text += QLatin1Char('.');
                afterPoint = true;
                break;
            case NumberToken::Percent:
                text += QLatin1Char('%');
                break;
        }
    }
    // The minus goes before leading literals too: -5 with "$0.00" gives -$5.00.
    return minus ? QLatin1Char('-') + text : text;
}

}  // namespace ui
