/*
 * Holds the one Globals object, made at first use, and a program folder that falls back to the
 * executable's directory while none is set. The database connection is reached through the user
 * session stored in that object.
 */
#include "app/Globals.h"

#include <QCoreApplication>

#include "data/Db.h"
#include "outside/UserSession.h"

namespace app {

namespace {
Globals* instance = nullptr;
QString folder;
}  // namespace

Globals& globals() {
    if (instance == nullptr) {
        instance = new Globals();
    }
    return *instance;
}

void resetGlobals() {
    delete instance;
    instance = new Globals();
}

data::Db& sqlConnection() {
    Globals& g = globals();
    if (!g.objUserSession) {
        throw data::DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    }
    return g.objUserSession->SQLConnection();
}

// The flag is needed beside exit(), which has no effect while no event loop is running.
void endProgram() {
    globals().programEnded = true;
    QCoreApplication::exit(0);
}

QString programFolder() {
    if (!folder.isEmpty()) {
        return folder;
    }
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& f) {
    folder = f;
}

}  // namespace app
