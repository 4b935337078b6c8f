#pragma once

#include <QString>

namespace data {

// Database services used by windows of several subsystems: petty-cash vouchers, purging, an
// admission's insurer category and a supervisor account. (A doctors' fee payment is posted by
// outside::postDoctorsPayment, beside the insurer's other payments.)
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

  private:
    QString userCode_;
    QString userPassword_;
    QString phicCode_;
    QString phicDescription_;
};

}  // namespace data
