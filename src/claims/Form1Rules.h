#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The rules of Claim Form 1 as functions of values: the attending doctor's accreditation
// against the confinement, the relationship against the one on record, the confinements in
// other hospitals (period and amounts), the admission kind of the member number the admission
// used, and the text helpers of the form.
namespace claims::form1 {

// ---- Attending doctor's accreditation

// How the admission's start date was found.
enum class AdmissionFound {
    NotOpened,  // the admission could not be opened: its date counts as 30 December 1899
    NoDate,     // opened, without an admission date
    Dated,      // opened, with its date
};

struct AccreditationInput {
    AdmissionFound admission = AdmissionFound::NotOpened;
    QDate admissionDate;  // when Dated
    QString doctorCode;   // as typed
    QString doctorName;
    QString validFromText;  // "" when the doctor has no accreditation
    QString expiryText;     // "" when the doctor has no accreditation or no expiry
    QString daysToPromptText;
    QDate today;
};

enum class AccreditationOutcome {
    InvalidAdmissionDate,
    NotAccredited,      // no validity period, a doctor code given
    NoDoctor,           // no validity period, no doctor code
    PlaceholderPeriod,  // "1/1/1900" or "/1/1900"
    OutOfPeriod,
    Expired,
    Expiring,
    Valid,
};

// What the check does to the window: Save enabled (and the doctor's label black) or disabled
// (label red), or both left as they are; at most one message.
struct AccreditationResult {
    AccreditationOutcome outcome = AccreditationOutcome::Valid;
    std::optional<bool> saveEnabled;
    QString message;       // "" for none
    bool warning = false;  // the warning icon and the title "REMINDERS!!", else information
};

AccreditationResult checkAccreditation(const AccreditationInput& in);

// The date an admission that cannot be opened counts as.
inline const QDate kZeroDate{1899, 12, 30};

// ---- Relationship

// The code on record when nothing is recorded for the patient under the member number.
inline const QString kNoRelationshipOnRecord = QStringLiteral("no rec");

// Must the clerk confirm the chosen relationship: something is on record and it is not the
// chosen code (exact comparison; the member's own "" differs from any letter).
bool relationshipNeedsConfirmation(const QString& recorded, const QString& chosen);

// The option a stored code selects: "" 0 (SELF), "S" 1, "C" 2, "P" 3; -1 (none) for any other.
int relationshipOptionOf(const QString& code);

// ---- Member and admission

// The membership type code of a list position (from 0): position + 1, "0" when nothing is
// selected (-1).
QString memberTypeCode(int listPosition);

// The registration table whose Used_PHICMemberNumber the save writes: the admission
// (Patient_Data.tbPatient) for a number of digits only, else the out-patient visit
// (Patient_Data.tbOutPatient).
QString usedPinTable(const QString& idNum);

// Every occurrence of `find` (any letter case) replaced; the kept characters keep theirs.
QString replaceString(const QString& source, const QString& find, const QString& replacement);

// ---- Confinements in other hospitals

// The period of a row, "mm/dd/yyyy-mm/dd/yyyy": both dates real and the start not after the
// end.
bool otherHospitalPeriodValid(const QString& cell);

// An amount cell once confirmed, from a text the amount rule keeps (the amount boxes' rule,
// which refuses every other): the amount as "0.00", an empty text "0.00".
QString amountCellText(const QString& typed);

// The blank period editor.
inline const QString kBlankPeriod = QStringLiteral("  /  /    -  /  /    ");

}  // namespace claims::form1
