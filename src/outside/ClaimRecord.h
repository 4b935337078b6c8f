#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "data/RecordSet.h"
#include "outside/ClaimCharges.h"
#include "outside/ClaimComputation.h"
#include "outside/ClaimDiagnoses.h"
#include "outside/ClaimDoctors.h"
#include "outside/ClaimHospital.h"
#include "outside/ClaimMember.h"
#include "outside/ClaimPayments.h"
#include "outside/Component.h"
#include "outside/ZipCodeRecords.h"

namespace outside {

// The user who saves the claim.
class ClaimEncoder {
  public:
    const QString& EmployeeCode() const { return employeeCode_; }
    void setEmployeeCode(const QString& v) { employeeCode_ = v; }

  private:
    QString employeeCode_;
};

class ClaimEncoding {
  public:
    ClaimEncoder& Encoder() { return encoder_; }
    const ClaimEncoder& Encoder() const { return encoder_; }

  private:
    ClaimEncoder encoder_;
};

// One admission's claim: header, member and employer, diagnoses, entered charges, saved
// computation, doctors and payments, loaded and saved by admission number. Also keeps the
// run-wide hospital header and signatory, lists the patients of the main window and computes
// the billed charges of an admission.
class ClaimRecord : public Component {
  public:
    ClaimRecord();

    // Checks the claim tables and loads the hospital header and the signatory.
    bool Connect(const QString& connectionString) override;

    // Makes the admission's claim current. The object is first reset to an empty claim with
    // this IdNum; found, it holds the stored claim. The saved computation and the payments of
    // the admission are loaded in either case.
    bool Load(const QString& idNum, bool* found = nullptr);
    // Stores what the properties hold, in one transaction. An empty IdNum throws OutsideError;
    // IdNum "NEW" becomes a new direct-filer number ("1042D"), drawn inside that transaction (or
    // the caller's, which it joins): a rollback gives the number back. Only the claim record's
    // own columns are written; every column written by other subsystems keeps its value.
    void Save();

    // The patient lists of the main window (columns in the order the window reads them).
    // Confined in-patients: "Patient Name", "Admitted", "Discharged", "Account #",
    // "Admission #".
    data::RecordSet ListConfined(const QString& searchText);
    // Out-patient visits: "Patient Name", "OPD Number", "Account Number", "Birth Date".
    data::RecordSet ListOutPatients(const QString& searchValue, int registrationCode, int sexCode);
    // Discharged patients: "Patient Name", "Birth Date", "Hospital Number", "Admission Number".
    data::RecordSet ListDischarged(const QString& searchText, int sexCode);
    // A patient's discharged admissions, latest first: "Patient Name", "Discharged",
    // "Account Number", "Admission Number".
    data::RecordSet ListConfinements(const QString& hospNum);

    // Claim header.
    const QString& IdNum() const { return h_.idNum; }
    void setIdNum(const QString& v) { h_.idNum = v; }
    const QString& HospitalNumber() const { return h_.hospitalNumber; }
    void setHospitalNumber(const QString& v) { h_.hospitalNumber = v; }
    const QString& LastName() const { return h_.lastName; }
    void setLastName(const QString& v) { h_.lastName = v; }
    const QString& FirstName() const { return h_.firstName; }
    void setFirstName(const QString& v) { h_.firstName = v; }
    const QString& MiddleName() const { return h_.middleName; }
    void setMiddleName(const QString& v) { h_.middleName = v; }
    // "Last, First Middle".
    QString PatientName() const;
    // NullDate (01/01/1900 00:00:00) when none.
    const QDateTime& AdmissionDate() const { return h_.admissionDate; }
    void setAdmissionDate(const QDateTime& v);
    // "hh:mm:ss" of the admission; the setter replaces the time part.
    QString AdmissionTime() const;
    void setAdmissionTime(const QString& v);
    // "01/01/1900" when there is no discharge, else the general date text of the discharge.
    // The setter accepts "01/01/1900" (none), the general date text, "mm/dd/yyyy" and
    // "mm/dd/yyyy hh:mm:ss"; any other text throws OutsideError.
    QString DischargeDate() const;
    void setDischargeDate(const QString& v);
    // "hh:mm:ss" of the discharge ("00:00:00" when none); the setter replaces the time part.
    QString DischargeTime() const;
    void setDischargeTime(const QString& v);
    // "" self, "S", "C", "P".
    const QString& Relationship() const { return h_.relationship; }
    void setRelationship(const QString& v) { h_.relationship = v; }
    // "D" discharged, "E" expired.
    const QString& Condition() const { return h_.condition; }
    void setCondition(const QString& v) { h_.condition = v; }
    // "O", "I", "C", "D".
    const QString& CaseType() const { return h_.caseType; }
    void setCaseType(const QString& v) { h_.caseType = v; }
    bool PTB() const { return h_.ptb; }
    void setPTB(bool v) { h_.ptb = v; }
    const QString& Sex() const { return h_.sex; }
    void setSex(const QString& v) { h_.sex = v; }
    // The age as the window hands it ("45", "0", "3 M").
    const QString& Age() const { return h_.age; }
    void setAge(const QString& v) { h_.age = v; }
    const QString& HouseStreet() const { return h_.houseStreet; }
    void setHouseStreet(const QString& v) { h_.houseStreet = v; }
    const QString& Barangay() const { return h_.barangay; }
    void setBarangay(const QString& v) { h_.barangay = v; }
    const QString& ZipCode() const { return h_.zipCode; }
    void setZipCode(const QString& v) { h_.zipCode = v; }
    // Place text of the patient's zip code ("City, Province"; "" when unknown).
    QString Province() const;
    // "Date of Claim": the server date of the claim's first save; NullDate before.
    const QDate& ClaimDate() const { return h_.claimDate; }
    bool IsDenied() const { return h_.isDenied; }
    bool IsRefunded() const { return h_.isRefunded; }
    // NullDate when none.
    const QDate& RefundDate() const { return h_.refundDate; }

    ClaimEncoding& Encoding() { return encoding_; }
    ClaimMember& Member() { return member_; }
    ClaimDiagnoses& Diagnoses() { return diagnoses_; }
    ClaimCharges& Charges() { return charges_; }
    ClaimDoctors& Doctors() { return doctors_; }
    ClaimComputation& Computation() { return computation_; }
    ClaimPayments& Payments() { return payments_; }
    // Run-wide records, read when the component connects (or on first use).
    outside::HospitalHeader& HospitalHeader();
    outside::Signatories& Signatories();

    // Marks the claim filed after a Claim Form 2 print: isFiled = 1 and, when it was not filed
    // before, who filed it and when. An admission without a claim row is left alone.
    void PrintUpdate(const QString& idNum, const QString& employeeCode);
    // Keeps the user and date of the transmittal being written (nothing is stored). A text that
    // is not a date throws OutsideError.
    void TransmittalUserDate(const QString& employeeCode, const QString& dateText);
    const QString& LastTransmittalUser() const { return transmittalUser_; }
    const QDateTime& LastTransmittalDate() const { return transmittalDate_; }

  protected:
    QStringList ownTables() const override;

  private:
    struct Header {
        QString idNum;
        QString hospitalNumber;
        QString lastName;
        QString firstName;
        QString middleName;
        QDateTime admissionDate;
        QDateTime dischargeDate;  // invalid: no discharge
        QString relationship;
        QString condition;
        QString caseType;
        bool ptb = false;
        QString sex;
        QString age;
        QString houseStreet;
        QString barangay;
        QString zipCode;
        QDate claimDate;
        bool isDenied = false;
        bool isRefunded = false;
        QDate refundDate;
    };

    void reset(const QString& idNum);
    bool loadHeader(const QString& idKey);
    // Returns the claim date written when the row was new, an invalid date otherwise. A new
    // direct-filer claim (isNew) is inserted only.
    QDate saveHeader(data::Db& db, const QString& idKey, bool isNew) const;
    // Draws the next direct-filer number ("1042D") inside the save's transaction.
    static QString newDirectFilerNumber(data::Db& db);
    void loadRunWide();

    Header h_;
    ClaimEncoding encoding_;
    ClaimMember member_;
    ClaimDiagnoses diagnoses_;
    ClaimCharges charges_;
    ClaimDoctors doctors_;
    ClaimComputation computation_;
    ClaimPayments payments_;
    outside::HospitalHeader hospitalHeader_;
    outside::Signatories signatories_;
    bool runWideLoaded_ = false;
    mutable ZipCodeRecords zipCodes_;  // its own, so that the shared one keeps its zip code
    QString transmittalUser_;
    QDateTime transmittalDate_;
};

}  // namespace outside
