#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum') -> one row per earlier confinement of the same patient within 90 days, with the
// column HospNum = 1 (read as a truth value by the caller). Inferred: the person's other
// computed claims discharged on or before this admission and no more than 90 days before it.
DAVRELON_PROCEDURE(Davre_Confinementwithin90Days) {
    const QString id = data::args::text(args, 0);
    QString hospNum;
    QDateTime admitted;
    const QString registration = server::proc::registrationTable(id);
    for (const QString& table : {QStringLiteral("Davrelon.tbMedPatient"), registration}) {
        const data::RecordSet rs = db.open(QStringLiteral("SELECT HospNum, AdmDate FROM ") + table +
                                               QStringLiteral(" WHERE IDNum = ?"),
                                           {id});
        if (rs.recordCount() > 0 && !rs.isNull(QStringLiteral("AdmDate"))) {
            hospNum = rs.text(QStringLiteral("HospNum"));
            admitted = rs.toDateTime(QStringLiteral("AdmDate"));
            break;
        }
    }
    data::RecordSet result({QStringLiteral("HospNum"), QStringLiteral("IDNum")});
    if (hospNum.isEmpty() || !admitted.isValid()) {
        return result;
    }
    const data::RecordSet earlier =
        db.open(QStringLiteral("SELECT P.IDNum FROM Davrelon.tbMedPatient P "
                               "JOIN Davrelon.tbMedActual A ON A.IDNum = P.IDNum "
                               "WHERE P.HospNum = ? AND P.IDNum <> ? AND P.DcrDate IS NOT NULL "
                               "AND P.DcrDate <= ? AND P.DcrDate >= ? ORDER BY P.DcrDate DESC"),
                {hospNum, id, admitted, QDateTime(admitted.date().addDays(-90), QTime(0, 0))});
    for (int row = 0; row < earlier.recordCount(); ++row) {
        result.addRow({1, earlier.at(row, 0)});
    }
    return result;
}
