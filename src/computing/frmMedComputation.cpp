/*
 * Builds and wires the automatic computation window, in-patient or, by a flag fixed at
 * construction, out-patient. The constructor hands buildLayout to layOutWindow; it creates the
 * header, options, grids, ticks and commands and connects their signals afterwards, because the
 * handlers use controls from several parts. From then on a new case type, member type or number of
 * days goes to ChangeCaseType, and a changed grid cell to RecomputeCharges. The choices also steer
 * the commands: a case type opens slashing, an out-patient cataract opens save and print. Some
 * controls exist in one mode only, so code touching them must test blnOutPatient.
 */
#include "computing/frmMedComputation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "computing/DoctorFeePanel.h"
#include "outside/controls/EntryGrid.h"
#include "ui/Calculator.h"
#include "ui/Instances.h"
#include "ui/ScreenFit.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

namespace computing {

// The public constructor. Passing false fixes the in-patient mode for the life of the window, as
// blnOutPatient is const.
frmMedComputation::frmMedComputation(QWidget* parent) : frmMedComputation(false, parent) {}

// This constructor is protected, so outside code needs a derived class to get the out-patient
// mode. blnOutPatient is set in the initializer list, before layOutWindow gets the lambda, because
// the build methods read it to choose captions and controls.
frmMedComputation::frmMedComputation(bool outPatient, QWidget* parent)
    : ComputationWindow(parent), blnOutPatient(outPatient) {
    layOutWindow(
        outPatient ? QStringLiteral("frmMedComputationOP") : QStringLiteral("frmMedComputation"),
        outPatient ? QStringLiteral("Automatic Computation (Out-Patient)")
                   : QStringLiteral("Automatic Computation (In-Patient)"),
        [this](QVBoxLayout* root, QVBoxLayout* footer) { buildLayout(root, footer); });
}

QString frmMedComputation::headerAdmission() const {
    // The index follows the order of the captions in buildHeader: "Adm. #" is the third (2)
    // out-patient and the fourth (3) in-patient. Reordering the captions means changing these two
    // numbers as well.
    return lblPatInfo[blnOutPatient ? 2 : 3]->text().trimmed();
}

// The patient frame: in-patient name, admission and discharge dates, admission number and
// account; out-patient name, the account's company, the admission number and the registration.
void frmMedComputation::buildHeader(QVBoxLayout& root) {
    auto* header = named(new QGroupBox(QStringLiteral("&Patient Information"), this),
                         QStringLiteral("Frame1"));
    auto* hl = new QGridLayout(header);
    // lblPatInfo has five entries. In-patient fills all five; out-patient fills four and leaves
    // the last one null, so entry 4 must not be used in that mode.
    const QStringList captions =
        blnOutPatient ? QStringList{QStringLiteral("Name"), QStringLiteral("Account #"),
                                    QStringLiteral("Adm. #"), QStringLiteral("Registered")}
                      : QStringList{QStringLiteral("Name"), QStringLiteral("Adm. Date"),
                                    QStringLiteral("Disch. Date"), QStringLiteral("Adm. #"),
                                    QStringLiteral("Account #")};
    for (int i = 0; i < captions.size(); ++i) {
        lblPatInfo[static_cast<std::size_t>(i)] =
            named(new QLabel(header), QStringLiteral("lblPatInfo(%1)").arg(i));
        // Three pairs of caption and value go in a row, so pair i starts at column (i % 3) * 2.
        // The in-patient "Account #" is i = 4: row 1, caption in column 2, value in column 3.
        hl->addWidget(new QLabel(captions[i], header), i / 3, (i % 3) * 2);
        hl->addWidget(lblPatInfo[static_cast<std::size_t>(i)], i / 3, (i % 3) * 2 + 1);
    }
    root.addWidget(header);
}

// The days (in-patient), the member type, the case type, Hosp Claim and (out-patient) cataract.
void frmMedComputation::buildOptions(QVBoxLayout& root) {
    auto* options = new QHBoxLayout;
    if (!blnOutPatient) {
        auto* days = named(new QGroupBox(QStringLiteral("Confinement"), this),
                           QStringLiteral("fraCompute(1)"));
        auto* dl = new QHBoxLayout(days);
        // The starting "1" is given to the constructor, ahead of the connect below, so it does not
        // set off ChangeCaseType while the computation grid is still to be built.
        txtDays = named(new QLineEdit(QStringLiteral("1"), days), QStringLiteral("txtDays"));
        txtDays->setMaxLength(3);
        auto* upDown = named(new QWidget(days), QStringLiteral("UpDown"));
        auto* ul = new QVBoxLayout(upDown);
        ul->setContentsMargins(0, 0, 0, 0);
        ul->setSpacing(0);
        auto* up = named(new QToolButton(upDown), QStringLiteral("UpDownUp"));
        auto* down = named(new QToolButton(upDown), QStringLiteral("UpDownDown"));
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        ul->addWidget(up);
        ul->addWidget(down);
        dl->addWidget(txtDays);
        dl->addWidget(upDown);
        dl->addWidget(named(new QLabel(QStringLiteral("days"), days), QStringLiteral("Label1(5)")));
        options->addWidget(days);
        // textChanged also comes from setText, so the arrows, which write the field through
        // stepDays, reach ChangeCaseType just as typing does. The argument true limits the change
        // to room and board, the part that depends on the days.
        connect(txtDays, &QLineEdit::textChanged, this,
                [this] { guarded([this] { ChangeCaseType(true); }); });
        connect(up, &QToolButton::clicked, this, [this] { stepDays(1); });
        connect(down, &QToolButton::clicked, this, [this] { stepDays(-1); });
        txtDays->installEventFilter(this);
    }

    // The frame is built first because cmbType, used on the next lines, has to exist by then.
    QGroupBox* type = buildMemberTypeFrame();
    // The placeholder shows while no item is selected. It is display text and not an entry of the
    // list, so seeing it means the index is -1.
    cmbType->setPlaceholderText(QStringLiteral("SSS"));
    cmbType->installEventFilter(this);
    options->addWidget(type);

    options->addWidget(buildCaseTypeOptions(blnOutPatient ? QStringLiteral("Case &Type")
                                                          : QStringLiteral("Case Type")));

    options->addWidget(buildHospitalClaimFrame(true, true));

    if (blnOutPatient) {
        auto* cataract =
            named(new QGroupBox(QStringLiteral("Cataract "), this), QStringLiteral("Frame5"));
        auto* cl = new QHBoxLayout(cataract);
        optCataract[0] = named(new QRadioButton(QStringLiteral("Yes"), cataract),
                               QStringLiteral("optCataract(0)"));
        optCataract[1] = named(new QRadioButton(QStringLiteral("No"), cataract),
                               QStringLiteral("optCataract(1)"));
        // "No" is the starting choice and agrees with buildCommandGrid, which leaves print and
        // save disabled. The two buttons share a parent, so Qt unticks one when the other is
        // ticked.
        optCataract[1]->setChecked(true);
        cl->addWidget(optCataract[0]);
        cl->addWidget(optCataract[1]);
        options->addWidget(cataract);
    }
    root.addLayout(options);
}

// Order counts here: each build step sets the pointers of its own controls, and
// connectLayoutHandlers uses those of the options, grid, doctors' panel, ticks and commands, so it
// must follow them. The commands go into footer, apart from the body in root.
void frmMedComputation::buildLayout(QVBoxLayout* root, QVBoxLayout* footer) {
    buildHeader(*root);
    buildOptions(*root);

    // The notices of earlier confinements: within 90 days above (in-patient), in another
    // hospital below.
    auto* notices = buildNoticeBands();
    notices->setDirection(QBoxLayout::TopToBottom);
    root->addLayout(notices);
    root->addWidget(buildComputationFrame());
    root->addWidget(buildDoctorsPanel());
    root->addLayout(buildClaimTicks());
    footer->addLayout(buildCommandGrid());
    connectLayoutHandlers();
    buildDoctors();
}

// "&Computation" (Frame2): the computation grid.
QGroupBox* frmMedComputation::buildComputationFrame() {
    auto* computationFrame =
        named(new QGroupBox(QStringLiteral("&Computation"), this), QStringLiteral("Frame2"));
    geCompute = named(new outside::EntryGrid(computationFrame), QStringLiteral("geCompute"));
    geCompute->setMinimumHeight(140);
    (new QVBoxLayout(computationFrame))->addWidget(geCompute);
    return computationFrame;
}

// The doctors' grid with "&Add", "&RVS", the RVS, the RUV, the amount and the doctor's
// specialty.
QGroupBox* frmMedComputation::buildDoctorsPanel() {
    // buildDoctorGridFrame hands back the frame's layout through dv; the row of fee controls made
    // here is added to it at the end.
    QVBoxLayout* dv = nullptr;
    QGroupBox* doctorsFrame = buildDoctorGridFrame(110, dv);
    auto* ruv = new QHBoxLayout;
    cmdAdd = commandButton(doctorsFrame, "cmdAdd", QStringLiteral("&Add"));
    // Name and caption differ: cmdRUV carries "&RVS", and its click runs cmdRUV_Click.
    cmdRUV = commandButton(doctorsFrame, "cmdRUV", QStringLiteral("&RVS"));
    lblRVS = named(new QLabel(doctorsFrame), QStringLiteral("lblRVS"));
    lblRVS->setToolTip(QStringLiteral("Double click to remove RUV"));
    // QLabel has no click signal, so mouse events on the RVS are caught in eventFilter, which
    // calls askToRemoveRUV.
    lblRVS->installEventFilter(this);
    lblRUV = named(new QLabel(doctorsFrame), QStringLiteral("lblRUV"));
    lblAmt = named(new QLabel(doctorsFrame), QStringLiteral("lblAmt"));
    lblAmt->setStyleSheet(QStringLiteral("color: red;"));
    fraDocSpec = named(new QGroupBox(doctorsFrame), QStringLiteral("fraDocSpec"));
    lblDocSpec = named(new QLabel(fraDocSpec), QStringLiteral("lblDocSpec"));
    (new QHBoxLayout(fraDocSpec))->addWidget(lblDocSpec);
    fraDocSpec->setVisible(false);
    // The total of the insurer's fees is not shown under these rules.
    txtTotalActualPF = named(new QLineEdit(doctorsFrame), QStringLiteral("txtTotalActualPF"));
    txtTotalActualPF->setVisible(false);
    ruv->addWidget(cmdAdd);
    ruv->addWidget(cmdRUV);
    ruv->addWidget(new QLabel(QStringLiteral("RVS:"), doctorsFrame));
    // The last argument is the stretch: RVS, RUV, amount and specialty share the width about 1 : 1
    // : 1 : 2. While fraDocSpec is hidden, its share goes to the other three.
    ruv->addWidget(lblRVS, 1);
    ruv->addWidget(new QLabel(QStringLiteral("RUV:"), doctorsFrame));
    ruv->addWidget(lblRUV, 1);
    ruv->addWidget(lblAmt, 1);
    ruv->addWidget(fraDocSpec, 2);
    dv->addLayout(ruv);
    return doctorsFrame;
}

// The late submission, recompute, PTB or package, and maximize ticks.
QHBoxLayout* frmMedComputation::buildClaimTicks() {
    // The layout has no parent until buildLayout adds it to root, so the caller must place it. The
    // boxes themselves belong to the window from the start.
    auto* checks = new QHBoxLayout;
    chkLate =
        named(new QCheckBox(QStringLiteral("&Late Submission"), this), QStringLiteral("chkLate"));
    chkRecompute = named(new QCheckBox(blnOutPatient ? QStringLiteral("&Recompute")
                                                     : QStringLiteral("&Refresh Slashed Item"),
                                       this),
                         QStringLiteral("chkRecompute"));
    checks->addWidget(chkLate);
    checks->addWidget(chkRecompute);
    if (blnOutPatient) {
        chkPTB = named(new QCheckBox(QStringLiteral("&PTB"), this), QStringLiteral("chkPTB"));
        chkPTB->setEnabled(false);
        chkPTB->setVisible(false);
        checks->addWidget(chkPTB);
    } else {
        chkPackage =
            named(new QCheckBox(QStringLiteral("&Package"), this), QStringLiteral("chkPackage"));
        // Disabled until optPTB[0] is ticked; the handler in connectLayoutHandlers then follows
        // that option both ways.
        chkPackage->setEnabled(false);
        checks->addWidget(chkPackage);
    }
    chkMaximize =
        named(new QCheckBox(QStringLiteral("Maximize"), this), QStringLiteral("chkMaximize"));
    chkMaximize->setVisible(false);  // placed in view where Maximize is in use
    checks->addWidget(chkMaximize);
    checks->addStretch(1);
    return checks;
}

// The commands under the window, six to a row.
QGridLayout* frmMedComputation::buildCommandGrid() {
    auto* commands = new QGridLayout;
    cmdSave =
        commandButton(this, "cmdSave", QStringLiteral("&Save"), QStringLiteral("Save Computation"));
    cmdCancel =
        commandButton(this, "cmdCancel", QStringLiteral("&Close"), QStringLiteral("Close Window"));
    cmdPrint34 = commandButton(this, "cmdPrint34", QStringLiteral("&Part 3 and 4"),
                               QStringLiteral("Print Form II and III"));
    cmdTentative = commandButton(this, "cmdTentative", QStringLiteral("&Tentative Part 3 and 4"),
                                 QStringLiteral("Print Form II and III"));
    cmdDistribute = commandButton(this, "cmdDistribute", QStringLiteral("&Distribute"));
    cmdCharges = commandButton(this, "cmdCharges", QStringLiteral("Print &Charges"),
                               QStringLiteral("Statement of Accounts"));
    cmdSlashing = commandButton(this, "cmdSlashing", QStringLiteral("Slashing"));
    cmdMedItems = commandButton(this, "cmdMedItems", QStringLiteral("&Davrelon Items"),
                                QStringLiteral("Print Complete Davrelon Items"));
    cmdCalc = commandButton(this, "cmdCalc", QStringLiteral("Calculator"));
    // cmdDx and cmdOP are locals, so they are connected in this method; connectLayoutHandlers has
    // no pointer to them.
    auto* cmdDx = commandButton(this, "cmdDx", QStringLiteral("IC&D"),
                                QStringLiteral("Click here to view Final Diagnosis"));
    auto* cmdOP = commandButton(this, "cmdOP", QStringLiteral("IC&P"));
    const QPushButton* order[] = {cmdSlashing,  cmdSave,       cmdCancel,  cmdPrint34,
                                  cmdTentative, cmdDistribute, cmdCharges, cmdMedItems,
                                  cmdCalc,      cmdDx,         cmdOP};
    int at = 0;
    for (const QPushButton* b : order) {
        // Position 5, cmdDistribute, falls in row 0, column 5; position 6, cmdCharges, starts row
        // 1. The const_cast is needed because addWidget takes a non-const pointer, and it is valid
        // because the buttons themselves are not const.
        commands->addWidget(const_cast<QPushButton*>(b), at / 6, at % 6);
        ++at;
    }
    // These start disabled because they depend on a choice: a case type enables cmdSlashing, and
    // an out-patient cataract enables cmdPrint34 and cmdSave.
    for (QPushButton* b : {cmdSave, cmdPrint34, cmdSlashing, cmdDistribute}) {
        b->setEnabled(false);
    }
    cmdDistribute->setVisible(false);
    // The lambda captures this and not the number, so strIdNum is read at the click and may be
    // filled in after the window is built.
    connect(cmdDx, &QPushButton::clicked, this,
            [this] { guarded([this] { openOtherWindow(DiagnosisWindow, strIdNum); }); });
    connect(cmdOP, &QPushButton::clicked, this,
            [this] { guarded([this] { openOtherWindow(ProceduresWindow, strIdNum); }); });
    return commands;
}

void frmMedComputation::connectLayoutHandlers() {
    connect(cmdSave, &QPushButton::clicked, this, &frmMedComputation::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMedComputation::cmdCancel_Click);
    ui::markCancelButton(cmdCancel);
    connect(cmdPrint34, &QPushButton::clicked, this, &frmMedComputation::cmdPrint34_Click);
    connect(cmdTentative, &QPushButton::clicked, this, &frmMedComputation::cmdTentative_Click);
    connect(cmdCharges, &QPushButton::clicked, this, &frmMedComputation::cmdCharges_Click);
    connect(cmdMedItems, &QPushButton::clicked, this, &frmMedComputation::cmdMedItems_Click);
    connect(cmdDistribute, &QPushButton::clicked, this, &frmMedComputation::cmdDistribute_Click);
    connect(cmdSlashing, &QPushButton::clicked, this, &frmMedComputation::cmdSlashing_Click);
    connect(cmdRUV, &QPushButton::clicked, this, &frmMedComputation::cmdRUV_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmMedComputation::cmdAdd_Click);
    // Here this serves as the context object: the connection ends with the window.
    connect(cmdCalc, &QPushButton::clicked, this, [] { ui::startCalculator(); });
    for (QRadioButton* o : {optOrdinary, optIntensive, optCatastrophic, optD}) {
        // A change of option emits toggled twice, off for the old button and on for the new one.
        // Testing the argument makes ChangeCaseType run once per change. A tick set by code emits
        // the signal too.
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                guarded([this] { ChangeCaseType(false); });
                cmdSlashing->setEnabled(true);
            }
        });
    }
    // The member type takes the same full pass (false) as the case type, since the benefit limits
    // depend on both.
    connect(cmbType, &QComboBox::currentIndexChanged, this,
            [this] { guarded([this] { ChangeCaseType(false); }); });
    if (blnOutPatient) {
        // Cataract: printed and saved at once, without slashing; otherwise slashing first.
        connect(optCataract[0], &QRadioButton::toggled, this, [this](bool cataract) {
            // One handler serves both answers, because choosing "No" turns "Yes" off and emits
            // toggled with false. Slashing is set opposite to print and save.
            cmdSlashing->setEnabled(!cataract);
            cmdPrint34->setEnabled(cataract);
            cmdSave->setEnabled(cataract);
        });
    } else {
        connect(optPTB[0], &QRadioButton::toggled, this,
                [this] { chkPackage->setEnabled(optPTB[0]->isChecked()); });
    }
    connect(chkRecompute, &QCheckBox::clicked, this, [this] {
        // The flag latches: unticking the box leaves blnRefreshSlashed true. The clicked signal is
        // not emitted by setChecked, so a tick set by code does not raise it.
        if (chkRecompute->isChecked()) {
            blnRefreshSlashed = true;
        }
    });
    connect(geCompute, &outside::EntryGrid::CellChanged, this,
            &frmMedComputation::RecomputeCharges);
}

// The up-down arrows of the days: down stops at 1, up has no end.
void frmMedComputation::stepDays(int step) {
    // The step starts from the number in the field, not from a kept counter. With 2 the down arrow
    // writes 1; with 1 it returns and leaves the text alone.
    const int n = static_cast<int>(ui::Val(txtDays->text()));
    if (step < 0 && n < 2) {
        return;
    }
    // Writing the text is what applies the step: textChanged leads on to ChangeCaseType.
    txtDays->setText(QString::number(n + step));
}

// Returning true stops the event here, so the control does not see it; whatever is not decided
// below goes on to the base class.
bool frmMedComputation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbType && event->type() == QEvent::KeyPress) {
        return true;  // the member type changes with the mouse only
    }
    // The pointer is tested because the out-patient window creates no days field.
    if (txtDays != nullptr && watched == txtDays && event->type() == QEvent::KeyPress) {
        // Digits and Backspace only.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // isDigit also accepts the digits of other scripts, so the limit of 128 narrows it to 0 to
        // 9. A key that yields no text fails on the size.
        const bool digit =
            text.size() == 1 && text.front().isDigit() && text.front().unicode() < 128;
        // The arrows, Tab and Escape pass as well, for moving within the field and leaving it.
        // They are told by key code because they carry no printable text.
        const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Left ||
                             key->key() == Qt::Key_Right || key->key() == Qt::Key_Tab ||
                             key->key() == Qt::Key_Escape;
        // The answer is negated because true means "drop it": "7" gives false and reaches the
        // field, "x" gives true and is lost.
        return !(digit || editing);
    }
    // The RVS is removed by a double click in-patient, a click out-patient.
    const QEvent::Type removal =
        blnOutPatient ? QEvent::MouseButtonRelease : QEvent::MouseButtonDblClick;
    if (watched == lblRVS && event->type() == removal) {
        askToRemoveRUV();
        return true;
    }
    return ComputationWindow::eventFilter(watched, event);
}

void frmMedComputation::cmdCancel_Click() {
    close();
}

bool frmMedComputation::Form_QueryUnload() {
    // blnNoExitPrompt is tested first, so exitConfirmed is not called when it is set.
    return blnNoExitPrompt || exitConfirmed();
}

void frmMedComputation::cmdAdd_Click() {
    doctors->add();
}

}  // namespace computing

// The template names this class, whose public constructor picks the in-patient mode, so the
// out-patient mode is not reached through this entry.
DAVRELON_WINDOW(frmMedComputation) {
    return computing::computationWindowEntry<computing::frmMedComputation>();
}
