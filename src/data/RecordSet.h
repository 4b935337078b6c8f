#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace data {

// A client-side record set: every row is read when it is opened, fields are found by
// case-insensitive name. Reading a field with no current row or a name that the set does not
// have throws DbError.
class RecordSet {
  public:
    RecordSet() = default;
    explicit RecordSet(QStringList columns, QList<QVariantList> rows = {});

    // Shape
    int recordCount() const { return static_cast<int>(rows_.size()); }
    int fieldCount() const { return static_cast<int>(columns_.size()); }
    const QStringList& columns() const { return columns_; }
    QString fieldName(int index) const { return columns_.value(index); }
    int fieldIndex(const QString& name) const;  // -1 when the set has no such field
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    const QList<QVariantList>& rows() const { return rows_; }

    // Cursor
    bool eof() const { return pos_ >= recordCount(); }
    bool bof() const { return pos_ < 0 || recordCount() == 0; }
    void moveFirst() { pos_ = 0; }
    void moveLast() { pos_ = recordCount() - 1; }
    void moveNext() { pos_ = std::min(pos_ + 1, recordCount()); }
    void movePrevious() { pos_ = std::max(pos_ - 1, -1); }
    int position() const { return pos_; }  // 0-based row of the cursor
    void setPosition(int row) { pos_ = row; }

    // Values of the current row. A null database value is an invalid QVariant.
    QVariant value(const QString& name) const;
    QVariant value(int index) const;
    QVariant operator[](const QString& name) const { return value(name); }
    bool isNull(const QString& name) const;
    // Null reads as "", numbers as their shortest text, dates as yyyy-MM-dd[ HH:mm:ss].
    QString text(const QString& name) const;
    // Conversions that treat null as the given default.
    int toInt(const QString& name, int nullValue = 0) const;
    double toDouble(const QString& name, double nullValue = 0.0) const;
    bool toBool(const QString& name, bool nullValue = false) const;  // non-zero or "True"
    QDate toDate(const QString& name) const;                         // invalid when null
    QDateTime toDateTime(const QString& name) const;                 // invalid when null

    // Values of any row, for lists and grids.
    QVariant at(int row, int column) const;
    QVariant at(int row, const QString& name) const;

    // Building a result (server procedures).
    void addRow(QVariantList values);
    void setColumns(QStringList columns);

    void close() { open_ = false; }
    bool isOpen() const { return open_; }

  private:
    int requireField(const QString& name) const;
    void requireRow() const;

    QStringList columns_;
    // Each column's name as written, to the first column of that name in any case: fields are
    // found without comparing every name (a claim's eClaims row has over a hundred).
    QHash<QString, int> byName_;
    QList<QVariantList> rows_;
    int pos_ = 0;
    bool open_ = true;
};

// The display text of a value as the record set gives it (see RecordSet::text).
QString variantText(const QVariant& v);

}  // namespace data
