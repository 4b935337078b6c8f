/*
 * Both overloads end in data::claimDoctorName, so a name read from a record set is put together
 * exactly like one given as three strings.
 */
#include "server/procedures/DoctorNames.h"

#include "data/ClaimDoctorRows.h"

namespace server::proc {

QString doctorName(const QString& lastName, const QString& firstName, const QString& middleName) {
    return data::claimDoctorName(lastName, firstName, middleName);
}

QString doctorName(const data::RecordSet& rs) {
    return doctorName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                      rs.text(QStringLiteral("MiddleName")));
}

}  // namespace server::proc
