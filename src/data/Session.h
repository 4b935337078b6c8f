#pragma once

#include <QString>
#include <functional>

namespace data {

class Db;

// The one route by which the look-ups, the components and the windows reach the session's
// connection and user. The session component provides both once it exists; until then there
// is no connection and no user.
struct SessionProvider {
    // The session's connection; throws when the session is not connected.
    std::function<Db&()> connection;
    // The logged-in user's employee code; "" when nobody is logged in.
    std::function<QString()> employeeCode;
};

// Installs the provider (the session component does, once); returns true so that it can
// initialise a file-level constant.
bool setSessionProvider(SessionProvider provider);
// The provider installed (a test that puts its own in place keeps it to put it back).
SessionProvider sessionProvider();

// The session's connection (UserSession.SQLConnection). Throws DbError when there is no
// session.
Db& connection();

// The logged-in user's employee code (UserSession.EmployeeCode); "" when nobody is logged in.
QString employeeCode();

}  // namespace data
