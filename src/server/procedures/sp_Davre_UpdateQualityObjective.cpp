#include "data/Db.h"
#include "data/DbError.h"
#include "data/Procedures.h"

// ('IdNum', 'userName', 'step', 'memberPIN', 'EmployeeCode') -> nothing: records that a claim
// reached milestone 1 (Claim Form 1 saved), 2 (computed) or 3 (Claim Form 2 saved): the step's
// date is the server's local time now and its user the given name; a member PIN given is kept.
// Another step is refused.
DAVRELON_PROCEDURE(sp_Davre_UpdateQualityObjective) {
    const QString id = data::args::trimmed(args, 0);
    const QString user = data::args::trimmed(args, 1);
    const int step = static_cast<int>(data::args::number(args, 2));
    if (step < 1 || step > 3)
        throw data::DbError(QStringLiteral("Quality objective step %1 is unknown").arg(step));
    const QString pin = data::args::trimmed(args, 3);
    const QDateTime now = db.serverNow();
    const QString date = QStringLiteral("Step%1Date").arg(step);
    const QString by = QStringLiteral("Step%1User").arg(step);
    int n = db.execute(QStringLiteral("UPDATE Davrelon.tbQualityObjective SET ") + date +
                           QStringLiteral(" = ?, ") + by + QStringLiteral(" = ? WHERE IDNum = ?"),
                       {now, user, id});
    if (n == 0)
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbQualityObjective (IDNum, ") + date +
                       QStringLiteral(", ") + by + QStringLiteral(") VALUES (?, ?, ?)"),
                   {id, now, user});
    if (!pin.isEmpty())
        db.execute(QStringLiteral("UPDATE Davrelon.tbQualityObjective SET MemberPIN = ? "
                                  "WHERE IDNum = ?"),
                   {pin, id});
    return {};
}
