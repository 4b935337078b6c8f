/*
 * Keeps rows in memory with a cursor over them and reads their fields by name or position. The
 * typed readers go through value(), which finds the column, checks that the cursor stands on a row
 * and returns the raw variant; each then settles null first and converts the rest. at() reads a
 * row by its number and leaves the cursor alone. Columns must be set before addRow(), which sizes
 * a row by them.
 */
#include "data/RecordSet.h"

#include "data/DbError.h"

namespace data {

RecordSet::RecordSet(QStringList columns, QList<QVariantList> rows) : rows_(std::move(rows)) {
    setColumns(std::move(columns));
}

void RecordSet::setColumns(QStringList columns) {
    columns_ = std::move(columns);
    byName_.clear();
    byName_.reserve(columns_.size());
    QHash<QString, int> folded;
    for (int i = 0; i < columns_.size(); ++i) {
        const QString key = columns_[i].toCaseFolded();
        // The first column of a name wins in any case: with "ID" and "id", both spellings map to
        // column 0, the same answer the scan in fieldIndex() gives for "Id".
        if (!folded.contains(key)) {
            folded.insert(key, i);
        }
        if (!byName_.contains(columns_[i])) {
            byName_.insert(columns_[i], folded.value(key));
        }
    }
}

int RecordSet::fieldIndex(const QString& name) const {
    if (const auto found = byName_.constFind(name); found != byName_.constEnd()) {
        return *found;
    }
    // Reached for a spelling that is not a column's own, such as "idnum" for "IDNum", and for
    // names the set does not have.
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

int RecordSet::requireField(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0) {
        throw DbError(
            QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                           "name or ordinal (%1).")
                .arg(name));
    }
    return i;
}

void RecordSet::requireRow() const {
    // An empty set fails here too: its cursor starts at 0, which is not below a count of 0.
    if (pos_ < 0 || pos_ >= recordCount()) {
        throw DbError(QStringLiteral(
            "Either BOF or EOF is True, or the current record has been deleted. Requested "
            "operation requires a current record."));
    }
}

QVariant RecordSet::value(const QString& name) const {
    // The name is checked before the row, so an unknown field is reported as such even when there
    // is no current row.
    const int i = requireField(name);
    requireRow();
    return rows_[pos_].value(i);
}

QVariant RecordSet::value(int index) const {
    if (index < 0 || index >= fieldCount()) {
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to "
                                     "the requested name or ordinal (%1).")
                          .arg(index));
    }
    requireRow();
    return rows_[pos_].value(index);
}

bool RecordSet::isNull(const QString& name) const {
    const QVariant v = value(name);
    return !v.isValid() || v.isNull();
}

QString variantText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        return QStringLiteral("");
    }
    switch (v.metaType().id()) {
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case QMetaType::Double: {
            // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads "0.3", and 150.50
            // reads "150.5".
            return QString::number(v.toDouble(), 'g', 15);
        }
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return v.toString();
    }
}

QString RecordSet::text(const QString& name) const {
    return variantText(value(name));
}

int RecordSet::toInt(const QString& name, int nullValue) const {
    const QVariant v = value(name);
    if (!v.isValid() || v.isNull()) {
        return nullValue;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) {
        throw DbError(QStringLiteral("Type mismatch (%1).").arg(name));
    }
    // Going through double lets a text such as "12.7" convert; the cast drops the fraction towards
    // zero, giving 12, and -12 for "-12.7".
    return static_cast<int>(d);
}

double RecordSet::toDouble(const QString& name, double nullValue) const {
    const QVariant v = value(name);
    if (!v.isValid() || v.isNull()) {
        return nullValue;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) {
        throw DbError(QStringLiteral("Type mismatch (%1).").arg(name));
    }
    return d;
}

bool RecordSet::toBool(const QString& name, bool nullValue) const {
    const QVariant v = value(name);
    if (!v.isValid() || v.isNull()) {
        return nullValue;
    }
    // Text is matched as a word first, then as a number: " true " and "-1" are true, "0" is false,
    // and an empty or other text throws.
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
            return true;
        }
        if (s.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) {
            return false;
        }
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (!ok) {
            throw DbError(QStringLiteral("Type mismatch (%1).").arg(name));
        }
        return d != 0.0;
    }
    return v.toDouble() != 0.0;
}

QDate RecordSet::toDate(const QString& name) const {
    const QVariant v = value(name);
    if (!v.isValid() || v.isNull()) {
        return {};
    }
    if (v.metaType().id() == QMetaType::QDateTime) {
        return v.toDateTime().date();
    }
    return v.toDate();
}

QDateTime RecordSet::toDateTime(const QString& name) const {
    const QVariant v = value(name);
    if (!v.isValid() || v.isNull()) {
        return {};
    }
    if (v.metaType().id() == QMetaType::QDate) {
        // A date without a time becomes midnight of that day.
        return QDateTime(v.toDate(), QTime(0, 0));
    }
    return v.toDateTime();
}

QVariant RecordSet::at(int row, int column) const {
    // Unlike value(), a row or column out of range gives an invalid variant here; only an unknown
    // name throws, in the overload below.
    if (row < 0 || row >= recordCount()) {
        return {};
    }
    return rows_[row].value(column);
}

QVariant RecordSet::at(int row, const QString& name) const {
    return at(row, requireField(name));
}

void RecordSet::addRow(QVariantList values) {
    // A short row is filled up with nulls; a longer one keeps its extra values.
    while (values.size() < columns_.size()) {
        values.append(QVariant());
    }
    rows_.append(std::move(values));
}

}  // namespace data
