#include "server/ListSearch.h"

#include "data/RecordSet.h"

namespace server::lists {

Condition lastNameStartsWith(const QString& column, const QString& text) {
    const QString low = text.toUpper();
    QString pattern = low;
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    pattern += QLatin1Char('%');
    const QString upper = QStringLiteral("UPPER(%1)").arg(column);
    const QChar last = low.back();
    if (last.unicode() < 0xFFFF) {
        QString high = low;
        high.back() = QChar(static_cast<char16_t>(last.unicode() + 1));
        return {QStringLiteral("(%1 >= ? AND %1 < ? AND %1 LIKE ? ESCAPE '\\')").arg(upper),
                {low, high, pattern}};
    }
    return {QStringLiteral("(%1 >= ? AND %1 LIKE ? ESCAPE '\\')").arg(upper), {low, pattern}};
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
            return {};
    }
}

QString patientName(const QString& last, const QString& first, const QString& middle) {
    const QString given = (first.trimmed() + QLatin1Char(' ') + middle.trimmed()).trimmed();
    QString name = last.trimmed();
    if (!given.isEmpty()) {
        name += QStringLiteral(", ") + given;
    }
    return name;
}

QString patientName(const data::RecordSet& rs) {
    return patientName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                       rs.text(QStringLiteral("MiddleName")));
}

QString listDate(const data::RecordSet& rs, const QString& column) {
    const QDate date = rs.toDate(column);
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

}  // namespace server::lists
