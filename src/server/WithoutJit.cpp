#include "server/WithoutJit.h"

#include "data/Db.h"

namespace {

// JIT off on PostgreSQL while it lives.
class WithoutJitSetting {
  public:
    explicit WithoutJitSetting(data::Db& db) : db_(db), postgres_(db.isPostgres()) {
        if (postgres_) {
            db_.execute(QStringLiteral("SET jit = off"));
        }
    }
    ~WithoutJitSetting() {
        if (!postgres_) {
            return;
        }
        try {
            db_.execute(QStringLiteral("RESET jit"));
        } catch (...) {
            // A connection that cannot reset its setting has failed already: the statement's own
            // error is the one reported.
        }
    }
    WithoutJitSetting(const WithoutJitSetting&) = delete;
    WithoutJitSetting& operator=(const WithoutJitSetting&) = delete;

  private:
    data::Db& db_;
    bool postgres_;
};

}  // namespace

namespace server {

data::RecordSet openWithoutJit(data::Db& db, const QString& sql, const QVariantList& values) {
    const WithoutJitSetting setting(db);
    return db.open(sql, values);
}

int executeWithoutJit(data::Db& db, const QString& sql, const QVariantList& values) {
    const WithoutJitSetting setting(db);
    return db.execute(sql, values);
}

}  // namespace server
