/*
 * Builds the widget tree of the oldest format's claim window and stores the controls in the
 * window's own pointers, where the rest of the window finds them. Control enters through
 * buildOldEntry, which hands the window to build; that lays the patient panel, four tabs and a
 * footer into the scrolled layout and fits the result to the screen last. Shared builders create
 * most controls, and the code here then adjusts captions, length limits and enabled states. Those
 * adjustments therefore have to follow the builder that creates the control.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "entry/EntryLayoutKit.h"
#include "entry/frmOldEntry.h"
#include "outside/controls/EntryGrid.h"
#include "ui/CancelButton.h"
#include "ui/ScreenFit.h"

// The controls of the oldest format's entry window and where they sit; the behaviour is in
// frmOldEntry.cpp and in the shared entry window.
namespace entry {

using namespace layoutkit;

// Holds no state: each step works on the window passed in. frmOldEntry names this class as a
// friend, so the steps may also reach members that are not public.
class frmOldEntryLayout {
  public:
    static void build(frmOldEntry& w);

  private:
    static QWidget* memberPage(frmOldEntry& w);
    static QWidget* diagnosisPage(frmOldEntry& w);
    static QWidget* gridPage(QGroupBox* gridFrame, QLayout* below);
    static QLayout* doctorButtons(frmOldEntry& w);
    static QWidget* bottomRow(frmOldEntry& w);
    static QGroupBox* printFrame(frmOldEntry& w);
};

// The member frame spans four grid rows on the left while the three smaller frames take rows 0 to
// 2 on the right. Row 3 holds nothing on the right and takes the spare height, which keeps those
// frames packed at the top.
QWidget* frmOldEntryLayout::memberPage(frmOldEntry& w) {
    auto* page = named(new QWidget, QStringLiteral("frmMain(0)"));
    auto* grid = new QGridLayout(page);
    QFormLayout* form = nullptr;
    QGroupBox* member = buildMemberFrame(w, form);
    // The member number's label names the member type ("SSS #"); its design text is the first.
    w.lblMemberType = w.memberTab.lblMemNum;
    w.lblMemberType->setObjectName(QStringLiteral("lblMember(0)"));
    w.lblMemberType->setText(QStringLiteral("OWWA #"));
    // A QLineEdit's maximum length also cuts text set by code, so these limits shorten loaded
    // values as well as typed ones.
    for (int i : {0, 1, 2, 7, 8})
        w.memberTab.txtMember[i]->setMaxLength(60);
    w.memberTab.txtMember[3]->setMaxLength(4);
    w.memberTab.txtMember[4]->setEnabled(false);
    grid->addWidget(member, 0, 0, 4, 1);
    QGroupBox* employer = buildEmployerFrame(w);
    w.memberTab.txtEmplrNumber->setMaxLength(20);
    w.memberTab.txtMember[5]->setMaxLength(60);
    w.memberTab.txtMember[6]->setMaxLength(70);
    grid->addWidget(employer, 0, 1);
    grid->addWidget(buildAdmittingTypeFrame(w), 1, 1);
    grid->addWidget(buildTransmittalFrame(w), 2, 1);
    w.memberTab.optOptions[0]->setChecked(true);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* frmOldEntryLayout::diagnosisPage(frmOldEntry& w) {
    auto* page = named(new QWidget, QStringLiteral("frmMain(1)"));
    auto* grid = new QGridLayout(page);
    grid->addWidget(buildDiagnosisFrame(w, QStringLiteral("fraDx")), 0, 0, 1, 3);
    // Has to run before the lines below, which set limits on the code boxes and place them and the
    // two search buttons in the page's own arrangement.
    buildDiagnosisCodes(w);
    w.diagnosisTab.txtIllnessCode->setMaxLength(5000);
    w.diagnosisTab.txtRVS->setMaxLength(5000);
    auto* codes = new QGroupBox;
    auto* codeRows = new QFormLayout(codes);
    addRow(codeRows, QStringLiteral("Illness Code"), w.diagnosisTab.txtIllnessCode);
    addRow(codeRows, QStringLiteral("Relative Values Scale"), w.diagnosisTab.txtRVS);
    grid->addWidget(codes, 1, 0);
    auto* searches = new QVBoxLayout;
    searches->addWidget(w.diagnosisTab.cmdICDSearch);
    searches->addWidget(w.diagnosisTab.cmdMedDiag);
    grid->addLayout(searches, 1, 1);
    grid->addWidget(buildAdmissionDiagnosisFrame(w), 1, 2);
    w.diagnosisTab.txtAdmDx->setMaxLength(5000);
    grid->setRowStretch(0, 1);
    return page;
}

// The stretch of 1 gives the grid frame all spare height, so the row below it keeps its natural
// size. The page gets its object name later, in build, from its tab position.
QWidget* frmOldEntryLayout::gridPage(QGroupBox* gridFrame, QLayout* below) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(gridFrame, 1);
    column->addLayout(below);
    return page;
}

QLayout* frmOldEntryLayout::doctorButtons(frmOldEntry& w) {
    auto* row = new QHBoxLayout;
    // Each entry holds the address of a window pointer, so the loop can create the button and
    // store it in the window in one step. The buttons get their parent widget once gridPage adds
    // this row to the page's layout.
    const std::pair<QPushButton**, std::pair<const char*, const char*>> buttons[] = {
        {&w.doctorsTab.cmdOrder, {"Update Order", "cmdOrder"}},
        {&w.doctorsTab.cmdServicesEntry, {"Serv ices", "cmdServicesEntry"}},
        {&w.doctorsTab.Command1, {"&Medical Records Procedures", "Command1"}}};
    for (const auto& [button, texts] : buttons) {
        *button = named(new QPushButton(QLatin1String(texts.first)), QLatin1String(texts.second));
        row->addWidget(*button);
    }
    return row;
}

// Maternity, then "Print &Charges", "&Print Form 2", "&Save" and "&Close".
QWidget* frmOldEntryLayout::bottomRow(frmOldEntry& w) {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    w.commandBar.chkMaternity =
        check(QStringLiteral("chkMaternity"), QStringLiteral("Maternity Care Package"));
    row->addWidget(w.commandBar.chkMaternity);
    row->addStretch(1);
    // A temporary layout that receives the shared command buttons, so they can be put in this
    // format's own order.
    auto* made = new QHBoxLayout;
    addCommandButtons(w, made);
    // The order of this list is the order on screen. Each button leaves the temporary layout
    // before joining the row, so it does not sit in two layouts at once.
    for (QPushButton* b : {w.commandBar.cmdCharges, w.commandBar.cmdPrintClaim,
                           w.commandBar.cmdSave, w.commandBar.cmdChkMDR, w.commandBar.cmdCancel}) {
        made->removeWidget(b);
        row->addWidget(b);
    }
    // The temporary layout was given no parent, so nothing else would free it. Deleting a layout
    // does not delete the buttons.
    delete made;
    w.commandBar.cmdCharges->setToolTip(QStringLiteral("Statement of Accounts"));
    w.commandBar.cmdPrintClaim->setToolTip(QStringLiteral("Print Form II"));
    w.commandBar.cmdSave->setToolTip(QStringLiteral("Save Entries"));
    w.commandBar.cmdCancel->setToolTip(QStringLiteral("Close Window"));
    return bar;
}

QGroupBox* frmOldEntryLayout::printFrame(frmOldEntry& w) {
    w.fraPrint = optionFrame(QStringLiteral("fraPrint"), QStringLiteral("Print Option"), w.OptPrint,
                             "OptPrint", {"Pre-printed", "Printed"});
    w.OptPrint[1]->setChecked(true);
    // The cast is unchecked: it relies on optionFrame arranging its options in a QHBoxLayout, to
    // which the two buttons are appended.
    auto* row = static_cast<QHBoxLayout*>(w.fraPrint->layout());
    w.cmdPrint = named(new QPushButton(QStringLiteral("&Print")), QStringLiteral("cmdPrint"));
    w.Command3 = named(new QPushButton(QStringLiteral("&Cancel")), QStringLiteral("Command3"));
    for (QPushButton* b : {w.cmdPrint, w.Command3}) {
        b->setToolTip(QStringLiteral("Save Entries"));
        row->addWidget(b);
    }
    ui::markCancelButton(w.Command3);
    // Starts hidden; cmdPrintClaim_Click brings it up when a print is asked for.
    w.fraPrint->hide();
    return w.fraPrint;
}

void frmOldEntryLayout::build(frmOldEntry& w) {
    const ui::ScrolledLayout scrolled = beginEntryLayout(w, QStringLiteral("frmOldEntry"));
    QGridLayout* patientGrid = nullptr;
    scrolled.body->addWidget(buildPatientPanel(w, patientGrid));
    w.patientPanel.optRel[0]->setText(QStringLiteral("None"));
    w.patientPanel.txtPatInfo[0]->setReadOnly(true);
    w.patientPanel.txtPatInfo[1]->setReadOnly(true);
    w.patientPanel.txtPatInfo[0]->setMaxLength(10);
    w.patientPanel.txtPatInfo[1]->setMaxLength(10);
    w.patientPanel.txtPatInfo[5]->setMaxLength(4);
    w.patientPanel.txtPatInfo[6]->setEnabled(false);
    w.patientPanel.txtPatInfo[7]->setMaxLength(3);
    for (int i : {2, 8, 9})
        w.patientPanel.txtPatInfo[i]->setToolTip(QStringLiteral("Lastname, First Name MiddleName"));
    buildPaymentFrames(w);
    w.stMed->addTab(memberPage(w), QStringLiteral("&1. Member"));
    w.stMed->addTab(diagnosisPage(w), QStringLiteral("&2. Diagnosis"));
    w.stMed->addTab(gridPage(buildChargesFrame(w), buildFooterRow(w)),
                    QStringLiteral("&3. Charges"));
    w.stMed->addTab(gridPage(buildDoctorsFrame(w), doctorButtons(w)),
                    QStringLiteral("&4. Doctors"));
    // The tab position becomes the index in frmMain, so the addTab order above decides it: the
    // Charges page, added third, is frmMain[2]. Adding or moving a tab shifts these indexes and
    // the object names with them.
    for (int i = 0; i < 4; ++i) {
        w.frmMain[i] = w.stMed->widget(i);
        w.frmMain[i]->setObjectName(indexed("frmMain", i));
    }
    scrolled.body->addWidget(w.stMed, 1);
    QVBoxLayout* footer = scrolled.footer;
    footer->addWidget(bottomRow(w));
    footer->addWidget(printFrame(w));
    // Shared controls this format does not show: the payment frames and the tracking tick.
    for (QWidget* hidden :
         {static_cast<QWidget*>(w.doctorsTab.ZOPH[0]), static_cast<QWidget*>(w.doctorsTab.ZOPH[1]),
          static_cast<QWidget*>(buildTrackingNumberTick(w)),
          static_cast<QWidget*>(buildTrackingNumberLabel(w))})
        footer->addWidget(hidden);
    footer->addWidget(buildStatusLabel(w));
    ui::fitToScreen(w);
}

// The way in from outside: frmOldEntryLayout is defined in this source file, so callers need just
// this function and the window type.
void buildOldEntry(frmOldEntry& w) {
    frmOldEntryLayout::build(w);
}

}  // namespace entry
