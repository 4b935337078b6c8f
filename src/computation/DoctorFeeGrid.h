#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>
#include "state/SiteProfile.h"

namespace computation {

// One row of a computation window's doctors' grid as the fee rules read and write it (cell
// texts): the doctor's name, the actual fee, the insurer's fee ("PhilHealth"), its two
// case-rate parts and the role code ("P", "S2", ...).
struct DoctorFeeCells {
    QString name;
    QString actual;
    QString philHealth;
    QString firstCase;
    QString secondCase;
    QString role;
};

// The insurer's fee of a row from its two case-rate parts (each its leading number), as
// "#######0.00".
QString insurerFeeOfParts(const QString& firstCase, const QString& secondCase);

// The case-rate parts of an insurer's fee the clerk typed (its leading number), so that the row's
// fee of its parts is the fee typed: the second case keeps its part as far as the fee covers it,
// the first case takes the rest; with one case rate (`secondCaseRate` false) the whole fee is the
// first case's part and the second's is 0. Each "#######0.00".
struct CaseParts {
    QString firstCase;
    QString secondCase;
};
CaseParts casePartsOfTypedFee(const QString& typedFee, const QString& secondCase,
                              bool secondCaseRate = true);

// How one era's window pays surgeons and anesthesiologists by relative value (one row per era
// and kind of window). Surgeons draw on a cap of 16,000 per confinement; an anesthesiologist's
// allowance is 30% of the surgeons', up to 5,000.
struct RvuFeeRules {
    double surgeonCap = 16000;
    double anesthesiologistCap = 5000;
    double anesthesiologistShare = 0.3;
    // The anesthesiologists draw on their own cap, reduced row by row like the surgeons', and a
    // charged anesthesiologist is compared with the 30% allowance; otherwise a charged
    // anesthesiologist is compared with the whole amount and draws on the surgeons' cap.
    bool anesthesiologistsOwnCap = false;
    // Only the bare roles "S" and "A" are paid; otherwise every numbered role of the letter.
    bool exactRoles = false;
    // The out-patient window's ways: the sites that keep a charged doctor's insurer's fee are
    // those of outPatientRvuFeeKeptWithActual; where fees are kept as typed only the charged
    // rows are left alone; a charged row's allowance is written whatever the cell held; a row
    // without a charge gets the allowance or what remains of the cap, whichever is smaller.
    bool outPatient = false;
    // What remains of a cap never goes below 0.00.
    bool capsFloorAtZero = false;
};

// The rows of the table: the case-rate windows', and the oldest rules' in-patient and
// out-patient windows'.
RvuFeeRules caseRateRvuFeeRules();
RvuFeeRules oldestRvuFeeRules(bool outPatient);

// The insurer's fees of the surgeons and anesthesiologists from the operation's relative value
// amount (`ruvAmount`, the allowance for its units) by `rules`: a doctor who charged less than
// the allowance gets the charge and the cap shrinks by it, one who charged more gets the
// allowance (where the hospital fills empty fees, emptyDoctorFeesFilledByRvu, and the cell is
// empty or 0); a doctor who charged nothing gets the remaining cap when the allowance is above
// it, else the allowance in an empty cell. A row whose fee is above the remaining cap is left
// alone; a fee written from the remaining cap is never below 0.00. Where typed fees are kept
// (doctorFeesKeptAsTyped) the in-patient windows write nothing.
void ComputeDoctorPFByRVU(std::vector<DoctorFeeCells>& rows, double ruvAmount,
                          const state::SiteProfile& site,
                          const RvuFeeRules& rules = caseRateRvuFeeRules());

// The accreditation reminder of a doctor whose accreditation ends `daysLeft` days from today
// (negative: already ended), with reminders from `daysToPrompt` days before.
enum class AccreditationReminder { None, Expiring, Expired };
AccreditationReminder accreditationReminder(qint64 daysLeft, double daysToPrompt);
// Its text: "PhilHealth Acrreditation License for Dr. <name> was already expired : <date>" or
// "... will be expired on : <date>".
QString accreditationReminderText(AccreditationReminder reminder, const QString& doctorName,
                                  const QString& expiry);

// The fee cells of a doctor's row: the actual fee, the insurer's fee and its two case-rate
// parts.
enum class DoctorFeeField { Actual, Insurer, FirstCase, SecondCase };
// Why a fee typed into a doctor's row (1-based) is not kept, the clerk's sentence naming the
// cell and the row ("" when it is): not an amount, more than two decimals, below 0 (a doctor's
// fee never is) or above the one limit of an amount typed into a cell (data::claimAmountRule,
// 999,999,999.99). The grid refuses it as it is typed and the save refuses it again, in the
// same words.
QString doctorFeeRefusal(DoctorFeeField field, int row, const QString& text);

// Does a doctor row other than `row` (1-based, as the grid counts) hold exactly this role.
bool IsRoleTaken(const QStringList& roles, const QString& role, int row);

// The total of the insurer's fees: each cell's leading number added, the running sum rounded to
// two decimals after each addition.
double SumDoctorPhilHealthPF(const QStringList& philHealth);

}  // namespace computation

namespace computation {

// Whether a role may be given to a doctor row (1-based; `roles` the role cells of the rows):
// a role stands on one row only, and a numbered role ("S3") only after its lower numbers are on
// other rows (for number 2 of a physician, surgeon or cardiologist, the row must not hold the
// bare letter itself). A refusal carries the message to show, or none.
struct RoleChoice {
    bool assign = false;
    QString message;
};
RoleChoice chooseRole(const QStringList& roles, int row, const QString& role);

// The insurer's fee a role brings at the sites that fix it by rule: a physician 250 a day up to
// 1,000 (more than 4 days), a surgeon 40 per relative unit, an anesthesiologist 30% of that;
// "0.00"-formatted, or nothing for a cardiologist or the blank role.
std::optional<QString> ruleFeeOfRole(const QString& role, const QString& days,
                                     const QString& relativeUnits);

}  // namespace computation
