/*
 * Runs the database services behind AdditionalClass: some methods only pass their arguments to a
 * stored procedure, while the two look-ups leave their result in fields that callers read through
 * the getters. Those fields last as long as the object, so a second look-up on it starts from what
 * the first one left.
 */
#include "data/AdditionalClass.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"

namespace data {

using data::connection;
using lookup::key;

// Nothing is returned, so a caller learns the outcome only from GetUserCode, which after a miss
// still holds its former value.
void AdditionalClass::GetPassword(const QString& EmployeeID) {
    const RecordSet rs = connection().open(
        QStringLiteral("SELECT EmployeeID FROM Password.tbPasswordMain WHERE DepartmentID = '8' "
                       "AND Right_Code1 = 'A' AND Right_Code2 = 'S' AND EmployeeID = ? LIMIT 1"),
        {key(EmployeeID)});
    if (rs.recordCount() > 0) {
        userCode_ = rs.text(QStringLiteral("EmployeeID"));
        // A supervisor's password is never kept in clear.
        userPassword_.clear();
    }
}

void AdditionalClass::InsertPettycash(const QString& IdNum, const QString& ORNumber,
                                      const QString& DatePaid, const QString& PaymentFor,
                                      const QString& Entry) {
    connection().call(QStringLiteral("Davrelon.dbo.Davre_InsertPettyCash"),
                      {IdNum.trimmed(), ORNumber.trimmed(), DatePaid.trimmed(),
                       PaymentFor.trimmed(), Entry.trimmed()});
}

void AdditionalClass::UpdateDavrelonType(const QString& IdNum, const QString& Code) {
    connection().call(QStringLiteral("Davrelon.dbo.Davre_UpdateAdmDavrelonType"), {IdNum, Code});
}

// The acting employee comes from data::employeeCode(), not from the caller.
void AdditionalClass::PurgeData(const QString& IdNum) {
    connection().call(QStringLiteral("Davrelon.dbo.Davre_PurgeMarkedPermanently"),
                      {IdNum, data::employeeCode()});
}

bool AdditionalClass::GetDavrelonType(const QString& IdNum) {
    const RecordSet rs =
        connection().call(QStringLiteral("Davrelon.dbo.Davre_GetAdmDavrelonType"), {IdNum});
    if (rs.recordCount() < 1) {
        // Clearing both fields keeps the category of an admission read earlier from passing for
        // this one's.
        phicCode_.clear();
        phicDescription_.clear();
        return false;
    }
    phicCode_ = lookup::requiredText(rs, QStringLiteral("code"));
    phicDescription_ = lookup::requiredText(rs, QStringLiteral("Description"));
    return true;
}

}  // namespace data
