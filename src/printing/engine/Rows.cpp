/*
 * Feeds a report its rows, from memory or from a query that can be run again, and counts how many
 * are held. FrameRows reads its source through once in firstPass, which sets the row count and a
 * fingerprint of the values; at() then serves rows by number, reading forward and starting again
 * from the top for an earlier one. A short query is swapped for an in-memory copy after the first
 * pass. A long one is read anew, and its fingerprint is compared when a pass reaches the last row.
 * setSource and firstPass must come before at().
 */
#include "printing/engine/Rows.h"

#include <QDate>
#include <QDateTime>
#include <atomic>
#include <optional>

#include "data/Db.h"
#include "data/DbError.h"
#include "printing/engine/ReportError.h"

namespace engine {

namespace {

std::atomic<int> heldRows{0};
std::atomic<int> peakRows{0};
int rowsKeptWhole = 1000;

// Rows taken into memory (a negative number: let go of).
void count(int rows) {
    // The sum is taken in the same atomic step, so n is the total this call produced. When another
    // thread changes the peak first, the failed exchange reloads it, and the loop ends once the
    // stored peak is at least n.
    const int n = heldRows += rows;
    int peak = peakRows.load();
    while (n > peak && !peakRows.compare_exchange_weak(peak, n)) {
    }
}

// The values of one row while something holds it.
struct HeldRow {
    explicit HeldRow(const QVariantList& v) : values(v) { count(1); }
    ~HeldRow() { count(-1); }
    // A copy would be uncounted when made but subtracted when destroyed, so copying is ruled out.
    HeldRow(const HeldRow&) = delete;
    HeldRow& operator=(const HeldRow&) = delete;
    QVariantList values;
};

// Every pass has to start from this same value, as firstPass and rewind do, or equal rows would
// give different fingerprints.
constexpr quint64 fingerprintSeed = 1469598103934665603ULL;

// Adds a row's values to a fingerprint of the rows read so far.
quint64 fingerprint(quint64 h, const QVariantList& values) {
    for (const QVariant& v : values) {
        size_t x = 0;
        switch (v.metaType().id()) {
            case QMetaType::UnknownType:
                // A value without a type still changes the fingerprint, so a null that moves to
                // another column is noticed.
                x = 0x9e3779b9U;
                break;
            case QMetaType::QString:
                x = qHash(v.toString());
                break;
            case QMetaType::Double:
                x = qHash(v.toDouble());
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::Bool:
                // Whole numbers of different widths hash by value, so 1 is the same as an int or a
                // long long.
                x = qHash(v.toLongLong());
                break;
            case QMetaType::QDate:
                x = qHash(v.toDate().toJulianDay());
                break;
            case QMetaType::QDateTime:
                x = qHash(v.toDateTime().toMSecsSinceEpoch());
                break;
            default:
                x = qHash(v.toString());
                break;
        }
        // Multiplying after each value makes the result depend on order: the same rows in another
        // order count as changed.
        h = (h ^ x) * 1099511628211ULL;
    }
    return h;
}

// The rows of a record set, held whole while it lives.
class RecordSetRows : public RowSource {
  public:
    explicit RecordSetRows(data::RecordSet rows) : rows_(std::move(rows)) {
        // Counts the member, since the parameter has already been moved from.
        count(rows_.recordCount());
    }
    ~RecordSetRows() override { count(-rows_.recordCount()); }
    RecordSetRows(const RecordSetRows&) = delete;
    RecordSetRows& operator=(const RecordSetRows&) = delete;
    const QStringList& columns() const override { return rows_.columns(); }
    void rewind() override { position_ = -1; }
    bool next() override {
        if (position_ + 1 >= rows_.recordCount()) {
            // Stays past the end, so further calls keep returning false until rewind.
            position_ = rows_.recordCount();
            return false;
        }
        ++position_;
        return true;
    }
    const QVariantList& values() const override {
        return rows_.rows()[static_cast<qsizetype>(position_)];
    }
    bool rereads() const override { return false; }

  private:
    data::RecordSet rows_;
    int position_ = -1;
};

// Runs its query on construction, so a failing query is reported at once and the columns are
// known. They are copied because columns() must still answer after close() has dropped the cursor.
// The connection is held by reference and must outlive this object.
class QueryRows : public RowSource {
  public:
    QueryRows(data::Db& db, QString sql, QVariantList values)
        : db_(db), sql_(std::move(sql)), values_(std::move(values)) {
        open();
        columns_ = cursor_->columns();
    }
    const QStringList& columns() const override { return columns_; }
    void rewind() override {
        // Dropped first because emplace alone would run the new query while the old cursor was
        // still open.
        cursor_.reset();
        open();
    }
    bool next() override {
        if (!cursor_) {
            open();
        }
        return cursor_->next();
    }
    const QVariantList& values() const override { return cursor_->row(); }
    bool rereads() const override { return true; }
    void close() override { cursor_.reset(); }

  private:
    void open() { cursor_.emplace(db_.cursor(sql_, values_)); }

    data::Db& db_;
    QString sql_;
    QVariantList values_;
    QStringList columns_;
    std::optional<data::Db::Cursor> cursor_;
};

}  // namespace

int RowsHeld::now() {
    return heldRows.load();
}

int RowsHeld::peak() {
    return peakRows.load();
}

void RowsHeld::resetPeak() {
    // The peak restarts from the rows held now, not from 0, so it is never below the present
    // count.
    peakRows.store(heldRows.load());
}

std::unique_ptr<RowSource> recordSetRows(data::RecordSet rows) {
    return std::make_unique<RecordSetRows>(std::move(rows));
}

std::unique_ptr<RowSource> queryRows(data::Db& db, const QString& sql, const QVariantList& values) {
    return std::make_unique<QueryRows>(db, sql, values);
}

int FrameRows::keepLimit() {
    return rowsKeptWhole;
}

int FrameRows::setKeepLimit(int rows) {
    const int before = rowsKeptWhole;
    // With a limit of 0 only a query without rows counts as kept whole. The new limit applies to
    // first passes made afterwards.
    rowsKeptWhole = std::max(rows, 0);
    return before;
}

void FrameRows::setSource(std::unique_ptr<RowSource> source, const QString& name) {
    source_ = std::move(source);
    name_ = name;
    // The cached numbers belong to the former source's columns.
    columnCache_.clear();
}

const QStringList& FrameRows::columns() const {
    static const QStringList none;
    return source_ ? source_->columns() : none;
}

int FrameRows::columnIndex(const QString& name) const {
    // Kept by the name as the template writes it (no upper-cased copy for each look-up).
    const auto found = columnCache_.constFind(name);
    if (found != columnCache_.constEnd()) {
        return *found;
    }
    const QStringList& names = columns();
    int index = -1;
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    }
    // A missing name is cached too, as -1, so asking for it again does not search the columns.
    columnCache_.insert(name, index);
    return index;
}

RowRef FrameRows::hold(int index) const {
    auto row = std::make_shared<const HeldRow>(source_->values());
    // The pointer shows the values but shares ownership of the whole HeldRow, so the row leaves
    // the count when the last RowRef to it goes.
    return RowRef{index, std::shared_ptr<const QVariantList>(row, &row->values)};
}

void FrameRows::firstPass(const std::function<void(const RowRef&)>& eachRow) {
    count_ = 0;
    current_ = RowRef();
    if (!source_) {
        return;
    }
    ++passes_;
    const bool rereads = source_->rereads();
    // Rows that are already in memory need neither a second copy nor a fingerprint.
    bool keeping = rereads;
    QList<QVariantList> kept;
    quint64 print = fingerprintSeed;
    try {
        while (source_->next()) {
            const RowRef row = hold(count_);
            if (rereads) {
                print = fingerprint(print, *row.values);
            }
            if (keeping) {
                if (kept.size() < rowsKeptWhole) {
                    kept.append(*row.values);
                } else {
                    // One row over the limit ends the keeping and frees the copies: with a limit
                    // of 2, the third row does so. The pass itself goes on to the end.
                    keeping = false;
                    kept.clear();
                }
            }
            eachRow(row);
            ++count_;
        }
    } catch (const data::DbError& e) {
        throw ReportError(e.description());
    }
    if (keeping) {
        // Few rows: kept as they were read, and read from memory from now on.
        source_ = recordSetRows(data::RecordSet(source_->columns(), std::move(kept)));
    }
    fingerprint_ = print;
    // Standing past the last row makes the first at() rewind, whichever row it asks for.
    position_ = count_;
}

void FrameRows::rewind() const {
    current_ = RowRef();
    source_->rewind();
    position_ = -1;
    running_ = fingerprintSeed;
    checked_ = false;
    ++passes_;
}

void FrameRows::changed() const {
    throw ReportError(QStringLiteral("The rows of the report %1 changed while it was being "
                                     "printed: print it again.")
                          .arg(name_));
}

// With 5 rows and the reading at row 2, at(4) reads on through rows 3 and 4, while at(1) starts
// again and reads rows 0 and 1. Moving backwards in a long query therefore runs it again.
RowRef FrameRows::at(int index) const {
    if (index < 0 || index >= count_ || !source_) {
        return RowRef();
    }
    // The row last read is handed out again without touching the source. After close() there is
    // none, so the reading starts over.
    if (index == position_ && current_.valid()) {
        return current_;
    }
    try {
        if (index <= position_) {
            rewind();
        }
        const bool rereads = source_->rereads();
        while (position_ < index) {
            if (!source_->next()) {
                changed();
            }
            ++position_;
            if (rereads) {
                // Rows passed over on the way count too; otherwise the sum could not match the
                // first pass.
                running_ = fingerprint(running_, source_->values());
            }
            if (position_ == index) {
                // Only the row asked for is copied and held. This must come before the check
                // below, whose next() moves the source off the last row.
                current_ = hold(index);
            }
            if (rereads && position_ == count_ - 1 && !checked_) {
                // The last row: this pass must have read the rows of the first, and no more.
                checked_ = true;
                // A matching fingerprint covers only the first count_ rows, so one more next()
                // shows whether rows were added at the end.
                if (running_ != fingerprint_ || source_->next()) {
                    changed();
                }
            }
        }
    } catch (const data::DbError& e) {
        throw ReportError(e.description());
    }
    return current_;
}

void FrameRows::close() const {
    if (source_ && source_->rereads()) {
        source_->close();
        // As after the first pass, this position makes the next at() rewind, which opens the query
        // again. Rows held in memory have nothing to let go of and keep their place.
        position_ = count_;
        current_ = RowRef();
    }
}

}  // namespace engine
