#include "outside/DoctorStore.h"

#include "data/Db.h"
#include "data/Session.h"
#include "outside/Lookup.h"

namespace outside {

bool DoctorStore::FindDoctor(const QString& code, bool* found) {
    clear();
    const QString key = rtrimmed(code);
    bool ok = false;
    if (!key.isEmpty()) {
        data::RecordSet rs = data::connection().open(
            QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName, TIN, PhilHealthNum "
                           "FROM Build_File.tbcoDoctor WHERE RTRIM(DoctorID) = ?"),
            {key});
        if (!rs.eof()) {
            ok = true;
            code_ = rtrimmed(rs.text(QStringLiteral("DoctorID")));
            name_ = personName(rs.text(QStringLiteral("LastName")),
                               rs.text(QStringLiteral("FirstName")),
                               rs.text(QStringLiteral("MiddleName")));
            tin_ = rtrimmed(rs.text(QStringLiteral("TIN")));
            phic_ = rtrimmed(rs.text(QStringLiteral("PhilHealthNum")));
        }
    }
    if (found != nullptr) {
        *found = ok;
    }
    return ok;
}

void DoctorStore::clear() {
    code_.clear();
    name_.clear();
    tin_.clear();
    phic_.clear();
}

}  // namespace outside
