#include <QDateTime>
#include <QStringList>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "ui/values/Formats.h"

// The computed claims that the batch reprint windows list. Arguments: the search text and the
// option, "2" for an admission number (the claims whose number begins with the text), any
// other value for a last name (the claims of patients whose last name begins with it). Filed
// claims only: with filedOnly, the claims whose Claim Form 2 has been filed.
// Ten columns: a blank, the admission number, the patient name, the confinement period, the
// member number, the name of the user who computed the claim, that user's code, a blank, the
// print mark ("1" printed, "0" not) and a blank. At most 5,000 claims, in name order (number
// order for a number search).
namespace {

data::RecordSet computedClaims(data::Db& db, const QVariantList& args, bool filedOnly) {
    const QString text = data::args::text(args, 0).trimmed();
    const bool byNumber = data::args::text(args, 1).trimmed() == QLatin1String("2");
    QString sql = QStringLiteral(
        "SELECT p.IDNum, p.LastName, p.FirstName, p.MiddleName, p.AdmDate, p.DcrDate, "
        "p.MemberNumber, a.UserID, a.CountPrinting, u.LastName AS UserLast, "
        "u.FirstName AS UserFirst FROM Davrelon.tbMedPatient p "
        "JOIN Davrelon.tbMedActual a ON a.IDNum = p.IDNum "
        "LEFT JOIN Password.tbPasswordMain u ON u.EmployeeID = a.UserID WHERE 1 = 1");
    QVariantList params;
    // A prefix as a range of the index: from the text up to the text with its last character
    // raised by one. No text: every claim (up to the limit).
    if (!text.isEmpty()) {
        QString upper = text;
        upper.back() = QChar(upper.back().unicode() + 1);
        sql += byNumber ? QStringLiteral(" AND p.IDNum >= ? AND p.IDNum < ?")
                        : QStringLiteral(" AND p.LastName >= ? AND p.LastName < ?");
        params << text << upper;
    }
    if (filedOnly) {
        sql += QStringLiteral(" AND p.isFiled = 1");
    }
    sql += byNumber ? QStringLiteral(" ORDER BY p.IDNum LIMIT 5000")
                    : QStringLiteral(" ORDER BY p.LastName, p.FirstName, p.IDNum LIMIT 5000");
    data::RecordSet claims = db.open(sql, params);

    const QString dateFormat = QStringLiteral("MM/dd/yyyy");
    data::RecordSet result({QStringLiteral("Mark"), QStringLiteral("IDNum"),
                            QStringLiteral("PatientName"), QStringLiteral("Period"),
                            QStringLiteral("MemberNumber"), QStringLiteral("ComputedBy"),
                            QStringLiteral("UserID"), QStringLiteral("Blank"),
                            QStringLiteral("Printed"), QStringLiteral("Spare")});
    for (claims.moveFirst(); !claims.eof(); claims.moveNext()) {
        const QString name = server::proc::personName(claims);
        const QDateTime admitted = claims.toDateTime(QStringLiteral("AdmDate"));
        const QDateTime discharged = claims.toDateTime(QStringLiteral("DcrDate"));
        // A date not recorded (none, or the 01/01/1900 that stands for none) shows empty.
        auto dateText = [&dateFormat](const QDateTime& d) {
            return d.isValid() && d.date() != ui::NullDate ? d.toString(dateFormat) : QString();
        };
        const QString period = dateText(admitted) + QStringLiteral(" - ") + dateText(discharged);
        const QString computedBy =
            server::proc::personName(claims.text(QStringLiteral("UserLast")),
                                     claims.text(QStringLiteral("UserFirst")), QString());
        const bool printed = claims.value(QStringLiteral("CountPrinting")).toInt() > 0;
        result.addRow({QString(), claims.text(QStringLiteral("IDNum")), name, period,
                       claims.text(QStringLiteral("MemberNumber")), computedBy,
                       claims.text(QStringLiteral("UserID")), QString(),
                       printed ? QStringLiteral("1") : QStringLiteral("0"), QString()});
    }
    return result;
}

}  // namespace

DAVRELON_PROCEDURE(Davre_GetComputedClaims) {
    return computedClaims(db, args, false);
}

DAVRELON_PROCEDURE(Davre_GetComputedFiledClaims) {
    return computedClaims(db, args, true);
}
