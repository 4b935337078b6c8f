#pragma once

#include <QDate>
#include <QStringList>

namespace data {
class Db;
}

namespace outside {

// The first days of the months from the start's month to the end's, across years, as the
// quality-objective procedure takes them ("09/01/2021"); none when the end's month comes first.
QStringList qualityObjectiveMonths(const QDate& start, const QDate& end);

// Rebuilds the quality-objective work table for the months: emptied and refilled month by month
// in one transaction, so that a print never sees half a table.
void generateQualityObjective(data::Db& db, const QStringList& months);

}  // namespace outside
