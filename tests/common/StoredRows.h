#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace data {
class Db;
class RecordSet;
}  // namespace data

namespace testing_support {

// One row of a record set as "column=value" texts in the columns' order, the columns named in
// `leftOut` left out: NULL for none, numbers not handed over as texts to four decimals (so that
// an amount reads the same however the engine hands it over; below a ten-thousandth as zero).
QStringList storedRowText(const data::RecordSet& rs, int row, const QStringList& leftOut = {});
// Every row a query reads, as storedRowText gives them, sorted.
QList<QStringList> storedRows(data::Db& db, const QString& sql, const QVariantList& params = {},
                              const QStringList& leftOut = {});
// What differs between two readings of the same rows: each column that moved ("  a -> b"), or
// both readings where rows were added or removed; "" when they agree.
QString storedRowChanges(const QList<QStringList>& before, const QList<QStringList>& after);

}  // namespace testing_support
