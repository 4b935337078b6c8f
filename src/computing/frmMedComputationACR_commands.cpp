// The smaller commands of the in-patient case-rate computation window: slashing and the
// refresh of the grid after it, the Edit menu, the RVS pick, the look-up windows that take the
// admission, the member-type list, the days' arrows, the RVS and case-rate labels, and the
// doctors' grid's look-up button and what follows its role menu.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "computation/BenefitSchedule.h"
#include "computation/CaseRateSpread.h"
#include "computation/ComputationStore.h"
#include "computation/DoctorFeeGrid.h"
#include "computation/SlashingHandOff.h"
#include "computation/clsNewRates.h"
#include "computing/frmMedComputationACR.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_Rates.h"
#include "data/mdlMembers_Receipts.h"
#include "data/modTemp_Fees.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/PatientStore.h"
#include "outside/SharedClasses.h"
#include "outside/controls/DoctorPicker.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

void frmMedComputationACR::buildCommands(QVBoxLayout* root) {
    addDaysArrows();

    // Processing (where the credit memo is shown): "For Processing only" copies the insurer's
    // amounts into the Actual column until the case-type question of a saved computation was
    // settled.
    root->insertWidget(root->indexOf(findChild<QGroupBox*>(QStringLiteral("Frame1"))) + 1,
                       buildProcessingFrame(QStringLiteral("Frame5"), blnCaseTypeSettled));

    // Member type: chosen with the mouse only.
    connect(cmbType, &QComboBox::activated, this, [this] { cmbType_Click(); });
    cmbType->installEventFilter(this);

    addCaseRateExtras();
    addDoctorExtras();

    // The benefits list of the earlier confinements.
    root->insertWidget(2, buildBenefitsList());
    grdBenefits->setFixedCols(0);  // each heading over its own column of the rows

    addLookUpButtons(root);
    buildEditMenu();
}

// The arrows beside the confinement days.
void frmMedComputationACR::addDaysArrows() {
    auto* days = findChild<QGroupBox*>(QStringLiteral("fraCompute(1)"));
    auto* upDown = named(new QWidget(days), QStringLiteral("UpDown"));
    auto* ul = new QVBoxLayout(upDown);
    ul->setContentsMargins(0, 0, 0, 0);
    ul->setSpacing(0);
    auto* up = named(new QToolButton(upDown), QStringLiteral("UpDown(up)"));
    auto* down = named(new QToolButton(upDown), QStringLiteral("UpDown(down)"));
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    ul->addWidget(up);
    ul->addWidget(down);
    static_cast<QGridLayout*>(days->layout())->addWidget(upDown, 0, 2);
    connect(up, &QToolButton::clicked, this, [this] {
        txtDays->setText(QString::number(static_cast<qint64>(ui::Val(txtDays->text())) + 1));
        guarded([this] { ChangeCaseType(true); });
    });
    connect(down, &QToolButton::clicked, this, [this] {
        const auto value = static_cast<qint64>(ui::Val(txtDays->text()));
        if (value >= 2) {
            txtDays->setText(QString::number(value - 1));
            guarded([this] { ChangeCaseType(true); });
        }
    });
}

// Case rates: the package lists, their parallel holders and the cover boxes.
void frmMedComputationACR::addCaseRateExtras() {
    auto* rates = findChild<QGroupBox*>(QStringLiteral("fraCompute(5)"));
    auto* rl = static_cast<QGridLayout*>(rates->layout());
    buildPackageLists(rates, rl, 5);
    for (QLabel* caption : lblCaseRates) {
        caption->installEventFilter(this);
    }
    cmbzbenefit = named(new QLineEdit(rates), QStringLiteral("cmbzbenefit"));
    cmbzbenefit->setReadOnly(true);
    cmbzbenefit->setMaximumWidth(60);
    rl->addWidget(
        named(new QLabel(QStringLiteral("Z-Benefit"), rates), QStringLiteral("lblZBenefits")), 2,
        5);
    rl->addWidget(cmbzbenefit, 2, 6);
    auto* description = named(new QGroupBox(rates), QStringLiteral("fraDescription"));
    auto* dl = new QHBoxLayout(description);
    auto* lblDescription = named(new QLabel(description), QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    auto* cmdHide =
        named(new QPushButton(QStringLiteral("close"), description), QStringLiteral("cmdHide"));
    cmdHide->setAutoDefault(false);
    dl->addWidget(lblDescription, 1);
    dl->addWidget(cmdHide);
    description->setVisible(false);
    rl->addWidget(description, 3, 0, 1, 7);
    connect(cmdHide, &QPushButton::clicked, description, &QWidget::hide);
    auto* computationFrame = findChild<QGroupBox*>(QStringLiteral("Frame2"));
    buildPackageMasks(computationFrame, 4);
}

// Doctors: the RVS pick, the relative unit amount, the specialization of the doctor.
void frmMedComputationACR::addDoctorExtras() {
    auto* doctorsFrame = findChild<QGroupBox*>(QStringLiteral("Frame3"));
    auto* dv = static_cast<QVBoxLayout*>(doctorsFrame->layout());
    auto* extra = new QHBoxLayout;
    cmdRUV = named(new QPushButton(QStringLiteral("&RVS"), doctorsFrame), QStringLiteral("cmdRUV"));
    cmdRUV->setAutoDefault(false);
    lblAmt = named(new QLabel(doctorsFrame), QStringLiteral("lblAmt"));
    fraDocSpec = named(new QGroupBox(doctorsFrame), QStringLiteral("fraDocSpec"));
    lblDocSpec = named(new QLabel(fraDocSpec), QStringLiteral("lblDocSpec"));
    (new QHBoxLayout(fraDocSpec))->addWidget(lblDocSpec);
    fraDocSpec->setVisible(false);
    extra->addWidget(cmdRUV);
    extra->addWidget(new QLabel(QStringLiteral("Amount:"), doctorsFrame));
    extra->addWidget(lblAmt);
    extra->addWidget(fraDocSpec, 1);
    extra->addStretch(1);
    dv->addLayout(extra);
    lblRVS->setToolTip(QStringLiteral("Double click to remove RUV"));
    lblRVS->installEventFilter(this);
    connect(cmdRUV, &QPushButton::clicked, this, [this] { guarded([this] { cmdRUV_Click(); }); });
    // The code column's look-up is the doctors' panel's, which runs lookUpDoctor.
    wireDoctorSpecialization();
}

// The look-up windows of the admission (IC&D, IC&P) under the patient, and the commands' tips.
void frmMedComputationACR::addLookUpButtons(QVBoxLayout* root) {
    auto* lookUps = new QHBoxLayout;
    cmdDx = named(new QPushButton(QStringLiteral("IC&D"), this), QStringLiteral("cmdDx"));
    cmdOP = named(new QPushButton(QStringLiteral("IC&P"), this), QStringLiteral("cmdOP"));
    for (QPushButton* b : {cmdDx, cmdOP}) {
        b->setAutoDefault(false);
        b->setToolTip(QStringLiteral("Click here to view Final Diagnosis"));
        lookUps->addWidget(b);
    }
    lookUps->addStretch(1);
    root->insertLayout(1, lookUps);
    connect(cmdDx, &QPushButton::clicked, this, &frmMedComputationACR::cmdDx_Click);
    connect(cmdOP, &QPushButton::clicked, this, &frmMedComputationACR::cmdOP_Click);
    connect(cmdDetails, &QPushButton::clicked, this, &frmMedComputationACR::cmdDetails_Click);
    cmdSave->setToolTip(QStringLiteral("Save Computation"));
    cmdCancel->setToolTip(QStringLiteral("Close Window"));
    cmdDistribute->setToolTip(QStringLiteral("Print Form II and III"));
    cmdPrint34->setToolTip(QStringLiteral("Print Form II and III"));
    cmdTentative->setToolTip(QStringLiteral("Print Form II and III"));
    cmdCharges->setToolTip(QStringLiteral("Statement of Accounts"));
    cmdMedItems->setToolTip(QStringLiteral("Print Complete Davrelon Items"));
    cmdCalc->setToolTip(QStringLiteral("Click here to view Final Diagnosis"));
}

// The Edit menu: each item runs its button while the button is enabled; the function keys
// are the window's own (keyPressEvent), shown on the items.
void frmMedComputationACR::buildEditMenu() {
    mnuEdit = named(new QMenu(QStringLiteral("Edit"), this), QStringLiteral("mnuEdit"));
    const struct {
        const char* name;
        const char* caption;
        Qt::Key key;
        QPushButton* button;
    } items[] = {{"mnuSave", "Save", Qt::Key_F2, cmdSave},
                 {"mnuSlashing", "Slashing", Qt::Key_F4, cmdSlashing},
                 {"mnuExit", "Exit", Qt::Key_F3, cmdCancel},
                 {"mnuPart34", "Part 3 And 4", Qt::Key_F1, cmdPrint34}};
    for (const auto& item : items) {
        QAction* action = mnuEdit->addAction(QString::fromLatin1(item.caption) + QLatin1Char('\t') +
                                             QKeySequence(item.key).toString());
        action->setObjectName(QString::fromLatin1(item.name));
        QPushButton* b = item.button;
        connect(action, &QAction::triggered, this, [b] {
            if (b->isEnabled()) {
                b->click();
            }
        });
    }
}

bool frmMedComputationACR::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbType && (event->type() == QEvent::KeyPress)) {
        return true;  // the member type changes with the mouse only
    }
    if (watched == lblRVS && event->type() == QEvent::MouseButtonDblClick) {
        askToRemoveRUV();
        return true;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched == lblCaseRates[i] && event->type() == QEvent::MouseButtonRelease) {
            findChild<QLabel*>(QStringLiteral("lblDescription"))->setText(lblCaseRates[i]->text());
            findChild<QWidget*>(QStringLiteral("fraDescription"))->setVisible(true);
            return false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Slashing

void frmMedComputationACR::cmdSlashing_Click() {
    guarded([this] {
        slashAndFollow(
            lblPatInfo[3]->text().trimmed(), chkRecompute->isChecked(), [this] { cmbType_Click(); },
            [this] {
                LoadTypeFixedAmount();
                RecomputeCharges();
            });
    });
}

void frmMedComputationACR::LoadTypeFixedAmount() {
    if (followCaseRateAfterSlashing(4)) {
        return;  // the case rate's spread, within what the slashing leaves claimed
    }
    QString code = GetCase();
    if (code.isEmpty()) {
        code = QStringLiteral("O");
    }
    QString member = QString::number(mdlMembers::GetMemberType(lblPatInfo[3]->text().trimmed()));
    const QString date =
        ui::Format(ui::DateValue(lblPatInfo[1]->text().trimmed()), QStringLiteral("mm/dd/yyyy"));
    const QString applied = mdlMembers::GetRatesAppliedDate(date);
    computation::clsNewRates& rates = computation::objNewRates();
    if (applied.isEmpty() || !rates.LoadNewRates(code, member, applied)) {
        return;
    }
    const double limits[2] = {rates.DrugRates(), rates.OtherRates()};
    for (int r = 2; r <= 3; ++r) {
        const double actual = computation::cellValue(geCompute->TextMatrix(r, 4));
        geCompute->setTextMatrix(
            r, 2, ui::Format(std::min(actual, limits[r - 2]), QStringLiteral("#########0.00")));
    }
}

// ---- The RVS pick and the relative unit amount

void frmMedComputationACR::cmdRUV_Click() {
    pickRVS();
}

// ---- Look-up windows of the admission

void frmMedComputationACR::cmdDx_Click() {
    openOther(DiagnosisWindow);
}

void frmMedComputationACR::cmdOP_Click() {
    openOther(ProceduresWindow);
}

void frmMedComputationACR::cmdDetails_Click() {
    guarded([this] {
        outside::PatientVisit& visit =
            state::ensure(outside::components().objPatientStore).clsAdmission();
        openOther(HistoryWindow, {{QStringLiteral("HospNum"), visit.HospitalNumber()},
                                  {QStringLiteral("IdNum"), visit.IDNumber()},
                                  {QStringLiteral("MemberNum"),
                                   mdlMembers::GetForm1MemberNumber(visit.IDNumber())}});
    });
}

void frmMedComputationACR::cmbType_Click() {
    guarded([this] { ChangeCaseType(false); });
}

// ---- Doctors' grid

void frmMedComputationACR::lookUpDoctor() {
    const int row = geDoctor->Row();
    if (row < 1 || row >= geDoctor->Rows()) {
        return;
    }
    const state::Settings& g = state::settings();
    if (geDoctor->Text().isEmpty() && !geDoctor->TextMatrix(row, 0).isEmpty()) {
        doctors->clearRow(row);
    } else {
        const QString code = state::ensure(outside::components().objDoctorPicker).PickDoctor({});
        outside::DoctorStore& store = state::ensure(outside::components().objDoctorStore);
        bool found = false;
        if (!code.isEmpty()) {
            store.FindDoctor(code, &found);
        }
        if (!found) {
            return;  // the doctor list closed without a choice: the screen stays as it was
        }
        geDoctor->setText(store.DoctorCode());
        geDoctor->setTextMatrix(row, 0, store.DoctorCode());
        geDoctor->setTextMatrix(row, 1, store.DoctorName());
        doctors->fillFees(row);
        if (g.blnAllowUpdateDoctorPF && geDoctor->TextMatrix(row, 2) == QLatin1String("0.00")) {
            geDoctor->SetColumnLocked(2, false);
        }
    }
    // The fees of the relative units of this row: the other doctors keep theirs.
    doctors->feesOfUnitsForRow(row, [this] { ComputeDoctorPFByRVU(); });
}

// After the role menu closed (a role chosen or not): the fees of the relative units, then a
// row without an actual fee takes its insurer's fee as the actual one; where fees are ruled by days
// the second case part keeps the actual fee and the actual fee becomes the sum of both.
void frmMedComputationACR::afterRoleMenu(int row) {
    if (row < 1 || row >= geDoctor->Rows()) {
        return;
    }
    doctors->feesOfUnitsForRow(row, [this] { ComputeDoctorPFByRVU(); });
    const QString actual = geDoctor->TextMatrix(row, 2);
    if (!ui::IsNumeric(QVariant(actual)) || row >= static_cast<int>(dblDoctorPFEdited.size())) {
        return;  // no actual fee to read, or a row beyond the kept fees
    }
    const bool vequtz = state::site().doctorFeesRuledByDays;
    const auto r = static_cast<std::size_t>(row);
    if (ui::CDbl(QVariant(actual)) == 0) {
        if (vequtz) {
            geDoctor->setTextMatrix(row, 5, actual);
        }
        geDoctor->setTextMatrix(row, 2, geDoctor->TextMatrix(row, 3));
        doctors->shareActual(row);
        const QString edited = geDoctor->TextMatrix(row, 2);
        dblDoctorPFEdited[r] = ui::IsNumeric(QVariant(edited)) ? ui::CDbl(QVariant(edited)) : 0.0;
    } else if (vequtz) {
        const double kept = dblDoctorPFAtLoad[r] == 0 ? dblDoctorPFEdited[r] : dblDoctorPFAtLoad[r];
        geDoctor->setTextMatrix(row, 5, ui::CStr(kept));
        geDoctor->setTextMatrix(row, 2,
                                ui::Format(computation::cellValue(geDoctor->TextMatrix(row, 3)) +
                                               computation::cellValue(geDoctor->TextMatrix(row, 5)),
                                           QStringLiteral("#######0.0")));
    }
}

}  // namespace computing
