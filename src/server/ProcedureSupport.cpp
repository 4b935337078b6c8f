#include "server/ProcedureSupport.h"

#include "data/LookupSupport.h"
#include "data/Procedures.h"

namespace server::proc {

QString keyArg(const QVariantList& args, int i) {
    return data::lookup::key(data::argText(args, i));
}

QString trimmedArg(const QVariantList& args, int i) {
    return data::argText(args, i).trimmed();
}

QDateTime readDateTime(const QString& text) {
    return data::lookup::readDateText(text);
}

QDateTime dateTimeArg(const QVariantList& args, int i) {
    const QVariant v = data::arg(args, i);
    if (!v.isValid() || v.isNull()) {
        return {};
    }
    if (v.metaType().id() == QMetaType::QDate) {
        return QDateTime(v.toDate(), QTime(0, 0));
    }
    if (v.metaType().id() == QMetaType::QDateTime) {
        return v.toDateTime();
    }
    return readDateTime(v.toString());
}

QDate dateArg(const QVariantList& args, int i) {
    const QDateTime dt = dateTimeArg(args, i);
    return dt.isValid() ? dt.date() : QDate();
}

double numberArg(const QVariantList& args, int i) {
    const QVariant v = data::arg(args, i);
    if (!v.isValid() || v.isNull()) {
        return 0.0;
    }
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok) {
        return d;
    }
    return v.toDouble();
}

bool isInPatient(const QString& idNum) {
    return data::lookup::isInPatient(idNum);
}

QString admissionTable(const QString& idNum) {
    if (idNum.endsWith(QLatin1Char('D'))) {
        return QStringLiteral("Davrelon.tbMedPatient");
    }
    return registrationTable(idNum);
}

QString registrationTable(const QString& idNum) {
    return data::lookup::registrationTable(idNum);
}

QString billTable(const QString& idNum) {
    return data::lookup::billTable(idNum);
}

QString withoutDashes(const QString& memberNumber) {
    QString s = memberNumber;
    return s.remove(QLatin1Char('-'));
}

data::RecordSet oneRow(const QStringList& columns, const QVariantList& values) {
    data::RecordSet rs(columns);
    rs.addRow(values);
    return rs;
}

}  // namespace server::proc
