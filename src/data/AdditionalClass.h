#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace state {
struct SiteProfile;
}

namespace data {

// Database services used by windows of several subsystems: doctors' fee payments against an
// official receipt, petty-cash vouchers, purging, an admission's insurer category and a
// supervisor account.
class AdditionalClass {
  public:
    void setPHICDescription(const QString& value) { phicDescription_ = value; }
    QString PHICDescription() const { return phicDescription_; }
    void setPHICCode(const QString& value) { phicCode_ = value; }
    QString PHICCode() const { return phicCode_; }
    void setGetUserCode(const QString& value) { userCode_ = value; }
    QString GetUserCode() const { return userCode_; }
    void setGetUserPassword(const QString& value) { userPassword_ = value; }
    QString GetUserPassword() const { return userPassword_; }

    // Finds the supervisor account (department "8" with rights "A" and "S") of the employee
    // ID: GetUserCode becomes its ID. Its password is not deciphered into GetUserPassword,
    // which is emptied. Nothing changes when there is no such account.
    void GetPassword(const QString& EmployeeID);
    // Records a petty-cash voucher (each text trimmed).
    void InsertPettycash(const QString& IdNum, const QString& ORNumber, const QString& DatePaid,
                         const QString& PaymentFor, const QString& Entry);
    // Stores the admitting insurer category code of the admission.
    void UpdateDavrelonType(const QString& IdNum, const QString& Code);
    // Removes a claim marked for purging for good.
    void PurgeData(const QString& IdNum);
    // Reads the admission's insurer category into PHICCode and PHICDescription (both "" and
    // False when it has none).
    bool GetDavrelonType(const QString& IdNum);
    // Records the insurer's payment of a doctor's fee on the doctor's row of the claim (only
    // while that row has no payment) and, under the new payments table rule (module switch 21
    // on and the payment dated on or after the cut-off date PFPaymentCutOff, as
    // mdlMembers::LoadPFPaymentCutOffDate reads it), in the doctors' payments table; where the
    // hospital posts every payment to that register (the site profile given), once more with
    // the five values of the payment. All statements form one transaction. An error is raised
    // again with the statement as its source.
    bool SavePaymentDoctor(const QString& strIDnumber, const QString& ORNumber,
                           const QString& strDoctorsID, double dblAmount, const QString& dtdate,
                           double dblWtax, double dblNet, double dblVAT, double dblTaxablePF,
                           double dblTaxRate, const QString& User, const QString& strAPVNumber,
                           bool blnWithDeduction, double dblDavrelonPF, const QString& strDocType,
                           const std::optional<QDate>& PFPaymentCutOff,
                           const state::SiteProfile& site);

  private:
    QString userCode_;
    QString userPassword_;
    QString phicCode_;
    QString phicDescription_;
};

}  // namespace data
