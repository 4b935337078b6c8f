#include "data/DoctorRoleOrder.h"

#include <QSet>

namespace data::doctorRoles {

std::vector<QString> rolesAtTheirCall(const std::vector<RoleChange>& rows) {
    std::vector<QString> now;
    for (const RoleChange& r : rows) {
        now.push_back(r.role.trimmed());
    }
    std::vector<QString> atCall = now;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString target = rows[i].newRole.trimmed();
        if (target.isEmpty()) {
            continue;
        }
        const QString left = now[i];
        atCall[i] = left;
        for (size_t j = 0; j < rows.size(); ++j) {
            if (j != i && rows[j].code.trimmed() == rows[i].code.trimmed() && now[j] == target) {
                now[j] = left;
            }
        }
        now[i] = target;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].newRole.trimmed().isEmpty()) {
            atCall[i] = now[i];
        }
    }
    return atCall;
}

int roleHeldTwice(const std::vector<RoleChange>& rows) {
    QSet<QString> held;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString role = rows[i].newRole.trimmed().isEmpty() ? rows[i].role.trimmed()
                                                                 : rows[i].newRole.trimmed();
        if (rows[i].code.trimmed().isEmpty() || role.isEmpty()) {
            continue;
        }
        const QString key = rows[i].code.trimmed() + QLatin1Char('\n') + role;
        if (held.contains(key)) {
            return static_cast<int>(i);
        }
        held.insert(key);
    }
    return -1;
}

}  // namespace data::doctorRoles
