#include "data/AdditionalClass.h"

#include "data/Changes.h"
#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RaisedError.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "data/mdlMembers_Charges.h"
#include "data/modTemp_SettingsRights.h"
#include "state/SiteProfile.h"
#include "ui/values/Conversions.h"

namespace data {

using data::connection;
using lookup::key;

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

void AdditionalClass::PurgeData(const QString& IdNum) {
    connection().call(QStringLiteral("Davrelon.dbo.Davre_PurgeMarkedPermanently"),
                      {IdNum, data::employeeCode()});
}

bool AdditionalClass::GetDavrelonType(const QString& IdNum) {
    const RecordSet rs =
        connection().call(QStringLiteral("Davrelon.dbo.Davre_GetAdmDavrelonType"), {IdNum});
    if (rs.recordCount() < 1) {
        phicCode_.clear();
        phicDescription_.clear();
        return false;
    }
    phicCode_ = lookup::requiredText(rs, QStringLiteral("code"));
    phicDescription_ = lookup::requiredText(rs, QStringLiteral("Description"));
    return true;
}

bool AdditionalClass::SavePaymentDoctor(
    const QString& strIDnumber, const QString& ORNumber, const QString& strDoctorsID,
    double dblAmount, const QString& dtdate, double dblWtax, double dblNet, double dblVAT,
    double dblTaxablePF, double dblTaxRate, const QString& User, const QString& strAPVNumber,
    bool blnWithDeduction, double dblDavrelonPF, const QString& strDocType,
    const std::optional<QDate>& PFPaymentCutOff, const state::SiteProfile& site) {
    // The doctor's row of the claim: by its role when the caller names one (a doctor in two
    // roles is paid for each row), else every unpaid row of the doctor.
    const QString role = strDocType.trimmed();
    const QString roleMatch = role.isEmpty() ? QString() : QStringLiteral(" AND DocType = ?");
    const QString update =
        QStringLiteral(
            "UPDATE Davrelon.tbMedDoctors SET ORNumber = ?, Payment = ?, DatePaid = ?, "
            "TaxRate = ?, WTax = ?, Net = ?, VAT = ?, TaxablePF = ?, "
            "WithDeduction = ?, DatePosted = ? "
            "WHERE IDNum = ? AND DocCode = ? AND COALESCE(Payment, 0) = 0") +
        roleMatch;
    const QVariantList roleValue = role.isEmpty() ? QVariantList() : QVariantList{role};
    QString statement;
    try {
        Db& db = connection();
        const QDate paid = ui::CDate(dtdate).date();
        const bool newTable = modTemp::GetModuleSetting(QStringLiteral("21")) &&
                              mdlMembers::PaidOnOrAfterPFCutOff(paid, PFPaymentCutOff);
        const QVariantList values =
            QVariantList{key(ORNumber),  dblAmount,        paid,
                         dblTaxRate,     dblWtax,          dblNet,
                         dblVAT,         dblTaxablePF,     blnWithDeduction ? 1 : 0,
                         db.serverNow(), key(strIDnumber), key(strDoctorsID)} +
            roleValue;
        statement = update;
        Transaction tx(db);
        // A payment of the claim moves the claim's version on: every window holding the claim
        // (on this workstation or another) sees that its copy is no longer the stored one.
        const rowVersions::Opened claimAt{
            key(strIDnumber),
            rowVersions::read(db, rowVersions::Table::Claim, key(strIDnumber)).number};
        rowVersions::check(db, rowVersions::Table::Claim, claimAt);
        if (newTable) {
            // The doctor's row takes the payment only when it already carries this receipt.
            const bool carriesReceipt =
                db.open(
                      QStringLiteral("SELECT ORNumber FROM Davrelon.tbMedDoctors "
                                     "WHERE IDNum = ? AND ORNumber = ? AND DocCode = ?") +
                          roleMatch + QStringLiteral(" LIMIT 1"),
                      QVariantList{key(strIDnumber), key(ORNumber), key(strDoctorsID)} + roleValue)
                    .recordCount() > 0;
            if (carriesReceipt) {
                db.execute(update, values);
            }
            db.call(QStringLiteral("Davre_SaveDoctorPFPayment"),
                    {strIDnumber.trimmed(), strDoctorsID.trimmed(), User.trimmed(), dblAmount,
                     ORNumber.trimmed(), dtdate, dblTaxRate, dblWtax, dblNet, dblVAT, dblTaxablePF,
                     strAPVNumber.trimmed(), dblDavrelonPF, blnWithDeduction, role});
        } else {
            db.execute(update, values);
        }
        if (site.doctorPaymentAlwaysPostedToRegister) {
            db.call(QStringLiteral("Davre_SaveDoctorPFPayment"),
                    {strIDnumber.trimmed(), strDoctorsID.trimmed(), User.trimmed(), dblAmount,
                     ORNumber.trimmed(), role});
        }
        rowVersions::stamp(db, rowVersions::Table::Claim, claimAt, User.trimmed());
        // The claim's payments changed: the payment list that shows them reloads itself.
        Changes::announce(db, Change::Payment, key(strIDnumber));
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        throw RaisedError(errorDescription(e), statement);
    }
}

}  // namespace data
