#pragma once

#include <QString>

// Module switches, menu rights, report descriptions and small claim states.
namespace modTemp {

// The module switch of that ID; False when it has no row or a null status.
bool GetModuleSetting(const QString& ModSetID);
// Does the logged-in user hold the right of that menu ID (a rights row with status 1).
bool HasMenuRight(const QString& MenuID);
// "<description>-<name>" of a report; "0" when the report has no row (a null part reads "0").
QString GetReportDescription(const QString& ReportID);
// Has the claim had its final call.
bool IsFinalCall(const QString& IdNum);
// Is the claim's Claim Form 4 verified (state 1 or 2).
bool IsCF4Verified(const QString& IdNum);
// Has the claim a transmittal date.
bool HasTransmittalDate(const QString& IdNum);
// The claim's PHIC category; "" when none.
QString GetPHICCategory(const QString& IdNum);

}  // namespace modTemp
