#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "data/RecordSet.h"

namespace data {
class Db;
}

namespace engine {

// One row of a report's data: its number from 0 and its values. Bands and pages keep the rows
// they print through these, so a row stays in memory only while something still prints it.
struct RowRef {
    int index = -1;
    std::shared_ptr<const QVariantList> values;
    bool valid() const { return values != nullptr; }
};

// How many rows of report data are held in memory at once, over every report: the rows of
// record sets kept whole and every row that a band, page or reading still holds (a row of a
// kept record set that a page holds counts twice). The engine's own measure of its memory,
// for tests and benchmarks.
struct RowsHeld {
    static int now();
    static int peak();
    static void resetPeak();
};

// Where a report's rows come from, read forward one at a time: a query's cursor, or the rows
// a server procedure returned. Reading again from the top runs a query again.
class RowSource {
  public:
    virtual ~RowSource() = default;
    virtual const QStringList& columns() const = 0;
    // Back before the first row.
    virtual void rewind() = 0;
    // Moves to the next row; false after the last one.
    virtual bool next() = 0;
    // The values of the row next() moved to.
    virtual const QVariantList& values() const = 0;
    // Whether reading from the top again asks the database again (and so may find other rows).
    virtual bool rereads() const = 0;
    // Lets go of an open reading; the next row read starts from the top again.
    virtual void close() {}
};

// The rows a procedure returned, kept as they are.
std::unique_ptr<RowSource> recordSetRows(data::RecordSet rows);
// The rows of a query with its bound values, read through the connection's forward-only
// cursor. Throws data::DbError when the query fails.
std::unique_ptr<RowSource> queryRows(data::Db& db, const QString& sql, const QVariantList& values);

// The rows of one (sub-)report, read in passes. The first pass reads every row once (the
// report's group boundaries and totals come from it); later passes read the rows in order
// again, holding only the row they are at. A query of no more than keepLimit() rows is kept
// whole after the first pass (sub-reports placed on every row of the report around them read
// it again and again); a longer one is read from the database again for each pass, and a pass
// that finds other rows than the first fails rather than print totals of other rows.
class FrameRows {
  public:
    FrameRows() = default;
    FrameRows(const FrameRows&) = delete;
    FrameRows& operator=(const FrameRows&) = delete;

    static int keepLimit();
    // Tests set a lower limit to read even a few rows in passes; returns the former one.
    static int setKeepLimit(int rows);

    // The source of the rows; name is the report's, for messages.
    void setSource(std::unique_ptr<RowSource> source, const QString& name);
    const QStringList& columns() const;
    int columnIndex(const QString& name) const;  // -1 when the data has no such column

    // Reads every row once, in order. Throws ReportError.
    void firstPass(const std::function<void(const RowRef&)>& eachRow);
    int count() const { return count_; }
    // The row of that number (after the first pass): the rows after the one last read are
    // read on; an earlier one starts the reading again from the top. An invalid row for a
    // number outside the rows. Throws ReportError.
    RowRef at(int index) const;
    // Lets go of an open reading (a viewer between pages).
    void close() const;
    // How many times the rows were read from the top, the first pass included.
    int passes() const { return passes_; }

  private:
    RowRef hold(int index) const;
    void rewind() const;
    [[noreturn]] void changed() const;

    mutable std::unique_ptr<RowSource> source_;
    QString name_;
    int count_ = 0;
    quint64 fingerprint_ = 0;  // of the first pass's values, when the source reads again
    mutable int position_ = -1;
    mutable RowRef current_;
    mutable quint64 running_ = 0;
    mutable bool checked_ = false;  // this pass was compared with the first
    mutable int passes_ = 0;
    mutable QHash<QString, int> columnCache_;
};

}  // namespace engine
