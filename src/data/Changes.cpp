/*
 * Passes change notices on after the commit, through one signal object that is built on first use.
 */
#include "data/Changes.h"

#include "data/Db.h"

namespace data {

Changes& Changes::instance() {
    static Changes changes;
    return changes;
}

void Changes::announce(Db& db, Change kind, const QString& idNum) {
    const QString id = idNum.trimmed();
    // Kind and id are captured by value, as the callback can outlive this call.
    db.afterCommit([kind, id] { emit instance().changed(kind, id); });
}

}  // namespace data
