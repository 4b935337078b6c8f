#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// State and dates of one claim, and the people named on it.
namespace mdlMembers {

// Has the claim a transmittal date (the number is trimmed).
bool IsTransmitted(const QString& IdNum);
// Was the claim's Claim Form 2 printed.
bool IsForm2Printed(const QString& IdNum);
// The claim's eClaims tracking number; "" when none.
QString GetTrackingNumber(const QString& IdNum);
// The admission date (two-way kind rule) at midnight; the zero date when the admission or its
// date is not found.
QDateTime LoadAdmDate(const QString& IdNum);
// The date from which Claim Form 4 is required, at midnight; the zero date (no requirement)
// when the setting is not active.
QDateTime LoadCF4RequireStartDate();
// The admission time "HH:mm:ss" (in-patient admission first, then out-patient visit); "" when
// neither is found.
QString GetAdmissionTime(const QString& IdNum);
// The admitting diagnosis of medical records; "" when none.
QString GetAdmittingDiagnosis(const QString& IdNum);
// The patient's full name of the admission; "" when nothing comes back.
QString GetFullName(const QString& IdNum);
// The logged-in user's initials; "" when none.
QString GetUserInitial();
// The printed name of a claims-office employee ("FIRST M. LAST"); none when there is no such
// employee.
std::optional<QString> LoadEmployeeName(const QString& EmployeeID);
// The relationship recorded before for the person and member PIN; "no rec" when none.
QString GetPreviousPHICRelationship(const QString& HospNum, const QString& MemberPin);

}  // namespace mdlMembers
