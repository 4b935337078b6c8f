#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('accountNumber' or 'IdNum') -> a row (AccountNum, CompanyName) when the account is a
// company account. An admission number is first turned into its admission's account number.
DAVRELON_PROCEDURE(SP_AOPD_CheckCompanyAccount) {
    const QString value = data::args::text(args, 0);
    const QString company = QStringLiteral(
        "SELECT AccountNum, CompanyName FROM Patient_Data.tbCompany WHERE AccountNum = ?");
    data::RecordSet rs = db.open(company, {value});
    if (rs.recordCount() > 0) {
        return rs;
    }
    const QString table = server::proc::registrationTable(value);
    const data::RecordSet admission = db.open(
        QStringLiteral("SELECT AccountNum FROM ") + table + QStringLiteral(" WHERE IDNum = ?"),
        {value});
    if (admission.recordCount() < 1 ||
        admission.text(QStringLiteral("AccountNum")).trimmed().isEmpty()) {
        return data::RecordSet(rs.columns());
    }
    return db.open(company, {admission.text(QStringLiteral("AccountNum")).trimmed()});
}
