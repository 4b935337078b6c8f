#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum') -> PatientName: "LAST, FIRST MIDDLE" of the admission's patient (the person of the
// in-patient admission or out-patient visit; for a direct filer, the names on the claim); ""
// when the admission is unknown, never null.
DAVRELON_PROCEDURE(funcGetFullName) {
    const QString id = data::args::text(args, 0);
    data::RecordSet rs;
    if (id.endsWith(QLatin1Char('D'))) {
        rs = db.open(QStringLiteral("SELECT LastName, FirstName, MiddleName "
                                    "FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                     {id});
    } else {
        const QString table = server::proc::registrationTable(id);
        rs = db.open(QStringLiteral("SELECT M.LastName, M.FirstName, M.MiddleName FROM ") + table +
                         QStringLiteral(" A JOIN Patient_Data.tbMaster M ON M.HospNum = A.HospNum "
                                        "WHERE A.IDNum = ?"),
                     {id});
    }
    QString name;
    if (rs.recordCount() > 0) {
        name = rs.text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
               rs.text(QStringLiteral("FirstName")).trimmed();
        const QString middle = rs.text(QStringLiteral("MiddleName")).trimmed();
        if (!middle.isEmpty()) {
            name += QStringLiteral(" ") + middle;
        }
    }
    return server::proc::oneRow({QStringLiteral("PatientName")}, {name});
}
