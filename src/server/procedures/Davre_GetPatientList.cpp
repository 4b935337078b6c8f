#include "data/Db.h"
#include "data/Procedures.h"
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
    QString byName = QStringLiteral("UPPER(M.LastName) LIKE ?");
    QVariantList nameParams{last + QStringLiteral("%")};
    if (!first.isEmpty()) {
        byName += QStringLiteral(" AND UPPER(M.FirstName) LIKE ?");
        nameParams << first + QStringLiteral("%");
    }
    QString match;
    QVariantList params;
    if (mode == 0) {
        match =
            QStringLiteral("(") + byName + QStringLiteral(" OR A.IDNum LIKE ? OR A.HospNum = ?)");
        params = nameParams;
        params << search + QStringLiteral("%") << search;
    } else if (mode == 1) {
        match = QStringLiteral("A.IDNum LIKE ?");
        params << search + QStringLiteral("%");
    } else {
        match = byName;
        params = nameParams;
    }

    QStringList parts;
    QVariantList all;
    if (kind != 2) {
        parts << select(QStringLiteral("Patient_Data.tbPatient"), match);
        all << params;
    }
    if (kind != 1) {
        parts << select(QStringLiteral("Patient_Data.tbOutPatient"), match);
        all << params;
    }
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT * FROM (") + parts.join(QStringLiteral(" UNION ALL ")) +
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
