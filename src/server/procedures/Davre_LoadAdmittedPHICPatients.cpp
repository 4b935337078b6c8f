#include <QDateTime>

#include "data/Db.h"
#include "data/ProcedureArgs.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// The in-patients admitted under one of the insurer's categories (Davrelon.tbAdmPHICTable), for
// the notice to the insurer. Arguments: the search text, "1" when it is an admission number
// (else the start of the last name), "1" for the patients whose notice has been printed (a
// Davrelon.tbmed_PBEF row; else those without one), "1" for printed notices of every date (else
// those printed today; it plays no part in the unprinted list). The unprinted list holds the
// patients still confined. Columns: admission number, patient name, member number, membership
// type, confinement ("mm/dd/yyyy - " and the discharge, when any). At most 500 rows, by
// admission date.
DAVRELON_PROCEDURE(Davre_LoadAdmittedPHICPatients) {
    const QString search = data::args::trimmed(args, 0);
    const bool byIdNum = data::args::trimmed(args, 1) == QLatin1String("1");
    const bool printed = data::args::trimmed(args, 2) == QLatin1String("1");
    const bool allDates = data::args::trimmed(args, 3) == QLatin1String("1");
    QVariantList params;
    QString sql = QStringLiteral(
        "SELECT p.IDNum, m.LastName, m.FirstName, m.MiddleName, p.Used_PHICMemberNumber, "
        "c.PHICDescription, p.AdmDate, p.DcrDate FROM Patient_Data.tbPatient p "
        "JOIN Davrelon.tbAdmPHICTable c ON c.PHICCode = p.DavrelonType "
        "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum WHERE ");
    if (printed) {
        // The admissions of the notices (by the notices' date when one day is asked for).
        sql += QStringLiteral("p.IDNum IN (SELECT b.idnum FROM Davrelon.tbmed_PBEF b WHERE 1 = 1");
        if (!allDates) {
            const QDate today = db.serverNow().date();
            sql += QStringLiteral(" AND b.printeddate >= ? AND b.printeddate < ?");
            params << QDateTime(today, QTime(0, 0)) << QDateTime(today.addDays(1), QTime(0, 0));
        }
        sql += QLatin1Char(')');
    } else {
        sql += QStringLiteral(
            "p.DcrDate IS NULL AND NOT EXISTS (SELECT 1 FROM Davrelon.tbmed_PBEF b "
            "WHERE b.idnum = p.IDNum)");
    }
    if (!search.isEmpty()) {
        if (byIdNum) {
            sql += QStringLiteral(" AND p.IDNum LIKE ?");
        } else {
            sql += QStringLiteral(" AND UPPER(m.LastName) LIKE ?");
        }
        params << search.toUpper() + QLatin1Char('%');
    }
    sql += QStringLiteral(" ORDER BY p.AdmDate, p.IDNum LIMIT 500");
    data::RecordSet rows = db.open(sql, params);

    const QString f = QStringLiteral("MM/dd/yyyy");
    data::RecordSet result({QStringLiteral("Adm. #"), QStringLiteral("Patient Name"),
                            QStringLiteral("Member #"), QStringLiteral("Membership Type"),
                            QStringLiteral("Confinement Date")});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString name = server::proc::listName(rows);
        const QDateTime discharged = rows.toDateTime(QStringLiteral("DcrDate"));
        result.addRow({rows.text(QStringLiteral("IDNum")), name,
                       rows.text(QStringLiteral("Used_PHICMemberNumber")),
                       rows.text(QStringLiteral("PHICDescription")),
                       rows.toDateTime(QStringLiteral("AdmDate")).toString(f) +
                           QStringLiteral(" - ") +
                           (discharged.isValid() ? discharged.toString(f) : QString())});
    }
    return result;
}
