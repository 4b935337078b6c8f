#include "data/LookupSupport.h"

#include <QStringList>
#include <cmath>

#include "app/Globals.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "outside/UserSession.h"

namespace data::lookup {

Db& connection() {
    return app::sqlConnection();
}

QString employeeCode() {
    const auto& session = app::globals().objUserSession;
    return session ? session->EmployeeCode() : QString(QStringLiteral(""));
}

QString key(const QString& value) {
    qsizetype n = value.size();
    while (n > 0 && value.at(n - 1) == QLatin1Char(' ')) {
        --n;
    }
    return value.left(n);
}

bool isInPatient(const QString& idNum) {
    return !idNum.isEmpty() && idNum.back() >= QLatin1Char('0') && idNum.back() <= QLatin1Char('9');
}

void invalidUseOfNull() {
    throw DbError(QStringLiteral("Invalid use of Null"));
}

QString requiredText(const RecordSet& rs, const QString& column) {
    if (rs.isNull(column)) {
        invalidUseOfNull();
    }
    return rs.text(column);
}

int requiredInt(const RecordSet& rs, const QString& column) {
    if (rs.isNull(column)) {
        invalidUseOfNull();
    }
    return rs.toInt(column);
}

double requiredDouble(const RecordSet& rs, const QString& column) {
    if (rs.isNull(column)) {
        invalidUseOfNull();
    }
    return rs.toDouble(column);
}

QString numberText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return QStringLiteral("");
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok) {
        return value.toString();
    }
    return QString::number(d, 'g', 15);
}

QString formatAmount(double value, bool grouping, bool leadingZero) {
    // Halves away from zero on the decimal text, not on the binary value.
    const QString exact = QString::number(std::fabs(value), 'f', 6);
    const qint64 scaled = std::llround(exact.toDouble() * 100.0 + 1e-7);
    const qint64 whole = scaled / 100;
    const int cents = static_cast<int>(scaled % 100);
    QString digits = QString::number(whole);
    if (grouping) {
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3) {
            digits.insert(i, QLatin1Char(','));
        }
    }
    if (!leadingZero && whole == 0) {
        digits.clear();
    }
    QString text =
        digits + QStringLiteral(".") + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
    if (value < 0 && scaled != 0) {
        text.prepend(QLatin1Char('-'));
    }
    return text;
}

QString generalDate(const QDateTime& value) {
    if (!value.isValid()) {
        return QStringLiteral("");
    }
    QString text = value.date().toString(QStringLiteral("M/d/yyyy"));
    if (value.time() != QTime(0, 0)) {
        text += QStringLiteral(" ") + value.time().toString(QStringLiteral("h:mm:ss AP"));
    }
    return text;
}

QString monthFirst(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QStringLiteral("");
}

QDateTime readDateText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return {};
    }
    static const QStringList formats{
        QStringLiteral("M/d/yyyy"),
        QStringLiteral("M/d/yyyy H:m:s"),
        QStringLiteral("M/d/yyyy H:m"),
        QStringLiteral("M/d/yyyy h:m:s AP"),
        QStringLiteral("M/d/yyyy h:m AP"),
        QStringLiteral("yyyy-MM-dd"),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"),
        QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
        QStringLiteral("yyyy/MM/dd"),
    };
    for (const QString& f : formats) {
        const QDateTime dt = QDateTime::fromString(t, f);
        if (dt.isValid()) {
            return dt;
        }
        const QDate d = QDate::fromString(t, f);
        if (d.isValid()) {
            return QDateTime(d, QTime(0, 0));
        }
    }
    return {};
}

QDateTime requiredDate(const QString& text) {
    const QDateTime dt = readDateText(text);
    if (!dt.isValid()) {
        throw DbError(QStringLiteral("Type mismatch"));
    }
    return dt;
}

QVariant firstValue(const QString& sql, const QVariantList& params, const QString& column) {
    RecordSet rs = connection().open(sql, params);
    if (rs.recordCount() < 1) {
        return {};
    }
    return rs.value(column);
}

SharedRecordset::SharedRecordset(std::shared_ptr<RecordSet>& slot) : slot_(slot) {
    if (slot_) {
        slot_->close();
        slot_.reset();
    }
}

SharedRecordset::~SharedRecordset() {
    if (slot_) {
        slot_->close();
        slot_.reset();
    }
}

RecordSet& SharedRecordset::open(const QString& sql, const QVariantList& params) {
    slot_ = std::make_shared<RecordSet>(connection().open(sql, params));
    return *slot_;
}

RecordSet& SharedRecordset::call(const QString& procedure, const QVariantList& args) {
    slot_ = std::make_shared<RecordSet>(connection().call(procedure, args));
    return *slot_;
}

}  // namespace data::lookup
