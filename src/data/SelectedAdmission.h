#pragma once

#include <QString>

namespace data {
class Db;

// What the main window reads of the admission the user selected in one of its lists.
namespace selected {

// The hospital number of the admission's patient: from the in-patient registration for a
// number of digits only, else from the out-patient registration; "" when there is no row.
QString hospitalNumberOf(Db& db, const QString& idNum);

// The tuberculosis mark of the admission's computation ("Y" when it was never set); "" when
// the admission has no computation.
QString ptbMarkOf(Db& db, const QString& idNum);

}  // namespace selected
}  // namespace data
