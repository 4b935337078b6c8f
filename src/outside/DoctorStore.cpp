/*
 * Keeps a copy of the last doctor found, so the accessors need no further query until the next
 * look-up.
 */
#include "outside/DoctorStore.h"

#include "data/ClaimDoctorRows.h"
#include "data/Db.h"
#include "data/Session.h"

namespace outside {

bool DoctorStore::FindDoctor(const QString& code, bool* found) {
    clear();
    const data::DoctorFileEntry doctor = data::doctorFileEntry(data::connection(), code);
    // An empty code in the entry means that no doctor was found.
    const bool ok = !doctor.code.isEmpty();
    if (ok) {
        code_ = doctor.code;
        name_ = doctor.name;
        tin_ = doctor.tinNumber;
        phic_ = doctor.phicNumber;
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
