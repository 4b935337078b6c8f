#pragma once

#include <QString>

// Case-rate conditions, claim flags of the computation and operating-room rates.
namespace mdlMembers {

// The minimum hours of stay the case rate requires at that age; 24 when it sets none.
int GetCaseRateConditionHours(const QString& CaseRateCode, int Age);
// The hours the confinement lasted; 0 when unknown.
qint32 GetConfinementHours(const QString& IdNum);
// Is the confinement a hemodialysis or chemotherapy case (asked with the admission number).
bool IsHemoChemoCode(const QString& IdNum);
// Is the case rate free of the hours-of-stay restriction.
bool IsCaseRateWithoutRestriction(const QString& CaseRateCode);
// Is the claim's PTB answer still open: no computation or a blank answer (GetPTBAnswer gives
// the answer itself).
bool IsPTBStatusBlank(const QString& IdNum);
// The claim's PTB answer: "N" for a stored "N", "Y" for any other non-blank answer, "" for a
// blank one or no computation.
QString GetPTBAnswer(const QString& IdNum);
// The claim's "Cash Meds." flag (the number is trimmed).
bool IsCashMeds(const QString& IdNum);
// Who saved the claim's computation; "" when nobody.
QString GetEncoderUserID(const QString& IdNum);
// The operating-room rate of the band that holds the RUV, from the oldest rate table / the
// newer one; "" when no band of the type holds it.
QString GetORRate(const QString& RUV, const QString& RateType);
QString GetNewORRate(const QString& RUV, const QString& RateType);

}  // namespace mdlMembers
