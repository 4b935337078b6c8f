// The one rule of a doctor's role rows, for every window that adds or edits one (the
// computation windows, claim entry, the direct filer) and for every save of them. A doctor is
// paid once: the roles he holds on one claim share his one bill line, a role added for him
// starts with none of the insurer's money, a role's insurer share is never above its own Actual
// fee, and under a case rate the doctors together are never paid more than the case rates'
// professional fee. So the insurer's shares of one doctor's roles never add up to more than one
// role of his could carry alone: his billed fee, and what the case rates leave after the others.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "ui/values/Money.h"

namespace computation {

// ---- What a role starts with

// A role added for a doctor already on the claim in other roles: the insurer pays it nothing,
// and its Actual fee is what his fee (`fee`: his bill line, or his recorded fee where the bill
// has no line of his) leaves after the Actual fees of his other roles, never below 0.
struct RoleFees {
    ui::Money actual;
    ui::Money insurer;
};
RoleFees addedRoleFees(ui::Money fee, const std::vector<ui::Money>& otherRolesActual);

// The insurer's fee a role starts with, from the fee a rule gives the doctor as one (`share`:
// the fee recorded for a doctor new to the claim, claim entry's share of his Actual fees by the
// case type): what the insurer's fees of his other roles leave of it, never above the role's own
// Actual fee where it has one (an Actual of 0 is a fee still to come), nor, under a case rate,
// above what the case rates' professional fee leaves (`caseRatesLeft`). Never below 0.
ui::Money roleInsurerFee(ui::Money share, const std::vector<ui::Money>& otherRolesInsurer,
                         ui::Money actual, std::optional<ui::Money> caseRatesLeft);

// The professional fee of the claim's case rates as the computation gives it: the fee of each
// case rate chosen (a package other than "" and "1"), each fee its leading number; none when no
// case rate is chosen.
std::optional<ui::Money> caseRatesFee(const QString& firstPackage, const QString& firstFee,
                                      const QString& secondPackage, const QString& secondFee);
// What that fee leaves after the insurer's fees `taken` of the doctors' rows, never below 0.
ui::Money caseRatesFeeLeft(ui::Money fee, const std::vector<ui::Money>& taken);

// ---- What a save refuses

// One role row of a doctor: his code and name as shown (an empty name names him by his code),
// the row as the clerk knows it ("doctor row 2", "the Surgeon 1 row"), its Actual fee and the
// insurer's share.
struct DoctorRoleRow {
    QString doctor;
    QString name;
    QString place;
    ui::Money actual;
    ui::Money insurer;
};

// The doctors who stand on more than one row, by code, in the order of their first rows.
QStringList doctorsInSeveralRoles(const std::vector<DoctorRoleRow>& rows);

// The grid's refusal of one role's Actual fee typed above the doctor's billed fee:
// "The roles of Dr. <name> share his billed fee of <fee>: the part of one role cannot be more."
QString rolePartAboveBilledFee(const QString& name, ui::Money billed);

// The first refusal of a claim's doctor rows, in the clerk's words naming every doctor and row
// whose figures break the rule, with the figures ("" when they pass):
// - roles whose insurer's share is above their own Actual fee (each doctor and row, with both
//   figures where there are several);
// - doctors on several rows whose roles' Actual fees add up to more than their bill line
//   (`billedFees`: the bill lines of the doctors that have one, by code), "The roles of Dr. …
//   share his billed fee of …" for each, each of his rows with its Actual fee;
// - under a case rate (`caseRatesFee`), the doctors' insurer fees adding up to more than it:
//   each doctor and row with an insurer's fee, and by how much they are above it.
QString doctorRowsRefusal(const std::vector<DoctorRoleRow>& rows,
                          const QMap<QString, ui::Money>& billedFees,
                          std::optional<ui::Money> caseRatesFee);

}  // namespace computation
