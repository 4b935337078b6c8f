#pragma once

#include <QtGlobal>
#include <utility>
#include <vector>

namespace data {
class Db;
}

namespace server {

// The memory of an SQLite load, for the object's lifetime: a page cache of its own size for each
// database and no memory mapping (the pages a mapping has touched stay in the process's memory
// until the connection ends, so a load, its indexes and its statistics reading files of
// gigabytes through the mapping would hold them all); the connection's settings before it
// afterwards. The dirty pages beyond the cache go to the database file as the load runs, inside
// its transaction. Nothing on PostgreSQL.
class BulkLoadCache {
  public:
    explicit BulkLoadCache(data::Db& db);
    ~BulkLoadCache();
    BulkLoadCache(const BulkLoadCache&) = delete;
    BulkLoadCache& operator=(const BulkLoadCache&) = delete;

  private:
    void set(const QString& name, int cacheSize, qint64 mmapSize);

    data::Db& db_;
    std::vector<std::pair<int, qint64>> before_;
};

}  // namespace server
