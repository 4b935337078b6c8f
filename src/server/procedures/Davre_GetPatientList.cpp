#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ListSearch.h"
#include "server/ProcedureSupport.h"

namespace {

// The admissions (or visits) of one registration table whose patient matches, newest first.
QString select(const QString& table, const QString& match) {
    return QStringLiteral(
               "SELECT A.HospNum, M.LastName, M.FirstName, M.MiddleName, A.IDNum, "
               "A.AdmDate, A.DcrDate, A.AccountNum FROM ") +
           table +
           QStringLiteral(" A JOIN Patient_Data.tbMaster M ON M.HospNum = A.HospNum WHERE ") +
           match;
}

}  // namespace

// ('search', code 1-9) -> the admissions and out-patient visits that match: Hospnum, Patient
// Name ("LAST, FIRST MIDDLE"), IDNum, Adm. Date, Dcr. Date ("MM/dd/yyyy"), Account #, and the
// patient kind ("I" or "O"); newest admission first, at most 500 rows. The code is
// 3 x mode + kind + 1: mode 0 matches the last name (or "LAST, FIRST"), the admission number
// or the hospital number, mode 1 the admission number, mode 2 the last name (or "LAST, FIRST");
// kind 0 both, 1 in-patients, 2 out-patients. Every match is a prefix; letter case is ignored.
// An empty search or an unknown code lists nothing.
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
    // Each way a row may match is its own indexed search (the name through the patients'
    // upper-cased last names, the admission number through its key, the hospital number
    // through its index); their union is each matching row once, as one condition with OR
    // would give it, without reading every admission.
    server::lists::Condition byName =
        server::lists::startsWith(QStringLiteral("UPPER(M.LastName)"), last);
    if (!first.isEmpty()) {
        byName.sql += QStringLiteral(" AND UPPER(M.FirstName) LIKE ?");
        byName.params << first + QStringLiteral("%");
    }
    QList<server::lists::Condition> matches;
    if (mode != 1) {
        matches << byName;
    }
    if (mode != 2) {
        matches << server::lists::startsWith(QStringLiteral("A.IDNum"), search);
    }
    if (mode == 0) {
        matches << server::lists::Condition{QStringLiteral("A.HospNum = ?"), {search}};
    }

    QStringList parts;
    QVariantList all;
    for (const QString& table :
         {QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("Patient_Data.tbOutPatient")}) {
        if ((kind == 1 && table.endsWith(QLatin1String("tbOutPatient"))) ||
            (kind == 2 && table.endsWith(QLatin1String("tbPatient")))) {
            continue;
        }
        for (const server::lists::Condition& match : matches) {
            parts << select(table, match.sql);
            all << match.params;
        }
    }
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT * FROM (") + parts.join(QStringLiteral(" UNION ")) +
                    QStringLiteral(") L ORDER BY AdmDate DESC, IDNum LIMIT 500"),
                all);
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
