/*
 * Lays out and wires the in-patient computation window that works with case rates, and handles its
 * credit memo, its limit of days and the choice of a rate. Construction goes through layOutWindow
 * to buildLayout, which creates the controls part by part before connecting them. Later a case
 * type or an edited number of days leads to ChangeCaseType, and changed cells lead to
 * RecomputeCharges or, in the package grid, RecomputePackageCharges. The charges grid is shared
 * state: the operation's size and the credit memo write into it and then recompute. Form_Activate
 * checks the days consumed and may close the window.
 */
#include "computing/frmMedComputationACR.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "computation/CaseRateSpread.h"
#include "computation/DoctorFeeGrid.h"
#include "computation/LateSubmission.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_CFAmount.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Counts.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_People.h"
#include "data/modTemp_SettingsRights.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/PatientStore.h"
#include "outside/SharedClasses.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "ui/Calculator.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/ScreenFit.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {

// The designed width of the grids, in twips.
constexpr int kAcrGridWidth = 9000;

// The parent owns the button, so callers keep a plain pointer and must not delete it. Auto-default
// is left as Qt sets it; buildCommandRow switches it off.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

frmMedComputationACR::frmMedComputationACR(QWidget* parent) : CaseRateWindow(parent) {
    // layOutWindow receives the build step as a function and supplies the two layouts: root for
    // the body of the window, footer for the commands.
    layOutWindow(QStringLiteral("frmMedComputationACR"),
                 QStringLiteral("Automatic Computation (In-Patient)"),
                 [this](QVBoxLayout* root, QVBoxLayout* footer) { buildLayout(root, footer); });
}

// buildRatesFrame has to run before buildCommandRow, which changes cmdManual and cmdsplit.
// connectLayoutHandlers needs the options, ticks, grids and doctors' controls, so it comes after
// the steps that make them.
void frmMedComputationACR::buildLayout(QVBoxLayout* root, QVBoxLayout* footer) {
    // The frame's labels are kept in lblPatInfo. The caption getters at the end of the class read
    // entries 1, 3 and 5, so they depend on the order used here.
    QGroupBox* header = buildPatientFrame(lblPatInfo);
    root->addWidget(header);
    // The notices one under the other: within 90 days, then in another hospital.
    auto* notices = buildNoticeBands();
    notices->setDirection(QBoxLayout::TopToBottom);
    root->addLayout(notices);

    auto* options = new QHBoxLayout;
    options->addWidget(buildConfinementFrame());
    options->addWidget(buildMemberTypeFrame());
    // The call is made for its effect on fraCaseType; the frame is then placed through that
    // member, so these two lines cannot be swapped.
    buildCaseTypeOptions(QStringLiteral("Case Type"));
    options->addWidget(fraCaseType);
    options->addWidget(buildHospClaimFrame());
    options->addWidget(buildOperationFrame(true));
    root->addLayout(options);
    root->addLayout(buildClaimTicks());
    root->addWidget(buildRatesFrame());
    root->addWidget(buildComputationFrame());
    root->addWidget(buildDoctorsPanel());
    footer->addLayout(buildCommandRow());
    connectLayoutHandlers();
    buildCommands(root);
}

// "Confinement" (fraCompute(1)): the days, those consumed and those available.
QGroupBox* frmMedComputationACR::buildConfinementFrame() {
    auto* days =
        named(new QGroupBox(QStringLiteral("Confinement"), this), QStringLiteral("fraCompute(1)"));
    auto* dl = new QGridLayout(days);
    txtDays = named(new QLineEdit(days), QStringLiteral("txtDays"));
    txtDays->setMaxLength(3);  // the days of a confinement: three digits at most
    txtConsumed = named(new QLineEdit(days), QStringLiteral("txtConsumed"));
    txtAvailable = named(new QLineEdit(days), QStringLiteral("txtAvailable"));
    // Both fields show results and take no typing. Form_Activate and cmdLookPackage_Click read
    // txtConsumed back as a number and compare it with 45, so the text written into it must stay
    // numeric.
    txtConsumed->setReadOnly(true);
    txtAvailable->setReadOnly(true);
    dl->addWidget(txtDays, 0, 0);
    dl->addWidget(new QLabel(QStringLiteral("days"), days), 0, 1);
    dl->addWidget(new QLabel(QStringLiteral("Days Consumed : "), days), 1, 0);
    dl->addWidget(txtConsumed, 1, 1);
    dl->addWidget(new QLabel(QStringLiteral("Days Available : "), days), 2, 0);
    dl->addWidget(txtAvailable, 2, 1);
    return days;
}

// "Hosp Claim" (Frame4): Yes before No.
QGroupBox* frmMedComputationACR::buildHospClaimFrame() {
    auto* claim =
        named(new QGroupBox(QStringLiteral("Hosp Claim"), this), QStringLiteral("Frame4"));
    auto* pl = new QHBoxLayout(claim);
    // Index and position differ: entry 0 is "No" and entry 1 is "Yes", though "Yes" is placed
    // first. The handler of chkPackage tests entry 0, so the indexes must not be swapped to match
    // the screen.
    optPTB[0] = named(new QRadioButton(QStringLiteral("No"), claim), QStringLiteral("optPTB(0)"));
    optPTB[1] = named(new QRadioButton(QStringLiteral("Yes"), claim), QStringLiteral("optPTB(1)"));
    pl->addWidget(optPTB[1]);
    pl->addWidget(optPTB[0]);
    return claim;
}

// The credit memo, maximize, package, late submission and refresh ticks.
QHBoxLayout* frmMedComputationACR::buildClaimTicks() {
    auto* checks = new QHBoxLayout;
    chkCM = named(new QCheckBox(QStringLiteral("Credit Memo"), this), QStringLiteral("chkCM"));
    txtCM = named(new QLineEdit(this), QStringLiteral("txtCM"));
    chkMaximize =
        named(new QCheckBox(QStringLiteral("Maximize"), this), QStringLiteral("chkMaximize"));
    chkPackage =
        named(new QCheckBox(QStringLiteral("&Package"), this), QStringLiteral("chkPackage"));
    chkLate =
        named(new QCheckBox(QStringLiteral("&Late Submission"), this), QStringLiteral("chkLate"));
    chkRecompute =
        named(new QCheckBox(QStringLiteral("&Refresh"), this), QStringLiteral("chkRecompute"));
    // The element type is spelled out because the list mixes check boxes with a line edit, and C++
    // cannot deduce a common type from them.
    for (QWidget* w : std::initializer_list<QWidget*>{chkCM, txtCM, chkMaximize, chkPackage,
                                                      chkLate, chkRecompute}) {
        checks->addWidget(w);
    }
    // toggled also reports ticks set by code, not just the user's. The flag latches: unticking the
    // box leaves blnRefreshTicked true.
    connect(chkRecompute, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            blnRefreshTicked = true;
        }
    });
    // The field opens in chkCM_Click once the credit memo is confirmed, and closes again when the
    // tick is removed.
    txtCM->setEnabled(false);
    return checks;
}

// The case rates with the hospital's and the doctors' amounts, cataract, manual allocation and
// the split.
QGroupBox* frmMedComputationACR::buildRatesFrame() {
    // buildCaseRateFrame hands back the frame's grid layout through rl; the amounts for hospital
    // and doctors are added to it in columns 3 and 4.
    QGridLayout* rl = nullptr;
    QGroupBox* rates = buildCaseRateFrame(rl);
    lblPackageAmount =
        named(new QLabel(QStringLiteral("0.00"), rates), QStringLiteral("lblPackageAmount"));
    lblPF = named(new QLabel(QStringLiteral("0.00"), rates), QStringLiteral("lblPF"));
    rl->addWidget(new QLabel(QStringLiteral("Hospital :"), rates), 0, 3);
    rl->addWidget(lblPackageAmount, 0, 4);
    rl->addWidget(new QLabel(QStringLiteral("PF :"), rates), 1, 3);
    rl->addWidget(lblPF, 1, 4);
    auto* cataract = new QHBoxLayout;
    cataract->addWidget(new QLabel(QStringLiteral("Cataract"), rates));
    // Entry 0 is "Yes" here, the reverse of optPTB. Neither button is ticked at this point, so the
    // commands keep their state until one is clicked.
    optCataract[0] =
        named(new QRadioButton(QStringLiteral("Yes"), rates), QStringLiteral("optCataract(0)"));
    optCataract[1] =
        named(new QRadioButton(QStringLiteral("No"), rates), QStringLiteral("optCataract(1)"));
    cataract->addWidget(optCataract[0]);
    cataract->addWidget(optCataract[1]);
    // Cataract spans columns 0 to 2 of row 2, which leaves columns 3 and 4 of the same row for the
    // two buttons below.
    rl->addLayout(cataract, 2, 0, 1, 3);
    cmdManual = named(new QPushButton(QStringLiteral("Manual &Allocation"), rates),
                      QStringLiteral("cmdManual"));
    cmdsplit =
        named(new QPushButton(QStringLiteral("Split Caserate"), rates), QStringLiteral("cmdsplit"));
    rl->addWidget(cmdManual, 2, 3);
    rl->addWidget(cmdsplit, 2, 4);
    return rates;
}

// "&Computation" (Frame2): the computation grid and the package's, hidden.
QGroupBox* frmMedComputationACR::buildComputationFrame() {
    auto* computation =
        named(new QGroupBox(QStringLiteral("&Computation"), this), QStringLiteral("Frame2"));
    auto* gl = new QHBoxLayout(computation);
    geCompute = named(new outside::EntryGrid(computation), QStringLiteral("geCompute"));
    // The package grid is created even though it starts hidden, so that connectLayoutHandlers can
    // connect its CellChanged signal and code can fill its cells before it is shown.
    geCompute_Package =
        named(new outside::EntryGrid(computation), QStringLiteral("geCompute_Package"));
    geCompute->setMinimumHeight(170);
    geCompute_Package->setMinimumHeight(170);
    gl->addWidget(geCompute);
    gl->addWidget(geCompute_Package);
    geCompute_Package->setVisible(false);
    return computation;
}

// The doctors' grid with the RVS, the RUV, the total actual fee and "&Add".
QGroupBox* frmMedComputationACR::buildDoctorsPanel() {
    // dv comes back holding the frame's layout; the row built below is added to it last.
    QVBoxLayout* dv = nullptr;
    QGroupBox* doctorsFrame = buildDoctorGridFrame(150, dv);
    auto* ruv = new QHBoxLayout;
    lblRVS = named(new QLabel(doctorsFrame), QStringLiteral("lblRVS"));
    lblRUV = named(new QLabel(doctorsFrame), QStringLiteral("lblRUV"));
    txtTotalActualPF = named(new QLineEdit(doctorsFrame), QStringLiteral("txtTotalActualPF"));
    txtTotalActualPF->setReadOnly(true);
    ruv->addWidget(new QLabel(QStringLiteral("RVS:"), doctorsFrame));
    ruv->addWidget(lblRVS);
    ruv->addWidget(new QLabel(QStringLiteral("RUV:"), doctorsFrame));
    ruv->addWidget(lblRUV);
    ruv->addWidget(txtTotalActualPF);
    cmdAdd = named(new QPushButton(QStringLiteral("&Add"), doctorsFrame), QStringLiteral("cmdAdd"));
    cmdAdd->setAutoDefault(false);
    ruv->addWidget(cmdAdd);
    dv->addLayout(ruv);
    return doctorsFrame;
}

// The commands under the window.
QHBoxLayout* frmMedComputationACR::buildCommandRow() {
    auto* commands = new QHBoxLayout;
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    cmdCancel = button(this, "cmdCancel", QStringLiteral("&Close"));
    cmdDistribute = button(this, "cmdDistribute", QStringLiteral("&Distribute"));
    cmdRecompute = button(this, "cmdRecompute", QStringLiteral("&Recompute"));
    cmdSlashing = button(this, "cmdSlashing", QStringLiteral("Slashing"));
    cmdPrint34 = button(this, "cmdPrint34", QStringLiteral("&Part 3 and 4"));
    cmdTentative = button(this, "cmdTentative", QStringLiteral("&Tentative Part 3 and 4"));
    cmdCharges = button(this, "cmdCharges", QStringLiteral("Print &Charges"));
    cmdCalc = button(this, "cmdCalc", QStringLiteral("Calculator"));
    cmdDetails = button(this, "cmdDetails", QStringLiteral("Confinement &History"));
    cmdMedItems = button(this, "cmdMedItems", QStringLiteral("&PhilHealth Items"));
    for (QPushButton* b : {cmdSave, cmdCancel, cmdDistribute, cmdRecompute, cmdSlashing, cmdPrint34,
                           cmdTentative, cmdCharges, cmdCalc, cmdDetails, cmdMedItems}) {
        // Push buttons inside a dialog are auto-default, so Enter typed in a field could press one
        // of them, Save for instance. This turns that off.
        b->setAutoDefault(false);
        commands->addWidget(b);
    }
    // These two were created and placed by buildRatesFrame, so they are not added to the row; just
    // their auto-default is settled here.
    for (QPushButton* b : {cmdManual, cmdsplit}) {
        b->setAutoDefault(false);
    }
    return commands;
}

void frmMedComputationACR::connectLayoutHandlers() {
    wireCommandButtons(this);
    connect(cmdAdd, &QPushButton::clicked, this, &frmMedComputationACR::cmdAdd_Click);
    buildDoctorMenu();
    connect(cmdsplit, &QPushButton::clicked, this, &frmMedComputationACR::cmdsplit_Click);
    // Options of the claim.
    const std::pair<QRadioButton*, double> operations[] = {
        {optMinor, 1200}, {optMedium, 1500}, {optMajor, 3500}};
    // option and amount are copied under their own names because C++17 does not let a lambda
    // capture a structured binding directly. The copies also have to outlive the loop.
    for (const auto& [option, amount] : operations) {
        connect(option, &QRadioButton::clicked, this, [this, option = option, amount = amount] {
            // The operation's size fixes the O.R. share only where no case rate covers it.
            if (ui::Val(geCompute->TextMatrix(4, 1)) > 0 && option->isChecked() &&
                !packageCoversClaim()) {
                // Medium with an O.R. charge of 5000.00 writes 1500.00 into row 4, column 2.
                // Without an O.R. charge, or when the package covers the claim, the cell keeps its
                // value.
                geCompute->setTextMatrix(4, 2, ui::Format(amount, QStringLiteral("#########0.00")));
            }
            // Outside the condition, so a click recomputes the charges even when no amount was
            // written.
            RecomputeCharges();
        });
    }
    // clicked comes from the button pressed, so both options need the connection. setChecked does
    // not emit it: code that picks an option has to set chkPackage's state itself.
    for (QRadioButton* o : optPTB) {
        connect(o, &QRadioButton::clicked, this,
                [this] { chkPackage->setEnabled(optPTB[0]->isChecked()); });
    }
    // Yes and No have a handler each, again because clicked reports just the pressed button. Both
    // set the same three commands, with slashing opposite to print and save, so no state is left
    // over from the earlier answer.
    connect(optCataract[0], &QRadioButton::clicked, this, [this] {
        cmdSlashing->setEnabled(false);
        cmdPrint34->setEnabled(true);
        cmdSave->setEnabled(true);
    });
    connect(optCataract[1], &QRadioButton::clicked, this, [this] {
        cmdSlashing->setEnabled(true);
        cmdPrint34->setEnabled(false);
        cmdSave->setEnabled(false);
    });
    // clicked is also emitted when the chosen option is pressed again, so the user can rerun
    // ChangeCaseType without switching the case type.
    for (QRadioButton* o : {optOrdinary, optIntensive, optCatastrophic, optD}) {
        connect(o, &QRadioButton::clicked, this, [this] {
            guarded([this] { ChangeCaseType(false); });
            cmdSlashing->setEnabled(true);
        });
    }
    // textEdited comes from the user's editing and not from setText, so a number written by code
    // does not set off ChangeCaseType. It comes at each keystroke: typing 12 runs the change with
    // 1 and then with 12. The pattern below also matches an empty field, so that case reaches
    // ChangeCaseType too.
    connect(txtDays, &QLineEdit::textEdited, this,
            [this] { guarded([this] { ChangeCaseType(true); }); });
    // Days: digits only.
    txtDays->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtDays));
    connect(cmdMedItems, &QPushButton::clicked, this, &frmMedComputationACR::cmdMedItems_Click);
    connect(geCompute, &outside::EntryGrid::CellChanged, this,
            &frmMedComputationACR::RecomputeCharges);
    connect(geCompute_Package, &outside::EntryGrid::CellChanged, this,
            &frmMedComputationACR::RecomputePackageCharges);
}

// strIdNum is added here, so callers name just the window and its further arguments. args is taken
// by value and moved on.
bool frmMedComputationACR::openOther(const OtherWindow& other, ui::WindowArgs args) {
    return openOtherWindow(other, strIdNum, std::move(args));
}

// Both charges grids can be given the same shape here; they differ in the heading format and in
// the column that holds the patient's share. Rows 1 to 4 are the charge categories, and row 5 is
// locked against entry.
void frmMedComputationACR::buildChargesGrid(outside::EntryGrid& grid, const QString& format,
                                            int patientColumn) {
    grid.setCols(8);
    grid.setRows(6);
    grid.setFormatString(format);
    // Row 0 holds the headings, so title r - 1 goes into row r.
    for (int r = 1; r <= 5; ++r) {
        grid.setTextMatrix(r, 0, chargeCategoryTitles()[r - 1]);
    }
    // The grid is as wide as its frame (in twips), at least its designed width.
    const int col1 = std::max(grid.Width(), kAcrGridWidth) / 6;
    // At the designed 9000 twips a column is 9000 / 6 = 1500 wide and the title column twice that,
    // 3000.
    grid.setColWidth(0, col1 * 2);
    for (int c = 1; c <= 5; ++c) {
        grid.setColWidth(c, col1);
    }
    // Width 0 keeps the last two columns in the grid but out of sight, so their cells can still
    // hold values.
    grid.setColWidth(6, 0);
    grid.setColWidth(7, 0);
    // Columns 1 and 4 are closed to typing. chkCM_Click takes column 1 as the full charge when it
    // moves the bill to the patient.
    grid.SetColumnLocked(1, true);
    grid.SetColumnLocked(4, true);
    grid.SetRowLocked(5, true);
    makeChargeAmountColumns(grid, patientColumn);
    // Twelve characters hold an amount up to 999999999.99: nine digits, the point and two
    // decimals.
    for (int c = 2; c <= 5; ++c) {
        grid.SetColumnMaxLength(c, 12);
    }
}

// The credit memo: the insurer's amounts are kept for the memo and the patient pays the bill.
void frmMedComputationACR::chkCM_Click() {
    blnCreditMemoFromOpening = false;
    // Unticked: the kept amounts go back to their defaults and the memo's field is emptied and
    // closed. The return skips the steps that change the grids.
    if (!chkCM->isChecked()) {
        dblCM = {};
        txtCM->clear();
        txtCM->setEnabled(false);
        return;
    }
    // After a refusal the method runs itself again to reach the unticked branch above. That
    // requires chkCM to be unticked by the time creditMemoConfirmed answers false; otherwise the
    // question would come again.
    if (!creditMemoConfirmed()) {
        chkCM_Click();
        return;
    }
    // The insurer's amount must be read before its cell is zeroed. With 5000.00 in column 1 and
    // 3000.00 in column 2 of row 2, dblCM[1] becomes 3000, column 2 "0.00" and column 3 "5000.00".
    for (int r = 1; r <= 4; ++r) {
        dblCM[static_cast<std::size_t>(r - 1)] =
            computation::cellValue(geCompute->TextMatrix(r, 2));
        geCompute->setTextMatrix(r, 2, QStringLiteral("0.00"));
        geCompute->setTextMatrix(r, 3, geCompute->TextMatrix(r, 1));
    }
    RecomputeCharges();
    // Column 3 is emptied for the doctors from row 1 on, below the headings. These values are not
    // copied into dblCM, which took just the four charge rows.
    for (int r = 1; r < geDoctor->Rows(); ++r) {
        geDoctor->setTextMatrix(r, 3, QString());
    }
    txtCM->setEnabled(true);
    txtCM->setFocus();
}

// ---- Closing

void frmMedComputationACR::cmdCancel_Click() {
    close();
}

bool frmMedComputationACR::Form_QueryUnload() {
    // Form_Activate sets blnExitWithoutPrompt before it closes the window, so a user who has just
    // declined to continue is not asked a second time.
    return blnExitWithoutPrompt || exitConfirmed();
}

void frmMedComputationACR::Form_Activate() {
    if (blnCheckOnActivate) {
        // The limit itself passes here: 45 days give no warning, 46 do. cmdLookPackage_Click is
        // stricter and asks from 45 on.
        if (ui::Val(txtConsumed->text()) > 45 &&
            ui::MsgBox(QStringLiteral("Warning:Patient already consumed the maximum of 45 days in "
                                      "a year for PhilHealth.\nDo you wish to continue?"),
                       ui::vbYesNo + ui::vbInformation, QStringLiteral("Warning")) != ui::vbYes) {
            // Both flags are set before close(): the first keeps a further activation from
            // repeating the check, the second lets Form_QueryUnload answer true at once. The
            // return skips the remaining steps for a window that is closing.
            blnCheckOnActivate = false;
            blnExitWithoutPrompt = true;
            close();
            return;
        }
        recheckLateAndUnits(blnCaseTypeSettled);
    }
    // This stands outside the check above, so it runs at each activation that gets this far. While
    // the memo's field holds text, a Late Submission tick removed by the user comes back.
    if (!txtCM->text().isEmpty()) {
        chkLate->setEnabled(true);
        chkLate->setChecked(true);
    }
}

void frmMedComputationACR::cmdDistribute_Click() {
    // The save is handed over as a function, so saveThenDistribute decides when it runs;
    // cmdSave_Click is not called directly here.
    saveThenDistribute(blnUnloadAfterSave, [this] { cmdSave_Click(); });
}

// The system's calculator program, started and left to itself.
void frmMedComputationACR::cmdCalc_Click() {
    ui::startCalculator();
}

void frmMedComputationACR::cmdLookPackage_Click(int index) {
    // With 44 days consumed the picker opens straight away; with 45 the user must answer Yes
    // first. Another answer returns before pickCaseRate, so the chosen rate stays as it was.
    if (ui::Val(txtConsumed->text()) >= 45 &&
        ui::MsgBox(QStringLiteral("Patient has already consumed 45 days allowable for PhilHealth "
                                  "Claims, Do you want to proceed?"),
                   ui::vbYesNo, QStringLiteral("MESSAGE")) != ui::vbYes) {
        return;
    }
    // index tells which case rate is being picked. The admission number is trimmed here, whereas
    // openOther passes strIdNum as it stands.
    pickCaseRate(index, QStringLiteral("INPATIENT"), strIdNum.trimmed());
}

// ---- What the case-rate picker's rules read of the window

QString frmMedComputationACR::admissionNumberCaption() const {
    // The getters return the label's text as shown, without trimming. The numbers 3, 1 and 5 must
    // follow the order of the labels in the patient frame.
    return lblPatInfo[3]->text();
}
QString frmMedComputationACR::admissionDateCaption() const {
    return lblPatInfo[1]->text();
}
QString frmMedComputationACR::ageCaption() const {
    return lblPatInfo[5]->text();
}

}  // namespace computing

DAVRELON_WINDOW(frmMedComputationACR) {
    return computing::computationWindowEntry<computing::frmMedComputationACR>();
}
