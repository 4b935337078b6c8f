// The frames and command rows several eras' computation windows lay out alike.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "computation/DoctorFeeGrid.h"
#include "computing/ComputationWindow.h"
#include "computing/DoctorFeePanel.h"
#include "outside/controls/EntryGrid.h"
#include "state/SiteProfile.h"
#include "ui/Calculator.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenFit.h"

namespace computing {

// The build callback gets two empty layouts and fills the scrolling body and the fixed footer. The
// object name is more than a label: takeSlashingHandBack compares it with the window a slashing
// belongs to, so renaming a window stops the slashed shares from reaching its grid.
void ComputationWindow::layOutWindow(
    const QString& name, const QString& title,
    const std::function<void(QVBoxLayout* body, QVBoxLayout* footer)>& build) {
    setObjectName(name);
    setWindowTitle(title);
    // The controls scroll on a small screen; the commands below them stay in view.
    const ui::ScrolledLayout scrolled = ui::scrolledLayout(*this);
    build(scrolled.body, scrolled.footer);
    // Comes after build, so that the window is fitted with its controls already in it.
    ui::fitToScreen(*this);
}

QGroupBox* ComputationWindow::buildMemberTypeFrame() {
    auto* type =
        named(new QGroupBox(QStringLiteral("Ty&pe"), this), QStringLiteral("fraCompute(2)"));
    cmbType = named(new QComboBox(type), QStringLiteral("cmbType"));
    (new QVBoxLayout(type))->addWidget(cmbType);
    return type;
}

// The index in optPTB is the answer itself, 1 for Yes and 0 for No, though Yes is laid out first.
QGroupBox* ComputationWindow::buildHospitalClaimFrame(bool yesChosen, bool sideBySide) {
    auto* claim =
        named(new QGroupBox(QStringLiteral("Hosp Claim"), this), QStringLiteral("Frame4"));
    auto* cl =
        new QBoxLayout(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, claim);
    optPTB[1] = named(new QRadioButton(QStringLiteral("Yes"), claim), QStringLiteral("optPTB(1)"));
    optPTB[0] = named(new QRadioButton(QStringLiteral("No"), claim), QStringLiteral("optPTB(0)"));
    // With yesChosen false neither button is checked, because No is not checked in its place. Code
    // that reads the frame has to allow for no answer yet.
    optPTB[1]->setChecked(yesChosen);
    cl->addWidget(optPTB[1]);
    cl->addWidget(optPTB[0]);
    return claim;
}

// The table pairs each member with its caption, and the caption also makes the object name:
// "Minor" fills optMinor with a button named optMinor. A caption changed here therefore changes
// the name too. No size is checked at first, which operationType reports as an empty string.
QGroupBox* ComputationWindow::buildOperationFrame(bool sideBySide) {
    auto* operation =
        named(new QGroupBox(QStringLiteral("Operation"), this), QStringLiteral("fraOperation"));
    auto* ol =
        new QBoxLayout(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, operation);
    const std::pair<QRadioButton**, const char*> sizes[3] = {
        {&optMinor, "Minor"}, {&optMedium, "Medium"}, {&optMajor, "Major"}};
    for (const auto& [option, caption] : sizes) {
        const QString size = QString::fromLatin1(caption);
        *option = named(new QRadioButton(size, operation), QStringLiteral("opt") + size);
        ol->addWidget(*option);
    }
    return operation;
}

// The frame of buildOperationFrame must exist already, since the buttons are read without a null
// test. The codes are the ones selectOperationType takes back.
QString ComputationWindow::operationType() const {
    return optMajor->isChecked()    ? QStringLiteral("3")
           : optMedium->isChecked() ? QStringLiteral("2")
           : optMinor->isChecked()  ? QStringLiteral("1")
                                    : QString();
}

void ComputationWindow::selectOperationType(const QString& code) {
    QRadioButton* sizes[3] = {optMinor, optMedium, optMajor};
    // The length test keeps out an empty code, which indexOf would find at 0 and so choose Minor,
    // and a run such as "12", found at 0 as well. A code "2" gives 1, which is optMedium; a code
    // that is not found leaves the choice as it was.
    const qsizetype size = code.size() == 1 ? QStringLiteral("123").indexOf(code) : -1;
    if (size >= 0) {
        sizes[size]->setChecked(true);
    }
}

// The click handler holds keepActual by reference and reads it at each click, so a later change of
// the flag takes effect. The caller must pass a variable that outlives the FP button, never a
// literal or a temporary.
QGroupBox* ComputationWindow::buildProcessingFrame(const QString& name, const bool& keepActual) {
    auto* processing = named(new QGroupBox(QStringLiteral("Processing"), this), name);
    auto* pl = new QHBoxLayout(processing);
    optFP = named(new QRadioButton(QStringLiteral("&FP"), processing), QStringLiteral("optFP"));
    optMR = named(new QRadioButton(QStringLiteral("&MR"), processing), QStringLiteral("optMR"));
    optFP->setToolTip(QStringLiteral("For Processing only"));
    optMR->setToolTip(QStringLiteral("Davrelon Receivable"));
    pl->addWidget(optFP);
    pl->addWidget(optMR);
    // Copies column 2 into column 4 for rows 1 to 4 unless the flag forbids it. The signal is
    // clicked, so checking optFP from code leaves column 4 alone.
    connect(optFP, &QRadioButton::clicked, this, [this, &keepActual] {
        if (!keepActual) {
            for (int r = 1; r <= 4; ++r) {
                geCompute->setTextMatrix(r, 4, geCompute->TextMatrix(r, 2));
            }
        }
    });
    return processing;
}

// The list starts hidden and its x button only hides it again, so the rows in grdBenefits are
// still there when the frame is next shown.
QGroupBox* ComputationWindow::buildBenefitsList() {
    fraBenefitsLeft = named(new QGroupBox(QStringLiteral("Benefits List"), this),
                            QStringLiteral("fraBenefitsLeft"));
    auto* bl = new QHBoxLayout(fraBenefitsLeft);
    grdBenefits = named(new ui::FlexGrid(fraBenefitsLeft), QStringLiteral("grdBenefits"));
    grdBenefits->setMinimumHeight(90);
    auto* cmdBenefitsExit = commandButton(fraBenefitsLeft, "cmdBenefitsExit", QStringLiteral("x"));
    bl->addWidget(grdBenefits, 1);
    bl->addWidget(cmdBenefitsExit, 0, Qt::AlignTop);
    fraBenefitsLeft->setVisible(false);
    connect(cmdBenefitsExit, &QPushButton::clicked, fraBenefitsLeft, &QWidget::hide);
    return fraBenefitsLeft;
}

// Hands the frame's layout back through column, so that the caller can add its own rows below the
// grid.
QGroupBox* ComputationWindow::buildDoctorGridFrame(int height, QVBoxLayout*& column) {
    auto* frame = named(new QGroupBox(QStringLiteral("&Doctor's Professional Fee"), this),
                        QStringLiteral("Frame3"));
    column = new QVBoxLayout(frame);
    geDoctor = named(new outside::EntryGrid(frame), QStringLiteral("geDoctor"));
    geDoctor->setMinimumHeight(height);
    column->addWidget(geDoctor);
    return frame;
}

// Makes the controls that startDoctorPanel later dereferences: geDoctor, txtTotalActualPF and
// cmdAdd. The order in the row below the grid differs only in cmdRUV, which stands before the RVS
// labels or after them.
void ComputationWindow::buildDoctorFrame(QVBoxLayout* root, bool rvsFirst,
                                         const std::optional<QString>& total) {
    QVBoxLayout* dv = nullptr;
    QGroupBox* frame = buildDoctorGridFrame(110, dv);
    cmdRUV = commandButton(frame, "cmdRUV", QStringLiteral("&RVS"));
    // The RVS, its relative units and their amount.
    const std::pair<QLabel**, const char*> values[] = {
        {&lblRVS, "lblRVS"}, {&lblRUV, "lblRUV"}, {&lblAmt, "lblAmt"}};
    for (const auto& [label, name] : values) {
        *label = named(new QLabel(frame), QString::fromLatin1(name));
    }
    lblRVS->setToolTip(QStringLiteral("Double click to remove RUV"));
    // A QLabel has no signal for a double click, so the window watches the label's events itself.
    lblRVS->installEventFilter(this);
    cmdAdd = commandButton(frame, "cmdAdd", QStringLiteral("&Add"));
    fraDocSpec = named(new QGroupBox(frame), QStringLiteral("fraDocSpec"));
    lblDocSpec = named(new QLabel(fraDocSpec), QStringLiteral("lblDocSpec"));
    (new QHBoxLayout(fraDocSpec))->addWidget(lblDocSpec);
    fraDocSpec->setVisible(false);
    // Both branches leave txtTotalActualPF set, because the doctor panel writes its total there
    // even when the clerk does not see the box.
    if (total) {
        txtTotalActualPF = hiddenHolder(frame, QStringLiteral("txtTotalActualPF"), *total);
    } else {
        txtTotalActualPF = named(new QLineEdit(frame), QStringLiteral("txtTotalActualPF"));
        txtTotalActualPF->setVisible(false);
    }
    auto* line = new QHBoxLayout;
    if (rvsFirst) {
        line->addWidget(cmdRUV);
    }
    line->addWidget(named(new QLabel(QStringLiteral("RVS:"), frame), QStringLiteral("Label3")));
    line->addWidget(lblRVS);
    line->addWidget(named(new QLabel(QStringLiteral("RUV:"), frame), QStringLiteral("Label4")));
    line->addWidget(lblRUV);
    line->addWidget(lblAmt);
    line->addWidget(fraDocSpec, 1);
    if (!rvsFirst) {
        line->addWidget(cmdRUV);
    }
    line->addWidget(cmdAdd);
    line->addWidget(txtTotalActualPF);
    dv->addLayout(line);
    root->addWidget(frame);
}

// Leaves the role items and their two callbacks empty. A window that offers roles adds them with
// ruleInPatientRoles, since the panel's giveRole calls chooseRole and fixedFee without testing
// them.
DoctorFeePanel::Rules ComputationWindow::doctorRulesBeforeCaseRates() {
    DoctorFeePanel::Rules rules;
    rules.heading = QStringLiteral("<Code |<Doctor's Name |>Actual |>Davrelon |");
    // Reads strIdNum when the panel asks, not now, so the panel follows the window to another
    // claim.
    rules.admission = [this] { return strIdNum; };
    rules.computeByRelativeUnits = [this] { ComputeDoctorPFByRVU(); };
    rules.shape = DoctorFeePanel::Rules::Shape::NoCaseParts;
    return rules;
}

// Sets the menu's items together with the callbacks that a choice from it needs. Call it before
// startDoctorPanel, because the panel builds its menu as it is constructed.
void ComputationWindow::ruleInPatientRoles(DoctorFeePanel::Rules& rules) {
    rules.roleItems = DoctorFeePanel::inPatientRoleItems();
    rules.chooseRole = &computation::chooseRole;
    rules.fixedFee = [this](const QString& role) -> std::optional<QString> {
        // No value tells giveRole to leave the insurer's fee of the row as it is.
        if (!state::site().doctorFeesRuledByDays) {
            return std::nullopt;
        }
        return computation::ruleFeeOfRole(role, txtDays->text(), lblRUV->text());
    };
}

// The doctor frame must be built first. The panel becomes a child of the window, so Qt deletes it
// with the window. Its own RowChanged handler is connected before the one for the specialization,
// and Qt runs them in that order: the row is recomputed first.
void ComputationWindow::startDoctorPanel(DoctorFeePanel::Rules rules) {
    doctors = new DoctorFeePanel(*this, *geDoctor, *txtTotalActualPF, std::move(rules));
    connect(cmdAdd, &QPushButton::clicked, this, [this] { guarded([this] { doctors->add(); }); });
    wireDoctorSpecialization();
}

void ComputationWindow::wireDoctorSpecialization() {
    connect(geDoctor, &outside::EntryGrid::RowChanged, this,
            [this] { guarded([this] { showDoctorSpecialization(); }); });
    connect(geDoctor, &outside::EntryGrid::LostFocus, fraDocSpec, &QWidget::hide);
}

QCheckBox* ComputationWindow::commandBox(const char* name, const QString& caption) {
    return named(new QCheckBox(caption, this), QString::fromLatin1(name));
}

// saveOnTop swaps cmdSave and cmdPrint34 between the two rows of the third column, and
// part34BeforeExit swaps the last two menu entries. The other places are fixed.
void ComputationWindow::layOutCommandGrid(QVBoxLayout* footer,
                                          std::initializer_list<QCheckBox*> boxes, bool saveOnTop,
                                          const QString& part34Caption, bool part34BeforeExit) {
    auto* column = new QVBoxLayout;
    for (QCheckBox* b : boxes) {
        column->addWidget(b);
    }
    // Has to run before the lines below, which copy the button pointers it sets.
    makeCommandButtons();
    QPushButton* third = saveOnTop ? cmdSave : cmdPrint34;
    QPushButton* bottomThird = saveOnTop ? cmdPrint34 : cmdSave;
    const EditItem exit{"mnuExit", QStringLiteral("Exit"), cmdCancel};
    const EditItem part34{"mnuPart34", part34Caption, cmdPrint34};
    // cmdTentative and cmdDistribute are both given row 1, column 1, so they take the same place
    // in the grid.
    mnuEdit = layOutCommands(footer, column,
                             {{cmdRecompute, 0, 0},
                              {cmdSlashing, 0, 1},
                              {third, 0, 2},
                              {cmdCancel, 0, 3},
                              {cmdCalc, 1, 0},
                              {cmdTentative, 1, 1},
                              {cmdDistribute, 1, 1},
                              {bottomThird, 1, 2},
                              {cmdCharges, 1, 3}},
                             {{"mnuSave", QStringLiteral("Save"), cmdSave},
                              {"mnuSlashing", QStringLiteral("Slashing"), cmdSlashing},
                              part34BeforeExit ? part34 : exit,
                              part34BeforeExit ? exit : part34});
}

// With onToggle the flag is raised by a change made from code as well; otherwise only the clerk's
// own click raises it. Unticking never lowers blnRefreshSlashed, so whoever uses up the flag has
// to reset it.
void ComputationWindow::followRefreshBox(bool onToggle) {
    const auto follow = [this](bool on) {
        if (on) {
            blnRefreshSlashed = true;
        }
    };
    if (onToggle) {
        connect(chkRecompute, &QCheckBox::toggled, this, follow);
    } else {
        connect(chkRecompute, &QCheckBox::clicked, this, follow);
    }
}

void ComputationWindow::connectCalculator() {
    connect(cmdCalc, &QPushButton::clicked, this, [] { ui::startCalculator(); });
}

}  // namespace computing
