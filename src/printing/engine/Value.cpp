#include "printing/engine/Value.h"

#include <QRegularExpression>
#include <cmath>

#include "printing/engine/ReportError.h"

namespace engine {

namespace {

struct TypeName {
    ParamType type;
    const char* name;
};

constexpr TypeName typeNames[] = {
    {ParamType::String, "string"},     {ParamType::Number, "number"},
    {ParamType::Currency, "currency"}, {ParamType::Boolean, "boolean"},
    {ParamType::Date, "date"},         {ParamType::DateTime, "datetime"},
};

std::optional<double> readNumber(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) {
        return 0.0;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) {
        return std::nullopt;
    }
    return d;
}

std::optional<bool> readBoolean(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == QLatin1String("false") || t == QLatin1String("no") ||
        t == QLatin1String("0")) {
        return false;
    }
    if (t == QLatin1String("true") || t == QLatin1String("yes")) {
        return true;
    }
    if (const auto n = readNumber(t)) {
        return *n != 0.0;
    }
    return std::nullopt;
}

[[noreturn]] void mismatch(const QVariant& value, ParamType type, const QString& field) {
    throw ReportError(QStringLiteral("The value \"%1\" does not fit the %2 parameter field %3.")
                          .arg(value.toString(), paramTypeName(type), field));
}

// One section of a number mask: literal text before and after a core of '#', '0', ',', '.'.
struct NumberMask {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int decimals = 0;
    bool grouping = false;
};

NumberMask parseMask(const QString& section) {
    NumberMask m;
    int start = -1;
    int end = -1;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') ||
            c == QLatin1Char('.')) {
            if (start < 0) {
                start = i;
            }
            end = i + 1;
        } else if (start >= 0) {
            break;
        }
    }
    if (start < 0) {
        m.prefix = section;
        return m;
    }
    m.prefix = section.left(start);
    m.suffix = section.mid(end);
    const QString core = section.mid(start, end - start);
    const int dot = core.indexOf(QLatin1Char('.'));
    const QString intPart = dot >= 0 ? core.left(dot) : core;
    const QString decPart = dot >= 0 ? core.mid(dot + 1) : QString();
    m.grouping = intPart.contains(QLatin1Char(','));
    m.minIntegerDigits = static_cast<int>(intPart.count(QLatin1Char('0')));
    m.decimals =
        static_cast<int>(decPart.count(QLatin1Char('0')) + decPart.count(QLatin1Char('#')));
    return m;
}

QString applyMask(double value, const NumberMask& m) {
    // Halves away from zero at the mask's decimals.
    const double scale = std::pow(10.0, m.decimals);
    const double rounded = std::round(std::fabs(value) * scale + 1e-9) / scale;
    QString digits = QString::number(rounded, 'f', m.decimals);
    QString intDigits = digits;
    QString decDigits;
    const int dot = digits.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        intDigits = digits.left(dot);
        decDigits = digits.mid(dot + 1);
    }
    if (intDigits == QLatin1String("0") && m.minIntegerDigits == 0) {
        intDigits.clear();
    }
    while (intDigits.size() < m.minIntegerDigits) {
        intDigits.prepend(QLatin1Char('0'));
    }
    if (m.grouping) {
        for (int i = static_cast<int>(intDigits.size()) - 3; i > 0; i -= 3) {
            intDigits.insert(i, QLatin1Char(','));
        }
    }
    QString out = m.prefix + intDigits;
    if (m.decimals > 0) {
        out += QLatin1Char('.') + decDigits;
    }
    return out + m.suffix;
}

QString shortestNumber(double d) {
    if (std::fabs(d - std::round(d)) < 1e-9 && std::fabs(d) < 1e15) {
        return QString::number(static_cast<qint64>(std::llround(d)));
    }
    return QString::number(d, 'g', 15);
}

}  // namespace

std::optional<ParamType> paramTypeFromName(const QString& name) {
    const QString n = name.trimmed().toLower();
    for (const TypeName& t : typeNames) {
        if (n == QLatin1String(t.name)) {
            return t.type;
        }
    }
    return std::nullopt;
}

QString paramTypeName(ParamType type) {
    for (const TypeName& t : typeNames) {
        if (t.type == type) {
            return QLatin1String(t.name);
        }
    }
    return QString();
}

bool isNumber(const QVariant& v) {
    switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
    }
}

bool isDateValue(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime;
}

double toNumber(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        return 0.0;
    }
    if (isNumber(v)) {
        return v.toDouble();
    }
    if (v.metaType().id() == QMetaType::Bool) {
        return v.toBool() ? 1.0 : 0.0;
    }
    return readNumber(v.toString()).value_or(0.0);
}

bool truthy(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        return false;
    }
    if (v.metaType().id() == QMetaType::Bool) {
        return v.toBool();
    }
    if (isNumber(v)) {
        return v.toDouble() != 0.0;
    }
    if (isDateValue(v)) {
        return true;
    }
    return readBoolean(v.toString()).value_or(true);
}

QDate parseDate(const QString& text) {
    const QString t = text.trimmed();
    static const char* const patterns[] = {"M/d/yyyy", "MM/dd/yyyy", "yyyy-MM-dd", "M/d/yy",
                                           "yyyy/MM/dd"};
    for (const char* p : patterns) {
        const QDate d = QDate::fromString(t, QLatin1String(p));
        if (d.isValid()) {
            return d;
        }
    }
    const QDateTime dt = parseDateTime(t);
    return dt.isValid() ? dt.date() : QDate();
}

QDateTime parseDateTime(const QString& text) {
    const QString t = text.trimmed();
    static const char* const patterns[] = {
        "M/d/yyyy h:mm AP",    "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm ap",
        "M/d/yyyy h:mm:ss ap", "M/d/yyyy H:mm",       "M/d/yyyy H:mm:ss",
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm",    "yyyy-MM-ddTHH:mm:ss"};
    for (const char* p : patterns) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(p));
        if (dt.isValid()) {
            return dt;
        }
    }
    return QDateTime();
}

QVariant convertToType(const QVariant& value, ParamType type, const QString& fieldName) {
    const bool null = !value.isValid() || value.isNull();
    const int id = value.metaType().id();
    switch (type) {
        case ParamType::String:
            if (null) {
                return QString();
            }
            if (id == QMetaType::Bool) {
                return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            }
            if (isNumber(value) || isDateValue(value)) {
                return formatValue(value);
            }
            return value.toString();
        case ParamType::Number:
        case ParamType::Currency:
            if (null) {
                return 0.0;
            }
            if (isNumber(value) || id == QMetaType::Bool) {
                return toNumber(value);
            }
            if (const auto n = readNumber(value.toString())) {
                return *n;
            }
            mismatch(value, type, fieldName);
        case ParamType::Boolean:
            if (null) {
                return false;
            }
            if (id == QMetaType::Bool || isNumber(value)) {
                return truthy(value);
            }
            if (const auto b = readBoolean(value.toString())) {
                return *b;
            }
            mismatch(value, type, fieldName);
        case ParamType::Date:
            if (null) {
                return QDate();
            }
            if (id == QMetaType::QDate) {
                return value.toDate();
            }
            if (id == QMetaType::QDateTime) {
                return value.toDateTime().date();
            }
            if (!isNumber(value) && value.toString().trimmed().isEmpty()) {
                return QDate();
            }
            if (const QDate d = parseDate(value.toString()); d.isValid()) {
                return d;
            }
            mismatch(value, type, fieldName);
        case ParamType::DateTime:
            if (null) {
                return QDateTime();
            }
            if (id == QMetaType::QDateTime) {
                return value.toDateTime();
            }
            if (id == QMetaType::QDate) {
                return QDateTime(value.toDate(), QTime(0, 0));
            }
            if (!isNumber(value) && value.toString().trimmed().isEmpty()) {
                return QDateTime();
            }
            if (const QDateTime dt = parseDateTime(value.toString()); dt.isValid()) {
                return dt;
            }
            if (const QDate d = parseDate(value.toString()); d.isValid()) {
                return QDateTime(d, QTime(0, 0));
            }
            mismatch(value, type, fieldName);
    }
    return value;
}

bool isNumberMask(const QString& format) {
    static const QRegularExpression re(QStringLiteral("[#0]"));
    static const QRegularExpression letters(QStringLiteral("[dMyhHmsAaPp]"));
    const QString first = format.section(QLatin1Char(';'), 0, 0);
    return first.contains(re) && !first.contains(letters);
}

bool isDateMask(const QString& format) {
    static const QRegularExpression re(QStringLiteral("[dMyhHms]"));
    return !format.contains(QLatin1Char(';')) && format.contains(re);
}

QString formatNumber(double value, const QString& mask) {
    const QStringList sections = mask.split(QLatin1Char(';'));
    if (sections.size() >= 3 && value == 0.0) {
        return applyMask(0.0, parseMask(sections[2]));
    }
    if (sections.size() >= 2 && value < 0.0) {
        return applyMask(-value, parseMask(sections[1]));
    }
    const QString out = applyMask(value, parseMask(sections[0]));
    const NumberMask m = parseMask(sections[0]);
    const double scale = std::pow(10.0, m.decimals);
    const bool zero = std::round(std::fabs(value) * scale + 1e-9) == 0.0;
    return value < 0.0 && !zero ? QStringLiteral("-") + out : out;
}

QString formatValue(const QVariant& value, const QString& format) {
    if (!value.isValid() || value.isNull()) {
        return QString();
    }
    const int id = value.metaType().id();
    if (id == QMetaType::Bool) {
        if (format.contains(QLatin1Char(';')) && !isNumberMask(format)) {
            return value.toBool() ? format.section(QLatin1Char(';'), 0, 0)
                                  : format.section(QLatin1Char(';'), 1, 1);
        }
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    if (isNumber(value)) {
        if (!format.isEmpty() && isNumberMask(format)) {
            return formatNumber(value.toDouble(), format);
        }
        return shortestNumber(value.toDouble());
    }
    if (id == QMetaType::QDate) {
        const QDate d = value.toDate();
        if (!d.isValid()) {
            return QString();
        }
        return d.toString(!format.isEmpty() && isDateMask(format) ? format
                                                                  : QStringLiteral("MM/dd/yyyy"));
    }
    if (id == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid()) {
            return QString();
        }
        return dt.toString(!format.isEmpty() && isDateMask(format)
                               ? format
                               : QStringLiteral("MM/dd/yyyy hh:mm AP"));
    }
    return value.toString();
}

}  // namespace engine
