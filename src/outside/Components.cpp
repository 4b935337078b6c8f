#include "outside/Components.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "outside/ClaimRecord.h"
#include "outside/ClassLibrary.h"
#include "outside/DoctorPicker.h"
#include "outside/DoctorStore.h"
#include "outside/EmployerPicker.h"
#include "outside/IcdCodeSearch.h"
#include "outside/LookupSearch.h"
#include "outside/MasterFileStore.h"
#include "outside/MemberPicker.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/PatientStore.h"
#include "outside/RvsStore.h"
#include "outside/UserSession.h"
#include "outside/ZipCodePicker.h"
#include "outside/ZipCodeRecords.h"
#include "state/Globals.h"

namespace outside {

namespace {

std::unique_ptr<Components>& instance() {
    static std::unique_ptr<Components> c = std::make_unique<Components>();
    return c;
}

// The session component is the data layer's session: its connection and its user.
[[maybe_unused]] const bool sessionProvided = data::setSessionProvider({
    []() -> data::Db& {
        const auto& session = components().objUserSession;
        if (!session) {
            throw data::DbError(
                QStringLiteral("Operation is not allowed when the object is closed."));
        }
        return session->SQLConnection();
    },
    []() -> QString {
        const auto& session = components().objUserSession;
        return session ? session->EmployeeCode() : QString(QStringLiteral(""));
    },
});

[[maybe_unused]] const bool resetWithGlobals =
    state::addResetHook([] { instance() = std::make_unique<Components>(); });

}  // namespace

Components& components() {
    return *instance();
}

}  // namespace outside
