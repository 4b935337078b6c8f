// A statement as PostgreSQL takes it straight from the program (a server's cursor): its "?"
// placeholders numbered and its values as texts.
#include <QString>
#include <QVariant>
#include <cmath>
#include <optional>

#include "data/DbParts.h"

namespace data {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Where a quoted text, quoted name or comment that starts at `from` ends (the index after
// it), or -1 when none starts there.
qsizetype skipQuoted(const QString& sql, qsizetype from) {
    const qsizetype len = sql.size();
    const QChar c = sql[from];
    const QChar after = from + 1 < len ? sql[from + 1] : QChar();
    if (c == QLatin1Char('\'')) {
        // E'...' takes backslash escapes.
        const bool escapes = from > 0 && sql[from - 1].toUpper() == QLatin1Char('E') &&
                             (from < 2 || !isNameChar(sql[from - 2]));
        qsizetype i = from + 1;
        while (i < len) {
            if (escapes && sql[i] == QLatin1Char('\\')) {
                i += 2;
            } else if (sql[i] == QLatin1Char('\'')) {
                if (i + 1 < len && sql[i + 1] == QLatin1Char('\'')) {
                    i += 2;
                } else {
                    return i + 1;
                }
            } else {
                ++i;
            }
        }
        return len;
    }
    if (c == QLatin1Char('"')) {
        const qsizetype end = sql.indexOf(QLatin1Char('"'), from + 1);
        return end < 0 ? len : end + 1;
    }
    if (c == QLatin1Char('-') && after == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), from);
        return end < 0 ? len : end + 1;
    }
    if (c == QLatin1Char('/') && after == QLatin1Char('*')) {
        // Block comments nest.
        int depth = 0;
        qsizetype i = from;
        while (i + 1 < len) {
            if (sql[i] == QLatin1Char('/') && sql[i + 1] == QLatin1Char('*')) {
                ++depth;
                i += 2;
            } else if (sql[i] == QLatin1Char('*') && sql[i + 1] == QLatin1Char('/')) {
                i += 2;
                if (--depth == 0) {
                    return i;
                }
            } else {
                ++i;
            }
        }
        return len;
    }
    if (c == QLatin1Char('$') && (from == 0 || !isNameChar(sql[from - 1]))) {
        // $tag$...$tag$
        qsizetype i = from + 1;
        while (i < len && sql[i] != QLatin1Char('$') && isNameChar(sql[i]) &&
               !(i == from + 1 && sql[i].isDigit())) {
            ++i;
        }
        if (i < len && sql[i] == QLatin1Char('$')) {
            const QString tag = sql.mid(from, i - from + 1);
            const qsizetype end = sql.indexOf(tag, i + 1);
            return end < 0 ? len : end + tag.size();
        }
    }
    return -1;
}

}  // namespace

QString dbParts::numberedPlaceholders(const QString& sql) {
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype end = skipQuoted(sql, i);
        if (end >= 0) {
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (sql[i] == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
            ++i;
        } else {
            out += sql[i];
            ++i;
        }
    }
    return out;
}

std::optional<QByteArray> dbParts::parameterText(const QVariant& bound) {
    if (!bound.isValid() || bound.isNull()) {
        return std::nullopt;
    }
    if (bound.metaType().id() == QMetaType::QByteArray) {
        return QByteArray("\\x") + bound.toByteArray().toHex();
    }
    if (bound.metaType().id() == QMetaType::Double) {
        // The shortest exact text; a whole number without an exponent ("100000", not "1e+05"),
        // so that an integer parameter reads it as the driver's number literal reads.
        const double d = bound.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
            return QByteArray::number(d, 'f', 0);
        }
    }
    return bound.toString().toUtf8();
}

}  // namespace data
