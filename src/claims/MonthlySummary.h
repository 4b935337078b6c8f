#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "data/RecordSet.h"

namespace data {
class Db;
}

// The monthly summary of activities on the server: whether a date's summary is stored, storing
// it anew, reading its sections.
namespace claims::summary {

// True when a summary is stored under exactly this date.
bool isStored(data::Db& db, const QDate& date);
// Counts and stores the five sections of the date's month anew, in one transaction.
void store(data::Db& db, const QString& dateText);
// The rows of one section (1 to 5); with reuse, as stored.
data::RecordSet section(data::Db& db, const QString& dateText, int section, bool reuse);

// A figure box as a whole number; nothing for a text that is not one.
std::optional<int> wholeNumber(const QString& text);

}  // namespace claims::summary
