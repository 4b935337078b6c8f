#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ListSearch.h"
#include "server/ProcedureSupport.h"

namespace {

// The most rows the list shows, and the most candidates each way of matching gives it.
constexpr int kListLimit = 500;

// The columns of a match, the person's names from `person`.
QString columns(const QString& person) {
    return QStringLiteral(
               "A.HospNum, %1.LastName, %1.FirstName, %1.MiddleName, A.IDNum, A.AdmDate, "
               "A.DcrDate, A.AccountNum, UPPER(%1.LastName) AS SortLast, UPPER(%1.FirstName) AS "
               "SortFirst")
        .arg(person);
}

// One way of matching, its candidates read in the order of its own index and bounded (the
// bound is its last value).
QString bounded(const QString& select) {
    return QStringLiteral("SELECT * FROM (") + select + QStringLiteral(" LIMIT ?) C");
}

// The admissions (or visits) of one registration table whose admission or hospital number
// matches; its values are the match's, then the bound.
QString byNumber(const QString& table, const QString& match, const QString& order) {
    return bounded(QStringLiteral("SELECT ") + columns(QStringLiteral("M")) +
                   QStringLiteral(" FROM ") + table +
                   QStringLiteral(" A JOIN Patient_Data.tbMaster M ON M.HospNum = A.HospNum "
                                  "WHERE ") +
                   match + QStringLiteral(" ORDER BY ") + order);
}

// The first persons, in name order, whose name matches (a condition on the persons' table "P")
// and who have an admission in one of the tables searched; its values are the match's, then
// the bound.
QString persons(const QString& match, const QStringList& tables) {
    QStringList having;
    for (const QString& t : tables) {
        having << QStringLiteral("EXISTS (SELECT 1 FROM %1 X WHERE X.HospNum = P.HospNum)").arg(t);
    }
    return QStringLiteral(
               "SELECT P.HospNum, P.LastName, P.FirstName, P.MiddleName FROM Patient_Data.tbMaster "
               "P WHERE ") +
           match + QStringLiteral(" AND (") + having.join(QStringLiteral(" OR ")) +
           QStringLiteral(") ORDER BY UPPER(P.LastName), UPPER(P.FirstName), P.HospNum LIMIT ?");
}

// The admissions (or visits) of one registration table of the persons "N".
QString byName(const QString& table) {
    return QStringLiteral("SELECT ") + columns(QStringLiteral("N")) +
           QStringLiteral(" FROM N JOIN ") + table + QStringLiteral(" A ON A.HospNum = N.HospNum");
}

}  // namespace

// ('search', code 1-9) -> the admissions and out-patient visits that match: Hospnum, Patient
// Name ("LAST, FIRST MIDDLE"), IDNum, Adm. Date, Dcr. Date ("MM/dd/yyyy"), Account #, and the
// patient kind ("I" or "O"); in the order of the patients' names, each patient's newest
// admission first, at most 500 rows. The code is 3 x mode + kind + 1: mode 0 matches the last
// name (or "LAST, FIRST"), the admission number or the hospital number, mode 1 the admission
// number, mode 2 the last name (or "LAST, FIRST"); kind 0 both, 1 in-patients, 2 out-patients.
// Every match is a prefix; letter case is ignored. An empty search or an unknown code lists
// nothing.
DAVRELON_PROCEDURE(Davre_GetPatientList) {
    const QString search = data::args::trimmed(args, 0).toUpper();
    const int code = static_cast<int>(data::args::number(args, 1));
    data::RecordSet result({QStringLiteral("Hospnum"), QStringLiteral("Patient Name"),
                            QStringLiteral("IDNum"), QStringLiteral("Adm. Date"),
                            QStringLiteral("Dcr. Date"), QStringLiteral("Account #"),
                            QStringLiteral("Kind")});
    if (search.isEmpty() || code < 1 || code > 9) {
        return result;
    }
    const int mode = (code - 1) / 3;
    const int kind = (code - 1) % 3;

    const qsizetype comma = search.indexOf(QLatin1Char(','));
    const QString last = (comma < 0 ? search : search.left(comma)).trimmed();
    const QString first = comma < 0 ? QString() : search.mid(comma + 1).trimmed();
    QStringList tables;
    if (kind != 2) {
        tables << QStringLiteral("Patient_Data.tbPatient");
    }
    if (kind != 1) {
        tables << QStringLiteral("Patient_Data.tbOutPatient");
    }
    // Each way a row may match is its own indexed search, bounded in the order of its index:
    // the persons by their upper-cased names, read once for both tables (the first 500 persons
    // give at least the first 500 rows in name order), the admission numbers from the highest down
    // (a short number lists the 500 highest that begin with it), one hospital number. Their union,
    // sorted, is the list; no search reads every admission of a common surname.
    server::lists::Condition byNameMatch =
        server::lists::startsWith(QStringLiteral("UPPER(P.LastName)"), last);
    if (!first.isEmpty()) {
        byNameMatch.sql += QStringLiteral(" AND UPPER(P.FirstName) LIKE ?");
        byNameMatch.params << first + QStringLiteral("%");
    }
    const server::lists::Condition byAdmission =
        server::lists::startsWith(QStringLiteral("A.IDNum"), search);
    const server::lists::Condition byHospital{QStringLiteral("A.HospNum = ?"), {search}};

    QString with;
    QStringList parts;
    QVariantList all;
    if (mode != 1) {
        with =
            QStringLiteral("WITH N AS (") + persons(byNameMatch.sql, tables) + QStringLiteral(") ");
        all << byNameMatch.params << kListLimit;
    }
    for (const QString& table : tables) {
        if (mode != 1) {
            parts << byName(table);
        }
        if (mode != 2) {
            parts << byNumber(table, byAdmission.sql, QStringLiteral("A.IDNum DESC"));
            all << byAdmission.params << kListLimit;
        }
        if (mode == 0) {
            parts << byNumber(table, byHospital.sql, QStringLiteral("A.AdmDate DESC"));
            all << byHospital.params << kListLimit;
        }
    }
    const data::RecordSet rs =
        db.open(with + QStringLiteral("SELECT * FROM (") + parts.join(QStringLiteral(" UNION ")) +
                    QStringLiteral(") L ORDER BY SortLast, SortFirst, HospNum, AdmDate DESC, IDNum "
                                   "LIMIT ?"),
                all << kListLimit);
    const QString format = QStringLiteral("MM/dd/yyyy");
    for (const QVariantList& r : rs.rows()) {
        const QString id = r.at(4).toString();
        result.addRow(
            {r.at(0).toString(),
             server::proc::personName(r.at(1).toString(), r.at(2).toString(), r.at(3).toString()),
             id, r.at(5).toDate().toString(format), r.at(6).toDate().toString(format),
             r.at(7).toString(),
             server::proc::isInPatient(id) ? QStringLiteral("I") : QStringLiteral("O")});
    }
    return result;
}
