#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "claims/DoctorRules.h"
#include "claims/EntryReads.h"
#include "claims/HistorySplit.h"
#include "computation/DoctorFeeShare.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/modTemp_Fees.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

// What the entry window reads for the screen besides the claim itself: the case-rate package
// lists, the claim's codes, the medical records' diagnoses and the admission's doctors.
// What the entry window reads for the screen besides the claim: the medical records' diagnoses,
// the computation's case type and the admission's doctors.
namespace entry {

bool ClaimEntryWindow::isExistsPHICTable(const QString& code) const {
    return claims::admittingTypeExists(data::connection(), code);
}

QString ClaimEntryWindow::GetICDDescription(const QString& code) const {
    const data::RecordSet rs = data::connection().call(
        QStringLiteral("Davrelon..Davre_GetICDDescription"), {code.trimmed()});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("Description")) : QString();
}

bool ClaimEntryWindow::GetDiagnosis(const QString& idNum) const {
    return data::connection()
               .call(QStringLiteral("Davrelon..Davre_GetDiagnosis"), {idNum.trimmed()})
               .recordCount() > 0;
}

bool ClaimEntryWindow::WithICDCode() const {
    for (int r = 1; r < diagnosisTab.geDx->Rows(); ++r) {
        if (!diagnosisTab.geDx->TextMatrix(r, 2).isEmpty())
            return true;
    }
    return false;
}

QString ClaimEntryWindow::GetCaseType() {
    const data::RecordSet rs = claims::readComputedCaseType(data::connection(), IdNum());
    if (rs.recordCount() == 0)
        return QStringLiteral("O");
    strPTB_ = rs.text(QStringLiteral("isPTB"));
    const QString caseType = rs.text(QStringLiteral("CaseType"));
    return caseType.isEmpty() ? QStringLiteral("O") : caseType;
}

// Puts the items of a written final diagnosis into the diagnosis rows, item k into row k. The
// grid only ever grows: rows beyond the items keep what they hold.
void ClaimEntryWindow::fillDiagnosisGrid(bool withCodes, const QString& text) {
    const claims::HistorySplit split =
        withCodes ? claims::splitBracketedDiagnosis(text, blnCodesFromHistory_)
                  : claims::splitDiagnosis(text, blnCodesFromHistory_);
    if (split.items.isEmpty())
        return;
    if (diagnosisTab.geDx->Rows() < split.rowCount)
        diagnosisTab.geDx->setRows(split.rowCount);
    for (int k = 0; k < split.items.size(); ++k) {
        const claims::HistoryItem& item = split.items.at(k);
        diagnosisTab.geDx->setTextMatrix(k + 1, 1, item.diagnosis);
        if (item.code)
            diagnosisTab.geDx->setTextMatrix(k + 1, 2, *item.code);
    }
    if (withCodes)
        blnCodesFromHistory_ = split.codesFromHistory;
    diagnosisTab.geDx->setRow(diagnosisTab.geDx->Rows() - 1);
}

void ClaimEntryWindow::GetPatientHistory() {
    data::Db& db = data::connection();
    const QString id = IdNum().trimmed();
    if (!state::site().entrySkipsRecordsDiagnosis) {
        const bool outPatient = id.endsWith(QLatin1Char('B'));
        const data::RecordSet rs = claims::readRecordsDiagnosis(db, id, outPatient);
        if (rs.recordCount() > 0)
            fillDiagnosisGrid(state::site().recordsDiagnosisTextHoldsCodes,
                              rs.text(QStringLiteral("FinalDiagnosis")));
    }
    if (blnCodesFromHistory_)
        return;
    const data::RecordSet coded = db.call(QStringLiteral("Davre_GetDiagnosisNew"), {id});
    for (int i = 1; i <= coded.recordCount(); ++i) {
        if (i >= diagnosisTab.geDx->Rows())
            diagnosisTab.geDx->setRows(i + 1);
        diagnosisTab.geDx->setTextMatrix(
            i, 2, coded.at(i - 1, QStringLiteral("ICDCode")).toString().trimmed());
    }
}

// Each doctor of the admission's list into its role's slot, with the stored fees; physicians
// without a services text get their visit dates when `visitDates` is set. Of a list of
// cardiologists only, the other roles are passed over without counting.
void ClaimEntryWindow::placeDoctors(const data::RecordSet& list, bool visitDates, DoctorList kind) {
    outside::DoctorStore& doctors = state::ensure(outside::components().objDoctorStore);
    const claims::DoctorGrid shape = claims::rulesOf(era()).doctorGrid;
    const bool visitList = kind == DoctorList::Visit;
    claims::DoctorCounters counters;
    QStringList unplaced;
    for (int i = 0; i < list.recordCount(); ++i) {
        const QString type = list.at(i, QStringLiteral("DocType")).toString().trimmed();
        if (kind == DoctorList::CardiologistsOnly &&
            claims::doctorTypeRole(type, shape) != claims::DoctorRole::Cardiologist)
            continue;
        const auto row = claims::placeDoctor(
            type, counters,
            [this](int r) { return doctorsTab.geDoctors->TextMatrix(r, 1).isEmpty(); }, shape,
            visitList);
        if (!doctors.FindDoctor(list.at(i, QStringLiteral("DoctorID")).toString()))
            continue;
        if (!row) {
            unplaced << doctors.DoctorName();
            continue;
        }
        placeStoredDoctor(*row, type, visitDates);
    }
    if (!unplaced.isEmpty())
        commandBar.lblStatus->setText(QStringLiteral("No free doctor slot for: ") +
                                      unplaced.join(QStringLiteral(", ")));
}

void ClaimEntryWindow::placeStoredDoctor(int r, const QString& type, bool visitDates) {
    outside::DoctorStore& doctors = state::ensure(outside::components().objDoctorStore);
    const claims::DoctorGrid shape = claims::rulesOf(era()).doctorGrid;
    const auto fee = [](ui::Money value) {
        return ui::Format(value, QStringLiteral("########0.00"));
    };
    if (r == doctorsTab.geDoctors->Row())
        doctorsTab.geDoctors->setText(doctors.DoctorCode());
    doctorsTab.geDoctors->setTextMatrix(r, 1, doctors.DoctorCode());
    doctorsTab.geDoctors->setTextMatrix(r, 2, doctors.DoctorName());
    // The fees of the row's role: a doctor in two roles has each role's own.
    const ui::Money actual = modTemp::GetDoctorPF(IdNum(), doctors.DoctorCode(), 1, type);
    doctorsTab.geDoctors->setTextMatrix(r, 3, fee(actual));
    if (ui::Val(doctorsTab.geDoctors->TextMatrix(r, 4)) == 0)
        doctorsTab.geDoctors->setTextMatrix(
            r, 4, fee(modTemp::GetDoctorPF(IdNum(), doctors.DoctorCode(), 2, type)));
    doctorsTab.geDoctors->setTextMatrix(
        r, 5,
        fee(computation::patientShareOfFee(
            actual, ui::Money(ui::Val(doctorsTab.geDoctors->TextMatrix(r, 4))))));
    if (visitDates && claims::roleOfRow(r, shape) == claims::DoctorRole::Physician &&
        claims::doctorNumberOfRow(r, shape) <= 4 &&
        doctorsTab.geDoctors->TextMatrix(r, 6).isEmpty())
        doctorsTab.geDoctors->setTextMatrix(
            r, 6,
            claims::dailyVisitText(r, patientPanel.dtpAdm->date(), patientPanel.dtpDcr->date()));
}

}  // namespace entry
