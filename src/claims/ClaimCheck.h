#pragma once

#include <QList>
#include <QString>

#include "claims/ClaimInput.h"
#include "claims/EntryRules.h"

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
};

// Why a claim cannot be written yet: the entry and the message the clerk is shown.
struct Refusal {
    ClaimField field;
    QString message;

    bool operator==(const Refusal&) const = default;
};

// The refusals of the claim's entries, in the order the clerk meets them (the window shows the
// first). A print asks for the referred accreditation code alone and does not check the days.
QList<Refusal> checkClaim(const ClaimInput& input, const EntryRules& rules,
                          SavePurpose purpose = SavePurpose::Save);

// Whether the first final-diagnosis row is complete: description and ICD code, or a procedure
// with its operation, date and one laterality mark.
bool firstDiagnosisComplete(const CellTexts& diagnoses);

// Whether the confinement days are there (trailing blanks ignored) and, when the clerk may type
// them, a whole number.
bool confinementDaysComplete(const QString& days, bool allowEditPatientDays);

}  // namespace claims
