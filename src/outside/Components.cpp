/*
 * Holds the program's one set of shared components and connects the data layer to the session in
 * it. The provider functions look the session up at each call, so a replaced objUserSession takes
 * effect at once.
 */
#include "outside/Components.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "outside/UserSession.h"
#include "state/Lifetime.h"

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
        // A connection cannot be stood in for, so its absence throws; the user code below is
        // simply empty then.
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

// A reset destroys the old set, so a reference taken from components() before it must be fetched
// again.
[[maybe_unused]] const bool resetWithGlobals =
    state::addResetHook([] { instance() = std::make_unique<Components>(); });

}  // namespace

Components& components() {
    return *instance();
}

}  // namespace outside
