#pragma once

#include <QString>

namespace modTemp {

// Writes one audit row: the user, the remark, the server's time and the admission number
// ("" when there is none), exactly as given. A database error passes to the caller.
void WriteLog(const QString& UserID, const QString& Remarks, const QString& IdNum);

}  // namespace modTemp
