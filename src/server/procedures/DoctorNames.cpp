#include "server/procedures/DoctorNames.h"

namespace server::proc {

QString doctorName(const QString& lastName, const QString& firstName, const QString& middleName) {
    if (lastName.trimmed().isEmpty() && firstName.trimmed().isEmpty() &&
        middleName.trimmed().isEmpty()) {
        return QString();
    }
    QString name = lastName.trimmed() + QStringLiteral(", ") + firstName.trimmed() +
                   QLatin1Char(' ') + middleName.trimmed();
    while (name.endsWith(QLatin1Char(' '))) {
        name.chop(1);
    }
    return name;
}

QString doctorName(const data::RecordSet& rs) {
    return doctorName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                      rs.text(QStringLiteral("MiddleName")));
}

}  // namespace server::proc
