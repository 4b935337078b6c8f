/*
 * Runs the claim entry window for an older claim format on top of the shared ClaimEntryWindow.
 * Form_Load prepares the grids, loads the member and then the claim or admission, and last adjusts
 * what depends on the loaded data. The member type chosen in the combo box drives the number label
 * and, where the site keeps it, the transmittal category frame. Saving and printing go to shared
 * functions, with claimInput adding the category that is particular to this window.
 */
#include "entry/frmOldEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <algorithm>

#include "claims/DoctorRules.h"
#include "data/mdlMembers_People.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/widgets/ReportedLookups.h"
#include "entry/EntryOpening.h"
#include "outside/controls/EntryGrid.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace entry {

// Creates the controls, so it must run before the constructor connects their signals.
void buildOldEntry(frmOldEntry& w);

frmOldEntry::frmOldEntry(QWidget* parent) : ClaimEntryWindow(parent) {
    buildOldEntry(*this);
    closingQuestion_ = QStringLiteral("Are you sure to exit?");
    closingTitle_.clear();
    connect(commandBar.cmdSave, &QPushButton::clicked, this, &frmOldEntry::cmdSave_Click);
    connect(commandBar.cmdPrintClaim, &QPushButton::clicked, this,
            &frmOldEntry::cmdPrintClaim_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmOldEntry::cmdPrint_Click);
    connect(Command3, &QPushButton::clicked, this, &frmOldEntry::Command3_Click);
    // activated fires only when the user picks an entry, not when code sets one, so the loading
    // steps set the member label themselves.
    connect(patientPanel.cmbType, &QComboBox::activated, this, [this] { cmbType_Click(); });
    connect(OptPrint[0], &QRadioButton::toggled, this, [this](bool on) { printPrePrinted_ = on; });
    connectBeforeCaseRates();
}

// ---- Opening

void frmOldEntry::Form_Load() {
    beginOpeningBeforeCaseRates(20, 5);
    chargesTab.geCharges->setTextMatrix(6, 0, QStringLiteral("TOTAL"));
    chargesTab.geCharges->setScrollBars(0);
    DoctorsGrid_Init();
    LoadMemberInfo();
    lblMemberType->setText(patientPanel.cmbType->currentText() + QStringLiteral(" #"));
    diagnosisTab.cmdMedDiag->setEnabled(GetDiagnosis(IdNum()));
    LoadInfo(IdNum());
    geCharges_CellChanged();
    endOpeningBeforeCaseRates();
    if (state::site().claimKeepsTransmittalCategory) {
        chooseTransmittalCategory(patientPanel.cmbType->currentText().trimmed());
        memberTab.fraTrans->show();
    }
    // Activating the layout brings the sizes up to date before the window is positioned.
    if (layout() != nullptr)
        layout()->activate();
    placeTopCentred();
}

void frmOldEntry::LoadInfo(const QString& stridnum) {
    // A number ending in B marks an out-patient. Trailing blanks are trimmed first, so "123B "
    // still counts as one.
    const bool inPatient = !stridnum.trimmed().endsWith(QLatin1Char('B'));
    const bool stored = loadClaimOrAdmission(stridnum);
    // A blank admitting diagnosis of an in-patient's stored claim shows the medical records' one.
    if (stored && inPatient && diagnosisTab.txtAdmDx->text().trimmed().isEmpty())
        diagnosisTab.txtAdmDx->setText(mdlMembers::GetAdmittingDiagnosis(IdNum()));
    // In-patients keep their registered dates; an out-patient's stored claim may change its
    // dates, a new one its admission only.
    patientPanel.dtpAdm->setEnabled(!inPatient);
    patientPanel.dpAdmTime->setEnabled(!inPatient);
    patientPanel.dtpDcr->setEnabled(!inPatient && stored);
    lblMemberType->setText(patientPanel.cmbType->currentText() + QStringLiteral(" #"));
    noteFifthDoctors();
}

// The argument is ignored: the site setting alone decides.
bool frmOldEntry::dischargeTimeTypable(bool) const {
    return state::site().oldestEntryDischargeTimeEditable;
}

// A computation's PTB flag "N" shows Yes on a new claim of this format, any other flag No.
bool frmOldEntry::newClaimShowsPtb(const QString& flag) const {
    return flag == QLatin1String("N");
}

void frmOldEntry::noteFifthDoctors() {
    const claims::DoctorGrid shape = claims::DoctorGrid::ThreePerNumber;
    QStringList fifth;
    // Rows 1 up to the labelled count belong to numbered doctors, so the search starts one row
    // after them. A row counts as filled when column 1 has text, and the text listed in the note
    // comes from column 2.
    for (int r = claims::doctorLabelledRows(shape) + 1; r < doctorsTab.geDoctors->Rows(); ++r) {
        if (!doctorsTab.geDoctors->TextMatrix(r, 1).isEmpty())
            fifth << doctorsTab.geDoctors->TextMatrix(r, 2);
    }
    if (fifth.isEmpty())
        return;
    const QString note = QStringLiteral("Not kept with the claim (a fifth doctor of a role): ") +
                         fifth.join(QStringLiteral(", "));
    // An earlier status message is kept, and the note follows it after a semicolon.
    commandBar.lblStatus->setText(commandBar.lblStatus->text().isEmpty()
                                      ? note
                                      : commandBar.lblStatus->text() + QStringLiteral("; ") + note);
}

void frmOldEntry::cmbType_Click() {
    const QString type = patientPanel.cmbType->currentText();
    lblMemberType->setText(type + QStringLiteral(" #"));
    if (!state::site().claimKeepsTransmittalCategory)
        return;
    memberTab.fraTrans->setTitle(type + QStringLiteral(" - Transmittal Category"));
    // The third option button changes its caption with the member type: "Self Employed" for SSS
    // and "Indigent" for GSIS. Any other type hides the whole frame.
    if (type == QLatin1String("SSS")) {
        memberTab.optOptions[2]->setText(QStringLiteral("Self Employed"));
    } else if (type == QLatin1String("GSIS")) {
        memberTab.optOptions[2]->setText(QStringLiteral("Indigent"));
    } else {
        memberTab.fraTrans->hide();
        return;
    }
    memberTab.fraTrans->show();
}

// ---- Save and print

claims::ClaimInput frmOldEntry::claimInput() {
    claims::ClaimInput in;
    fillSharedInput(in);
    // The shared input is filled first so that this choice has the last word. Both captions of the
    // third button give the same category, Third.
    if (memberTab.optOptions[2]->isChecked())
        in.member.category = claims::TransCategory::Third;
    return in;
}

void frmOldEntry::cmdSave_Click() {
    saveAndClose();
}

void frmOldEntry::cmdPrintClaim_Click() {
    // This only opens the print panel. cmdPrint_Click prints and closes it, and Command3_Click
    // closes it without printing.
    fraPrint->show();
}

void frmOldEntry::Command3_Click() {
    fraPrint->hide();
}

void frmOldEntry::cmdPrint_Click() {
    printForm2(claims::Form2Revision::Rev2013);
    fraPrint->hide();
}

// ---- The window by name

DAVRELON_WINDOW(frmOldEntry) {
    // The entry pairs the function that opens the window with one that returns its instance. The
    // cast gives the lambda the common QWidget pointer as its return type.
    return ui::WindowEntry{&openEntryWindow<frmOldEntry>, [] {
                               return static_cast<QWidget*>(&ui::Instances::get<frmOldEntry>());
                           }};
}

}  // namespace entry
