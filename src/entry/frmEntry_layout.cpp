/*
 * Creates the controls of the frmEntry window and places them, storing the pointers in the
 * window's own members for the other code to use. The build runs from top to bottom: patient
 * panel, payment frames, four tab pages and an empty fifth, then the footer with the button bar.
 * Many frames come from shared layoutkit builders, which fill members of the same window, so a
 * builder must run before any line that uses the controls it creates. Fitting to the screen comes
 * last.
 */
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

using namespace layoutkit;

// It has static functions and no data: everything built is kept in the frmEntry passed in. Each
// tab function returns a page without a parent, and build hands it to the tab widget, which takes
// ownership.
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
    // Filled in by buildMemberFrame for callers that add more rows; this page adds none.
    QFormLayout* form = nullptr;
    QGroupBox* member = buildMemberFrame(w, form);
    grid->addWidget(buildEmployerFrame(w), 0, 1);
    // The member frame spans five rows of column 0, so the smaller frames can stack beside it in
    // column 1.
    grid->addWidget(member, 0, 0, 5, 1);
    grid->addWidget(buildAdmittingTypeFrame(w), 1, 1);
    grid->addWidget(buildTransmittalFrame(w), 2, 1);
    // The option must already exist, so this has to stay below the builders above.
    w.memberTab.optOptions[0]->setChecked(true);
    grid->addWidget(buildTrackingNumberLabel(w), 3, 1);
    w.BarCode = named(new QLabel, QStringLiteral("BarCode"));
    // The label's text can be selected with the mouse and copied once the label is shown.
    w.BarCode->setTextInteractionFlags(Qt::TextSelectableByMouse);
    w.BarCode->hide();
    grid->addWidget(w.BarCode, 3, 2);
    // ZOPH[1] belongs to the doctors group but sits on this page. The member page is built before
    // the doctors page, so the control must exist before build reaches the pages.
    grid->addWidget(w.doctorsTab.ZOPH[1], 4, 1);
    // Row 5 holds nothing and takes the spare height, which keeps the frames packed at the top.
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* frmEntryLayout::diagnosisTab(frmEntry& w) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(buildDiagnosisFrame(w, QStringLiteral("fraDx")), 0, 0, 1, 3);
    // Must run before the rows and buttons below, which place the code boxes and search buttons
    // through the window's members.
    buildDiagnosisCodes(w);
    auto* codes = frame(QStringLiteral("Frame2"), QString());
    auto* codesForm = new QFormLayout(codes);
    addRow(codesForm, QStringLiteral("Illness Code"), w.diagnosisTab.txtIllnessCode);
    addRow(codesForm, QStringLiteral("Relative Values Scale"), w.diagnosisTab.txtRVS);
    grid->addWidget(codes, 1, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(w.diagnosisTab.cmdICDSearch);
    buttons->addWidget(w.diagnosisTab.cmdMedDiag);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(buildAdmissionDiagnosisFrame(w), 1, 2);
    // The diagnosis frame in row 0 gets the extra height when the window grows; the codes and
    // buttons keep theirs.
    grid->setRowStretch(0, 1);
    return page;
}

QWidget* frmEntryLayout::chargesTab(frmEntry& w) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(buildChargesFrame(w), 0, 0);
    grid->addLayout(buildFooterRow(w), 1, 0);
    return page;
}

QWidget* frmEntryLayout::doctorsTab(frmEntry& w) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(buildDoctorsFrame(w), 0, 0, 1, 3);
    w.doctorsTab.Command1 = named(new QPushButton(QStringLiteral("&Medical Records Procedures")),
                                  QStringLiteral("Command1"));
    w.doctorsTab.cmdServicesEntry =
        named(new QPushButton(QStringLiteral("Serv ices")), QStringLiteral("cmdServicesEntry"));
    w.doctorsTab.cmdOrder =
        named(new QPushButton(QStringLiteral("Update Order")), QStringLiteral("cmdOrder"));
    grid->addWidget(w.doctorsTab.Command1, 1, 0);
    grid->addWidget(w.doctorsTab.cmdServicesEntry, 1, 1);
    grid->addWidget(w.doctorsTab.cmdOrder, 1, 2);
    return page;
}

QWidget* frmEntryLayout::buttonBar(frmEntry& w) {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->addWidget(named(new QLabel(QStringLiteral("Case Rate")), QStringLiteral("Label1(6)")));
    w.cmbpackage = named(new QComboBox, QStringLiteral("cmbpackage"));
    w.cmbpackage->setEditable(true);
    // The user may type freely in the box, but pressing Enter does not add the typed text to the
    // list.
    w.cmbpackage->setInsertPolicy(QComboBox::NoInsert);
    row->addWidget(w.cmbpackage, 1);
    w.cmbPackageID = hiddenCombo(QStringLiteral("cmbPackageID"));
    w.cmbTotalPF = hiddenCombo(QStringLiteral("cmbTotalPF"));
    w.cmbTotalDavrelon = hiddenCombo(QStringLiteral("cmbTotalDavrelon"));
    w.commandBar.txtPF = edit(QStringLiteral("txtPF"));
    w.commandBar.txtPF->hide();
    // The hidden controls still go into the row so that the bar becomes their parent and deletes
    // them with itself. A hidden widget takes no space in a layout. The casts give the list one
    // element type.
    for (QWidget* hidden :
         {static_cast<QWidget*>(w.cmbPackageID), static_cast<QWidget*>(w.cmbTotalPF),
          static_cast<QWidget*>(w.cmbTotalDavrelon), static_cast<QWidget*>(w.commandBar.txtPF)})
        row->addWidget(hidden);
    w.commandBar.chkMaternity =
        check(QStringLiteral("chkMaternity"), QStringLiteral("Maternity Care Package"));
    row->addWidget(w.commandBar.chkMaternity);
    // The tooltips below need the buttons this call creates, so it has to come first.
    addCommandButtons(w, row);
    w.commandBar.cmdSave->setToolTip(QStringLiteral("Save Entries"));
    w.commandBar.cmdPrintClaim->setToolTip(QStringLiteral("Print Form II"));
    w.commandBar.cmdCharges->setToolTip(QStringLiteral("Statement of Accounts"));
    w.commandBar.cmdCancel->setToolTip(QStringLiteral("Close Window"));
    w.commandBar.cmdChkMDR->setToolTip(QStringLiteral("Check MDR and Generate Tracking No."));
    return bar;
}

void frmEntryLayout::build(frmEntry& w) {
    const ui::ScrolledLayout scrolled = beginEntryLayout(w, QStringLiteral("frmEntry"));
    QVBoxLayout* outer = scrolled.body;
    QGridLayout* patientGrid = nullptr;
    outer->addWidget(buildPatientPanel(w, patientGrid));
    buildPaymentFrames(w);
    // The frames of the first four tabs, one enabled at a time (none on "Package Details").
    const std::pair<QWidget*, const char*> pages[] = {{memberTab(w), "&1. Member"},
                                                      {diagnosisTab(w), "&2. Diagnosis"},
                                                      {chargesTab(w), "&3. Charges"},
                                                      {doctorsTab(w), "&4. Doctors"}};
    // The index in frmMain equals the tab index, 0 to 3, for code that enables a page by its tab.
    for (int i = 0; i < 4; ++i) {
        w.frmMain[i] = named(pages[i].first, indexed("frmMain", i));
        w.stMed->addTab(w.frmMain[i], QLatin1String(pages[i].second));
    }
    // The fifth tab, index 4, is a bare widget with no entry in frmMain, so loops over frmMain
    // must stop at 3.
    w.stMed->addTab(new QWidget, QStringLiteral("Package Details"));
    outer->addWidget(w.stMed, 1);
    QVBoxLayout* footer = scrolled.footer;
    footer->addWidget(buttonBar(w));
    footer->addWidget(w.doctorsTab.ZOPH[0]);
    // The print options keep their first choices: the frame that offers them is never shown.
    footer->addWidget(buildTrackingNumberTick(w));
    w.fraWait = frame(QStringLiteral("fraWait"), QString());
    auto* wait = new QVBoxLayout(w.fraWait);
    wait->addWidget(new QLabel(QStringLiteral("Please Wait... Connecting to internet database.")));
    // Hidden from the start; it takes no footer space until it is shown.
    w.fraWait->hide();
    footer->addWidget(w.fraWait);
    footer->addWidget(buildStatusLabel(w));
    // Stays last, so that the fitting sees the complete set of controls.
    ui::fitToScreen(w);
}

void buildEntry(frmEntry& w) {
    frmEntryLayout::build(w);
}

}  // namespace entry
