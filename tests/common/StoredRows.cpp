/*
 * Reads query results as normalised text rows so that a test can compare the database before and
 * after a step. Each value becomes "column=value", the rows are sorted, and two readings are then
 * compared row by row and column by column. Both readings should come from the same query with the
 * same columns left out, since nothing but position pairs the cells.
 */
#include "StoredRows.h"

#include <algorithm>

#include "data/Db.h"
#include "data/RecordSet.h"

namespace testing_support {

QStringList storedRowText(const data::RecordSet& rs, int row, const QStringList& leftOut) {
    QStringList cells;
    for (int c = 0; c < rs.fieldCount(); ++c) {
        const QString column = rs.fieldName(c);
        if (leftOut.contains(column, Qt::CaseInsensitive))
            continue;
        const QVariant v = rs.at(row, c);
        bool number = false;
        const double d = v.toString().toDouble(&number);
        // Null is tested first; an integer 5 and a double 5.0 both give 5.0000, while a text "007"
        // parses as a number but stays 007 because of its type.
        QString text = v.isNull()                                   ? QStringLiteral("NULL")
                       : number && v.typeId() != QMetaType::QString ? QString::number(d, 'f', 4)
                                                                    : v.toString();
        // A value of -0.00001 rounds to -0.0000, which would differ from a plain zero.
        if (text == QLatin1String("-0.0000"))
            text = QStringLiteral("0.0000");
        cells << column + QLatin1Char('=') + text;
    }
    return cells;
}

QList<QStringList> storedRows(data::Db& db, const QString& sql, const QVariantList& params,
                              const QStringList& leftOut) {
    const data::RecordSet rs = db.open(sql, params);
    QList<QStringList> rows;
    for (int r = 0; r < rs.recordCount(); ++r)
        rows << storedRowText(rs, r, leftOut);
    std::sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
        return a.join(QLatin1Char('|')) < b.join(QLatin1Char('|'));
    });
    return rows;
}

QString storedRowChanges(const QList<QStringList>& before, const QList<QStringList>& after) {
    QStringList out;
    if (before.size() != after.size()) {
        out << QStringLiteral("%1 rows before, %2 after").arg(before.size()).arg(after.size());
        for (const QStringList& r : before)
            out << QStringLiteral("  before: ") + r.join(QStringLiteral(", "));
        for (const QStringList& r : after)
            out << QStringLiteral("  after:  ") + r.join(QStringLiteral(", "));
        return out.join(QLatin1Char('\n'));
    }
    // Rows pair up by sorted place: if rows 1 and 2 become 2 and 3, this gives 1 -> 2 and 2 -> 3.
    for (qsizetype r = 0; r < before.size(); ++r) {
        for (qsizetype c = 0; c < before[r].size() && c < after[r].size(); ++c) {
            if (before[r][c] != after[r][c])
                out << QStringLiteral("  %1 -> %2").arg(before[r][c], after[r][c]);
        }
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace testing_support
