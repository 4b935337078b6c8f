#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <array>

#include "claims/ClaimCodes.h"

namespace claims {

// A grid's cell texts as the clerk left them, indexed as the grid is (row 0 is the header
// row); a cell past the end reads as "".
struct CellTexts {
    QList<QStringList> rows;

    int rowCount() const { return static_cast<int>(rows.size()); }
    QString at(int row, int col) const {
        if (row < 0 || row >= rows.size() || col < 0 || col >= rows[row].size())
            return {};
        return rows[row][col];
    }
};

// The patient of the claim, as typed on the first tab.
struct ClaimPatient {
    QString idNum;  // the admission number as shown (trimmed where a statement needs it)
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QString houseStreet;
    QString barangay;
    QString zipCode;
    QString province;  // shown only: the place of the zip code
    QString age;       // "51", "3 M", "10 D"
    QString ownPin;
    // The patient's own PIN as the claim was opened: it is written only when changed.
    QString loadedOwnPin;
    QDate admissionDate;
    QTime admissionTime;
    // The no-date value (or no date) for a claim without a discharge: the patient is still
    // confined and the clerk gave none.
    QDate dischargeDate;
    QTime dischargeTime;
    // The time of day of the discharge the date box was given (the stored or registered one): an
    // in-patient's discharge is stored on its date at this time, unless the hospital keeps the
    // time typed.
    QTime dischargeTimeOfDate;
    // A stored claim's discharge as its record keeps it (date and time in one), and whether the
    // record holds one at all (else the no-date value): the window weighs them against the
    // discharge the admission registered.
    QDateTime storedDischarge;
    bool dischargeRecorded = false;
    QString relationship;  // "" the member, "S", "C", "P"
    // Whether the clerk chose a relationship and a PTB answer (a window without the choice keeps
    // true: its relationship and PTB flag are its own).
    bool relationshipChosen = true;
    QString condition;  // "D", "E", "" none chosen
    QString caseType;   // "" none chosen
    bool ptb = false;
    bool ptbChosen = true;
    QString sex;   // "M", "F", "" none chosen
    QString days;  // the confinement days box
    // The confinement days the claim keeps, read only where the clerk may type them (-1 when
    // not read or the claim has no row).
    int storedDays = -1;
};

// The member and the employer, as typed on the member tab.
struct ClaimMemberInput {
    QString memberNumber;     // as typed, dashes included
    int memberTypeIndex = 0;  // the list's entry, -1 none
    QString memberTypeName;
    QString lastName;
    QString firstName;
    QString middleName;
    QString houseStreet;
    QString barangay;
    QString zipCode;
    QString province;  // shown only
    QDate birthDate;
    // The member's sex as the member tab shows it: "M", "F", "" none chosen (nothing written).
    QString sex;
    QString employerNumber;
    QString employerName;
    QString employerAddress;
    TransCategory category = TransCategory::None;
};

// The confinement information tab.
struct ClaimConfinement {
    bool referred = false;
    bool notReferred = false;
    QString referringHci;
    QString referringHciAddress;
    QString referralReason;
    QString referredHciName;
    QString referredAccreditationCode;
    int disposition = 0;  // 0 to 5; 5 transferred; -1 none chosen
    // The stored code is one of the dispositions (else the claim records none yet).
    bool dispositionRecorded = false;
    int accommodation = 0;  // 0 private, 1 non-private
    std::array<bool, 9> procedureTicks{};
    std::array<QString, 9> procedureDates{};
    QString zBenefit;
    std::array<QDate, 5> abPackageDates{};
    std::array<QDate, 4> mcpPackageDates{};
    std::array<bool, 9> essentialNewbornCare{};
    int tbDots = -1;  // 0 intensive, 1 maintenance, -1 none
    QString ntpCardNo;
    Ticks newbornCare{};
    // The newborn-care option the stored code shows (-1 none); the save writes the ticks.
    int newbornCareChoice = -1;
    QString laboratoryNumber;
    QDate lastMenstrualPeriod;
    std::array<QString, 3> cataract{};
    std::array<QDate, 2> cataractExpiryDates{};
    QString filterCardNo;
    QString hearingRegistryCardNo;
    std::array<bool, 6> hearingTicks{};  // right P, R, X, left P, R, X
};

// The patient's consent to access records.
struct ClaimConsent {
    QDate dateSigned;
    // The time of day the stored date signed carries (written back with the date).
    QTime timeSigned;
    int relationship = -1;
    QString relationshipDescription;
    int reason = -1;
    QString reasonDescription;
    int thumbmark = -1;
    int signedBy = -1;
    QString representativeName;
};

// What a stored claim keeps that the window shows only in another form (a code as ticks, an
// empty value as 0, a code the list has no entry for): the save writes such a value back as it
// was while the clerk leaves its entry as the window showed it.
struct KeptValues {
    // The claim's membership code (null: none read), written back while the list shows no type.
    QVariant memberType;
    // The payer codes and outside-purchase totals of the computation row (null: none stored).
    QVariant paidBy;
    QVariant doctorPaidBy;
    QVariant drugsOutside;
    QVariant labOutside;
};

// Everything the entry window shows that a check reads or a save writes.
struct ClaimInput {
    // The admission has a stored claim (else the entries come from its registration).
    bool stored = false;
    ClaimPatient patient;
    ClaimMemberInput member;
    ClaimConfinement confinement;
    ClaimConsent consent;

    // The Claim Form 2 checker of the claim ("" when none is recorded).
    QString checker;
    QString admittingTypeCode;         // the admitting PhilHealth type ("NN" Non-PHIC)
    QString admittingTypeDescription;  // as shown beside the code
    QString admittingDiagnosis;

    CellTexts diagnoses;  // description, ICD, RVS, operation, date, L, R, B, N
    // The rows a stored claim's final diagnoses went to, and how many found no row.
    QList<int> storedDiagnosisRows;
    int diagnosesNotShown = 0;
    CellTexts charges;  // rows 1 to 5: actual, hospital, patient
    CellTexts doctors;  // code, name, actual, PhilHealth, patient, services, date
    // A stored claim keeps cardiologist rows (else the window takes them from the admission).
    bool cardiologistsKept = false;

    std::array<bool, 3> paidBy{};
    std::array<bool, 3> doctorPaidBy{};
    KeptValues kept;
    QString outsideDrugs;  // the outside-purchase totals as typed ("" counts as 0)
    QString outsideLab;

    bool cashMedicines = false;
    QString illnessCode;
    QString rvs;
    QString firstCaseCode;
    QString secondCaseCode;
    QString footer;

    // The print's own entries.
    std::array<QString, 2> packageIds{};
    bool payToDoctor = true;
    bool payService = true;
};

}  // namespace claims
