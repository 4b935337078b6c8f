#include <QDateTime>
#include <QStringList>

#include "data/Db.h"
#include "data/NameListBound.h"
#include "data/NameSearch.h"
#include "data/Procedures.h"
#include "server/ListSearch.h"
#include "server/ProcedureSupport.h"

// The computed claims of the main window's fourth tab: claims with a saved computation
// (Davrelon.tbMedActual). Arguments: the search text as typed, the sex code (1 all, 2 male,
// 3 female, 0 all), the patient kind (1 in-patients, 2 out-patients, 0 both) and "computed
// today" (1: only computations saved today). The search finds the admission number itself
// (the ...ByID form, for a text that starts with a digit) or last names that start with it; an
// empty search lists the computations of the last week. A search by name lists at most
// data::lists::kNameListBound rows, and one more when there are more.
//
// Columns: 0 patient name, 1 admission number, 2 account number, 3 discharge date, 4 who
// computed it, 5 hospital number, 6 "True" when the claim has a credit memo (tbMedCM), else
// "False"; the window hides column 6 and marks those rows.
namespace {

using server::lists::Condition;

// The claim's own row (tbMedPatient): the name of a person the registration system does not
// know and the discharge of an admission it does not list (a direct filer).
const char* const computedListClaimRow =
    "p.LastName AS ClaimLastName, p.FirstName AS ClaimFirstName, "
    "p.MiddleName AS ClaimMiddleName, p.DcrDate AS ClaimDcrDate, ";

// A search by name lists known persons only: the claim's row is read only for the rows whose
// admission has no discharge date (a look-up per such row, not a join of every row listed).
QString computedListClaimByName(bool postgres) {
    const QString noDischarge =
        postgres ? QStringLiteral("COALESCE(r.DcrDate, o.DcrDate) IS NULL")
                 : QStringLiteral("COALESCE(NULLIF(r.DcrDate, ''), NULLIF(o.DcrDate, '')) IS NULL");
    return QStringLiteral(
               "NULL AS ClaimLastName, NULL AS ClaimFirstName, NULL AS ClaimMiddleName, CASE "
               "WHEN ") +
           noDischarge +
           QStringLiteral(
               " THEN (SELECT p.DcrDate FROM Davrelon.tbMedPatient p WHERE p.IDNum = a.IDNum) END "
               "AS ClaimDcrDate, ");
}

data::RecordSet computedListClaims(data::Db& db, const QVariantList& args, bool byNumber) {
    const QString search = data::args::trimmed(args, 0);
    const int sexCode = static_cast<int>(data::args::number(args, 1));
    const int kind = static_cast<int>(data::args::number(args, 2));
    const bool today = data::args::number(args, 3) == 1;

    QVariantList params;
    QStringList where;
    QString from;
    const bool byName = !search.isEmpty() && !byNumber;
    const QString columns =
        QStringLiteral(
            "SELECT a.IDNum, a.HospNum, a.UserID, m.LastName, m.FirstName, m.MiddleName, ") +
        (byName ? computedListClaimByName(db.isPostgres()) : QLatin1String(computedListClaimRow)) +
        QStringLiteral(
            "r.AccountNum AS InAccount, r.DcrDate AS InDcrDate, o.AccountNum AS OutAccount, "
            "o.DcrDate AS OutDcrDate, u.FirstName AS UserFirstName, u.LastName AS UserLastName, "
            // A look-up of the credit memo per row listed (a scalar sub-query): an EXISTS could be
            // planned as a hash of every credit memo when many rows are expected before the bound.
            "CASE WHEN (SELECT 1 FROM Davrelon.tbMedCM c WHERE c.IdNum = a.IDNum LIMIT 1) IS NULL "
            "THEN 0 ELSE 1 END AS HasCM ");
    const QString others =
        (byName ? QString()
                : QStringLiteral("LEFT JOIN Davrelon.tbMedPatient p ON p.IDNum = a.IDNum ")) +
        QStringLiteral(
            "LEFT JOIN Patient_Data.tbPatient r ON r.IDNum = a.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = a.IDNum "
            "LEFT JOIN Password.tbPasswordMain u ON u.EmployeeID = a.UserID ");
    if (byName) {
        // The persons by name first (an index on the upper-cased last name), then their
        // computations (an index on the hospital number).
        const data::lists::NameCondition name =
            data::lists::lastNameStartsWith(db.isPostgres(), QStringLiteral("m"), search);
        from = QStringLiteral(
                   "FROM Patient_Data.tbMaster m JOIN Davrelon.tbMedActual a "
                   "ON a.HospNum = m.HospNum ") +
               others;
        where << name.sql;
        params << name.params;
    } else {
        from = QStringLiteral(
                   "FROM Davrelon.tbMedActual a LEFT JOIN Patient_Data.tbMaster m "
                   "ON m.HospNum = a.HospNum ") +
               others;
        if (!search.isEmpty()) {
            where << QStringLiteral("a.IDNum = ?");
            params << search;
        }
    }
    const QDate serverToday = db.serverNow().date();
    if (today) {
        where << QStringLiteral("a.DateComputed >= ?");
        params << QDateTime(serverToday, QTime(0, 0));
    } else if (search.isEmpty()) {
        where << QStringLiteral("a.DateComputed >= ?");
        params << QDateTime(serverToday.addDays(-server::lists::kRecentDays), QTime(0, 0));
    }
    if (sexCode == 2 || sexCode == 3) {
        // Without a name the computations lead: a test the person's row (a LEFT JOIN's) alone
        // fails would let SQLite start from the persons.
        where << (byName ? QStringLiteral("m.Sex = ?") : QStringLiteral("COALESCE(m.Sex, '') = ?"));
        params << (sexCode == 2 ? QStringLiteral("M") : QStringLiteral("F"));
    }
    if (kind == 1 || kind == 2) {
        const Condition k = server::lists::admissionKind(QStringLiteral("a.IDNum"), kind);
        where << k.sql;
        params << k.params;
    }
    QString sql = columns + from;
    if (!where.isEmpty()) {
        sql += QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "));
    }
    if (byName) {
        // The persons' index of upper-cased names gives the list's order: the read stops one
        // row after the bound.
        sql += QStringLiteral(" ORDER BY ") +
               data::lists::upperNameOrder(db.isPostgres(), QStringLiteral("m")) +
               QStringLiteral(", a.IDNum LIMIT ?");
        params << data::lists::kNameListBound + 1;
    } else {
        sql += QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName, a.IDNum");
    }
    data::RecordSet rs = db.open(sql, params);

    data::RecordSet list({QStringLiteral("Patient Name"), QStringLiteral("Admission #"),
                          QStringLiteral("Account #"), QStringLiteral("Discharged"),
                          QStringLiteral("Computed by"), QStringLiteral("Hospital #"),
                          QStringLiteral("CM")});
    for (; !rs.eof(); rs.moveNext()) {
        QString name = server::proc::personName(rs);
        if (name.isEmpty()) {
            // A claim of a person the registration system does not know (a direct filer).
            name = server::proc::personName(rs.text(QStringLiteral("ClaimLastName")),
                                            rs.text(QStringLiteral("ClaimFirstName")),
                                            rs.text(QStringLiteral("ClaimMiddleName")));
        }
        QString account = rs.text(QStringLiteral("InAccount"));
        if (account.isEmpty()) {
            account = rs.text(QStringLiteral("OutAccount"));
        }
        QString discharged = server::lists::listDate(rs, QStringLiteral("InDcrDate"));
        for (const char* column : {"OutDcrDate", "ClaimDcrDate"}) {
            if (discharged.isEmpty()) {
                discharged = server::lists::listDate(rs, QLatin1String(column));
            }
        }
        QString computedBy = (rs.text(QStringLiteral("UserFirstName")).trimmed() +
                              QLatin1Char(' ') + rs.text(QStringLiteral("UserLastName")).trimmed())
                                 .trimmed();
        if (computedBy.isEmpty()) {
            computedBy = rs.text(QStringLiteral("UserID"));
        }
        list.addRow({name, rs.text(QStringLiteral("IDNum")), account, discharged, computedBy,
                     rs.text(QStringLiteral("HospNum")),
                     rs.toInt(QStringLiteral("HasCM")) != 0 ? QStringLiteral("True")
                                                            : QStringLiteral("False")});
    }
    return list;
}

}  // namespace

DAVRELON_PROCEDURE(Davre_PatientComputedListInOutByID) {
    return computedListClaims(db, args, true);
}

DAVRELON_PROCEDURE(Davre_PatientComputedInOutList) {
    return computedListClaims(db, args, false);
}
