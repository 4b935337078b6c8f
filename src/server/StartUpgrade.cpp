/*
 * Runs the start-up upgrade in three steps on one connection, handing the indexes made by the
 * first to the second; only the first and third have a text to tell.
 */
#include "server/StartUpgrade.h"

#include <QStringList>

#include "server/Schema.h"
#include "server/Statistics.h"

namespace server {

void upgradeAtStart(data::Db& db, const std::function<void(const QString&)>& progress) {
    const auto tell = [&progress](const QString& text) {
        if (progress) {
            progress(text);
        }
    };
    const SchemaChanges changes = upgradeSchema(
        db, [&tell] { tell(QStringLiteral("Bringing the database up to this version...")); });
    // Goes before the start statistics: those can give a file its first statistics, and this call
    // would then no longer skip it.
    gatherStatisticsOf(db, changes.indexes);
    gatherStartStatistics(db, [&tell](const QStringList& tables) {
        tell(tables.size() == 1 ? QStringLiteral("Gathering the statistics of one table, once...")
                                : QStringLiteral("Gathering the statistics of %1 tables, once...")
                                      .arg(tables.size()));
    });
}

}  // namespace server
