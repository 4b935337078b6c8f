#include "data/modTemp_Log.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"

namespace modTemp {

void WriteLog(const QString& UserID, const QString& Remarks, const QString& IdNum) {
    data::Db& db = data::connection();
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.tbMedLogs (UserID, Remarks, LoginPeriod, IDNum) "
                       "VALUES (?, ?, ?, ?)"),
        {UserID, Remarks, db.serverNow(), IdNum});
}

}  // namespace modTemp
