/*
 * Adds an audit row with one parameterised INSERT, timed by the server's clock, an absent
 * admission number being bound as a null QVariant.
 */
#include "data/AuditLog.h"

#include "data/Db.h"

namespace data {

void writeAuditRow(Db& db, const QString& userId, const QString& remarks,
                   const std::optional<QString>& admissionNo) {
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.tbMedLogs (UserID, Remarks, LoginPeriod, IDNum) "
                       "VALUES (?, ?, ?, ?)"),
        {userId, remarks, db.serverNow(), admissionNo ? QVariant(*admissionNo) : QVariant()});
}

}  // namespace data
