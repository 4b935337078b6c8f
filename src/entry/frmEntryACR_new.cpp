/*
 * Fills the entry window from a registered admission or out-patient visit. loadNewClaim opens the
 * visit through the shared PatientStore, copies patient, dates, member, diagnoses and charges into
 * the boxes, and ends with loadDoctors. That last step reads the admission from the same store
 * without opening it again, so it depends on the visit opened before. Some lookup results travel
 * through the shared handover record, such as the relationship and the discharge date.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>

#include "claims/ClaimCodes.h"
#include "claims/ClaimLoad.h"
#include "claims/DoctorRules.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Membership.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_Form2.h"
#include "entry/frmEntryACR.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/PatientStore.h"
#include "outside/controls/EntryGrid.h"
#include "state/Handover.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

// A claim not stored yet, filled from the registration of the admission or visit.
namespace entry {

namespace {

// Writes two decimals and no thousands separator: 1500 becomes "1500.00" and zero becomes "0.00".
QString fee(ui::Money value) {
    return ui::Format(value, QStringLiteral("########0.00"));
}

}  // namespace

void frmEntryACR::loadNewClaim(bool inPatient) {
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    outside::PatientVisit& visit = inPatient ? store.clsAdmission() : store.clsOutPatient();
    bool found = false;
    // The two openings report differently: the admission is asked through Found() afterwards, the
    // out-patient visit returns its result directly.
    if (inPatient) {
        visit.OpenAdmission(IdNum());
        found = visit.Found();
    } else {
        found = visit.OpenOutPatient(IdNum());
    }
    // Nothing has been written yet, so a visit that is not found leaves the window as it was.
    if (!found)
        return;
    state::Handover& g = state::handover();
    txtPatInfo[0]->setText(visit.IDNumber());
    txtPatInfo[1]->setText(visit.HospitalNumber());
    const QDateTime admitted = visit.AdmissionDate();
    dtpAdm->setDate(admitted.date());
    dpAdmTime->setTime(admitted.time());
    if (inPatient) {
        const QString discharged = mdlMembers::GetDischargeDate(IdNum());
        // A patient without a discharge date gets the present moment, so the days below are
        // counted up to today.
        const QDateTime discharge =
            discharged.isEmpty() ? QDateTime::currentDateTime() : ui::CDate(discharged);
        dtpDcr->setDate(discharge.date());
        dpDcrTime->setTime(discharge.time());
        dtpDcr->setEnabled(false);
        // Counts the midnights between the two dates: admitted on the 3rd and discharged on the
        // 7th gives 4, and the same day gives 0.
        setDays(static_cast<int>(dtpAdm->date().daysTo(dtpDcr->date())));
    } else {
        // An out-patient visit ends on the day it began; the discharge time is set only when the
        // visit carries an ER tag.
        dtpDcr->setDate(admitted.date());
        dtpDcr->setEnabled(false);
        if (!modTemp::GetERTag(IdNum()).isEmpty())
            dpDcrTime->setTime(visit.DischargeDate().time());
    }
    const outside::PatientPerson& p = visit.Patient();
    txtPatInfo[2]->setText(p.LastName());
    txtPatInfo[8]->setText(p.FirstName());
    txtPatInfo[9]->setText(p.MiddleName());
    txtPatInfo[3]->setText(p.Address().HouseStreet());
    txtPatInfo[4]->setText(p.Address().Barangay());
    txtPatInfo[5]->setText(p.Address().ZipCode());
    txtPatInfo[6]->setText(p.Address().Province());
    (p.Sex() == QLatin1String("F") ? optPatFemale : optPatMale)->setChecked(true);
    // All relationship options are cleared first, so none stays ticked unless LoadRelationship
    // finds one further down.
    for (QRadioButton* o : optRel) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    if (inPatient) {
        // Condition "4" selects the second option; any other code, an empty one included, selects
        // the first.
        optCondition[visit.Condition() == QLatin1String("4") ? 1 : 0]->setChecked(true);
    } else {
        fraCondition->setEnabled(false);
        optCondition[0]->setChecked(true);
    }
    // The case type of the computation row, "O" when the claim was never computed.
    const int caseOption = claims::caseOption(GetCaseType().trimmed());
    if (caseOption >= 0)
        optCase[caseOption]->setChecked(true);
    // A flag other than "N" is a Yes, as the computation windows show it.
    const QString ptb = strPTB_.trimmed();
    (ptb.isEmpty() || ptb == QLatin1String("N") ? optPTBNo : optPTBYes)->setChecked(true);
    txtPatInfo[7]->setText(p.Age());
    const int type = mdlMembers::GetMemberType(IdNum());
    // Member types count from 1 and list entries from 0, so type 3 selects entry 2. A type outside
    // the list gives -1, which shows no choice.
    cmbType->setCurrentIndex(type >= 1 && type <= cmbType->count() ? type - 1 : -1);

    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    bool member = false;
    // Without a membership number nothing is loaded, member stays false and the boxes are cleared
    // below.
    if (!p.SSSGSIS().isEmpty())
        claim.Member().Load(p.SSSGSIS(), &member);
    if (member) {
        showMember(claim.Member());
    } else {
        for (int i = 0; i <= 6; ++i)
            txtMember[i]->clear();
    }
    txtAdmDx->setText(inPatient ? visit.History().AdmittingDiagnosis() : QString());
    GetPatientHistory();
    // Comes after GetPatientHistory, so for hemodialysis out-patients these fixed values replace
    // whatever row 1 and the admitting diagnosis held.
    if (modTemp::IsHemodialysisOutPatient(IdNum().trimmed())) {
        geDx->setTextMatrix(1, 1, QStringLiteral("End-Stage Renal Disease"));
        geDx->setTextMatrix(1, 2, QStringLiteral("N18.5"));
        txtAdmDx->setText(QStringLiteral("End-Stage Renal Disease"));
    }
    showCharges(claims::chargesOf(claim, IdNum(), false));
    if (mdlMembers::LoadRelationship(IdNum().trimmed(), QString())) {
        // strRelationship is read only after LoadRelationship has reported success, so a value
        // left from another claim is not taken when the lookup fails.
        const int rel = claims::relationshipOption(g.strRelationship);
        optRel[rel]->setChecked(true);
    }
    loadDoctors(inPatient);
}

// Doctors listed for the visit go to placeDoctors. With an empty list, an admission falls back on
// its attending doctor in row 1, while an out-patient visit leaves the grid alone.
void frmEntryACR::loadDoctors(bool inPatient) {
    const data::RecordSet list =
        data::connection().call(QStringLiteral("Davre_ListActualDoctor"), {IdNum()});
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    if (list.recordCount() == 0) {
        if (!inPatient)
            return;
        // The attending doctor of the admission stands for the doctors.
        const outside::PatientVisit& visit = store.clsAdmission();
        const QString code = visit.AttendingDoctor1().code();
        if (code.isEmpty())
            return;
        geDoctors->setTextMatrix(1, 1, code);
        geDoctors->setTextMatrix(1, 2, visit.AttendingDoctor1().CompleteName());
        // The same fee goes into columns 3 and 5, with 0.00 in column 4 between them.
        const ui::Money actual = modTemp::GetDoctorPF(IdNum(), code, 1);
        geDoctors->setTextMatrix(1, 5, fee(actual));
        geDoctors->setTextMatrix(1, 4, fee(ui::Money(0)));
        geDoctors->setTextMatrix(1, 3, fee(actual));
        if (state::site().outPatientDoctorServiceShowsVisitDates) {
            // ZeroDate marks an admission with no discharge yet, and the span then ends today.
            // Otherwise the end comes from the handover record, which must already hold this
            // patient's discharge date.
            const QDate end = visit.DischargeDate().date() == ui::ZeroDate
                                  ? QDate::currentDate()
                                  : ui::CDate(state::handover().strDischargeDate).date();
            geDoctors->setTextMatrix(1, 6,
                                     ui::Format(visit.AdmissionDate().date(), ui::ClaimDateFormat) +
                                         QLatin1Char('-') + ui::Format(end, ui::ClaimDateFormat));
        } else {
            geDoctors->setTextMatrix(1, 6, QStringLiteral("Daily Visit"));
        }
        return;
    }
    placeDoctors(list, inPatient);
}

}  // namespace entry
