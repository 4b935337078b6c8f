/*
 * Holds one provider for the whole program and forwards requests for the connection and the user
 * to it. With no provider installed, connection() throws while employeeCode() returns an empty
 * text.
 */
#include "data/Session.h"

#include "data/DbError.h"

namespace data {

namespace {

// Created on first use, so setSessionProvider can run from another file's static initialiser
// whatever the order of initialisation.
SessionProvider& provider() {
    static SessionProvider p;
    return p;
}

}  // namespace

bool setSessionProvider(SessionProvider p) {
    provider() = std::move(p);
    return true;
}

SessionProvider sessionProvider() {
    return provider();
}

Db& connection() {
    const SessionProvider& p = provider();
    if (!p.connection) {
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    }
    return p.connection();
}

QString employeeCode() {
    const SessionProvider& p = provider();
    return p.employeeCode ? p.employeeCode() : QString(QStringLiteral(""));
}

}  // namespace data
