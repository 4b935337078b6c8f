#include "data/NameSearch.h"

namespace data::lists {

namespace {

// An upper-cased name column compared by code point on either engine.
QString nameSearchUpper(bool postgres, const QString& alias, const char* column) {
    return postgres
               ? QStringLiteral("UPPER(%1.%2) COLLATE ucs_basic").arg(alias, QLatin1String(column))
               : QStringLiteral("UPPER(%1.%2)").arg(alias, QLatin1String(column));
}

}  // namespace

NameCondition lastNameStartsWith(bool postgres, const QString& alias, const QString& text) {
    const QString low = text.toUpper();
    if (low.isEmpty()) {
        return {QStringLiteral("1 = 1"), {}};
    }
    const QString upper = nameSearchUpper(postgres, alias, "LastName");
    const char16_t last = low.back().unicode();
    // Below the surrogates the next character is one more, in UTF-16 as in code points.
    if (last < 0xD7FF) {
        QString high = low;
        high.back() = QChar(static_cast<char16_t>(last + 1));
        return {QStringLiteral("(%1 >= ? AND %1 < ?)").arg(upper), {low, high}};
    }
    // A text ending in a character of the surrogates or above: everything from the text on,
    // tested for its start.
    QString pattern = low;
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    pattern += QLatin1Char('%');
    return {QStringLiteral("(%1 >= ? AND %1 LIKE ? ESCAPE '\\')").arg(upper), {low, pattern}};
}

QString upperNameOrder(bool postgres, const QString& alias) {
    return nameSearchUpper(postgres, alias, "LastName") + QStringLiteral(", ") +
           nameSearchUpper(postgres, alias, "FirstName") + QStringLiteral(", ") +
           nameSearchUpper(postgres, alias, "MiddleName") + QStringLiteral(", ") + alias +
           QStringLiteral(".HospNum");
}

}  // namespace data::lists
