#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "data/RecordSet.h"
#include "outside/Component.h"

namespace outside {

// The patient's address as registered; Province is the place text of the zip code
// ("City, Province").
class PatientAddress {
  public:
    const QString& HouseStreet() const { return houseStreet_; }
    const QString& Barangay() const { return barangay_; }
    const QString& ZipCode() const { return zipCode_; }
    const QString& Province() const { return province_; }

  private:
    friend class PatientVisit;
    QString houseStreet_;
    QString barangay_;
    QString zipCode_;
    QString province_;
};

// The person of an admission or visit (Patient_Data.tbMaster).
class PatientPerson {
  public:
    const QString& LastName() const { return lastName_; }
    const QString& FirstName() const { return firstName_; }
    const QString& MiddleName() const { return middleName_; }
    // "F" or "M".
    const QString& Sex() const { return sex_; }
    // Age at admission: whole years; under one year the months and " M"; under one month the
    // days and " D".
    const QString& Age() const { return age_; }
    // The membership number recorded at registration.
    const QString& SSSGSIS() const { return sssGsis_; }
    const PatientAddress& Address() const { return address_; }

  private:
    friend class PatientVisit;
    QString lastName_;
    QString firstName_;
    QString middleName_;
    QString sex_;
    QString age_;
    QString sssGsis_;
    PatientAddress address_;
};

class PatientHistory {
  public:
    const QString& AdmittingDiagnosis() const { return admittingDiagnosis_; }

  private:
    friend class PatientVisit;
    QString admittingDiagnosis_;
};

class AttendingDoctor {
  public:
    const QString& code() const { return code_; }
    // "Last, First Middle", as the doctor store names doctors.
    const QString& CompleteName() const { return completeName_; }

  private:
    friend class PatientVisit;
    QString code_;
    QString completeName_;
};

// One admission (in-patient) or one out-patient visit, positioned on the record last opened
// until the next open.
class PatientVisit {
  public:
    // Opens the in-patient admission (Patient_Data.tbPatient); returns whether it exists and
    // sets Found. Not found clears the record (IDNumber "").
    bool OpenAdmission(const QString& idNum);
    // The same for an out-patient visit (Patient_Data.tbOutPatient).
    bool OpenOutPatient(const QString& idNum);

    bool Found() const { return found_; }
    const QString& IDNumber() const { return idNumber_; }
    const QString& HospitalNumber() const { return hospitalNumber_; }
    // The zero date (12/30/1899) when missing.
    const QDateTime& AdmissionDate() const { return admissionDate_; }
    // The zero date (12/30/1899) when not discharged.
    const QDateTime& DischargeDate() const { return dischargeDate_; }
    // Discharge condition code; "4" = expired (admissions only).
    const QString& Condition() const { return condition_; }
    const QString& Account() const { return account_; }
    // The name of the company of the record's account.
    const QString& AccountCompany() const { return accountCompany_; }
    const PatientPerson& Patient() const { return patient_; }
    // Admissions only.
    const PatientHistory& History() const { return history_; }
    // Admissions only.
    const AttendingDoctor& AttendingDoctor1() const { return attendingDoctor1_; }

  private:
    bool open(const QString& idNum, bool admission);
    void clear();

    bool found_ = false;
    QString idNumber_;
    QString hospitalNumber_;
    QDateTime admissionDate_;
    QDateTime dischargeDate_;
    QString condition_;
    QString account_;
    QString accountCompany_;
    PatientPerson patient_;
    PatientHistory history_;
    AttendingDoctor attendingDoctor1_;
};

// Read-only access to the hospital's registration data: one admission and one out-patient
// visit at a time, and a patient list.
class PatientStore : public Component {
  public:
    // Connects to the registration tables; afterwards ActiveConnection() tells whether it
    // succeeded.
    virtual void OpenConnection(const QString& connectionString);
    bool ActiveConnection() const { return active_; }
    void CloseConnection() { active_ = false; }

    PatientVisit& clsAdmission() { return admission_; }
    PatientVisit& clsOutPatient() { return outPatient_; }

    // Admissions whose patient's last name or admission number starts with the search text
    // (all for ""); option 0 all admissions, 1 those still confined. Columns "Admission No.",
    // "Patient Name" ("Last, First Middle"), "Hospital No.", "Admission Date" (mm/dd/yyyy),
    // ordered by name.
    data::RecordSet LoadList(const QString& searchText, int option);

    // The age text of a person born on `birth` at the date `at` ("45", "5 M", "10 D"); ""
    // when either date is missing or the birth is later.
    static QString AgeText(const QDate& birth, const QDate& at);

  protected:
    QStringList ownTables() const override {
        return {QStringLiteral("Patient_Data.tbPatient"),
                QStringLiteral("Patient_Data.tbOutPatient"),
                QStringLiteral("Patient_Data.tbMaster"),
                QStringLiteral("Patient_Data.tbPatientHistory"),
                QStringLiteral("Patient_Data.tbCompany")};
    }

  private:
    bool active_ = false;
    PatientVisit admission_;
    PatientVisit outPatient_;
};

}  // namespace outside
