/*
 * Supplies the text rules the look-ups share: trimming keys, joining names and building LIKE
 * conditions. The SQL and the C++ halves must change together: upperLike expects patterns from
 * likeContains or likeStartsWith, and personNameSql builds the same "Last, First Middle" shape as
 * personName.
 */
#include "outside/Lookup.h"

#include "data/LookupSupport.h"

namespace outside {

namespace {

QString escapedUpper(const QString& text) {
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text.toUpper()) {
        // Wildcards in the text are matched literally: "5%_a" becomes "5\%\_A". The backslash is
        // escaped too, since it is the ESCAPE character.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) {
            out.append(QLatin1Char('\\'));
        }
        out.append(c);
    }
    return out;
}

}  // namespace

QString rtrimmed(const QString& text) {
    return data::lookup::key(text);
}

QString blankTrimmed(const QString& text) {
    const QString right = rtrimmed(text);
    qsizetype start = 0;
    while (start < right.size() && right.at(start) == QLatin1Char(' ')) {
        ++start;
    }
    return right.mid(start);
}

QString personName(const QString& lastName, const QString& firstName, const QString& middleName) {
    // The comma stays when only a last name is given: "Cruz" becomes "Cruz,".
    return rtrimmed(blankTrimmed(lastName) + QStringLiteral(", ") + blankTrimmed(firstName) +
                    QStringLiteral(" ") + blankTrimmed(middleName));
}

QString personNameSql() {
    return QStringLiteral(
        "(TRIM(COALESCE(LastName, '')) || ', ' || TRIM(COALESCE(FirstName, '')) || ' ' || "
        "TRIM(COALESCE(MiddleName, '')))");
}

QString upperLike(const QString& expression) {
    return QStringLiteral("UPPER(%1) LIKE ? ESCAPE '\\'").arg(expression);
}

QString likeContains(const QString& text) {
    return QLatin1Char('%') + escapedUpper(text) + QLatin1Char('%');
}

QString likeStartsWith(const QString& text) {
    return escapedUpper(text) + QLatin1Char('%');
}

IndexedPrefix upperPrefix(const QString& upperExpression, const QString& text) {
    const QString low = text.toUpper();
    IndexedPrefix p;
    // An empty text has no last character to raise, so it gets the LIKE alone.
    if (low.isEmpty()) {
        p.condition = QStringLiteral("(%1 LIKE ? ESCAPE '\\')").arg(upperExpression);
        p.params = {likeStartsWith(text)};
        return p;
    }
    const QChar last = low.back();
    // The character 0xFFFF has no successor and adding one would wrap to 0, so the other branch
    // leaves out the upper bound.
    if (last.unicode() < 0xFFFF) {
        QString high = low;
        // For "ab" the range runs from "AB" up to but not including "AC", which an index on the
        // expression can serve; the LIKE still decides the match.
        high.back() = QChar(static_cast<char16_t>(last.unicode() + 1));
        p.condition =
            QStringLiteral("(%1 >= ? AND %1 < ? AND %1 LIKE ? ESCAPE '\\')").arg(upperExpression);
        p.params = {low, high, likeStartsWith(text)};
    } else {
        p.condition = QStringLiteral("(%1 >= ? AND %1 LIKE ? ESCAPE '\\')").arg(upperExpression);
        p.params = {low, likeStartsWith(text)};
    }
    return p;
}

}  // namespace outside
