/*
 * Small helpers for the server procedures: they choose the table an admission number belongs to,
 * mostly by passing the question to data::lookup, and they format names and numbers and wrap one
 * row as a result.
 */
#include "server/ProcedureSupport.h"

#include "data/LookupSupport.h"

namespace server::proc {

bool isInPatient(const QString& idNum) {
    return data::lookup::isInPatient(idNum);
}

// "D" is tested first because the two-way rule behind registrationTable does not tell direct
// filers apart.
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

// The values must stand in the order of the columns.
data::RecordSet oneRow(const QStringList& columns, const QVariantList& values) {
    data::RecordSet rs(columns);
    rs.addRow(values);
    return rs;
}

// Unlike personName, this keeps the comma when there are no given names: "LAST,".
QString listName(const data::RecordSet& row) {
    return (row.text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
            row.text(QStringLiteral("FirstName")).trimmed() + QLatin1Char(' ') +
            row.text(QStringLiteral("MiddleName")).trimmed())
        .trimmed();
}

QString personName(const QString& last, const QString& first, const QString& middle) {
    const QString given = (first.trimmed() + QLatin1Char(' ') + middle.trimmed()).trimmed();
    return given.isEmpty() ? last.trimmed() : last.trimmed() + QStringLiteral(", ") + given;
}

}  // namespace server::proc
