#include "data/Db.h"
#include "data/NameListBound.h"
#include "data/Procedures.h"
#include "server/ListSearch.h"
#include "server/ProcedureSupport.h"

// ('text' untrimmed) -> the claims with a Claim Form 1: Member Number, Adm. #, Patient Name,
// Member Name (both "LAST, FIRST MIDDLE"), Submitted Date (the form's date "MM/dd/yyyy"),
// Remarks (the cancellation remarks), Cancelled ("1" cancelled, else "0"); by patient name.
//
// An empty text lists the first claims in name order. A text keeps the claims whose patient's
// last name, admission number or member number begins with it ("LAST, FIRST": the last name
// and the first name's beginning). Either way at most data::lists::kNameListBound rows, and one
// more when there are more: every read walks an index in its order and stops at the bound (the
// names along ix_tbMedPatient_UpperName, the numbers along their own), so the list costs the
// same however many forms the hospital holds. A form without its claim's row has no name to
// be listed by: it is found by its admission number.
namespace {

// The bound's read: one row more than the window shows.
constexpr int kForm1ListRead = data::lists::kNameListBound + 1;

// The columns of a claim's row; `from` the tables ("FROM ... p ... f"), then the member.
QString form1ListRows(const QString& from) {
    return QStringLiteral(
               "SELECT f.MemberNumber, f.IDNum, p.LastName, p.FirstName, p.MiddleName, "
               "m.LastName AS MemberLast, m.FirstName AS MemberFirst, "
               "m.MiddleName AS MemberMiddle, f.Form1Date, f.CancelledRemarks, f.Cancelled ") +
           from +
           QStringLiteral(" LEFT JOIN Davrelon.tbMedMember m ON m.MemberNumber = f.MemberNumber");
}

// The claims' rows from the patients' names: the name index walked first, each claim's form
// found by its key (SQLite's CROSS JOIN keeps that order).
QString form1ListByName(const data::Db& db) {
    return form1ListRows(QStringLiteral("FROM Davrelon.tbMedPatient p ") +
                         QString::fromLatin1(db.isPostgres() ? "JOIN" : "CROSS JOIN") +
                         QStringLiteral(" Davrelon.tbMedForm1 f ON f.IDNum = p.IDNum"));
}

// The claims' rows from the forms (a form without its claim's row kept).
QString form1ListByForm() {
    return form1ListRows(QStringLiteral(
        "FROM Davrelon.tbMedForm1 f LEFT JOIN Davrelon.tbMedPatient p ON p.IDNum = f.IDNum"));
}

const char* const kForm1NameOrder =
    " ORDER BY UPPER(p.LastName), p.FirstName, p.MiddleName, p.IDNum LIMIT ?";

}  // namespace

DAVRELON_PROCEDURE(Davre_SearchListWithPHIC) {
    const QString search = data::args::trimmed(args, 0);
    QString sql;
    QVariantList params;
    if (search.isEmpty()) {
        sql = form1ListByName(db) + QLatin1String(kForm1NameOrder);
        params << kForm1ListRead;
    } else {
        // Each way a claim may match is its own bounded read along its index (the patient's
        // upper-cased name, the admission number, the member number without dashes); a claim's
        // row is one (the admission number is the form's key), so their union lists each claim
        // once, and its first rows by name are the list.
        const QString upper = search.toUpper();
        const qsizetype comma = upper.indexOf(QLatin1Char(','));
        server::lists::Condition name = server::lists::startsWith(
            QStringLiteral("UPPER(p.LastName)"), (comma < 0 ? upper : upper.left(comma)).trimmed());
        if (comma >= 0) {
            const server::lists::Condition first = server::lists::startsWith(
                QStringLiteral("UPPER(p.FirstName)"), upper.mid(comma + 1).trimmed());
            name.sql += QStringLiteral(" AND ") + first.sql;
            name.params << first.params;
        }
        const server::lists::Condition admission =
            server::lists::startsWith(QStringLiteral("f.IDNum"), upper);
        const server::lists::Condition member =
            server::lists::startsWith(QStringLiteral("REPLACE(f.MemberNumber, '-', '')"),
                                      server::proc::withoutDashes(search));
        sql = QStringLiteral("SELECT * FROM (SELECT * FROM (") + form1ListByName(db) +
              QStringLiteral(" WHERE ") + name.sql + QLatin1String(kForm1NameOrder) +
              QStringLiteral(") ByName UNION SELECT * FROM (") + form1ListByForm() +
              QStringLiteral(" WHERE ") + admission.sql +
              QStringLiteral(" ORDER BY f.IDNum LIMIT ?) ByAdmission UNION SELECT * FROM (") +
              form1ListByForm() + QStringLiteral(" WHERE ") + member.sql +
              QStringLiteral(
                  " ORDER BY REPLACE(f.MemberNumber, '-', '') LIMIT ?) ByMember) L ORDER BY "
                  "UPPER(L.LastName), L.FirstName, L.MiddleName, L.IDNum LIMIT ?");
        params << name.params << kForm1ListRead << admission.params << kForm1ListRead
               << member.params << kForm1ListRead << kForm1ListRead;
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
