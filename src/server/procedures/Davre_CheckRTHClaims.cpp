#include <QDateTime>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ListSearch.h"

// Claims the insurer returned to the hospital (tagged isTagRTH = 1), for the main window's
// minute notice and the returned-claims list. The argument ('0') is accepted and ignored.
// Columns: admission number, patient name, member number, confinement ("mm/dd/yyyy -
// mm/dd/yyyy"), the insurer's computed share, days since the claim was returned (since
// discharge when no return date is stored); the oldest return first.
DAVRELON_PROCEDURE(Davre_CheckRTHClaims) {
    data::RecordSet claims = db.open(QStringLiteral(
        "SELECT p.IDNum, p.LastName, p.FirstName, p.MiddleName, p.MemberNumber, p.AdmDate, "
        "p.DcrDate, p.RTHDate, COALESCE(a.MedRoomBoard, 0) + COALESCE(a.MedDrug, 0) + "
        "COALESCE(a.MedOthers, 0) + COALESCE(a.MedOR, 0) AS Claims "
        "FROM Davrelon.tbMedPatient p LEFT JOIN Davrelon.tbMedActual a ON a.IDNum = p.IDNum "
        "WHERE p.isTagRTH = 1 ORDER BY p.RTHDate, p.IDNum"));
    const QDate today = db.serverNow().date();
    data::RecordSet result({QStringLiteral("Adm. #"), QStringLiteral("Patient Name"),
                            QStringLiteral("Member #"), QStringLiteral("Confinement Date"),
                            QStringLiteral("Claims"), QStringLiteral("Days")});
    for (; !claims.eof(); claims.moveNext()) {
        QDate since = claims.toDate(QStringLiteral("RTHDate"));
        if (!since.isValid()) {
            since = claims.toDate(QStringLiteral("DcrDate"));
        }
        result.addRow(
            {claims.text(QStringLiteral("IDNum")), server::lists::patientName(claims),
             claims.text(QStringLiteral("MemberNumber")),
             server::lists::listDate(claims, QStringLiteral("AdmDate")) + QStringLiteral(" - ") +
                 server::lists::listDate(claims, QStringLiteral("DcrDate")),
             claims.toDouble(QStringLiteral("Claims")),
             since.isValid() ? QVariant(static_cast<int>(since.daysTo(today))) : QVariant(0)});
    }
    return result;
}
