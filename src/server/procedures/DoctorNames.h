#pragma once

#include <QString>

#include "data/RecordSet.h"

namespace server::proc {

// A doctor's name as the doctor master gives it, the name a claim's doctor row stores
// (data::claimDoctorName): "Last, First Middle", each part trimmed, the whole right-trimmed; ""
// when every part is empty.
QString doctorName(const QString& lastName, const QString& firstName, const QString& middleName);

// The same from the columns LastName, FirstName and MiddleName of the record set's current row.
QString doctorName(const data::RecordSet& rs);

}  // namespace server::proc
