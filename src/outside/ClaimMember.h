#pragma once

#include <QDate>
#include <QString>

#include "outside/ZipCodeRecords.h"

namespace data {
class Db;
}

namespace outside {

// The employer of the claim's member (Davrelon.tbMedEmployer).
class ClaimEmployer {
  public:
    // Looks the employer up by number (trailing blanks ignored). Found fills the three values;
    // not found, or an empty number, clears them.
    bool Load(const QString& employerNumber, bool* found = nullptr);

    const QString& EmployerNumber() const { return employerNumber_; }
    void setEmployerNumber(const QString& v) { employerNumber_ = v; }
    const QString& Name() const { return name_; }
    void setName(const QString& v) { name_ = v; }
    const QString& Address() const { return address_; }
    void setAddress(const QString& v) { address_ = v; }

    void clear();
    // Inserts or updates the employer row when the number is not empty.
    void save(data::Db& db) const;

  private:
    QString employerNumber_;
    QString name_;
    QString address_;
};

// The insurer member of the claim (Davrelon.tbMedMember), or the member last looked up.
class ClaimMember {
  public:
    ClaimMember();

    // Looks the member up with dashes and trailing blanks ignored on both sides, so "1234-5"
    // finds a row stored as "12345" and the reverse. Found fills the member and its employer;
    // not found, or an empty number (no query), clears both.
    bool Load(const QString& memberNumber, bool* found = nullptr);

    const QString& MemberNumber() const { return memberNumber_; }
    void setMemberNumber(const QString& v) { memberNumber_ = v; }
    // Membership code as text: the claim's after ClaimRecord::Load, the master's after Load.
    const QString& MemberType() const { return memberType_; }
    void setMemberType(const QString& v) { memberType_ = v; }
    // The membership code is the claim's as it was stored: the save leaves the member row's own
    // code (a later claim's) as it is, and writes this one only where the row has none.
    bool TypeAsStored() const { return typeAsStored_; }
    void setTypeAsStored(bool v) { typeAsStored_ = v; }
    const QString& LastName() const { return lastName_; }
    void setLastName(const QString& v) { lastName_ = v; }
    const QString& FirstName() const { return firstName_; }
    void setFirstName(const QString& v) { firstName_ = v; }
    const QString& MiddleName() const { return middleName_; }
    void setMiddleName(const QString& v) { middleName_ = v; }
    const QString& HouseStreet() const { return houseStreet_; }
    void setHouseStreet(const QString& v) { houseStreet_ = v; }
    const QString& Barangay() const { return barangay_; }
    void setBarangay(const QString& v) { barangay_ = v; }
    const QString& ZipCode() const { return zipCode_; }
    void setZipCode(const QString& v) { zipCode_ = v; }
    // NullDate when none.
    const QDate& BirthDate() const { return birthDate_; }
    void setBirthDate(const QDate& v) { birthDate_ = v; }

    // Place text of the zip code ("City, Province"), and its two parts.
    QString Province() const;
    QString Municipality() const;
    QString ProvinceName() const;
    // "Last, First Middle".
    QString MemberName() const;

    ClaimEmployer& Employer() { return employer_; }
    const ClaimEmployer& Employer() const { return employer_; }

    void clear();
    // Inserts or updates the member row (when the number is not empty) and its employer.
    // ownHospitalNumber is the member's own hospital number when the claim's patient is the
    // member ("" for a dependent's claim): a new row takes it, a stored row keeps its own and
    // takes it only where it has none.
    void save(data::Db& db, const QString& ownHospitalNumber) const;

  private:
    QString memberNumber_;
    QString memberType_;
    bool typeAsStored_ = false;
    QString lastName_;
    QString firstName_;
    QString middleName_;
    QString houseStreet_;
    QString barangay_;
    QString zipCode_;
    QDate birthDate_;
    ClaimEmployer employer_;
    mutable ZipCodeRecords zipCodes_;  // its own, so that the shared one keeps its zip code
};

}  // namespace outside
