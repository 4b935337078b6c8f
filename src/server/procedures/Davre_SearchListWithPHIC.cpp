#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('text' untrimmed) -> the claims with a Claim Form 1: Member Number, Adm. #, Patient Name,
// Member Name (both "LAST, FIRST MIDDLE"), Submitted Date (the form's date "MM/dd/yyyy"),
// Remarks (the cancellation remarks), Cancelled ("1" cancelled, else "0"); by patient name.
// A text keeps the claims whose patient's last name, admission number or member number begins
// with it; an empty text lists them all.
DAVRELON_PROCEDURE(Davre_SearchListWithPHIC) {
    const QString search = data::args::trimmed(args, 0);
    QString where;
    QVariantList params;
    if (!search.isEmpty()) {
        const QString pattern = search.toUpper() + QStringLiteral("%");
        where = QStringLiteral(
            " WHERE UPPER(p.LastName) LIKE ? OR f.IDNum LIKE ? "
            "OR REPLACE(f.MemberNumber, '-', '') LIKE ?");
        params << pattern << pattern << server::proc::withoutDashes(search) + QStringLiteral("%");
    }
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT f.MemberNumber, f.IDNum, p.LastName, p.FirstName, p.MiddleName, "
                       "m.LastName AS MemberLast, m.FirstName AS MemberFirst, "
                       "m.MiddleName AS MemberMiddle, f.Form1Date, f.CancelledRemarks, f.Cancelled "
                       "FROM Davrelon.tbMedForm1 f "
                       "LEFT JOIN Davrelon.tbMedPatient p ON p.IDNum = f.IDNum "
                       "LEFT JOIN Davrelon.tbMedMember m ON m.MemberNumber = f.MemberNumber") +
            where + QStringLiteral(" ORDER BY p.LastName, p.FirstName, f.IDNum"),
        params);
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
