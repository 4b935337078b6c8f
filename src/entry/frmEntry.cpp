/*
 * Opens, fills, saves and prints a claim with one benefit package and asks for its tracking number
 * on line. Form_Load drives the opening: the package lists are filled first, then the stored
 * package is selected, then the claim is loaded, because each step reads what the one before left
 * in the controls. Package names and ids sit in two parallel lists that are paired by index. The
 * id selected there decides the caption of the charges total, whether the case type is open, and
 * what claimInput passes on.
 */
#include "entry/frmEntry.h"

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

#include "claims/ClaimCodes.h"
#include "claims/DoctorRules.h"
#include "claims/EClaimsCheck.h"
#include "claims/EraEntryReads.h"
#include "data/Db.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_People.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/widgets/ReportedLookups.h"
#include "data/widgets/SaveFailure.h"
#include "entry/EntryOpening.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/EClaimsGateway.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"

namespace entry {

void buildEntry(frmEntry& w);

// The connections need existing controls, and cmbpackage, for one, is a null pointer until the
// window is built, so buildEntry runs first.
frmEntry::frmEntry(QWidget* parent) : ClaimEntryWindow(parent) {
    buildEntry(*this);
    connect(commandBar.cmdSave, &QPushButton::clicked, this, &frmEntry::cmdSave_Click);
    connect(commandBar.cmdPrintClaim, &QPushButton::clicked, this, &frmEntry::cmdPrintClaim_Click);
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so code that
    // selects a package has to run cmbpackage_Click itself.
    connect(cmbpackage, &QComboBox::activated, this, &frmEntry::cmbpackage_Click);
    connect(commandBar.cmdChkMDR, &QPushButton::clicked, this, &frmEntry::cmdChkMDR_Click);
    connect(patientPanel.txtDays, &QLineEdit::textChanged, this, [this] { txtDays_Change(); });
    connectBeforeCaseRates();
}

// ---- Opening

void frmEntry::Form_Load() {
    if (showOnLinePhase()) {
        BarCode->show();
        BarCode->setText(mdlMembers::GetTrackingNumber(IdNum()));
    }
    const QString id = IdNum().trimmed();
    beginOpeningBeforeCaseRates(30, 25);
    DoctorsGrid_Init();
    LoadMemberInfo();
    diagnosisTab.cmdMedDiag->setEnabled(GetDiagnosis(IdNum()));
    // The list must be filled before ShowPackageByID, which looks the id up in it.
    LoadPackageList();
    ShowPackageByID(QString::number(mdlMembers::GetPackageID(id)));
    // LoadInfo reads the package id on show for its total caption, so it follows ShowPackageByID.
    LoadInfo(IdNum());
    // Selecting the stored package by code did not run this handler. With nothing selected the
    // index is -1: the id list is then left alone, but the date rule for the case type is still
    // applied.
    cmbpackage_Click(cmbpackage->currentIndex());
    endOpeningBeforeCaseRates();
    if (state::site().claimKeepsTransmittalCategory)
        showTransmittalCategory();
    if (state::site().form2PaymentOptionsShown) {
        doctorsTab.ZOPH[0]->show();
        doctorsTab.ZOPH[1]->show();
    }
    RefreshDays();
    // Activating the layout takes in the controls shown or hidden above at once, instead of at the
    // next event, before the window is placed.
    if (layout() != nullptr)
        layout()->activate();
    placeTopCentred();
}

// The transmittal category frame, captioned by the membership type, with the stored category.
void frmEntry::showTransmittalCategory() {
    // The comparison is exact and case-sensitive after trimming; a type other than these two hides
    // the frame and no category is chosen.
    const QString type = patientPanel.cmbType->currentText().trimmed();
    if (type != QLatin1String("SSS") && type != QLatin1String("GSIS")) {
        memberTab.fraTrans->hide();
        return;
    }
    chooseTransmittalCategory(type);
    memberTab.fraTrans->show();
}

void frmEntry::LoadInfo(const QString& stridnum) {
    const state::SiteProfile& site = state::site();
    // Row 6 is the total row that cmdChkMDR_Click reads. Where the site sets the flag, package id
    // "7" captions it "Benefit Package", while id "1" still gives "TOTAL".
    chargesTab.geCharges->setTextMatrix(
        6, 0,
        site.chargesShowBenefitPackageTotal && cmbPackageID->currentText() != QLatin1String("1")
            ? QStringLiteral("Benefit Package")
            : QStringLiteral("TOTAL"));
    // A blank admitting diagnosis of an in-patient's stored claim shows the medical records' one.
    const bool inPatient = !stridnum.trimmed().endsWith(QLatin1Char('B'));
    // loadClaimOrAdmission stands first so that it runs for every id; placed after inPatient, it
    // would be skipped for ids ending in "B". The blank test has to follow it to see the box as
    // loaded.
    if (loadClaimOrAdmission(stridnum) && inPatient &&
        diagnosisTab.txtAdmDx->text().trimmed().isEmpty())
        diagnosisTab.txtAdmDx->setText(mdlMembers::GetAdmittingDiagnosis(IdNum()));
}

// ---- Benefit package

void frmEntry::LoadPackageList() {
    cmbpackage->clear();
    cmbPackageID->clear();
    const data::RecordSet rs = claims::readActivePackages(data::connection());
    // Each row adds one item to both lists, which keeps a package's name and id at the same index.
    for (int i = 0; i < rs.recordCount(); ++i) {
        cmbpackage->addItem(rs.at(i, QStringLiteral("Package")).toString());
        cmbPackageID->addItem(rs.at(i, QStringLiteral("PackageID")).toString());
    }
}

void frmEntry::ShowPackageByID(const QString& packageId) {
    const data::RecordSet rs = claims::readActivePackage(data::connection(), packageId);
    // An id without an active package leaves the boxes as they are.
    if (rs.recordCount() == 0)
        return;
    // findText gives -1 for an id that is not listed. Both lists then have no selection, and the
    // edit texts set below still show the package read.
    const int index = cmbPackageID->findText(rs.text(QStringLiteral("PackageID")));
    cmbPackageID->setCurrentIndex(index);
    cmbPackageID->setEditText(rs.text(QStringLiteral("PackageID")));
    cmbpackage->setCurrentIndex(index);
    cmbpackage->setEditText(rs.text(QStringLiteral("Package")));
    cmbTotalPF->setEditText(rs.text(QStringLiteral("PF")));
    cmbTotalDavrelon->setEditText(rs.text(QStringLiteral("Amount")));
}

// The package id follows the package chosen; after the benefits date a package other than
// "no package" (id 1) closes the case type.
void frmEntry::cmbpackage_Click(int index) {
    if (index >= 0 && index < cmbPackageID->count())
        cmbPackageID->setCurrentIndex(index);
    const QString admitted = mdlMembers::GetAdmDate(IdNum());
    // Without a valid admission date the rule cannot be judged, so the case type stays as it was.
    if (!ui::IsDate(admitted))
        return;
    const claims::RuleDates dates = claims::ruleDatesOf(state::settings());
    // For an admission after the benefits date, id "3" closes the frame and going back to id "1"
    // opens it again. For other admissions the frame is not touched.
    if (claims::ruleDaysOf(ui::CDate(admitted).date(), dates).afterBenefitsDate)
        patientPanel.fraCase->setEnabled(cmbPackageID->currentText() == QLatin1String("1"));
}

// ---- Save and print

claims::ClaimInput frmEntry::claimInput() {
    claims::ClaimInput in;
    fillSharedInput(in);
    // Set after fillSharedInput so that the third option has the last word on the category.
    if (memberTab.optOptions[2]->isChecked())
        in.member.category = claims::TransCategory::Third;
    // The second id stays empty because this window has one package.
    in.packageIds = {cmbPackageID->currentText(), QString()};
    return in;
}

void frmEntry::cmdSave_Click() {
    saveAndClose();
}

void frmEntry::cmdPrintClaim_Click() {
    cmdPrint_Click();
}

void frmEntry::cmdPrint_Click() {
    printForm2(claims::Form2Revision::Rev2013);
}

void frmEntry::cmdChkMDR_Click() {
    // When RefreshDays fails, strMissingEntry completes the message and nothing is sent.
    if (!RefreshDays()) {
        ui::MsgBox(QStringLiteral("Please check ") + strMissingEntry + QStringLiteral("!"),
                   ui::vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    claims::EClaimsRequest request;
    request.idNum = patientPanel.txtPatInfo[0]->text().trimmed();
    request.memberNumber = memberTab.txtMemNumber->text();
    request.totalActualCharges = claims::chargeCellAmount(chargesTab.geCharges->TextMatrix(6, 1));
    // The claim amount is the professional fee box plus column 2 of the total row: 3000 in the box
    // and 12000 in the cell send 15000.
    request.totalClaimAmount = claims::chargeCellAmount(commandBar.txtPF->text()) +
                               claims::chargeCellAmount(chargesTab.geCharges->TextMatrix(6, 2));
    request.hospitalCode = state::hospital().strHospitalCode;
    request.hospitalName =
        state::ensure(outside::components().objClaimRecord).HospitalHeader().HospitalName();
    outside::EClaimsGateway& gateway = outside::eClaimsGateway();
    // The gateway gets a plain pointer while components() keeps the session, and it is set before
    // the request that goes through this gateway.
    gateway.setUserContext(outside::components().objUserSession.get());
    QString number;
    {
        ui::HourGlass wait;
        fraWait->show();
        // Disabled while the request runs, so a second click cannot start another one.
        commandBar.cmdChkMDR->setEnabled(false);
        try {
            number = claims::requestTrackingNumber(data::connection(), gateway, request);
        } catch (const std::exception& e) {
            // A failure puts the button back for another try and leaves the tracking number and
            // the print button as they were.
            fraWait->hide();
            commandBar.cmdChkMDR->setEnabled(true);
            ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
            return;
        }
    }
    BarCode->setText(number);
    // With a number obtained, printing takes the place of the check. The hidden button is enabled
    // again below, so it works if it is shown later.
    commandBar.cmdChkMDR->hide();
    commandBar.cmdPrintClaim->show();
    fraWait->hide();
    commandBar.cmdChkMDR->setEnabled(true);
}

// ---- The window by name

DAVRELON_WINDOW(frmEntry) {
    return ui::WindowEntry{&openEntryWindow<frmEntry>,
                           [] { return static_cast<QWidget*>(&ui::Instances::get<frmEntry>()); }};
}

}  // namespace entry
