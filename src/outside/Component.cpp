#include "outside/Component.h"

#include "data/Db.h"
#include "outside/Components.h"
#include "outside/UserSession.h"

namespace outside {

bool tablesAnswer(const QStringList& tables) {
    auto& session = outside::components().objUserSession;
    if (!session || !session->Connected()) {
        return false;
    }
    data::Db& db = session->SQLConnection();
    for (const QString& table : tables) {
        try {
            // The table name is one of the component's own constants, never outside input.
            db.open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
        } catch (const data::DbError&) {
            return false;
        }
    }
    return true;
}

bool Component::Connect(const QString& connectionString) {
    Q_UNUSED(connectionString);
    return tablesAnswer(ownTables());
}

}  // namespace outside
