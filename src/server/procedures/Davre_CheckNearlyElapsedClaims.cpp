#include <QDateTime>
#include <QStringList>

#include "data/Db.h"
#include "data/Procedures.h"

// Claims near the filing deadline, for the main window's notice and the nearly-elapsed list.
// Argument: the membership-type code as text; "0" or an empty text for every type.
// Rows: discharged claims not yet transmitted whose discharge lies 45 to 59 days back (the
// claim has to be filed within 60 days of discharge), oldest discharge first. Columns, in the
// order the list shows them after its row number: admission number, patient name, member
// number, confinement ("mm/dd/yyyy - mm/dd/yyyy"), the insurer's computed share, days since
// discharge.
DAVRELON_PROCEDURE(Davre_CheckNearlyElapsedClaims) {
    const QString memberType = data::args::text(args, 0).trimmed();
    const QDate today = db.serverNow().date();
    // Discharged on one of the days today-59 .. today-45.
    QVariantList params{QDateTime(today.addDays(-59), QTime(0, 0)),
                        QDateTime(today.addDays(-44), QTime(0, 0))};
    QString sql = QStringLiteral(
        "SELECT p.IDNum, p.LastName, p.FirstName, p.MiddleName, p.MemberNumber, p.AdmDate, "
        "p.DcrDate, COALESCE(a.MedRoomBoard, 0) + COALESCE(a.MedDrug, 0) + "
        "COALESCE(a.MedOthers, 0) + COALESCE(a.MedOR, 0) AS Claims "
        "FROM Davrelon.tbMedPatient p LEFT JOIN Davrelon.tbMedActual a ON a.IDNum = p.IDNum "
        // Read through the index on (TransDate, DcrDate): only the untransmitted claims of
        // the fifteen days, however many claims lie behind them.
        "WHERE p.TransDate IS NULL AND p.DcrDate >= ? AND p.DcrDate < ?");
    if (!memberType.isEmpty() && memberType != QLatin1String("0")) {
        sql += QStringLiteral(" AND p.MemberType = ?");
        params << memberType;
    }
    sql += QStringLiteral(" ORDER BY p.DcrDate, p.IDNum");
    data::RecordSet claims = db.open(sql, params);

    const QString dateFormat = QStringLiteral("MM/dd/yyyy");
    data::RecordSet result({QStringLiteral("Adm. #"), QStringLiteral("Patient Name"),
                            QStringLiteral("Member #"), QStringLiteral("Confinement Date"),
                            QStringLiteral("Claims"), QStringLiteral("Days")});
    for (claims.moveFirst(); !claims.eof(); claims.moveNext()) {
        const QString first =
            (claims.text(QStringLiteral("FirstName")).trimmed() + QLatin1Char(' ') +
             claims.text(QStringLiteral("MiddleName")).trimmed())
                .trimmed();
        QString name = claims.text(QStringLiteral("LastName")).trimmed();
        if (!first.isEmpty()) {
            name += QStringLiteral(", ") + first;
        }
        const QDateTime admitted = claims.toDateTime(QStringLiteral("AdmDate"));
        const QDateTime discharged = claims.toDateTime(QStringLiteral("DcrDate"));
        const QString confinement =
            (admitted.isValid() ? admitted.toString(dateFormat) : QString()) +
            QStringLiteral(" - ") + discharged.toString(dateFormat);
        result.addRow({claims.text(QStringLiteral("IDNum")), name,
                       claims.text(QStringLiteral("MemberNumber")), confinement,
                       claims.toDouble(QStringLiteral("Claims")),
                       static_cast<int>(discharged.date().daysTo(today))});
    }
    return result;
}
