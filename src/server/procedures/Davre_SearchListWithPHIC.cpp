#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ListSearch.h"
#include "server/ProcedureSupport.h"

// ('text' untrimmed) -> the claims with a Claim Form 1: Member Number, Adm. #, Patient Name,
// Member Name (both "LAST, FIRST MIDDLE"), Submitted Date (the form's date "MM/dd/yyyy"),
// Remarks (the cancellation remarks), Cancelled ("1" cancelled, else "0"); by patient name.
// A text keeps the claims whose patient's last name, admission number or member number begins
// with it; an empty text lists them all.
DAVRELON_PROCEDURE(Davre_SearchListWithPHIC) {
    const QString search = data::args::trimmed(args, 0);
    // The claims' rows; `patientJoin` "LEFT JOIN" keeps a form without its admission, "JOIN"
    // (for a condition on the patient, which such a form never meets) starts from the patient.
    const auto rows = [](const QString& patientJoin) {
        return QStringLiteral(
                   "SELECT f.MemberNumber, f.IDNum, p.LastName, p.FirstName, p.MiddleName, "
                   "m.LastName AS MemberLast, m.FirstName AS MemberFirst, "
                   "m.MiddleName AS MemberMiddle, f.Form1Date, f.CancelledRemarks, f.Cancelled "
                   "FROM Davrelon.tbMedForm1 f ") +
               patientJoin +
               QStringLiteral(
                   " Davrelon.tbMedPatient p ON p.IDNum = f.IDNum "
                   "LEFT JOIN Davrelon.tbMedMember m ON m.MemberNumber = f.MemberNumber");
    };
    const QString columns = rows(QStringLiteral("LEFT JOIN"));
    QString sql;
    QVariantList params;
    if (search.isEmpty()) {
        sql = columns + QStringLiteral(" ORDER BY p.LastName, p.FirstName, f.IDNum");
    } else {
        // Each way a claim may match is its own indexed search (the patient's upper-cased last
        // name, the admission number, the member number without dashes); a claim's row is one
        // (the admission number is the form's key), so their union lists each claim once.
        const QString upper = search.toUpper();
        const QList<server::lists::Condition> matches{
            server::lists::startsWith(QStringLiteral("UPPER(p.LastName)"), upper),
            server::lists::startsWith(QStringLiteral("f.IDNum"), upper),
            server::lists::startsWith(QStringLiteral("REPLACE(f.MemberNumber, '-', '')"),
                                      server::proc::withoutDashes(search))};
        QStringList parts;
        for (const server::lists::Condition& match : matches) {
            parts << (parts.isEmpty() ? rows(QStringLiteral("JOIN")) : columns) +
                         QStringLiteral(" WHERE ") + match.sql;
            params << match.params;
        }
        sql = QStringLiteral("SELECT * FROM (") + parts.join(QStringLiteral(" UNION ")) +
              QStringLiteral(") L ORDER BY LastName, FirstName, IDNum");
    }
    const data::RecordSet rs = db.open(sql, params);
    data::RecordSet result({QStringLiteral("Member Number"), QStringLiteral("Adm. #"),
                            QStringLiteral("Patient Name"), QStringLiteral("Member Name"),
                            QStringLiteral("Submitted Date"), QStringLiteral("Remarks"),
                            QStringLiteral("Cancelled")});
    for (const QVariantList& r : rs.rows()) {
        const QDate submitted = r.at(8).toDate();
        result.addRow(
            {r.at(0).toString(), r.at(1).toString(),
             server::proc::personName(r.at(2).toString(), r.at(3).toString(), r.at(4).toString()),
             server::proc::personName(r.at(5).toString(), r.at(6).toString(), r.at(7).toString()),
             submitted.isValid() ? submitted.toString(QStringLiteral("MM/dd/yyyy")) : QString(),
             r.at(9).toString(),
             r.at(10).toString().trimmed() == QStringLiteral("1") ? QStringLiteral("1")
                                                                  : QStringLiteral("0")});
    }
    return result;
}
