#include "data/Db.h"
#include "data/Procedures.h"
#include "server/procedures/ChargesWork.h"
#include "ui/values/Formats.h"

// ('IdNum'): the claim supplement of the claim-form parts: Confinement ("MM/dd/yyyy -
// MM/dd/yyyy"), AccountNumber, AdmDate and DCRDate ("MM/dd/yyyy hh:mm am"), from the admission
// (a number ending in a digit), the out-patient visit ("B") or the direct-filer claim ("D");
// no row when there is none.
DAVRELON_PROCEDURE(DavreRep_AddInfo_Part34) {
    const QString idNum = data::args::text(args, 0);
    const QString last = idNum.right(1).toUpper();
    QString sql = QStringLiteral(
        "SELECT AdmDate, DcrDate, AccountNum FROM Patient_Data.tbPatient WHERE IDNum = ?");
    if (last == QLatin1String("B")) {
        sql = QStringLiteral(
            "SELECT AdmDate, DcrDate, AccountNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?");
    } else if (last == QLatin1String("D")) {
        sql = QStringLiteral(
            "SELECT AdmDate, DcrDate, '' AS AccountNum FROM Davrelon.tbMedPatient WHERE IDNum = ?");
    }
    const data::RecordSet rs = db.open(sql, {idNum});
    data::RecordSet out({QStringLiteral("Confinement"), QStringLiteral("AccountNumber"),
                         QStringLiteral("AdmDate"), QStringLiteral("DCRDate")});
    if (rs.recordCount() == 0) {
        return out;
    }
    const QDateTime adm = rs.toDateTime(QStringLiteral("AdmDate"));
    const QDateTime dcr = rs.toDateTime(QStringLiteral("DcrDate"));
    auto day = [](const QDateTime& dt) {
        return dt.isValid() ? ui::Format(dt, QStringLiteral("mm/dd/yyyy")) : QString();
    };
    auto stamp = [](const QDateTime& dt) {
        return dt.isValid() ? ui::Format(dt, QStringLiteral("MM/dd/yyyy hh:mm am/pm")) : QString();
    };
    out.addRow({day(adm) + QStringLiteral(" - ") + day(dcr), rs.text(QStringLiteral("AccountNum")),
                stamp(adm), stamp(dcr)});
    return out;
}
