#pragma once

#include <QString>
#include <utility>

namespace data {
class Db;
}

namespace outside {

// A company account: number and name.
class Company {
  public:
    Company() = default;
    Company(QString accountNumber, QString companyName)
        : accountNumber_(std::move(accountNumber)), companyName_(std::move(companyName)) {}
    const QString& AccountNumber() const { return accountNumber_; }
    const QString& CompanyName() const { return companyName_; }

  private:
    QString accountNumber_;
    QString companyName_;
};

// The company of an account number (trailing blanks ignored); empty when there is none
// (Patient_Data.tbCompany).
Company findCompany(data::Db& db, const QString& accountNumber);

}  // namespace outside
