/*
 * Joins the claim's separate dates and times into single moments, and from them words the refusal,
 * the discharge shown and the disposition saved. The tests for a discharge go through
 * hasDischarge, so an unset date becomes an invalid QDateTime that callers test with isValid. The
 * refusal weighs the moments these same methods build for the save, so both must be given the same
 * inPatientTimeTyped.
 */
#include "claims/ClaimMoments.h"

#include "claims/ClaimCodes.h"
#include "data/FieldChecks.h"
#include "ui/values/Formats.h"

namespace claims {

bool hasDischarge(const ClaimPatient& p) {
    return p.dischargeDate.isValid() && p.dischargeDate != ui::NullDate;
}

QDateTime admissionMoment(const ClaimPatient& p) {
    return QDateTime(p.admissionDate, p.admissionTime);
}

QDateTime dischargeMoment(const ClaimPatient& p, bool inPatientTimeTyped) {
    if (!hasDischarge(p))
        return {};
    const bool admission = isWhollyNumeric(p.idNum.trimmed());
    // The whole || is the test: a numeric id with inPatientTimeTyped false takes
    // dischargeTimeOfDate, and the other cases take dischargeTime.
    const QTime time = !admission || inPatientTimeTyped ? p.dischargeTime : p.dischargeTimeOfDate;
    return QDateTime(p.dischargeDate, time);
}

QString dischargeOrderRefusal(const ClaimPatient& p, bool inPatientTimeTyped) {
    const QDateTime admitted = admissionMoment(p);
    const QDateTime discharged = dischargeMoment(p, inPatientTimeTyped);
    if (!admitted.isValid() || !discharged.isValid() || discharged >= admitted)
        return {};
    if (discharged.date() != admitted.date())
        return QStringLiteral("Date Discharged (%1) is before Date Admitted (%2).")
            .arg(data::fieldDateText(discharged.date()), data::fieldDateText(admitted.date()));
    const QString time = QStringLiteral("hh:mm:ss AP");
    return QStringLiteral("Time Discharged (%1) is before Time Admitted (%2) on %3.")
        .arg(discharged.time().toString(time), admitted.time().toString(time),
             data::fieldDateText(admitted.date()));
}

QDateTime storedDischargeShown(const QDateTime& admitted, const QDateTime& stored,
                               bool timeTypable) {
    if (!stored.isValid())
        return admitted;
    // Admitted 10:00 and stored 08:00 that day shows 10:00 when the time cannot be typed; a stored
    // moment on an earlier day shows as stored.
    const bool beforeOnItsDay = stored.date() == admitted.date() && stored < admitted;
    return beforeOnItsDay && !timeTypable ? admitted : stored;
}

QString dispositionSaved(int option, bool discharged) {
    if (option < 0 && discharged)
        return dispositionCode(0);
    return dispositionCode(option);
}

}  // namespace claims
