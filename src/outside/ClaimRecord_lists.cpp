// The patient lists of the main window. Each query is served by indexes of the registration
// tables (Patient_Data): tbPatient (DcrDate), (HospNum, DcrDate); tbOutPatient (AdmDate);
// tbMaster (HospNum with the name, birth date and sex: a person read from the index alone),
// (UPPER(LastName)); so that a list costs what it shows, not what the hospital has registered
// over the years.
#include "data/Db.h"
#include "data/NameListBound.h"
#include "data/NameSearch.h"
#include "data/PlanHints.h"
#include "data/Session.h"
#include "outside/ClaimRecord.h"
#include "outside/ClaimStorage.h"
#include "outside/Lookup.h"
#include "ui/values/Formats.h"

namespace outside {

using namespace claim;

namespace {

// Discharged patients and out-patient visits listed without a search text: those of the last
// week. Older ones are found by name, hospital number or visit number.
constexpr int kRecentDays = 7;

QString listDate(const QVariant& v) {
    return ui::Format(v, ui::ClaimDateFormat);
}

QString nameOf(const data::RecordSet& rs) {
    return displayName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                       rs.text(QStringLiteral("MiddleName")));
}

// A case-insensitive prefix test of the patient's last name that the index on
// UPPER(LastName) serves.
IndexedPrefix lastNamePrefix(const QString& alias, const QString& text) {
    return upperPrefix(QStringLiteral("UPPER(%1.LastName)").arg(alias), text);
}

// Sex code of the lists: 2 male, 3 female; 1 (all) and 0 (none chosen) list both.
QString sexOf(int sexCode) {
    switch (sexCode) {
        case 2:
            return QStringLiteral("M");
        case 3:
            return QStringLiteral("F");
        default:
            return QString();
    }
}

const QString kNameOrder = QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName");

// The order of the persons' index of upper-cased names (a list searched by name).
QString listsUpperNameOrder(const data::Db& d, const QString& alias) {
    return QStringLiteral(" ORDER BY ") + data::lists::upperNameOrder(d.isPostgres(), alias);
}

}  // namespace

data::RecordSet ClaimRecord::ListConfined(const QString& searchText) {
    const QString search = searchText.trimmed();
    QString sql = QStringLiteral(
        "SELECT p.IDNum, p.AdmDate, p.AccountNum, m.LastName, m.FirstName, m.MiddleName "
        "FROM Patient_Data.tbPatient p LEFT JOIN Patient_Data.tbMaster m "
        "ON m.HospNum = p.HospNum WHERE p.DcrDate IS NULL");
    QVariantList params;
    if (!search.isEmpty()) {
        const IndexedPrefix prefix = lastNamePrefix(QStringLiteral("m"), search);
        sql += QStringLiteral(" AND (p.IDNum = ? OR %1)").arg(prefix.condition);
        params.append(search);
        params.append(prefix.params);
    }
    sql += kNameOrder + QStringLiteral(", p.IDNum");
    data::RecordSet rs = data::connection().open(sql, params);

    data::RecordSet list({QStringLiteral("Patient Name"), QStringLiteral("Admitted"),
                          QStringLiteral("Discharged"), QStringLiteral("Account #"),
                          QStringLiteral("Admission #")});
    for (; !rs.eof(); rs.moveNext()) {
        list.addRow({nameOf(rs), listDate(rs.value(QStringLiteral("AdmDate"))), QString(),
                     rs.text(QStringLiteral("AccountNum")), rs.text(QStringLiteral("IDNum"))});
    }
    return list;
}

data::RecordSet ClaimRecord::ListOutPatients(const QString& searchValue, int registrationCode,
                                             int sexCode) {
    data::Db& d = data::connection();
    const QString search = searchValue.trimmed();
    const bool byName = !search.isEmpty() && !search.endsWith(QLatin1Char('B'));
    QVariantList params;
    QString sql;
    if (byName) {
        // The persons of the name in the list's order (an index), then their visits: at most
        // one row more than the bound is read.
        const data::lists::NameCondition prefix =
            data::lists::lastNameStartsWith(d.isPostgres(), QStringLiteral("m"), search);
        sql = QStringLiteral(
                  "SELECT o.IDNum, o.AccountNum, m.LastName, m.FirstName, m.MiddleName, "
                  "m.BirthDate FROM Patient_Data.tbMaster m JOIN Patient_Data.tbOutPatient o "
                  "ON o.HospNum = m.HospNum WHERE %1")
                  .arg(prefix.sql);
        params.append(prefix.params);
    } else {
        sql = QStringLiteral(
            "SELECT o.IDNum, o.AccountNum, m.LastName, m.FirstName, m.MiddleName, m.BirthDate "
            "FROM Patient_Data.tbOutPatient o LEFT JOIN Patient_Data.tbMaster m "
            "ON m.HospNum = o.HospNum WHERE 1 = 1");
    }
    const QDate today = d.serverNow().date();
    if (registrationCode == 1) {
        sql += QStringLiteral(" AND o.AdmDate >= ? AND o.AdmDate < ?");
        params.append({today, today.addDays(1)});
    } else {
        if (registrationCode == 2) {
            sql += QStringLiteral(" AND o.AdmDate < ?");
            params.append(today);
        }
        if (search.isEmpty()) {
            // Without a search text the list holds the visits of the last week; older visits
            // are found by name or visit number.
            sql += QStringLiteral(" AND o.AdmDate >= ?");
            params.append(today.addDays(-kRecentDays));
        }
    }
    const QString sex = sexOf(sexCode);
    if (!sex.isEmpty()) {
        // Without a name the visits lead (the person is a LEFT JOIN's row, see ListDischarged).
        sql += byName ? QStringLiteral(" AND m.Sex = ?")
                      : QStringLiteral(" AND COALESCE(m.Sex, '') = ?");
        params.append(sex);
    }
    if (!search.isEmpty() && !byName) {
        sql += QStringLiteral(" AND o.IDNum = ?");
        params.append(search);
    }
    if (byName) {
        sql += listsUpperNameOrder(d, QStringLiteral("m")) + QStringLiteral(", o.IDNum LIMIT ?");
        params.append(data::lists::kNameListBound + 1);
    } else {
        sql += kNameOrder + QStringLiteral(", o.IDNum");
    }
    data::RecordSet rs = d.open(sql, params);

    data::RecordSet list({QStringLiteral("Patient Name"), QStringLiteral("OPD Number"),
                          QStringLiteral("Account Number"), QStringLiteral("Birth Date")});
    for (; !rs.eof(); rs.moveNext()) {
        list.addRow({nameOf(rs), rs.text(QStringLiteral("IDNum")),
                     rs.text(QStringLiteral("AccountNum")),
                     listDate(rs.value(QStringLiteral("BirthDate")))});
    }
    return list;
}

data::RecordSet ClaimRecord::ListDischarged(const QString& searchText, int sexCode) {
    data::Db& d = data::connection();
    const QString search = searchText.trimmed();
    QString persons;
    QVariantList params;
    if (search.isEmpty()) {
        // The week's discharged patients: each one's latest discharge (which is of this week),
        // with the person joined by its key. The week's discharges are read once, in a row of
        // the date index, and ranked per person there: no search of each person's history,
        // whose pages lie all over the file (the first list after start reads each page from
        // the disk's cache). An admission without a hospital number is listed as it stands.
        // The persons' ranking never chooses the read: through the index of (HospNum, DcrDate)
        // it would come in its order without a sort, from the whole history. The person is
        // joined to each discharge before the ranking: so the name, birth date and sex come from
        // the persons' index of the hospital number alone (joined to the ranked rows, SQLite
        // reads the persons' rows instead, a page more each, to sort by their names).
        persons = QStringLiteral(
                      "SELECT r.HospNum, r.LastName, r.FirstName, r.MiddleName, r.BirthDate, "
                      "r.Sex, r.IDNum AS LatestIDNum FROM (SELECT w.HospNum, w.IDNum, "
                      "m.LastName, m.FirstName, m.MiddleName, m.BirthDate, m.Sex, "
                      "ROW_NUMBER() OVER (PARTITION BY %1 ORDER BY w.DcrDate DESC, w.IDNum "
                      "DESC) AS Latest FROM Patient_Data.tbPatient w "
                      "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = w.HospNum "
                      "WHERE w.DcrDate >= ?) r WHERE r.Latest = 1 OR r.HospNum IS NULL")
                      .arg(data::plans::filterOnly("w.HospNum"));
        params.append(d.serverNow().date().addDays(-kRecentDays));
    } else {
        // The persons of the name in the list's order (an index), at most one more than the
        // bound, and the person of that hospital number.
        const data::lists::NameCondition prefix =
            data::lists::lastNameStartsWith(d.isPostgres(), QStringLiteral("m"), search);
        const QString person = QStringLiteral(
            "SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.BirthDate, m.Sex, "
            "(SELECT a.IDNum FROM Patient_Data.tbPatient a "
            "WHERE a.HospNum = m.HospNum AND a.DcrDate IS NOT NULL "
            "ORDER BY a.DcrDate DESC, a.IDNum DESC LIMIT 1) AS LatestIDNum "
            "FROM Patient_Data.tbMaster m WHERE EXISTS (SELECT 1 FROM Patient_Data.tbPatient p "
            "WHERE p.HospNum = m.HospNum AND p.DcrDate IS NOT NULL)");
        const QString sex = sexOf(sexCode);
        const QString sexTest = sex.isEmpty() ? QString() : QStringLiteral(" AND m.Sex = ?");
        persons = QStringLiteral("SELECT * FROM (") + person + QStringLiteral(" AND ") +
                  prefix.sql + sexTest + listsUpperNameOrder(d, QStringLiteral("m")) +
                  QStringLiteral(" LIMIT ?) n UNION SELECT * FROM (") + person +
                  QStringLiteral(" AND m.HospNum = ?") + sexTest + QStringLiteral(") h");
        params.append(prefix.params);
        if (!sex.isEmpty()) {
            params.append(sex);
        }
        params.append(data::lists::kNameListBound + 1);
        params.append(search);
        if (!sex.isEmpty()) {
            params.append(sex);
        }
    }
    QString sql = QStringLiteral(
                      "SELECT x.HospNum, x.LastName, x.FirstName, x.MiddleName, "
                      "x.BirthDate, x.LatestIDNum FROM (%1) x")
                      .arg(persons);
    const QString sex = sexOf(sexCode);
    if (search.isEmpty() && !sex.isEmpty()) {
        // A test the person's row (the LEFT JOIN's) alone fails would make the join an inner
        // one that SQLite may start from the persons, walking all of them by name to spare the
        // week's sort (it does with a large hospital's statistics): with COALESCE the week's
        // discharges stay the first read.
        sql += QStringLiteral(" WHERE COALESCE(x.Sex, '') = ?");
        params.append(sex);
    }
    if (search.isEmpty()) {
        sql += QStringLiteral(" ORDER BY x.LastName, x.FirstName, x.MiddleName, x.HospNum");
    } else {
        sql += listsUpperNameOrder(d, QStringLiteral("x")) + QStringLiteral(" LIMIT ?");
        params.append(data::lists::kNameListBound + 1);
    }
    data::RecordSet rs = d.open(sql, params);

    data::RecordSet list({QStringLiteral("Patient Name"), QStringLiteral("Birth Date"),
                          QStringLiteral("Hospital Number"), QStringLiteral("Admission Number")});
    for (; !rs.eof(); rs.moveNext()) {
        list.addRow({nameOf(rs), listDate(rs.value(QStringLiteral("BirthDate"))),
                     rs.text(QStringLiteral("HospNum")), rs.text(QStringLiteral("LatestIDNum"))});
    }
    return list;
}

data::RecordSet ClaimRecord::ListConfinements(const QString& hospNum) {
    data::RecordSet rs = data::connection().open(
        QStringLiteral("SELECT p.IDNum, p.DcrDate, p.AccountNum, m.LastName, m.FirstName, "
                       "m.MiddleName FROM Patient_Data.tbPatient p LEFT JOIN "
                       "Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                       "WHERE p.HospNum = ? AND p.DcrDate IS NOT NULL "
                       "ORDER BY p.DcrDate DESC, p.IDNum DESC"),
        {key(hospNum)});
    data::RecordSet list({QStringLiteral("Patient Name"), QStringLiteral("Discharged"),
                          QStringLiteral("Account Number"), QStringLiteral("Admission Number")});
    for (; !rs.eof(); rs.moveNext()) {
        list.addRow({nameOf(rs), listDate(rs.value(QStringLiteral("DcrDate"))),
                     rs.text(QStringLiteral("AccountNum")), rs.text(QStringLiteral("IDNum"))});
    }
    return list;
}

}  // namespace outside
