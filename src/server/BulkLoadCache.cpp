/*
 * Swaps each SQLite database's cache and mapping settings for the load's own and puts the old ones
 * back on destruction. Entries of before_ carry no name; their index in databaseNames() ties them
 * to a database.
 */
#include "server/BulkLoadCache.h"

#include <QString>

#include "data/Db.h"

namespace server {

namespace {

// Passed negated, because SQLite reads a negative cache_size as KiB and a positive one as pages.
constexpr int kLoadCacheKiB = 16 * 1024;

}  // namespace

BulkLoadCache::BulkLoadCache(data::Db& db) : db_(db) {
    if (db_.isPostgres()) {
        return;
    }
    for (const QString& name : data::Db::databaseNames()) {
        // The old values must be read before set() overwrites them.
        before_.push_back(
            {db_.scalar(QStringLiteral("PRAGMA %1.cache_size").arg(name)).toInt(),
             db_.scalar(QStringLiteral("PRAGMA %1.mmap_size").arg(name)).toLongLong()});
        set(name, -kLoadCacheKiB, 0);
    }
}

BulkLoadCache::~BulkLoadCache() {
    try {
        for (size_t i = 0; i < before_.size(); ++i) {
            set(data::Db::databaseNames().at(static_cast<qsizetype>(i)), before_[i].first,
                before_[i].second);
        }
    } catch (...) {  // NOLINT(bugprone-empty-catch): the connection is going away anyway
    }
}

void BulkLoadCache::set(const QString& name, int cacheSize, qint64 mmapSize) {
    db_.execute(QStringLiteral("PRAGMA %1.cache_size=%2").arg(name).arg(cacheSize));
    db_.execute(QStringLiteral("PRAGMA %1.mmap_size=%2").arg(name).arg(mmapSize));
}

}  // namespace server
