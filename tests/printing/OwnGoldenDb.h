// A database of its own for the golden fills whose rows must not reach the pages of the
// templates printed after them from the shared one: one per name and engine (the engine of the
// database the fill is given), filled once, and the report read from it.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "TestDb.h"
#include "data/Db.h"
#include "printing/engine/Report.h"

namespace printing_test {

inline data::Db& ownGoldenDb(engine::Report& report, const data::Db& given, const QString& name,
                             const std::function<void(data::Db&)>& fill) {
    static std::map<std::pair<QString, bool>, std::unique_ptr<testing_support::TestDb>> own;
    std::unique_ptr<testing_support::TestDb>& slot = own[{name, given.isPostgres()}];
    if (!slot) {
        slot = std::make_unique<testing_support::TestDb>(given.isPostgres()
                                                             ? testing_support::Backend::PostgreSQL
                                                             : testing_support::Backend::SQLite);
        fill(slot->db());
    }
    report.setConnection(&slot->db());
    return slot->db();
}

}  // namespace printing_test
