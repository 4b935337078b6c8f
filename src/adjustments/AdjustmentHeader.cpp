/*
 * Looks up one claim by its number and lays out the patient's name, dates, number and account as
 * display text. Whether the number is numeric picks both the visit object and the call that opens
 * it, and later how each field is filled. A claim that does not open gives a header with found
 * false and empty texts.
 */
#include "adjustments/AdjustmentHeader.h"

#include "data/mdlMembers.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "state/Lifetime.h"
#include "ui/values/Conversions.h"

namespace adjustments {

AdjustmentHeader adjustmentHeaderOf(const QString& idNum) {
    AdjustmentHeader h;
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    h.inPatient = ui::IsNumeric(idNum);
    outside::PatientVisit& visit = h.inPatient ? store.clsAdmission() : store.clsOutPatient();
    h.found = h.inPatient ? visit.OpenAdmission(idNum) : visit.OpenOutPatient(idNum);
    if (!h.found) {
        return h;
    }
    const outside::PatientPerson& p = visit.Patient();
    h.name = QStringLiteral(" ") + p.LastName().trimmed() + QStringLiteral(", ") +
             p.FirstName().trimmed() + QStringLiteral(" ") + p.MiddleName().trimmed();
    // A date no later than the zero date counts as not set, so the field stays empty instead of
    // showing a placeholder.
    const bool hasDate = visit.AdmissionDate().date() > state::zeroDateTime().date();
    if (h.inPatient) {
        if (hasDate) {
            h.admitted = QStringLiteral(" ") + ui::DateText(visit.AdmissionDate());
        }
        const QString discharged = mdlMembers::GetValidDischargeDate(idNum);
        if (!discharged.isEmpty()) {
            h.discharged = QStringLiteral(" ") + discharged;
        }
        h.number = QStringLiteral(" ") + visit.IDNumber();
        h.account = QStringLiteral(" ") + visit.Account();
    } else {
        h.number = visit.IDNumber();
        h.admitted = hasDate ? ui::DateText(visit.AdmissionDate()) : QString();
        h.discharged = h.admitted;
        h.account = visit.AccountCompany();
    }
    return h;
}

}  // namespace adjustments
