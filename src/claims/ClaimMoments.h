#pragma once

#include <QDateTime>
#include <QString>

#include "claims/ClaimInput.h"

// The admission and discharge of a claim as moments, the one way the save stores them and the
// checks weigh them.
namespace claims {

// Whether the claim has a discharge: its date is a date other than the no-date value (a patient
// still confined has none).
bool hasDischarge(const ClaimPatient& p);

// The admission as the claim stores it: its date at the time typed.
QDateTime admissionMoment(const ClaimPatient& p);

// The discharge as the claim stores it: an admission's (a number of digits) on its date at the
// time of day the date box was given, unless the hospital keeps the time typed
// (inPatientTimeTyped); a visit's or a direct filer's at the time typed. None (an invalid
// moment) for a claim without a discharge.
QDateTime dischargeMoment(const ClaimPatient& p, bool inPatientTimeTyped);

// The clerk's message for a discharge before the admission, both as the claim would store them
// ("" when the discharge is not before it, or there is none): the dates alone when they differ,
// the day and both times on one day.
QString dischargeOrderRefusal(const ClaimPatient& p, bool inPatientTimeTyped);

// The discharge an entry window shows for a stored claim whose time the clerk types (a visit's,
// a direct filer's), given the admission as the window shows it and the stored discharge (none:
// an invalid moment). A claim that keeps no discharge ends when it began. A stored discharge
// before the admission on its day (an earlier save left a visit there) shows as the admission
// moment where the clerk cannot type the time, since the save would refuse it and he could not
// correct it; where he can, it shows as stored and the save refuses it until he does. Any other
// shows as stored.
QDateTime storedDischargeShown(const QDateTime& admitted, const QDateTime& stored,
                               bool timeTypable);

// The disposition code the save writes for the option chosen (0 to 5, -1 none): none chosen is
// "Improved" ("I") for a discharged patient and none ("") while the patient is still confined,
// who has no disposition yet.
QString dispositionSaved(int option, bool discharged);

}  // namespace claims
