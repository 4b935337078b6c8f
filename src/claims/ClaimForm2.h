#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

#include "claims/Era.h"
#include "outside/ClaimCharges.h"
#include "outside/ClaimHospital.h"
#include "state/SiteProfile.h"
#include "ui/values/Money.h"

namespace data {
class Db;
}
namespace outside {
class ClaimRecord;
}
namespace state {
struct Hospital;
struct Settings;
}  // namespace state

// Claim Form 2 of one claim as one value: the claim, its computation, its doctors and
// diagnoses, the hospital's settings and ways it is printed under and the options the clerk
// chose, loaded once (loadClaimForm2). The printing layer fills the form's pages from this value
// alone.
namespace claims {

// What the clerk chose for one print.
struct Form2Options {
    QString idNum;
    // The template code, 1 to 13.
    int format = 3;
    bool hideDoctor = false;
    // The paper: true for the pre-printed form.
    bool printedForm = false;
    // The maternity care package box of the entry window (not chosen: not the package).
    std::optional<bool> maternityPackage;
    // The payment lines: "Pay to the Doctor" / "Pay to the Chief", "Pay" / "Service".
    QString payTo;
    QString payService;
    // The direct filer's treatment dates as one text ("" from the other entry windows).
    QString transactionDates;
    // Diagnosis lines 6 to 20 kept beyond the claim's own rows (text and code; index = line).
    std::array<QString, 21> keptDiagnosis;
    std::array<QString, 21> keptDiagnosisICD;
};

// The options of a print from the main window's lists: the format's own paper (codes 4, 6, 8,
// 9 and 11 are the pre-printed forms) and package (5 and 6 the maternity care package).
Form2Options listForm2Options(const QString& idNum, int format);

// The hospital settings a print follows.
struct Form2Settings {
    EraSettings eras;
    QDate serverDate;
    // The day the form is signed and printed.
    QDate today;
    bool allowCashMeds = false;
    bool allowEditPatientDays = false;
    bool allowSignatoryUserAccount = false;
    bool allowOperationDate = false;
    bool allowShowPerformedDate = false;
    bool part34OnEntry = false;
    bool allowSeparatePart45 = false;
    bool allowPrintPartV = false;
    bool allowPrintOutDiagnosis = false;
    int allowedPrintOutDiagnosis = 0;
};
// The settings of the shared state, today's date.
Form2Settings form2SettingsOf(const state::Settings& settings, const state::Hospital& hospital);

// A doctor of the claim as the form prints it.
struct Form2Doctor {
    QString code;
    QString name;
    QString phicNumber;
    QString tinNumber;
    QString services;
    QDate datePerformed;
    ui::Money actualPF;
    ui::Money davrelonPF;
    // The co-pay: what the fee leaves beyond the insurer's share after the doctor's discount,
    // as the statement and the eClaims file give it (data/DoctorMoney.h).
    ui::Money patientPF;
};

// The shares of a doctor row's fee where the form prints them beside the fee: the HMO's part,
// the discount and what is left to the patient.
struct Form2FeeShares {
    ui::Money hmo;
    ui::Money discount;
    ui::Money due;
};

// A final diagnosis and, in the case-rate era, its operation.
struct Form2Diagnosis {
    QString description;
    QString icdCode;
    QString laterality;
    QString relatedOperation;
    QString rvsCode;
    QString dateOfOperation;  // "mm/dd/yyyy", "" when not recorded
};

// The claim's confinement information of the case-rate form, by position group.
struct Form2Confinement {
    QVariantList fromPosition110;  // positions 110 to 137
    QVariantList fromPosition150;  // positions 150 to 153
    QVariantList fromPosition138;  // positions 138 to 149
    QString referredBy;            // position 201
};

struct ClaimForm2 {
    Form2Options options;
    Form2Settings settings;
    state::SiteProfile site;

    // The era: the admission date as the admission look-up gives it (invalid: none).
    QDate admission;
    Form2Layout layout = Form2Layout::OldForms;
    bool onNewerForms = false;
    // The server date has reached the forms implementation date.
    bool newServerDate = false;

    // The claim record.
    QString idNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QString sex;
    QString condition;
    QString caseType;
    QString admittingDiagnosis;
    QDateTime admittedAt;
    // The discharge text of the record ("01/01/1900" for none) and the discharge the form
    // prints (empty text for none; the registered time of a day saved without one).
    QString dischargeText;
    QVariant discharge;
    // Position 21.
    QVariant age;
    // The patient days the claim keeps (read only where the clerk may edit them).
    qint16 patientDays = 0;
    outside::HospitalHeader hospital;
    QString signatoryName;
    QString signatoryCapacity;
    // The logged-in user's name (read only where the user signs).
    QString userName;
    QString userInitial;

    // The member.
    QString memberLastName;
    QString memberFirstName;
    QString memberMiddleName;
    QString memberNumber;
    QString memberStreet;
    QString memberBarangay;
    QString memberMunicipality;
    QString memberProvince;
    QString memberZipCode;
    QString membershipName;

    // Charges as entered and as computed.
    outside::ChargeAmounts entered;
    outside::ComputedAmounts computed;
    bool cashMeds = false;
    // The encoder's temporary actual total of group 5 (maternity package claims of the site
    // that leaves it out).
    QString maternityPackageCharges;
    bool packagePatient = false;
    int packageId = 1;
    QString packageName;
    double packagePF = 0.0;
    double actualPFTotal = 0.0;
    double pfWithBilledDoctors = 0.0;

    // Diagnoses and codes.
    std::vector<Form2Diagnosis> diagnoses;
    QString firstCaseRate;
    QString secondCaseRate;
    QString claimRVS;
    QString illnessCode;
    QString birthDate;
    QString roomClass;

    // Doctors.
    std::vector<Form2Doctor> physicians;
    std::vector<Form2Doctor> surgeons;
    std::vector<Form2Doctor> anesthesiologists;
    std::vector<Form2Doctor> cardiologists;
    // The dates of the physicians' and anesthesiologists' fee lists by entry (1 to 5); none when
    // the list has no doctor.
    std::optional<std::array<QDate, 6>> physicianDates;
    std::optional<std::array<QDate, 6>> anesthesiologistDates;
    // Where the form prints them: the HMO part, the discount (the FD charge) and what is left to
    // the patient of each doctor row, by its role (DocType: "P", "S2", ...), as every output
    // reads them (data/DoctorMoney.h): the doctor's amounts, kept once per doctor, spread over
    // the doctor's roles, each taking effect only on what the role leaves.
    QHash<QString, Form2FeeShares> feeShares;
    QString operationDate;

    // The site's own fields.
    bool hemodialysis = false;
    QString bloodComponentTag;
    QString erTag;
    bool eaecCharges = false;
    QString dialysisSessions;
    QString bloodBags;
    std::array<double, 5> hmoByCategory{};       // categories 1 to 4
    std::array<double, 5> discountByCategory{};  // categories 1 to 4
    std::optional<Form2Confinement> confinement;

    // The print.
    QString trackingNumber;
    bool showTrackingNumber = false;
    // The stored hospital-claim answer: "Y", "N", or "" while the claim has none.
    QString hospitalClaim;
    // Pages of the case-rate form (a page per four diagnoses), else 1.
    int pages = 1;
    bool outDischarges = false;
    QString firstOutDischarge;
    QString lastOutDischarge;
    QString encoderUserId;
    QString fullName;

    // The largest of the doctor counts of the three roles.
    int formCount() const;
    // The shares of the doctor row of a role (DocType); none when the form does not print them.
    Form2FeeShares feeSharesOf(const QString& role) const;
};

// Whether a doctor line's code is a doctor's: not empty, and not the codes 36M and 37M.
bool form2DoctorCodeValid(const QString& code);

// The claim's form for the print options: the claim record loaded with the admission
// (record, the shared claim record of the program), then what the form prints of it under
// the settings and the site's ways. None when the admission has no claim.
std::optional<ClaimForm2> loadClaimForm2(data::Db& db, outside::ClaimRecord& record,
                                         const Form2Options& options, const Form2Settings& settings,
                                         const state::SiteProfile& site);

}  // namespace claims
