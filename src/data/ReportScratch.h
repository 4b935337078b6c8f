#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "data/RecordSet.h"

namespace data {

class Db;

// A private copy of the rows a report reads, taken inside a transaction on the hospital's
// database that is then rolled back or committed before the report is shown: the report runs on
// the copy, so that nothing is held on the hospital's database while a person looks at it. An
// SQLite database of its own in a temporary folder, removed with the object.
class ReportScratch {
  public:
    ReportScratch();
    ~ReportScratch();
    ReportScratch(const ReportScratch&) = delete;
    ReportScratch& operator=(const ReportScratch&) = delete;

    Db& db() { return *db_; }
    // Makes the table `table` ("Database.table", a fixed name of the caller) with the columns of
    // `rows` and writes the rows as they are.
    void copy(const QString& table, const RecordSet& rows);

  private:
    QTemporaryDir dir_;
    std::unique_ptr<Db> db_;
};

// The scratch database as the connection a report reads; the copy lives as long as the pointer.
std::shared_ptr<Db> scratchConnection(std::shared_ptr<ReportScratch> scratch);

}  // namespace data
