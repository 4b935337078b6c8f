/*
 * Builds the widget tree of the direct filer's claim window and stores each control's pointer in
 * the window object. Control enters through buildDirect, runs build, and goes from there to one
 * builder per tab, footer frame or button row; the shared pieces come from the layoutkit helpers.
 * Builders return widgets without a parent, and the layout or tab widget that takes them becomes
 * their owner. Order matters, because later steps place, rename or hide controls that earlier ones
 * made. No signals are connected here.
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
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "entry/EntryLayoutKit.h"
#include "entry/frmDirect.h"
#include "outside/controls/EntryGrid.h"
#include "ui/CancelButton.h"
#include "ui/ScreenFit.h"

// The controls of the direct-filer entry window and where they sit; the behaviour is in
// frmDirect.cpp and in the shared entry window.
namespace entry {

using namespace layoutkit;

// Holds no state of its own: every function is static and writes through the frmDirect it is
// given. frmDirect names this class as a friend, so builders may also reach its private parts.
class frmDirectLayout {
  public:
    static void build(frmDirect& w);

  private:
    static QWidget* memberTab(frmDirect& w);
    static QWidget* diagnosisTab(frmDirect& w);
    static QWidget* chargesTab(frmDirect& w);
    static QWidget* doctorsTab(frmDirect& w);
    static QWidget* tbDotsTab(frmDirect& w);
    static QWidget* waiverTab(frmDirect& w);
    static QWidget* buttonBar(frmDirect& w);
    static QGroupBox* printFrame(frmDirect& w);
    static QGroupBox* waiverFrame(frmDirect& w);
    // Options one under the other in a frame of their own.
    template <std::size_t N>
    static QGroupBox* optionColumn(const QString& caption, std::array<QRadioButton*, N>& options,
                                   const char* name, const QStringList& captions);
    // The parts of the shared window this one does not show: kept hidden for the shared code.
    static void hideShared(frmDirect& w, QWidget* page);
};

// Fills the caller's array with N new options and returns the box around them, still without a
// parent. The captions are matched by position and must number at least N, since at() does not
// allow an index past the end; surplus captions would be dropped silently. With optCategory2, N is
// 4 and indexes 0 to 3 take "Relapse" to "Other (smear +)".
template <std::size_t N>
QGroupBox* frmDirectLayout::optionColumn(const QString& caption,
                                         std::array<QRadioButton*, N>& options, const char* name,
                                         const QStringList& captions) {
    auto* box = new QGroupBox(caption);
    // Installing the layout on the box makes the box the parent of each option. Qt's radio buttons
    // exclude one another among siblings by default, so each column forms its own group.
    auto* column = new QVBoxLayout(box);
    for (std::size_t i = 0; i < N; ++i) {
        options[i] = option(indexed(name, static_cast<int>(i)), captions.at(static_cast<int>(i)));
        column->addWidget(options[i]);
    }
    return box;
}

// The member frame fills column 0 over rows 0 to 4, while the smaller frames stack in rows 0 to 3
// of column 1.
QWidget* frmDirectLayout::memberTab(frmDirect& w) {
    auto* page = w.frmMain[0] = named(new QWidget, QStringLiteral("frmMain(0)"));
    auto* grid = new QGridLayout(page);
    QFormLayout* form = nullptr;
    QGroupBox* member = buildMemberFrame(w, form);
    // Must follow buildMemberFrame, as the label is dereferenced here; the name given now replaces
    // any set earlier.
    w.memberTab.lblMemNum->setObjectName(QStringLiteral("lblMember(0)"));
    grid->addWidget(member, 0, 0, 5, 1);
    grid->addWidget(buildTransmittalFrame(w), 0, 1);
    grid->addWidget(buildAdmittingTypeFrame(w), 1, 1);
    grid->addWidget(buildEmployerFrame(w), 2, 1);
    // This widget is only placed here, not created, so it has to exist before the tab is built.
    grid->addWidget(w.doctorsTab.ZOPH[1], 3, 1);
    // Row 4 has nothing in column 1 and takes the spare height, which keeps the right-hand frames
    // packed at the top.
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* frmDirectLayout::diagnosisTab(frmDirect& w) {
    auto* page = w.frmMain[1] = named(new QWidget, QStringLiteral("frmMain(1)"));
    auto* grid = new QGridLayout(page);
    // Comes before the grid is filled because the diagnosis controls, cmdMedDiag among them, have
    // to exist when they are placed.
    buildDiagnosisCodes(w);
    grid->addWidget(w.diagnosisTab.cmdMedDiag, 0, 0);
    grid->addWidget(buildDiagnosisFrame(w, QStringLiteral("fraDx")), 1, 0);
    grid->addWidget(buildAdmissionDiagnosisFrame(w), 2, 0);
    grid->setRowStretch(1, 1);
    return page;
}

QWidget* frmDirectLayout::chargesTab(frmDirect& w) {
    auto* page = w.frmMain[2] = named(new QWidget, QStringLiteral("frmMain(2)"));
    auto* grid = new QGridLayout(page);
    grid->addWidget(buildChargesFrame(w), 0, 0);
    return page;
}

QWidget* frmDirectLayout::doctorsTab(frmDirect& w) {
    auto* page = w.frmMain[3] = named(new QWidget, QStringLiteral("frmMain(3)"));
    auto* grid = new QGridLayout(page);
    grid->addWidget(buildDoctorsFrame(w), 0, 0);
    w.doctorsTab.Command1 = named(new QPushButton(QStringLiteral("&Medical Records Procedures")),
                                  QStringLiteral("Command1"));
    // Without the alignment the button would stretch across the whole cell.
    grid->addWidget(w.doctorsTab.Command1, 1, 0, Qt::AlignLeft);
    return page;
}

// The classification spans the top row, the patient types fill column 0 over rows 1 and 2, and the
// categories and the enrollment box share the columns to their right. Unlike the first four tabs,
// this page and the waiver page are not stored in frmMain.
QWidget* frmDirectLayout::tbDotsTab(frmDirect& w) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* classTB = new QGroupBox(QStringLiteral("Classification of TB"));
    auto* classRow = new QHBoxLayout(classTB);
    w.optClassTB[0] = option(QStringLiteral("optClassTB(0)"), QStringLiteral("Pulmonary"));
    w.optClassTB[1] =
        option(QStringLiteral("optClassTB(1)"), QStringLiteral("Extra-Pulmonary Site:"));
    w.txtExtraPulmonary = edit(QStringLiteral("txtExtraPulmonary"));
    classRow->addWidget(w.optClassTB[0]);
    classRow->addWidget(w.optClassTB[1]);
    classRow->addWidget(w.txtExtraPulmonary, 1);
    grid->addWidget(classTB, 0, 0, 1, 3);
    grid->addWidget(
        optionColumn(
            QStringLiteral("Type of Patient"), w.optPatientType, "optPatientType",
            {"New", "Relapse", "Trans. In", "Result After Default(RAD)", "Failure", "Other"}),
        1, 0, 2, 1);
    auto* category = new QGroupBox(QStringLiteral("Category"));
    auto* categories = new QHBoxLayout(category);
    categories->addWidget(
        optionColumn(QStringLiteral("I. 6-8CC (2HRZE/4HR)"), w.optCategory1, "optCategory1",
                     {"New Case", "Smear (+)", "2. Seriously",
                      "2.1 Smear(-) MA or FA Radiographic lesion", "2.2 Extra-pulmonary"}));
    categories->addWidget(
        optionColumn(QStringLiteral("II.  8CC (2HRZES/5HRE)"), w.optCategory2, "optCategory2",
                     {"Relapse", "Failure", "Return After Default (RAD)", "Other (smear +)"}));
    categories->addWidget(
        optionColumn(QStringLiteral("III.  8CC (2HRZ/HR)"), w.optCategory3, "optCategory3",
                     {"New Case", "1. Smear (-) Minimal", "2. Extra-pulmonary not seriously III"}));
    grid->addWidget(category, 1, 1, 1, 2);
    QGroupBox* enrollment =
        optionColumn(QStringLiteral("Date of Registration Enrollment"), w.optRegEnrollment,
                     "optRegEnrollment", {"Intensive Phase", "Maintenance", "Date of Death"});
    w.dpDeathDate = datePicker(QStringLiteral("dpDeathDate"));
    // Appends to the vertical layout optionColumn installed, so the date lands right under the
    // third option, "Date of Death".
    enrollment->layout()->addWidget(w.dpDeathDate);
    grid->addWidget(enrollment, 2, 1);
    grid->setRowStretch(3, 1);
    return page;
}

// The date list covers rows 1 to 3 of columns 0 and 1; the receipt fields and the OR type stand
// beside it in column 2.
QWidget* frmDirectLayout::waiverTab(frmDirect& w) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    w.lblTransaction =
        named(new QLabel(QStringLiteral("Date of Transaction:")), QStringLiteral("lblTransaction"));
    w.dtTransaction = datePicker(QStringLiteral("dtTransaction"));
    w.lblTransaction->setBuddy(w.dtTransaction);
    grid->addWidget(w.lblTransaction, 0, 0);
    grid->addWidget(w.dtTransaction, 0, 1);
    w.lstTransDates = named(new QListWidget, QStringLiteral("lstTransDates"));
    grid->addWidget(w.lstTransDates, 1, 0, 3, 2);
    w.cmdDelete = named(new QPushButton(QStringLiteral("&Delete")), QStringLiteral("cmdDelete"));
    grid->addWidget(w.cmdDelete, 4, 1);
    auto* form = new QFormLayout;
    w.txtORNumber = edit(QStringLiteral("txtORNumber"));
    addRow(form, QStringLiteral("OR Number:"), w.txtORNumber);
    w.txtAmount = edit(QStringLiteral("txtAmount"));
    addRow(form, QStringLiteral("Amount:"), w.txtAmount);
    w.txtExaminations = edit(QStringLiteral("txtExaminations"));
    // The last argument hands back the row's label, which the next line needs in order to name it.
    addRow(form, QStringLiteral("Examination/s:"), w.txtExaminations, &w.lblExams);
    w.lblExams->setObjectName(QStringLiteral("lblExams"));
    grid->addLayout(form, 0, 2, 2, 1);
    w.fraORType = optionFrame(QStringLiteral("fraORType"), QStringLiteral("OR Type"), w.optSingle,
                              "optSingle", {"Single", "Various"});
    // One of the pair is on from the start, so the OR type is never blank when the window opens.
    w.optSingle[0]->setChecked(true);
    grid->addWidget(w.fraORType, 2, 2);
    // Row 3 holds only the end of the list, so extra height lengthens the list and leaves the
    // fields beside it compact.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QGroupBox* frmDirectLayout::printFrame(frmDirect& w) {
    w.fraPrint = frame(QStringLiteral("fraPrint"), QStringLiteral("Print Option"));
    auto* row = new QHBoxLayout(w.fraPrint);
    w.OptPrint[0] = option(QStringLiteral("OptPrint(0)"), QStringLiteral("Pre-printed"));
    w.OptPrint[1] = option(QStringLiteral("OptPrint(1)"), QStringLiteral("Printed"));
    w.OptPrint[1]->setChecked(true);
    w.cmdPrint = named(new QPushButton(QStringLiteral("&Print")), QStringLiteral("cmdPrint"));
    w.Command3 = named(new QPushButton(QStringLiteral("&Cancel")), QStringLiteral("Command3"));
    // The casts give the braced list one element type; radio buttons and push buttons together
    // would not let the compiler deduce it.
    for (QWidget* c : {static_cast<QWidget*>(w.OptPrint[0]), static_cast<QWidget*>(w.OptPrint[1]),
                       static_cast<QWidget*>(w.cmdPrint), static_cast<QWidget*>(w.Command3)})
        row->addWidget(c);
    ui::markCancelButton(w.Command3);
    // An explicit hide is needed, since Qt otherwise shows a child along with its window. While
    // hidden, the frame takes no room in the footer.
    w.fraPrint->hide();
    return w.fraPrint;
}

QGroupBox* frmDirectLayout::waiverFrame(frmDirect& w) {
    w.fraWaiver = frame(QStringLiteral("fraWaiver"), QStringLiteral("Waiver Option"));
    auto* row = new QHBoxLayout(w.fraWaiver);
    // The order fixes the option index: 0 is "Confinement" and 3 is "Other OPD w/ operation". The
    // list, the loop bound and the size of optWaiver must stay at four together.
    const char* captions[] = {"Confinement", "Chemotherapy", "CAPD", "Other OPD w/ operation"};
    for (int i = 0; i < 4; ++i) {
        w.optWaiver[i] = option(indexed("optWaiver", i), QLatin1String(captions[i]));
        row->addWidget(w.optWaiver[i]);
    }
    w.optWaiver[0]->setChecked(true);
    w.cmdPrintWaiver =
        named(new QPushButton(QStringLiteral("&Print")), QStringLiteral("cmdPrintWaiver"));
    w.cmdClose = named(new QPushButton(QStringLiteral("&Cancel")), QStringLiteral("cmdClose"));
    row->addWidget(w.cmdPrintWaiver);
    row->addWidget(w.cmdClose);
    ui::markCancelButton(w.cmdClose);
    // Starts out hidden for the same reason as the print frame.
    w.fraWaiver->hide();
    return w.fraWaiver;
}

QWidget* frmDirectLayout::buttonBar(frmDirect& w) {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->addStretch(1);
    addCommandButtons(w, row);
    w.cmdWaiver =
        named(new QPushButton(QStringLiteral("Print &Waiver")), QStringLiteral("cmdWaiver"));
    // Puts the button directly before cmdCharges, which hideShared later hides, so it appears in
    // that place. If cmdCharges were not in this row, indexOf would give -1 and the button would
    // go to the end.
    row->insertWidget(row->indexOf(w.commandBar.cmdCharges), w.cmdWaiver);
    return bar;
}

// Runs after the tabs and the button bar, because every control listed is dereferenced and must
// already exist. The page is only an owner here: the controls adopted are not added to its grid,
// so a visible one would lie over the page's contents.
void frmDirectLayout::hideShared(frmDirect& w, QWidget* page) {
    const QList<QWidget*> unused{w.patientPanel.chkFiled,       w.patientPanel.chkCashMeds,
                                 w.patientPanel.txtPatInfo[10], w.commandBar.cmdCharges,
                                 w.diagnosisTab.cmdICDSearch,   w.diagnosisTab.txtRVS,
                                 w.diagnosisTab.txtIllnessCode};
    for (QWidget* c : unused) {
        // A control no layout has taken would be a top-level window without an owner; one already
        // placed keeps its parent.
        if (c->parentWidget() == nullptr)
            c->setParent(page);
        c->hide();
    }
    // The direct filer keeps no footer: its box and caption stay hidden on the page.
    auto* footer = new QWidget(page);
    // The container becomes parent to the widgets in the row, so hiding it keeps them off the
    // screen too.
    footer->setLayout(buildFooterRow(w));
    footer->hide();
    w.chargesTab.txtFooter->hide();
    buildTrackingNumberTick(w)->setParent(page);
    w.commandBar.chkMaternity = check(QStringLiteral("chkMaternity"), QString());
    w.commandBar.chkMaternity->setParent(page);
    w.commandBar.chkMaternity->hide();
}

// Works from the top down: patient panel, tabs, then footer, with the hidden controls last.
void frmDirectLayout::build(frmDirect& w) {
    const ui::ScrolledLayout scrolled = beginEntryLayout(w, QStringLiteral("frmDirect"));
    QVBoxLayout* outer = scrolled.body;
    QGridLayout* patientGrid = nullptr;
    // Sets patientGrid, which is null until this call and is used below to place two more frames
    // in row 6.
    outer->addWidget(buildPatientPanel(w, patientGrid));
    // Keep this ahead of the ZOPH placements here and in memberTab, which expect finished widgets.
    buildPaymentFrames(w);
    auto* tbDots = frame(QStringLiteral("fraTBDots"), QStringLiteral("&TBDOTS"));
    auto* tbRow = new QHBoxLayout(tbDots);
    w.optTBDotsYes = option(QStringLiteral("optTBDotsYes"), QStringLiteral("Yes"));
    w.optTBDotsNo = option(QStringLiteral("optTBDotsNo"), QStringLiteral("No"));
    tbRow->addWidget(w.optTBDotsYes);
    tbRow->addWidget(w.optTBDotsNo);
    patientGrid->addWidget(tbDots, 6, 2, 1, 2);
    patientGrid->addWidget(w.doctorsTab.ZOPH[0], 6, 4, 1, 2);
    // The order of the addTab calls sets the tab indexes, 0 for Member to 5 for Waiver, one less
    // than the number in each caption. The ampersand makes that number the Alt shortcut.
    w.stMed->addTab(memberTab(w), QStringLiteral("&1. Member"));
    w.stMed->addTab(diagnosisTab(w), QStringLiteral("&2. Diagnosis"));
    w.stMed->addTab(chargesTab(w), QStringLiteral("&3. Charges"));
    w.stMed->addTab(doctorsTab(w), QStringLiteral("&4. Doctors"));
    w.stMed->addTab(tbDotsTab(w), QStringLiteral("&5. TB DOTS"));
    QWidget* waiver = waiverTab(w);
    w.stMed->addTab(waiver, QStringLiteral("&6. Waiver"));
    // The stretch of 1 gives the tabs the spare height, leaving the patient panel at its natural
    // size.
    outer->addWidget(w.stMed, 1);
    QVBoxLayout* footer = scrolled.footer;
    footer->addWidget(printFrame(w));
    footer->addWidget(waiverFrame(w));
    footer->addWidget(buttonBar(w));
    footer->addWidget(buildStatusLabel(w));
    hideShared(w, waiver);
    ui::fitToScreen(w);
}

// The way in from other source files, as frmDirectLayout is defined only in this one. Call it once
// per window: a second call would build new controls and overwrite the stored pointers.
void buildDirect(frmDirect& w) {
    frmDirectLayout::build(w);
}

}  // namespace entry
