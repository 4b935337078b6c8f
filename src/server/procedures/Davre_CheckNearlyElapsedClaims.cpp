#include <QDateTime>

#include "data/ClaimNotices.h"
#include "data/Db.h"
#include "data/Procedures.h"

// Claims near the filing deadline, for the main window's notice and the nearly-elapsed list.
// Argument: the membership-type code as text; "0" or an empty text for every type.
// Rows: discharged claims not yet transmitted whose discharge lies 45 to 59 days back (the
// claim has to be filed within 60 days of discharge), oldest discharge first. Columns, in the
// order the list shows them after its row number: admission number, patient name, member
// number, confinement ("mm/dd/yyyy - mm/dd/yyyy"), the hospital's claim (data::claimMoney),
// days since discharge.
DAVRELON_PROCEDURE(Davre_CheckNearlyElapsedClaims) {
    const QDate today = db.serverNow().date();
    const data::notices::Filter filter =
        data::notices::nearlyElapsedClaims(today, data::args::text(args, 0));
    data::RecordSet claims =
        db.open(QStringLiteral("SELECT ") + data::notices::claimColumns() + QStringLiteral(" ") +
                    filter.fromWhere + QStringLiteral(" ORDER BY p.DcrDate, p.IDNum"),
                filter.params);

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
