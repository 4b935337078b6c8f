#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "entry/EntryLayoutKit.h"
#include "entry/frmEntry.h"
#include "outside/controls/EntryGrid.h"
#include "ui/ScreenFit.h"

// The controls of the entry window before case rates and where they sit; the behaviour is in
// the other frmEntry files and in the shared entry window.
namespace entry {

namespace {

using namespace layoutkit;

// A hidden companion box of the package list.
QComboBox* hiddenPackageBox(const char* name) {
    auto* box = named(new QComboBox, QLatin1String(name));
    box->setEditable(true);
    box->hide();
    return box;
}

}  // namespace

class frmEntryLayout {
  public:
    static void build(frmEntry& w);

  private:
    static QWidget* memberTab(frmEntry& w);
    static QWidget* diagnosisTab(frmEntry& w);
    static QWidget* chargesTab(frmEntry& w);
    static QWidget* doctorsTab(frmEntry& w);
    static QWidget* buttonBar(frmEntry& w);
};

QWidget* frmEntryLayout::memberTab(frmEntry& w) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    QFormLayout* form = nullptr;
    QGroupBox* member = buildMemberFrame(w, form);
    buildEmployerFrame(w);
    grid->addWidget(w.fraEmployer, 0, 1);

    grid->addWidget(member, 0, 0, 5, 1);
    grid->addWidget(buildAdmittingTypeFrame(w), 1, 1);

    w.fraTrans =
        optionFrame(QStringLiteral("fraTrans"), QStringLiteral("SSS -Transmittal Category"),
                    w.optOptions, "optOptions", {"Employed", "Pensioner", "Self Employed"});
    w.optOptions[0]->setChecked(true);
    w.fraTrans->hide();
    grid->addWidget(w.fraTrans, 2, 1);
    w.lblTrackingNumber =
        named(new QLabel(QStringLiteral("Tracking Number")), QStringLiteral("lblTrackingNumber"));
    w.lblTrackingNumber->hide();
    grid->addWidget(w.lblTrackingNumber, 3, 1);
    w.BarCode = named(new QLabel, QStringLiteral("BarCode"));
    w.BarCode->setTextInteractionFlags(Qt::TextSelectableByMouse);
    w.BarCode->hide();
    grid->addWidget(w.BarCode, 3, 2);
    w.ZOPH[1] = optionFrame(QStringLiteral("ZOPH(1)"), QString(), w.optDC, "optDC",
                            {"Pay to the Doctor", "Pay to the Chief"});
    w.ZOPH[1]->hide();
    grid->addWidget(w.ZOPH[1], 4, 1);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* frmEntryLayout::diagnosisTab(frmEntry& w) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* dx = frame(QStringLiteral("fraDx"), QStringLiteral("&Diagnosis"));
    auto* dxRow = new QVBoxLayout(dx);
    w.geDx = named(new outside::EntryGrid, QStringLiteral("geDx"));
    dxRow->addWidget(w.geDx);
    grid->addWidget(dx, 0, 0, 1, 3);
    auto* codes = frame(QStringLiteral("Frame2"), QString());
    auto* codesForm = new QFormLayout(codes);
    w.txtIllnessCode = edit(QStringLiteral("txtIllnessCode"));
    w.txtRVS = edit(QStringLiteral("txtRVS"));
    addRow(codesForm, QStringLiteral("Illness Code"), w.txtIllnessCode);
    addRow(codesForm, QStringLiteral("Relative Values Scale"), w.txtRVS);
    grid->addWidget(codes, 1, 0);
    auto* buttons = new QVBoxLayout;
    w.cmdICDSearch =
        named(new QPushButton(QStringLiteral("&ICD10 Search")), QStringLiteral("cmdICDSearch"));
    w.cmdMedDiag = named(new QPushButton(QStringLiteral("&Medical Records Diagnosis")),
                         QStringLiteral("cmdMedDiag"));
    buttons->addWidget(w.cmdICDSearch);
    buttons->addWidget(w.cmdMedDiag);
    grid->addLayout(buttons, 1, 1);
    auto* admission = frame(QStringLiteral("fraAdmDx"), QStringLiteral("&Admission Diagnosis"));
    auto* admissionRow = new QVBoxLayout(admission);
    w.txtAdmDx = edit(QStringLiteral("txtAdmDx"));
    admissionRow->addWidget(w.txtAdmDx);
    grid->addWidget(admission, 1, 2);
    grid->setRowStretch(0, 1);
    return page;
}

QWidget* frmEntryLayout::chargesTab(frmEntry& w) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* charges = frame(QStringLiteral("fraCharges"),
                          QStringLiteral("&Actual Charges and Davrelon Claim Entry"));
    auto* chargesRow = new QVBoxLayout(charges);
    w.geCharges = named(new outside::EntryGrid, QStringLiteral("geCharges"));
    chargesRow->addWidget(w.geCharges);
    grid->addWidget(charges, 0, 0);
    auto* footer = new QFormLayout;
    w.txtFooter = edit(QStringLiteral("txtFooter"));
    addRow(footer, QStringLiteral("Footer Remarks"), w.txtFooter);
    grid->addLayout(footer, 1, 0);
    return page;
}

QWidget* frmEntryLayout::doctorsTab(frmEntry& w) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* doctors = frame(QStringLiteral("fraDoctors"),
                          QStringLiteral("&Physicians / Surgeons / Anesthesiologist Entry"));
    auto* doctorsRow = new QVBoxLayout(doctors);
    w.geDoctors = named(new outside::EntryGrid, QStringLiteral("geDoctors"));
    doctorsRow->addWidget(w.geDoctors);
    grid->addWidget(doctors, 0, 0, 1, 3);
    w.Command1 = named(new QPushButton(QStringLiteral("&Medical Records Procedures")),
                       QStringLiteral("Command1"));
    w.cmdServicesEntry =
        named(new QPushButton(QStringLiteral("Serv ices")), QStringLiteral("cmdServicesEntry"));
    w.cmdOrder = named(new QPushButton(QStringLiteral("Update Order")), QStringLiteral("cmdOrder"));
    grid->addWidget(w.Command1, 1, 0);
    grid->addWidget(w.cmdServicesEntry, 1, 1);
    grid->addWidget(w.cmdOrder, 1, 2);
    return page;
}

QWidget* frmEntryLayout::buttonBar(frmEntry& w) {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->addWidget(named(new QLabel(QStringLiteral("Case Rate")), QStringLiteral("Label1(6)")));
    w.cmbpackage = named(new QComboBox, QStringLiteral("cmbpackage"));
    w.cmbpackage->setEditable(true);
    w.cmbpackage->setInsertPolicy(QComboBox::NoInsert);
    row->addWidget(w.cmbpackage, 1);
    w.cmbPackageID = hiddenPackageBox("cmbPackageID");
    w.cmbTotalPF = hiddenPackageBox("cmbTotalPF");
    w.cmbTotalDavrelon = hiddenPackageBox("cmbTotalDavrelon");
    w.txtPF = edit(QStringLiteral("txtPF"));
    w.txtPF->hide();
    for (QWidget* hidden :
         {static_cast<QWidget*>(w.cmbPackageID), static_cast<QWidget*>(w.cmbTotalPF),
          static_cast<QWidget*>(w.cmbTotalDavrelon), static_cast<QWidget*>(w.txtPF)})
        row->addWidget(hidden);
    w.chkMaternity =
        check(QStringLiteral("chkMaternity"), QStringLiteral("Maternity Care Package"));
    row->addWidget(w.chkMaternity);
    const std::pair<QPushButton**, std::pair<const char*, const char*>> buttons[] = {
        {&w.cmdSave, {"&Save", "cmdSave"}},
        {&w.cmdPrintClaim, {"&Print Form 2", "cmdPrintClaim"}},
        {&w.cmdCharges, {"Print &Charges", "cmdCharges"}},
        {&w.cmdChkMDR, {"E-Claims", "cmdChkMDR"}},
        {&w.cmdCancel, {"&Close", "cmdCancel"}}};
    for (const auto& [button, texts] : buttons) {
        *button = named(new QPushButton(QLatin1String(texts.first)), QLatin1String(texts.second));
        row->addWidget(*button);
    }
    w.cmdSave->setToolTip(QStringLiteral("Save Entries"));
    w.cmdPrintClaim->setToolTip(QStringLiteral("Print Form II"));
    w.cmdCharges->setToolTip(QStringLiteral("Statement of Accounts"));
    w.cmdCancel->setToolTip(QStringLiteral("Close Window"));
    w.cmdChkMDR->setToolTip(QStringLiteral("Check MDR and Generate Tracking No."));
    w.cmdChkMDR->hide();
    return bar;
}

void frmEntryLayout::build(frmEntry& w) {
    w.setObjectName(QStringLiteral("frmEntry"));
    w.setWindowTitle(QStringLiteral("Davrelon Data Entry"));
    const ui::ScrolledLayout scrolled = ui::scrolledLayout(w);
    QVBoxLayout* outer = scrolled.body;
    QGridLayout* patientGrid = nullptr;
    outer->addWidget(buildPatientPanel(w, patientGrid));
    w.stMed = named(new QTabWidget, QStringLiteral("stMed"));
    w.stMed->addTab(memberTab(w), QStringLiteral("&1. Member"));
    w.stMed->addTab(diagnosisTab(w), QStringLiteral("&2. Diagnosis"));
    w.stMed->addTab(chargesTab(w), QStringLiteral("&3. Charges"));
    w.stMed->addTab(doctorsTab(w), QStringLiteral("&4. Doctors"));
    w.stMed->addTab(new QWidget, QStringLiteral("Package Details"));
    outer->addWidget(w.stMed, 1);
    QVBoxLayout* footer = scrolled.footer;
    footer->addWidget(buttonBar(w));
    w.ZOPH[0] =
        optionFrame(QStringLiteral("ZOPH(0)"), QString(), w.optPS, "optPS", {"PAY", "SERVICE"});
    w.ZOPH[0]->hide();
    footer->addWidget(w.ZOPH[0]);
    // The print options keep their first choices: the frame that offers them is never shown.
    w.chkprintTrackingNumberForm2 =
        check(QStringLiteral("chkprintTrackingNumberForm2"), QStringLiteral("w/ Tracking Number"));
    w.chkprintTrackingNumberForm2->setChecked(true);
    w.chkprintTrackingNumberForm2->hide();
    footer->addWidget(w.chkprintTrackingNumberForm2);
    w.fraWait = frame(QStringLiteral("fraWait"), QString());
    auto* wait = new QVBoxLayout(w.fraWait);
    wait->addWidget(new QLabel(QStringLiteral("Please Wait... Connecting to internet database.")));
    w.fraWait->hide();
    footer->addWidget(w.fraWait);
    w.lblStatus = named(new QLabel, QStringLiteral("lblStatus"));
    footer->addWidget(w.lblStatus);
    w.optPS[0]->setChecked(true);
    w.optDC[0]->setChecked(true);
    ui::fitToScreen(w);
}

void buildEntry(frmEntry& w) {
    frmEntryLayout::build(w);
}

}  // namespace entry
