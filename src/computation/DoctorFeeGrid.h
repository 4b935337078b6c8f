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

// The insurer's fees of the surgeons and anesthesiologists from the operation's relative value
// amount (`ruvAmount`, the allowance for its units): surgeons share a pool of 16,000, an
// anesthesiologist gets 30% of the amount up to 5,000; a doctor who charged less than the
// amount gets the charge; what is left of the pool never falls below 0.00. Unless the hospital
// fills empty fees (emptyDoctorFeesFilledByRvu) an empty insurer's fee is not filled in; where
// typed fees are kept (doctorFeesKeptAsTyped) nothing is written.
void ComputeDoctorPFByRVU(std::vector<DoctorFeeCells>& rows, double ruvAmount,
                          const state::SiteProfile& site);

// The accreditation reminder of a doctor whose accreditation ends `daysLeft` days from today
// (negative: already ended), with reminders from `daysToPrompt` days before.
enum class AccreditationReminder { None, Expiring, Expired };
AccreditationReminder accreditationReminder(qint64 daysLeft, double daysToPrompt);
// Its text: "PhilHealth Acrreditation License for Dr. <name> was already expired : <date>" or
// "... will be expired on : <date>".
QString accreditationReminderText(AccreditationReminder reminder, const QString& doctorName,
                                  const QString& expiry);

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
