#include <QDateTime>
#include <QStringList>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ListSearch.h"
#include "server/ProcedureSupport.h"

// The member and employer lists a clerk picks a mistaken record from.

namespace {

// The text as the start of a LIKE pattern, upper-cased; its % and _ count as themselves.
QString memberListPrefix(const QVariantList& args) {
    QString pattern = data::args::trimmed(args, 0).toUpper();
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return pattern + QLatin1Char('%');
}

// The most rows a list shows: a few letters more narrow it.
constexpr int kMemberListRows = 500;

}  // namespace

// ('text') -> "Member #", "Name of Member": the members whose number, last name or first name
// starts with the text (letter case ignored), by name; an empty text lists the first ones.
DAVRELON_PROCEDURE(Davre_MembersList) {
    const QString pattern = memberListPrefix(args);
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT MemberNumber, LastName, FirstName, MiddleName FROM "
                       "Davrelon.tbMedMember WHERE UPPER(MemberNumber) LIKE ? ESCAPE '\\' OR "
                       "UPPER(LastName) LIKE ? ESCAPE '\\' OR UPPER(FirstName) LIKE ? ESCAPE '\\' "
                       "ORDER BY LastName, FirstName, MemberNumber LIMIT %1")
            .arg(kMemberListRows),
        {pattern, pattern, pattern});
    data::RecordSet result({QStringLiteral("Member #"), QStringLiteral("Name of Member")});
    for (int r = 0; r < rs.recordCount(); ++r) {
        result.addRow({rs.at(r, 0).toString(),
                       server::proc::personName(rs.at(r, 1).toString(), rs.at(r, 2).toString(),
                                                rs.at(r, 3).toString())});
    }
    return result;
}

// ('text') -> "Employer #", "Name of Employer": the employers whose number or name starts with
// the text (letter case ignored), by name.
DAVRELON_PROCEDURE(Davre_EmployersList) {
    const QString pattern = memberListPrefix(args);
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT EmployerNum, EmployerName FROM Davrelon.tbMedEmployer WHERE "
                       "UPPER(EmployerNum) LIKE ? ESCAPE '\\' OR UPPER(EmployerName) LIKE ? "
                       "ESCAPE '\\' ORDER BY EmployerName, EmployerNum LIMIT %1")
            .arg(kMemberListRows),
        {pattern, pattern});
    data::RecordSet result({QStringLiteral("Employer #"), QStringLiteral("Name of Employer")});
    for (int r = 0; r < rs.recordCount(); ++r) {
        result.addRow({rs.at(r, 0).toString(), rs.at(r, 1).toString()});
    }
    return result;
}

namespace {

QString availmentDate(const QVariant& v) {
    const QDateTime dt = v.toDateTime();
    return dt.isValid() ? dt.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// "Last, First Middle  (key)": the text a match list shows.
QString matchText(const data::RecordSet& rs, int r, const QString& key) {
    const QString name =
        server::proc::personName(rs.at(r, QStringLiteral("LastName")).toString(),
                                 rs.at(r, QStringLiteral("FirstName")).toString(),
                                 rs.at(r, QStringLiteral("MiddleName")).toString());
    return name.isEmpty() ? key : name + QStringLiteral("  (") + key + QLatin1Char(')');
}

data::RecordSet matches(const data::RecordSet& rs, const QString& keyColumn,
                        const QString& keyName) {
    data::RecordSet result({QStringLiteral("Name"), keyName});
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString key = rs.at(r, keyColumn).toString();
        result.addRow({matchText(rs, r, key), key});
    }
    return result;
}

}  // namespace

// ('text', option) -> the members found: option "1" by the start of the last name, "2" by the
// admission number of their Claim Form 1, "3" by the member number (dashes ignored). Each row:
// the text the match list shows, the member number.
DAVRELON_PROCEDURE(Davre_SearchMemberAccount) {
    const QString text = data::args::trimmed(args, 0);
    const QString option = data::args::trimmed(args, 1);
    const QString columns = QStringLiteral("M.MemberNumber, M.LastName, M.FirstName, M.MiddleName");
    data::RecordSet rs;
    if (option == QLatin1String("2")) {
        rs = db.open(QStringLiteral("SELECT F.MemberNumber, M.LastName, M.FirstName, M.MiddleName "
                                    "FROM Davrelon.tbMedForm1 F LEFT JOIN Davrelon.tbMedMember M "
                                    "ON M.MemberNumber = F.MemberNumber WHERE F.IDNum = ? AND "
                                    "COALESCE(F.MemberNumber, '') <> ''"),
                     {text});
    } else if (option == QLatin1String("3")) {
        rs = db.open(QStringLiteral("SELECT %1 FROM Davrelon.tbMedMember M WHERE "
                                    "REPLACE(M.MemberNumber, '-', '') = ? LIMIT %2")
                         .arg(columns)
                         .arg(kMemberListRows),
                     {server::proc::withoutDashes(text)});
    } else {
        // By the start of the last name through the index on the upper-cased names.
        const server::lists::Condition name = server::lists::lastNameStartsWith(
            QStringLiteral("M.LastName"), data::args::trimmed(args, 0));
        rs = db.open(QStringLiteral("SELECT %1 FROM Davrelon.tbMedMember M WHERE %2 ORDER BY "
                                    "M.LastName, M.FirstName, M.MemberNumber LIMIT %3")
                         .arg(columns, name.sql)
                         .arg(kMemberListRows),
                     name.params);
    }
    return matches(rs, QStringLiteral("MemberNumber"), QStringLiteral("MemberNumber"));
}

// ('text', option) -> the patients found: option "1" by the start of the last name, "2" by an
// admission or visit number, "3" by the hospital number. Each row: the text the match list
// shows, the hospital number.
DAVRELON_PROCEDURE(Davre_SearchPatientAccount) {
    const QString text = data::args::trimmed(args, 0);
    const QString option = data::args::trimmed(args, 1);
    const QString select = QStringLiteral(
        "SELECT HospNum, LastName, FirstName, MiddleName FROM Patient_Data.tbMaster WHERE ");
    data::RecordSet rs;
    if (option == QLatin1String("2")) {
        rs = db.open(
            select + QStringLiteral("HospNum IN (SELECT HospNum FROM Patient_Data.tbPatient "
                                    "WHERE IDNum = ? UNION SELECT HospNum FROM "
                                    "Patient_Data.tbOutPatient WHERE IDNum = ?)"),
            {text, text});
    } else if (option == QLatin1String("3")) {
        rs = db.open(select + QStringLiteral("HospNum = ?"), {text});
    } else {
        const server::lists::Condition name =
            server::lists::lastNameStartsWith(QStringLiteral("LastName"), text);
        rs = db.open(select + name.sql +
                         QStringLiteral(" ORDER BY LastName, FirstName, HospNum LIMIT %1")
                             .arg(kMemberListRows),
                     name.params);
    }
    return matches(rs, QStringLiteral("HospNum"), QStringLiteral("HospNum"));
}

// ('HospNum', 'startDate') -> the patient's claims admitted on or after the start date, latest
// first: "Adm. No.", "Hospital No.", "Adm. Date", "Dcr. Date", "PERIOD" (days), "Diagnosis",
// and what the insurer paid per category.
DAVRELON_PROCEDURE(Davre_GetPatientAccount) {
    QString sql = QStringLiteral(
        "SELECT P.IDNum, P.HospNum, P.AdmDate, P.DcrDate, P.PatientDays, P.AdmittingDiagnosis, "
        "A.MedRoomBoard, A.MedDrug, A.MedOthers, A.MedOR, A.DrugsOutside "
        "FROM Davrelon.tbMedPatient P LEFT JOIN Davrelon.tbMedActual A ON A.IDNum = P.IDNum "
        "WHERE P.HospNum = ?");
    QVariantList params{data::args::trimmed(args, 0)};
    const QDate start = data::args::date(args, 1);
    if (start.isValid()) {
        sql += QStringLiteral(" AND P.AdmDate >= ?");
        params << QDateTime(start, QTime(0, 0));
    }
    sql += QStringLiteral(" ORDER BY P.AdmDate DESC, P.IDNum");
    const data::RecordSet rs = db.open(sql, params);
    data::RecordSet result(
        {QStringLiteral("Adm. No."), QStringLiteral("Hospital No."), QStringLiteral("Adm. Date"),
         QStringLiteral("Dcr. Date"), QStringLiteral("PERIOD"), QStringLiteral("Diagnosis"),
         QStringLiteral("Room and Board"), QStringLiteral("Medicine and Drugs"),
         QStringLiteral("Others"), QStringLiteral("OR"), QStringLiteral("Outside Med")});
    for (int r = 0; r < rs.recordCount(); ++r) {
        QVariantList row{rs.at(r, 0).toString(),     rs.at(r, 1).toString(),
                         availmentDate(rs.at(r, 2)), availmentDate(rs.at(r, 3)),
                         rs.at(r, 4).toInt(),        rs.at(r, 5).toString()};
        for (int c = 6; c <= 10; ++c) {
            row << QString::number(rs.at(r, c).toDouble(), 'f', 2);
        }
        result.addRow(row);
    }
    return result;
}
