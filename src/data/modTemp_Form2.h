#pragma once

#include <QString>

// Claim Form 2 look-ups and the texts the entry windows hand to Claim Form 2 printing.
namespace modTemp {

// The admission's room class; "" when none.
QString GetRoomClass(const QString& IdNum);
// The patient days stored on the claim (the number is trimmed); 0 when none.
qint16 GetPatientDays(const QString& IdNum);
// Is it an out-patient visit with a hemodialysis number.
bool IsHemodialysisOutPatient(const QString& IdNum);
// "W/ ER" for an out-patient visit with an emergency-room number, else "".
QString GetERTag(const QString& IdNum);
// "(<n> session/s)": the dialysis sessions issued for the admission; "0" when none.
QString GetDialysisSessions(const QString& IdNum);
// "(<n> bag/s)": the blood bags charged to the admission; "0" when none.
QString GetBloodBags(const QString& IdNum);
// Has the admission charges of revenue 'EA' or 'EC'.
bool HasEAECCharges(const QString& IdNum);
// "BLOOD COMPONENT" when a blood-component laboratory item is charged, else "".
QString GetBloodComponentTag(const QString& IdNum);
// The number of Claim Form 2 pages the diagnoses need: "1" (up to 4), "2" (5 to 8), "3".
QString GetDiagnosisPageCode(const QString& IdNum);

}  // namespace modTemp
