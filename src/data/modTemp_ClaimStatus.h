#pragma once

#include <QString>

// Yes-or-no and date questions about the state of one claim or one case-rate package.
namespace modTemp {

// Is the claim filed. Failures go to the caller (a window asks modTemp::IsClaimFiled, which
// reports them).
bool ReadClaimFiled(const QString& IdNum);
// Is the claim tagged as returned to the hospital.
bool IsTaggedRTH(const QString& IdNum);
// The claim's transmittal date as "MM/dd/yyyy"; "" when not transmitted.
QString GetTransmittalDate(const QString& IdNum);
// The date the insurer received the claim as "MM/dd/yyyy"; "Not Yet" when the claim has no
// such date; "" when there is no claim.
QString GetPHICReceivedDate(const QString& IdNum);
// Has the claim a saved computation.
bool HasActualCharges(const QString& IdNum);
// Were the admission's charge lines prepared for slashing.
bool HasCompensableDump(const QString& IdNum);
// Is the admission's account an HMO account (the number is trimmed).
bool IsHMOAccount(const QString& IdNum);
// May the case-rate package be claimed together with a second case rate.
bool GetAllowSecondCaseRate(const QString& PackageID);

}  // namespace modTemp
