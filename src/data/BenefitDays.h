#pragma once

#include <QString>
#include <utility>

#include "data/RecordSet.h"

namespace data {

class Db;

// A patient's earlier confinements and the benefit days used and left in the year, for the
// patient and for the member's other dependents.
namespace benefits {

inline constexpr int AnnualConfinementDaysLimit = 45;
inline constexpr int AnnualDialysisDaysLimit = 90;

// 90 for a hemodialysis visit, else 45.
int daysLimit(bool hemodialysis);
// The days left: limit - the leading number of the consumed text, never below 0, as a plain
// number (a fraction only when the consumed days have one).
QString availableDays(int limit, const QString& consumed);
// The other dependents' days left: 0 when the patient's own consumed days exceed the limit
// (strictly), else the days left after the dependents' consumed days.
QString otherAvailableDays(int limit, const QString& ownConsumed, const QString& otherConsumed);

// HospNum, IDNum, Confinement, Room, Drugs, Others, OR, Days of the patient's confinements.
RecordSet patientConfinements(Db& db, const QString& hospNum, const QString& idNum, bool isMember,
                              const QString& memberNum);
// The same of the member's other dependents.
RecordSet otherDependentConfinements(Db& db, const QString& memberNum, const QString& hospNum,
                                     const QString& idNum);
// The first and second case-rate codes of a confinement; two empty texts when there is none.
std::pair<QString, QString> confinementCaseRates(Db& db, const QString& idNum);

}  // namespace benefits
}  // namespace data
