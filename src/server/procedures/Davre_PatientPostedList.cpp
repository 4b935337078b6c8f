#include <QDateTime>
#include <QStringList>

#include "data/Db.h"
#include "data/NameListBound.h"
#include "data/PlanHints.h"
#include "data/Procedures.h"
#include "server/ListSearch.h"
#include "server/ProcedureSupport.h"

// The posted claims of the main window's fifth tab: claims whose claim form has been saved
// (a Davrelon.tbMedPatient row). Arguments: the search text as typed; 1 for every membership
// type or 2 for one, then that type's position in the membership-type list (1 the first type
// by code; '' with 1); the patient kind (1 in-patients, 2 out-patients, 3 direct filers, 0
// all); 1 to list only claims with posted payments (Davrelon.tbMedPayment). The search finds
// the admission number itself (the ...ByID form, for a text that starts with a digit) or last
// names that start with it; an empty search lists the claims discharged in the last week. A
// search by name lists at most data::lists::kNameListBound rows, and one more when there are
// more.
//
// Columns: 0 patient name, 1 member number, 2 admitted, 3 discharged, 4 admission number,
// 5 transmittal number, 6 refiled transmittal number.
namespace {

using server::lists::Condition;

data::RecordSet postedClaims(data::Db& db, const QVariantList& args, bool byNumber) {
    const QString search = data::args::trimmed(args, 0);
    const bool oneType = data::args::number(args, 1) == 2;
    const int position = static_cast<int>(data::args::number(args, 2));
    const int kind = static_cast<int>(data::args::number(args, 3));
    const bool withPayments = data::args::number(args, 4) == 1;

    QStringList where;
    QVariantList params;
    const bool byName = !search.isEmpty() && !byNumber;
    if (search.isEmpty()) {
        where << QStringLiteral("p.DcrDate >= ?");
        params << QDateTime(db.serverNow().date().addDays(-server::lists::kRecentDays),
                            QTime(0, 0));
    } else if (byNumber) {
        where << QStringLiteral("p.IDNum = ?");
        params << search;
    } else {
        const Condition name =
            server::lists::lastNameStartsWith(QStringLiteral("p.LastName"), search);
        where << name.sql;
        params << name.params;
    }
    if (oneType) {
        // The position in the list the window shows: the types in the order of their codes.
        data::RecordSet types =
            db.open(QStringLiteral("SELECT code FROM Davrelon.tbMedType ORDER BY code"));
        QString code;
        for (int i = 1; !types.eof(); types.moveNext(), ++i) {
            if (i == position) {
                code = types.text(QStringLiteral("code"));
                break;
            }
        }
        where << data::plans::filterOnly("p.MemberType") + QStringLiteral(" = ?");
        params << code;
    }
    if (kind >= 1 && kind <= 3) {
        const Condition k = server::lists::admissionKind(QStringLiteral("p.IDNum"), kind);
        where << k.sql;
        params << k.params;
    }
    if (withPayments) {
        where << QStringLiteral(
            "EXISTS (SELECT 1 FROM Davrelon.tbMedPayment y WHERE y.IDNum = p.IDNum)");
    }
    QString order;
    if (byName) {
        // Along the index of the claims' names (ix_tbMedPatient_UpperName) in the list's order,
        // from the typed text: the read stops one row after the bound.
        order = QStringLiteral(
            " ORDER BY UPPER(p.LastName), p.FirstName, p.MiddleName, p.IDNum LIMIT ?");
        params << data::lists::kNameListBound + 1;
    } else {
        // The rows are sorted once read: the first key is an expression, so that no plan walks
        // every claim along the name index to spare the sort.
        order = QStringLiteral(" ORDER BY p.LastName || '', p.FirstName, p.MiddleName, p.IDNum");
    }
    data::RecordSet rs = db.open(
        QStringLiteral("SELECT p.IDNum, p.LastName, p.FirstName, p.MiddleName, p.MemberNumber, "
                       "p.AdmDate, p.DcrDate, p.TransmittalNum, p.RefiledNum "
                       "FROM Davrelon.tbMedPatient p WHERE ") +
            where.join(QStringLiteral(" AND ")) + order,
        params);

    data::RecordSet list({QStringLiteral("Patient Name"), QStringLiteral("Member Number"),
                          QStringLiteral("Admitted"), QStringLiteral("Discharged"),
                          QStringLiteral("Admission #"), QStringLiteral("Transmittal"),
                          QStringLiteral("Refiled")});
    for (; !rs.eof(); rs.moveNext()) {
        list.addRow({server::proc::personName(rs), rs.text(QStringLiteral("MemberNumber")),
                     server::lists::listDate(rs, QStringLiteral("AdmDate")),
                     server::lists::listDate(rs, QStringLiteral("DcrDate")),
                     rs.text(QStringLiteral("IDNum")), rs.text(QStringLiteral("TransmittalNum")),
                     rs.text(QStringLiteral("RefiledNum"))});
    }
    return list;
}

}  // namespace

DAVRELON_PROCEDURE(Davre_PatientPostedListIPByID) {
    return postedClaims(db, args, true);
}

DAVRELON_PROCEDURE(Davre_PatientPostedIPList) {
    return postedClaims(db, args, false);
}
