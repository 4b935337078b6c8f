#include <QDateTime>
#include <QStringList>

#include "data/Db.h"
#include "data/Procedures.h"

namespace {

// A company as the company reports list it: the name in the first 100 characters, the account
// code right-aligned in the last 10.
QString companyListEntry(const data::RecordSet& rows) {
    return rows.text(QStringLiteral("CompanyName"))
               .trimmed()
               .leftJustified(100, QLatin1Char(' '), true) +
           rows.text(QStringLiteral("AccountNum"))
               .trimmed()
               .rightJustified(10, QLatin1Char(' '), true);
}

data::RecordSet companyList(data::RecordSet rows) {
    data::RecordSet list({QStringLiteral("Company")});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        list.addRow({companyListEntry(rows)});
    }
    return list;
}

}  // namespace

// () -> UserName: the claims office's users (departments "8" and "00"), by name. Inferred.
DAVRELON_PROCEDURE(Davre_GetDavrelonUser) {
    data::RecordSet rows = db.open(
        QStringLiteral("SELECT FirstName, MiddleName, LastName FROM Password.tbPasswordMain "
                       "WHERE DepartmentID IN (?, ?) ORDER BY LastName, FirstName LIMIT 500"),
        {QStringLiteral("8"), QStringLiteral("00")});
    data::RecordSet users({QStringLiteral("UserName")});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QStringList parts;
        for (const char* column : {"FirstName", "MiddleName", "LastName"}) {
            const QString part = rows.text(QString::fromLatin1(column)).trimmed();
            if (!part.isEmpty()) {
                parts << part;
            }
        }
        users.addRow({parts.join(QLatin1Char(' '))});
    }
    return users;
}

// () -> Company: every company account, by name.
DAVRELON_PROCEDURE(Davre_GetDavrelonCompany) {
    return companyList(
        db.open(QStringLiteral("SELECT AccountNum, CompanyName FROM "
                               "Patient_Data.tbCompany ORDER BY CompanyName, "
                               "AccountNum LIMIT 5000")));
}

// ('start', 'end') -> Company: the company accounts of the insurer's in-patient claims
// discharged in the period (the accounts the underpayment summary can list). Inferred.
DAVRELON_PROCEDURE(Davre_GetDavrelonCompanyWithPHICUnderPaid) {
    const QDate start = data::args::date(args, 0);
    const QDate end = data::args::date(args, 1);
    if (!start.isValid() || !end.isValid()) {
        return data::RecordSet({QStringLiteral("Company")});
    }
    return companyList(db.open(
        QStringLiteral("SELECT C.AccountNum, C.CompanyName FROM Patient_Data.tbCompany C WHERE "
                       "EXISTS (SELECT 1 FROM Patient_Data.tbPatient P JOIN Davrelon.tbMedPatient "
                       "M ON M.IDNum = P.IDNum WHERE P.Company = C.AccountNum AND P.DcrDate >= ? "
                       "AND P.DcrDate < ?) ORDER BY C.CompanyName, C.AccountNum LIMIT 5000"),
        {QDateTime(start, QTime(0, 0)), QDateTime(end.addDays(1), QTime(0, 0))}));
}

// ('HospNum') -> PatientName: "Last, First Middle" of the patient's master row; no row for an
// unknown number.
DAVRELON_PROCEDURE(Davre_GetMasterPatientName) {
    data::RecordSet rows =
        db.open(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM Patient_Data.tbMaster "
                               "WHERE HospNum = ?"),
                {data::args::text(args, 0)});
    data::RecordSet name({QStringLiteral("PatientName")});
    if (rows.recordCount() > 0 &&
        !(rows.isNull(QStringLiteral("LastName")) || rows.isNull(QStringLiteral("FirstName")))) {
        rows.moveFirst();
        name.addRow({rows.text(QStringLiteral("LastName")) + QStringLiteral(", ") +
                     rows.text(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                     rows.text(QStringLiteral("MiddleName"))});
    }
    return name;
}
