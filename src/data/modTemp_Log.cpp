/*
 * Hands one audit row to the shared writer over the session's connection, passing its arguments
 * unchanged.
 */
#include "data/modTemp_Log.h"

#include "data/AuditLog.h"
#include "data/Session.h"

namespace modTemp {

void WriteLog(const QString& UserID, const QString& Remarks, const QString& IdNum) {
    data::writeAuditRow(data::connection(), UserID, Remarks, IdNum);
}

}  // namespace modTemp
