/*
 * Builds SQL conditions for list searches, with the bound values in the order of their
 * placeholders. The column or expression goes into the SQL text itself, the search text only into
 * the bound values. Both prefix searches pair a half-open range with LIKE where they can.
 */
#include "server/ListSearch.h"

#include "data/RecordSet.h"

namespace server::lists {

Condition lastNameStartsWith(const QString& column, const QString& text) {
    const QString low = text.toUpper();
    if (low.isEmpty()) {
        // Every name starts with nothing.
        return {QStringLiteral("1 = 1"), {}};
    }
    QString pattern = low;
    // The backslash is doubled first, or it would double those added for % and _. "a_b" ends as
    // "A\_B%".
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    pattern += QLatin1Char('%');
    const QString upper = QStringLiteral("UPPER(%1)").arg(column);
    const QChar last = low.back();
    // The exclusive upper bound raises the last character by one: "DEL" gives "DEM". At 0xFFFF
    // that would wrap to 0, so the range stays open above.
    if (last.unicode() < 0xFFFF) {
        QString high = low;
        high.back() = QChar(static_cast<char16_t>(last.unicode() + 1));
        return {QStringLiteral("(%1 >= ? AND %1 < ? AND %1 LIKE ? ESCAPE '\\')").arg(upper),
                {low, high, pattern}};
    }
    return {QStringLiteral("(%1 >= ? AND %1 LIKE ? ESCAPE '\\')").arg(upper), {low, pattern}};
}

Condition startsWith(const QString& expression, const QString& text) {
    const QString pattern = text + QLatin1Char('%');
    // The empty test comes first because back() needs a character. A wildcard rules out the range,
    // since "A%Z" also matches values that don't begin with those literal characters.
    if (text.isEmpty() || text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_')) ||
        text.back().unicode() == 0xFFFF) {
        return {QStringLiteral("%1 LIKE ?").arg(expression), {pattern}};
    }
    QString high = text;
    high.back() = QChar(static_cast<char16_t>(text.back().unicode() + 1));
    return {QStringLiteral("(%1 >= ? AND %1 < ? AND %1 LIKE ?)").arg(expression),
            {text, high, pattern}};
}

Condition admissionKind(const QString& column, int kind) {
    const QString lastCharacter = QStringLiteral("substr(%1, length(%1), 1)").arg(column);
    switch (kind) {
        case 1:
            return {lastCharacter + QStringLiteral(" BETWEEN ? AND ?"),
                    {QStringLiteral("0"), QStringLiteral("9")}};
        case 2:
            return {lastCharacter + QStringLiteral(" = ?"), {QStringLiteral("B")}};
        case 3:
            return {lastCharacter + QStringLiteral(" = ?"), {QStringLiteral("D")}};
        default:
            // The sql is empty here, unlike the "1 = 1" of lastNameStartsWith, so a caller must
            // leave it out rather than join it with AND.
            return {};
    }
}

QString listDate(const data::RecordSet& rs, const QString& column) {
    const QDate date = rs.toDate(column);
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

}  // namespace server::lists
