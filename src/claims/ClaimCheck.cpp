/*
 * Decides whether a claim's entries are complete enough to save or print. The two list-building
 * checks, one for ordinary claims and one for direct filers, add each refusal in turn, so an empty
 * list means nothing was refused and the first item is the one met first. They share the diagnosis
 * test and several messages. The days helpers all read the box through typedDays, so the figure
 * checked and the figure stored come from the same reading. Nothing here touches the database or
 * keeps state between calls.
 */
#include "claims/ClaimCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/values/ConversionError.h"
#include "ui/values/Conversions.h"

namespace claims {

// Looks at row 1 alone. Columns 1 and 2 are enough by themselves; otherwise columns 3, 4 and 5
// must be filled together with at least one of 6 to 9. With 3, 4, 5 and 8 filled the row passes;
// with 3, 4 and 8 it does not, since 5 is empty.
bool firstDiagnosisComplete(const CellTexts& diagnoses) {
    const auto filled = [&](int col) { return !diagnoses.at(1, col).isEmpty(); };
    if (filled(1) && filled(2))
        return true;
    return filled(3) && filled(4) && filled(5) &&
           (filled(6) || filled(7) || filled(8) || filled(9));
}

bool confinementDaysComplete(const QString& days, bool allowEditPatientDays) {
    QString typed = days;
    while (typed.endsWith(QLatin1Char(' ')))
        typed.chop(1);
    if (typed.isEmpty())
        return false;
    // Days the clerk cannot edit only have to be present; their form is not judged, because the
    // clerk could not correct it.
    if (!allowEditPatientDays)
        return true;
    // A whole number the claim's days column holds: a longer figure is no count of days.
    if (!ui::ReadNumber(days.trimmed()).has_value()) {
        return false;
    }
    const double count = typedDays(days);
    // The bound also turns away the infinities typedDays returns for oversized figures, which
    // would pass the truncation test, as infinity truncates to itself. "3.0" passes and "3.5" does
    // not.
    return std::fabs(count) <= std::numeric_limits<int>::max() && count == std::trunc(count);
}

double typedDays(const QString& days) {
    try {
        return ui::Val(days);
    } catch (const ui::ConversionError&) {
        // The sign has to be taken from the text, since the failed conversion leaves no number to
        // ask.
        return days.trimmed().startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
    }
}

int storedDays(const QString& days) {
    constexpr double largest = std::numeric_limits<int>::max();
    // Clamping comes before the cast because converting a double outside int's range is undefined.
    // "3.9" is stored as 3, "-3.9" as -3, and an infinity as 2147483647 with its sign.
    return static_cast<int>(std::clamp(std::trunc(typedDays(days)), -largest, largest));
}

namespace {

const QString memberNumberRequired = QStringLiteral("Philhealth Number is required.");
const QString patientSexRequired = QStringLiteral("Patient's Sex is required.");
const QString relationshipRequired = QStringLiteral("Relationship is required.");
const QString finalDiagnosisRequired = QStringLiteral(
    "Final Diagnosis can't be blank and please indicate the complete details as "
    "per CF2 Guidelines.");

// An unchosen relationship is refused in every era: its empty code would read as the member.
void appendRelationship(const ClaimInput& input, QList<Refusal>& refusals) {
    if (!input.patient.relationshipChosen)
        refusals.append({ClaimField::Relationship, relationshipRequired});
}

// The refusals of the required entries, in the order the clerk meets them.
void appendRequiredEntries(const ClaimInput& input, bool print, QList<Refusal>& refusals) {
    const ClaimConfinement& c = input.confinement;
    if (input.checker.isEmpty())
        refusals.append({ClaimField::Checker, QStringLiteral("Checker field is required.")});
    if (input.admittingTypeCode.isEmpty() || input.admittingTypeCode == QLatin1String("NN"))
        refusals.append({ClaimField::AdmittingType,
                         QStringLiteral("Admitting Davrelon/PhilHealth Type is required. It must "
                                        "not be blank or Non-PHIC.")});
    // A save is satisfied by either the accreditation code or the institution's name; a print
    // insists on the code, whatever the name holds.
    if (c.referred && !c.notReferred && c.referredAccreditationCode.isEmpty() &&
        (print || c.referredHciName.isEmpty()))
        refusals.append(
            {ClaimField::ReferredAccreditation,
             print ? QStringLiteral("Referred IHCP Accreditation Code is required.")
                   : QStringLiteral("Referred IHCP Accreditation Code / Address is required.")});
    if (c.disposition == 5) {
        const std::pair<ClaimField, const QString*> referral[] = {
            {ClaimField::ReferringHci, &c.referringHci},
            {ClaimField::ReferringHciAddress, &c.referringHciAddress},
            {ClaimField::ReferralReason, &c.referralReason}};
        for (const auto& [field, text] : referral) {
            if (text->trimmed().isEmpty()) {
                refusals.append({field, QStringLiteral("Referred HCI Informations are required.")});
                // The three boxes share one message, so only the first blank one is reported.
                break;
            }
        }
    }
    // The sex is the registration's, or the clerk's choice: never taken for one.
    if (input.patient.sex.isEmpty())
        refusals.append({ClaimField::PatientSex, patientSexRequired});
    appendRelationship(input, refusals);
    if (input.member.memberNumber.trimmed().isEmpty())
        refusals.append({ClaimField::MemberNumber, memberNumberRequired});
    if (!firstDiagnosisComplete(input.diagnoses))
        refusals.append({ClaimField::FinalDiagnosis, finalDiagnosisRequired});
    // Zero is a real phase here, so the test is for 0 or more; -1 means no phase was chosen and no
    // card number is needed.
    if (c.tbDots >= 0 && c.ntpCardNo.isEmpty())
        refusals.append({ClaimField::NtpCardNo, QStringLiteral("NTP Card No. is required!")});
}

}  // namespace

QList<Refusal> checkClaim(const ClaimInput& input, const EntryRules& rules, SavePurpose purpose) {
    const bool print = purpose == SavePurpose::Print;
    QList<Refusal> refusals;
    // Either branch tests the relationship exactly once, so relaxed rules still refuse an unchosen
    // one.
    if (rules.checksRequiredEntries)
        appendRequiredEntries(input, print, refusals);
    else
        appendRelationship(input, refusals);
    if (!print && rules.checksDays &&
        !confinementDaysComplete(input.patient.days, rules.allowEditPatientDays))
        refusals.append({ClaimField::ConfinementDays,
                         QStringLiteral("Unable to save. Please check (Confinement Days)!")});
    return refusals;
}

bool hospitalNumberGiven(const QString& hospNum) {
    // The comparison is case-sensitive, and blanks around "NEW" do not make it a number.
    const QString number = hospNum.trimmed();
    return !number.isEmpty() && number != QLatin1String("NEW");
}

bool ageGiven(const QString& age) {
    const QString text = age.trimmed();
    // isDigit also accepts digits of other scripts; the bound of 128 narrows it to 0 to 9. "3 M"
    // passes, "M 3" does not.
    return !text.isEmpty() && text.at(0).isDigit() && text.at(0).unicode() < 128;
}

QList<Refusal> checkDirectClaim(const ClaimInput& input) {
    QList<Refusal> refusals;
    const ClaimPatient& p = input.patient;
    // Refusals are appended in the order of the calls below, so moving a call changes which
    // message comes first.
    const auto require = [&refusals](bool given, ClaimField field, const char* message) {
        if (!given)
            refusals.append({field, QString::fromLatin1(message)});
    };
    require(hospitalNumberGiven(p.hospNum), ClaimField::HospitalNumber,
            "Hospital No. is required.");
    require(!p.lastName.trimmed().isEmpty(), ClaimField::PatientLastName,
            "Patient's Last Name is required.");
    if (p.sex.isEmpty())
        refusals.append({ClaimField::PatientSex, patientSexRequired});
    require(ageGiven(p.age), ClaimField::PatientAge, "Patient's Age is required.");
    require(p.relationshipChosen, ClaimField::Relationship, "Relationship is required.");
    require(!p.condition.isEmpty(), ClaimField::Condition, "Condition is required.");
    require(!p.caseType.isEmpty(), ClaimField::CaseType, "Case is required.");
    require(p.ptbChosen, ClaimField::Ptb, "PTB is required.");
    if (input.member.memberNumber.trimmed().isEmpty())
        refusals.append({ClaimField::MemberNumber, memberNumberRequired});
    if (!firstDiagnosisComplete(input.diagnoses))
        refusals.append({ClaimField::FinalDiagnosis, finalDiagnosisRequired});
    return refusals;
}

}  // namespace claims
