#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "claims/ClaimInput.h"
#include "claims/EntryRules.h"
#include "data/FieldChecks.h"

namespace claims {

// The entry a refusal points at (the window marks its label).
enum class ClaimField {
    Checker,
    AdmittingType,
    ReferredAccreditation,
    ReferringHci,
    ReferringHciAddress,
    ReferralReason,
    MemberNumber,
    FinalDiagnosis,
    NtpCardNo,
    ConfinementDays,
    PatientLastName,
    HospitalNumber,
    PatientSex,
    PatientAge,
    Relationship,
    Condition,
    CaseType,
    Ptb,
};

// Why a claim cannot be written yet: the entry and the message the clerk is shown.
struct Refusal {
    ClaimField field;
    QString message;

    bool operator==(const Refusal&) const = default;
};

// The refusals of the claim's entries, in the order the clerk meets them (the window shows the
// first). A print asks for the referred accreditation code alone and does not check the days.
// In every era a claim whose relationship the clerk left unchosen is refused.
QList<Refusal> checkClaim(const ClaimInput& input, const EntryRules& rules,
                          SavePurpose purpose = SavePurpose::Save);

// The refusals of a direct filer's claim, whose patient, member and diagnosis the clerk types,
// in the order the clerk meets them: the hospital number (the box's "NEW" is no number), the
// patient's last name, sex and age, the relationship, condition, case and PTB answer, the member
// number and the first final diagnosis (its description and ICD-10 code). Nothing the clerk left
// unchosen is taken for a choice.
QList<Refusal> checkDirectClaim(const ClaimInput& input);

// Whether a hospital number box holds a number: not empty, not the "NEW" a new claim shows.
bool hospitalNumberGiven(const QString& hospNum);
// Whether an age box holds an age: a whole number first ("51", "3 M", "10 D").
bool ageGiven(const QString& age);

// Whether the first final-diagnosis row is complete: description and ICD code, or a procedure
// with its operation, date and one laterality mark.
bool firstDiagnosisComplete(const CellTexts& diagnoses);

// Whether the confinement days are there (trailing blanks ignored) and, when the clerk may type
// them, a whole number the claim's days column holds.
bool confinementDaysComplete(const QString& days, bool allowEditPatientDays);
// The number a days box's text begins with (0 for none), as the doctors' share rule reads it; a
// figure beyond any number (typed with an exponent) reads as an infinity of its sign instead of
// failing.
double typedDays(const QString& days);
// The days a save stores from the box: typedDays in whole days toward zero, within the range of
// the claim's days column.
int storedDays(const QString& days);

// The first value of the entries that no save keeps, as the clerk's message naming the field
// ("" when every value can be kept): a control character (tab and line breaks only where the
// box has several lines), a text longer than its box, a date that is no date or out of its range
// (an admission after `today`, a discharge before the admission as the save stores both under
// the rules, a birth after `today` or before 1900), an amount that is no amount, has more than
// two decimals or is negative where a negative means nothing.
QString claimValueRefusal(const ClaimInput& input, const EntryRules& rules, const QDate& today);

// The fee cells of a row of claim entry's doctors grid, by column: the actual fee, the
// insurer's share ("Davrelon") and the patient's.
enum class ClaimDoctorFee { Actual = 3, Insurer = 4, Patient = 5 };
// How a refusal names a row of a claim's grid: its label ("Physician 1"), or "row n" without one.
QString claimRowName(const QString& label, int row);
// Why a fee typed into a doctor's row is not kept, the clerk's sentence naming the fee and the
// row ("" when it is): no amount, more than two decimals, more than the one limit of an amount
// (data::claimAmountRule), or below 0 for the actual fee and the insurer's share (the patient's
// share is what the insurer's leaves of the fee, below 0 where it is more). The doctors grid
// refuses it as it is typed and the save in the same words.
QString claimDoctorFeeRefusal(ClaimDoctorFee fee, const QString& rowName, const QString& text);

// What the case-rate claim's outside purchases (the drugs bought and the laboratory performed
// outside the hospital during the confinement) may be: up to 99,999,999.99, none below 0; the
// boxes refuse the rest when their edit ends and the save in the same words.
data::AmountRule outsidePurchaseRule();

// Why an amount typed into a cell of a claim's charges grid (rows 1 to 5 the charge lines,
// columns 1 actual charges, 2 the insurer's claim, 3 the patient's) is not kept, the clerk's
// sentence naming the cell ("" when it is): no amount, more than two decimals, beyond the one
// limit, or below 0 but for the patient's share. The grid refuses it as it is typed and the
// save in the same words.
QString claimChargeRefusal(int row, int col, const QString& text);

// What every save of a claim runs before it writes anything: the first refusal of the required
// entries (checkClaim), else of the values (claimValueRefusal), thrown as data::ValueRefused.
void refuseClaim(const ClaimInput& input, const EntryRules& rules, SavePurpose purpose,
                 const QDate& today);

}  // namespace claims
