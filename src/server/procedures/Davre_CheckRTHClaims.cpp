#include <QDateTime>

#include "data/ClaimNotices.h"
#include "data/Db.h"
#include "data/NameListBound.h"
#include "data/Procedures.h"
#include "server/ListSearch.h"
#include "server/ProcedureSupport.h"

// Claims the insurer returned to the hospital (tagged isTagRTH = 1), for the main window's
// minute notice and the returned-claims list. The argument ('0') is accepted and ignored.
// Columns: admission number, patient name, member number, confinement ("mm/dd/yyyy -
// mm/dd/yyyy"), the hospital's claim (data::claimMoney), days since the claim was returned (since
// discharge when no return date is stored); the oldest return first. At most
// data::lists::kNameListBound rows, and one more when there are more: read in the order of the
// index of returned claims, the list stops there however many returns lie behind.
DAVRELON_PROCEDURE(Davre_CheckRTHClaims) {
    const data::notices::Filter filter = data::notices::returnedClaims();
    QVariantList params = filter.params;
    params << data::lists::kNameListBound + 1;
    data::RecordSet claims = db.open(QStringLiteral("SELECT ") + data::notices::claimColumns() +
                                         QStringLiteral(", p.RTHDate ") + filter.fromWhere +
                                         QStringLiteral(" ORDER BY p.RTHDate, p.IDNum LIMIT ?"),
                                     params);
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
            {claims.text(QStringLiteral("IDNum")), server::proc::personName(claims),
             claims.text(QStringLiteral("MemberNumber")),
             server::lists::listDate(claims, QStringLiteral("AdmDate")) + QStringLiteral(" - ") +
                 server::lists::listDate(claims, QStringLiteral("DcrDate")),
             claims.toDouble(QStringLiteral("Claims")),
             since.isValid() ? QVariant(static_cast<int>(since.daysTo(today))) : QVariant(0)});
    }
    return result;
}
