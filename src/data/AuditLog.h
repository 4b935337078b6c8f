#pragma once

#include <QString>
#include <optional>

namespace data {

class Db;

// Writes one row of the audit table Davrelon.tbMedLogs on the given connection: who acted, what
// was done, the server's date and time, and the admission the action concerns. Every audit row
// of the program is written here.
//
// The values are stored exactly as given (callers trim what they pass). An admission number of
// "" is stored as "", std::nullopt leaves the row without one (null): the rows whose action
// names no admission column. The row joins the caller's transaction when one is open on the
// connection, and is undone with it; otherwise it stands on its own. A database error passes to
// the caller.
void writeAuditRow(Db& db, const QString& userId, const QString& remarks,
                   const std::optional<QString>& admissionNo);

}  // namespace data
