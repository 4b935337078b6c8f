#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ListSearch.h"

// ('start', 'end', PurgeType, 'name') -> the claims discharged in the period (both days
// included) of a purge category: 1 fully paid (a payment posted, not under-paid, not denied),
// 2 refundable, 3 under-paid, 4 denied, 5 every claim marked for purging whatever its category;
// whose last name begins with the name (blanks around it and letter case ignored). Columns:
// Marked ("*" or ""), ADM #, Hosp #, Full Name, Confinement ("MM/dd/yyyy - MM/dd/yyyy"); by
// name and admission number.
DAVRELON_PROCEDURE(Davre_PatientLoadForPurging) {
    const QDate start = data::args::date(args, 0);
    const QDate end = data::args::date(args, 1);
    const int type = static_cast<int>(data::args::number(args, 2));
    data::RecordSet rows({QStringLiteral("Marked"), QStringLiteral("ADM #"),
                          QStringLiteral("Hosp #"), QStringLiteral("Full Name"),
                          QStringLiteral("Confinement")});
    if (!start.isValid() || !end.isValid()) {
        return rows;
    }
    QString category;
    switch (type) {
        case 1:
            category = QStringLiteral(
                "EXISTS (SELECT 1 FROM Davrelon.tbMedPayment Y WHERE Y.IDNum = P.IDNum) AND "
                "COALESCE(P.IsUnderpaid, 0) = 0 AND COALESCE(P.IsDenied, 0) = 0");
            break;
        case 2:
            category = QStringLiteral("COALESCE(P.IsRefunded, 0) = 1");
            break;
        case 3:
            category = QStringLiteral("COALESCE(P.IsUnderpaid, 0) = 1");
            break;
        case 4:
            category = QStringLiteral("COALESCE(P.IsDenied, 0) = 1");
            break;
        default:
            category = QStringLiteral("P.ForPurging = '1'");
            break;
    }
    const server::lists::Condition name = server::lists::startsWith(
        QStringLiteral("UPPER(COALESCE(P.LastName, ''))"), data::args::trimmed(args, 3).toUpper());
    QVariantList params{QDateTime(start, QTime(0, 0)), QDateTime(end.addDays(1), QTime(0, 0))};
    params += name.params;
    data::RecordSet found =
        db.open(QStringLiteral("SELECT P.ForPurging, P.IDNum, P.HospNum, P.LastName, P.FirstName, "
                               "P.MiddleName, P.AdmDate, P.DcrDate FROM Davrelon.tbMedPatient P "
                               "WHERE P.DcrDate >= ? AND P.DcrDate < ? AND ") +
                    name.sql + QStringLiteral(" AND ") + category +
                    QStringLiteral(" ORDER BY UPPER(P.LastName), P.IDNum"),
                params);
    for (; !found.eof(); found.moveNext()) {
        const QString first = found.text(QStringLiteral("FirstName")).trimmed();
        const QString middle = found.text(QStringLiteral("MiddleName")).trimmed();
        QString full =
            found.text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") + first;
        if (!middle.isEmpty()) {
            full += QLatin1Char(' ') + middle;
        }
        rows.addRow({found.text(QStringLiteral("ForPurging")).trimmed() == QLatin1String("1")
                         ? QStringLiteral("*")
                         : QString(),
                     found.text(QStringLiteral("IDNum")), found.text(QStringLiteral("HospNum")),
                     full,
                     found.toDateTime(QStringLiteral("AdmDate"))
                             .date()
                             .toString(QStringLiteral("MM/dd/yyyy")) +
                         QStringLiteral(" - ") +
                         found.toDateTime(QStringLiteral("DcrDate"))
                             .date()
                             .toString(QStringLiteral("MM/dd/yyyy"))});
    }
    return rows;
}
