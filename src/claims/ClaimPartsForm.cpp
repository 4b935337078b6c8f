/*
 * Gathers in one read what the claim-form parts print, skipping the look-ups the caller's needs do
 * not name. The admission date comes first because it decides, through eraOf, whether the package,
 * signatory and cash-medicines look-ups run at all. The supplement does not depend on that date
 * and is read before the test. Fields not read keep their defaults.
 */
#include "claims/ClaimPartsForm.h"

#include "data/ClaimPrintStore.h"
#include "data/Db.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_Counts.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace claims {

namespace {

// Whether the admission date text is on or after the forms implementation date; a text that is
// not a date is not.
bool partsOnNewerForms(const QString& admission, const EraSettings& eras) {
    // A text that is no date goes to eraOf as a null QDate, so CDate is never given a text it
    // cannot read.
    const QDate date = ui::IsDate(admission) ? ui::CDate(admission).date() : QDate();
    return eraOf(date, eras).onNewerForms;
}

}  // namespace

ClaimPartsForm loadClaimPartsForm(data::Db& db, const QString& idNum, const ClaimPartsNeeds& needs,
                                  const EraSettings& eras) {
    ClaimPartsForm form;
    const bool newerFormsNeeded = needs.packagePatient || needs.signatory || needs.cashMedicines;
    // The date is read even when needs.admission is false, since the forms test below depends on
    // it.
    if (needs.admission || newerFormsNeeded) {
        form.admissionText = mdlMembers::GetAdmDate(idNum);
    }
    if (needs.supplement) {
        const data::RecordSet rs =
            db.call(QStringLiteral("Davrelon..DavreRep_AddInfo_Part34"), {idNum.trimmed()});
        if (rs.recordCount() > 0) {
            const auto dateTime = [&rs](const QString& column) {
                return ui::Format(rs.value(column), QStringLiteral("MM/dd/yyyy hh:mm am/pm"));
            };
            form.confinement = rs.text(QStringLiteral("Confinement"));
            form.accountNumber = rs.text(QStringLiteral("AccountNumber"));
            form.admittedAt = dateTime(QStringLiteral("AdmDate"));
            form.dischargedAt = dateTime(QStringLiteral("DCRDate"));
        }
    }
    // On the older forms outsidePurchases stays an empty string, not "0".
    if (!newerFormsNeeded || !partsOnNewerForms(form.admissionText, eras)) {
        return form;
    }
    if (needs.packagePatient) {
        form.packagePatient = mdlMembers::IsPackagePatient(idNum);
    }
    if (needs.signatory) {
        const QPair<QString, QString> signatory = data::claimPrints::activeSignatory(db);
        form.signatoryName = signatory.first;
        form.signatoryCapacity = signatory.second;
    }
    if (needs.cashMedicines) {
        form.cashMeds = mdlMembers::IsCashMeds(idNum);
        form.outsidePurchases = modTemp::GetActualOutside(idNum);
    }
    return form;
}

}  // namespace claims
