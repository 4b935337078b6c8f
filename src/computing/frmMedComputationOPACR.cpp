/*
 * Builds the out-patient case-rate window from top to bottom and answers its closing and its mouse
 * presses. The constructor hands buildLayout to layOutWindow; buildLayout makes the header and has
 * the options, grids and commands built in that order. Signals are connected last, because the
 * wiring uses controls those steps create. Several controls stay hidden and serve as working
 * storage for the computing members. The small getters at the end pass on the header's captions,
 * so the order of the lblPatInfo labels is shared between the layout and the computation.
 */
#include "computing/frmMedComputationOPACR.h"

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
#include <QVBoxLayout>

#include "computation/OutPatientComputation.h"
#include "computing/ComputationKit.h"
#include "computing/DoctorFeePanel.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/mdlMembers_Membership.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/controls/EntryGrid.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/ScreenFit.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

namespace computing {

frmMedComputationOPACR::frmMedComputationOPACR(QWidget* parent) : CaseRateWindow(parent) {
    layOutWindow(QStringLiteral("frmMedComputationOPACR"),
                 QStringLiteral("Automatic Computation (Out-Patient)"),
                 [this](QVBoxLayout* root, QVBoxLayout* footer) { buildLayout(root, footer); });
}

void frmMedComputationOPACR::buildLayout(QVBoxLayout* root, QVBoxLayout* footer) {
    auto* top = new QHBoxLayout;
    txtConsumed = named(new QLineEdit(this), QStringLiteral("txtConsumed"));
    txtAvailable = named(new QLineEdit(this), QStringLiteral("txtAvailable"));
    for (QLineEdit* box : {txtConsumed, txtAvailable}) {
        box->setReadOnly(true);
        box->setMaximumWidth(60);
    }
    top->addWidget(new QLabel(QStringLiteral("Days Consumed : "), this));
    top->addWidget(txtConsumed);
    top->addWidget(new QLabel(QStringLiteral("Days Available : "), this));
    top->addWidget(txtAvailable);
    top->addStretch();
    const std::pair<const char*, const char*> sideButtons[] = {
        {"cmdDetails", "Confinement History"},
        {"cmdFDx", "FDx"},
        {"cmdMedItems", "&PhilHealth Items"},
        {"cmdDx", "IC&D"},
        {"cmdOP", "IC&P"}};
    // Auto-default is switched off because a QDialog could otherwise let Enter in a field press
    // one of these buttons.
    for (const auto& [name, caption] : sideButtons) {
        auto* b =
            named(new QPushButton(QString::fromLatin1(caption), this), QString::fromLatin1(name));
        b->setAutoDefault(false);
        top->addWidget(b);
    }
    // The buttons are found again by object name and the result is used without a null check, so
    // these names must match the table above. connectOptions looks all five up the same way.
    findChild<QPushButton*>(QStringLiteral("cmdFDx"))
        ->setToolTip(QStringLiteral("Click here to Edit Final Diagnosis"));
    findChild<QPushButton*>(QStringLiteral("cmdMedItems"))
        ->setToolTip(QStringLiteral("Print Complete Davrelon Items"));
    root->addLayout(top);

    Frame1 = named(new QGroupBox(QStringLiteral("&Patient Information"), this),
                   QStringLiteral("Frame1"));
    auto* hl = new QGridLayout(Frame1);
    const char* captions[5] = {"Name", "Account #", "Adm. #", "Registered", "Age"};
    // Caption and value sit side by side, three pairs to a row. Age, i = 4, lands in row 4 / 3 = 1
    // with its caption in column (4 % 3) * 2 = 2 and its value in column 3. The getters at the end
    // of the file read indexes 2, 3 and 4, so a new caption must not shift them.
    for (int i = 0; i < 5; ++i) {
        lblPatInfo[i] = named(new QLabel(Frame1), QStringLiteral("lblPatInfo(%1)").arg(i));
        hl->addWidget(new QLabel(QString::fromLatin1(captions[i]), Frame1), i / 3, (i % 3) * 2);
        hl->addWidget(lblPatInfo[i], i / 3, (i % 3) * 2 + 1);
    }
    root->addWidget(Frame1);
    auto* notices = buildNoticeBands();
    root->addLayout(notices);
    buildOptions(root);
    buildGrids(root);
    buildCommands(root, footer);
    // Must stay last: connectOptions dereferences grids, labels and buttons that the build steps
    // above create.
    connectOptions();
}

void frmMedComputationOPACR::buildOptions(QVBoxLayout* root) {
    auto* row = new QHBoxLayout;
    fraCM = named(new QGroupBox(this), QStringLiteral("fraCM"));
    chkCM = named(new QCheckBox(QStringLiteral("Credit Memo"), this), QStringLiteral("chkCM"));
    txtCM = named(new QLineEdit(fraCM), QStringLiteral("txtCM"));
    (new QHBoxLayout(fraCM))->addWidget(txtCM);
    row->addWidget(chkCM);
    row->addWidget(fraCM);
    Frame6 = buildProcessingFrame(QStringLiteral("Frame6"), blnComputedInBilling);
    row->addWidget(Frame6);
    row->addWidget(buildMemberTypeFrame());
    row->addWidget(buildHospitalClaimFrame(false));
    Frame7 = named(new QGroupBox(this), QStringLiteral("Frame7"));
    cmdManual = named(new QPushButton(QStringLiteral("Manual &Allocation"), Frame7),
                      QStringLiteral("cmdManual"));
    // Manual allocation starts closed; ComputePackage sets it from the effects of the picked case
    // rate.
    cmdManual->setEnabled(false);
    cmdManual->setAutoDefault(false);
    (new QVBoxLayout(Frame7))->addWidget(cmdManual);
    row->addWidget(Frame7);
    root->addLayout(row);

    QGridLayout* rl = nullptr;
    QGroupBox* rates = buildCaseRateFrame(rl);
    // The package lists are working holders the clerk never sees; the picker fills the case
    // rates.
    buildPackageLists(rates, rl, 3);
    // A QLabel has no clicked signal, so presses on the case-rate labels are caught in
    // eventFilter.
    for (int i = 0; i < 2; ++i) {
        lblCaseRates[i]->installEventFilter(this);
        cmbpackage[i]->setVisible(false);
    }
    cmbzbenefit = hiddenHolder(rates, QStringLiteral("cmbzbenefit"), QString());
    fraDescription = named(new QGroupBox(this), QStringLiteral("fraDescription"));
    auto* dl = new QHBoxLayout(fraDescription);
    lblDescription = named(new QLabel(fraDescription), QStringLiteral("lblDescription"));
    auto* cmdHide =
        named(new QPushButton(QStringLiteral("close"), fraDescription), QStringLiteral("cmdHide"));
    cmdHide->setAutoDefault(false);
    dl->addWidget(lblDescription);
    dl->addWidget(cmdHide);
    // Hidden until a press on a case-rate label copies its text here; the close button hides the
    // band again without clearing it.
    fraDescription->setVisible(false);
    connect(cmdHide, &QPushButton::clicked, fraDescription, &QWidget::hide);
    rl->addWidget(fraDescription, 2, 0, 1, 3);
    root->addWidget(rates);

    // Working holders the clerk never sees: the case types and the cataract options.
    buildCaseTypeOptions(QStringLiteral("Case &Type"));
    // The cast is unchecked, so buildCaseTypeOptions has to give fraCaseType a QHBoxLayout;
    // changing that layout's type means changing this line too.
    auto* ct = static_cast<QHBoxLayout*>(fraCaseType->layout());
    auto* cataract =
        named(new QGroupBox(QStringLiteral("Cataract "), fraCaseType), QStringLiteral("Frame5"));
    auto* cl5 = new QHBoxLayout(cataract);
    const char* cataractCaptions[4] = {"Yes", "No", "No", "Yes"};
    for (int i = 0; i < 4; ++i) {
        optCataract[i] = named(new QRadioButton(QString::fromLatin1(cataractCaptions[i]), cataract),
                               QStringLiteral("optCataract(%1)").arg(i));
        cl5->addWidget(optCataract[i]);
    }
    // Radio buttons with one parent exclude each other by default. Taking 2 and 3 out leaves 0 and
    // 1 as a Yes/No pair of their own; otherwise checking 3 would uncheck the answer in 0 or 1.
    optCataract[2]->setAutoExclusive(false);
    optCataract[3]->setAutoExclusive(false);
    ct->addWidget(cataract);
    chkPTB = named(new QCheckBox(QStringLiteral("&PTB"), fraCaseType), QStringLiteral("chkPTB"));
    chkPTB->setEnabled(false);
    ct->addWidget(chkPTB);
    // Hidden but still in use: cmbpackage_Click checks one of the cataract options here and
    // optCataract_Click reads it.
    fraCaseType->setVisible(false);
    root->addWidget(fraCaseType);
}

void frmMedComputationOPACR::buildGrids(QVBoxLayout* root) {
    auto* computation =
        named(new QGroupBox(QStringLiteral("&Computation"), this), QStringLiteral("Frame2"));
    auto* gl = new QVBoxLayout(computation);
    // Rows 1 to 3 hold the categories; column 1 is the actual charge and column 2 the insurer's
    // share, as SplitCaserate reads them.
    geCompute = named(new outside::EntryGrid(computation), QStringLiteral("geCompute"));
    geCompute->setMinimumHeight(140);
    gl->addWidget(geCompute);
    lblPackageAmount =
        named(new QLabel(QStringLiteral("0.00"), computation), QStringLiteral("lblPackageAmount"));
    lblPackageAmount->setAlignment(Qt::AlignRight);
    gl->addWidget(lblPackageAmount);
    // SplitCaserate fills this grid whether or not it is visible: the first case rate goes in
    // column 2, the second in column 3 and the patient's part in column 4.
    geCompute_Package =
        named(new outside::EntryGrid(computation), QStringLiteral("geCompute_Package"));
    geCompute_Package->setVisible(false);
    buildPackageMasks(computation, 3);
    root->addWidget(computation);

    QVBoxLayout* dv = nullptr;
    QGroupBox* frame = buildDoctorGridFrame(130, dv);
    auto* ruv = new QHBoxLayout;
    lblPF = named(new QLabel(QStringLiteral("0.00"), frame), QStringLiteral("lblPF"));
    lblRVS = named(new QLabel(frame), QStringLiteral("lblRVS"));
    lblRVS->setToolTip(QStringLiteral("Double click to remove RUV"));
    lblRVS->installEventFilter(this);
    lblRUV = named(new QLabel(frame), QStringLiteral("lblRUV"));
    lblAmt = named(new QLabel(frame), QStringLiteral("lblAmt"));
    txtTotalActualPF = hiddenHolder(frame, QStringLiteral("txtTotalActualPF"), QStringLiteral("0"));
    ruv->addWidget(lblPF);
    ruv->addWidget(new QLabel(QStringLiteral("RVS:"), frame));
    ruv->addWidget(lblRVS);
    ruv->addWidget(new QLabel(QStringLiteral("RUV:"), frame));
    ruv->addWidget(lblRUV);
    ruv->addWidget(lblAmt);
    cmdRUV = named(new QPushButton(QStringLiteral("&RVS"), frame), QStringLiteral("cmdRUV"));
    cmdAdd = named(new QPushButton(QStringLiteral("&Add"), frame), QStringLiteral("cmdAdd"));
    for (QPushButton* b : {cmdRUV, cmdAdd}) {
        b->setAutoDefault(false);
        ruv->addWidget(b);
    }
    // cmdRUV can be connected here because its slot belongs to the window. cmdAdd waits for
    // connectOptions, where the DoctorFeePanel it calls is created.
    connect(cmdRUV, &QPushButton::clicked, this, &frmMedComputationOPACR::cmdRUV_Click);
    dv->addLayout(ruv);
    fraDocSpec = named(new QGroupBox(frame), QStringLiteral("fraDocSpec"));
    lblDocSpec = named(new QLabel(fraDocSpec), QStringLiteral("lblDocSpec"));
    (new QHBoxLayout(fraDocSpec))->addWidget(lblDocSpec);
    fraDocSpec->setVisible(false);
    dv->addWidget(fraDocSpec);
    root->addWidget(frame);
}

void frmMedComputationOPACR::buildCommands(QVBoxLayout* root, QVBoxLayout* footer) {
    auto* checks = new QHBoxLayout;
    chkLate = commandBox("chkLate", QStringLiteral("&Late Submission"));
    chkRecompute = commandBox("chkRecompute", QStringLiteral("&Recompute"));
    chkMaximize = commandBox("chkMaximize", QStringLiteral("Maximize"));
    for (QCheckBox* c : {chkLate, chkRecompute, chkMaximize}) {
        checks->addWidget(c);
    }
    checks->addStretch();
    root->addLayout(checks);
    const auto button = [this](const char* name, const char* caption, const char* tip) {
        auto* b =
            named(new QPushButton(QString::fromLatin1(caption), this), QString::fromLatin1(name));
        b->setAutoDefault(false);
        if (tip != nullptr) {
            b->setToolTip(QString::fromLatin1(tip));
        }
        return b;
    };
    cmdRecompute = button("cmdRecompute", "&Recompute", nullptr);
    cmdSlashing = button("cmdSlashing", "Slashing", nullptr);
    cmdPrint34 = button("cmdPrint34", "&Part 3 and 4", "Print Form II and III");
    cmdCancel = button("cmdCancel", "&Close", "Close Window");
    cmdCalc = button("cmdCalc", "Calculator", nullptr);
    cmdDistribute = button("cmdDistribute", "&Distribute", "Print Form II and III");
    cmdTentative = button("cmdTentative", "&Tentative Part 3 and 4", "Print Form II and III");
    cmdSave = button("cmdSave", "&Save", "Save Computation");
    cmdCharges = button("cmdCharges", "Print &Charges", "Statement of Accounts");
    cmdsplit = button("cmdsplit", "split caserate", nullptr);
    // Hidden here, and cmdsplit_Click checks blnAllowSplitCaseRate as well, so showing the button
    // does not by itself turn the split on.
    cmdsplit->setVisible(false);
    cmdRecompute->setEnabled(false);
    cmdSlashing->setEnabled(false);
    cmdDistribute->setVisible(false);
    cmdDistribute->setEnabled(false);
    auto* upper = new QHBoxLayout;
    for (QPushButton* b : {cmdRecompute, cmdSlashing, cmdPrint34, cmdCancel}) {
        upper->addWidget(b);
    }
    auto* lower = new QHBoxLayout;
    for (QPushButton* b : {cmdCalc, cmdDistribute, cmdTentative, cmdSave, cmdCharges, cmdsplit}) {
        lower->addWidget(b);
    }
    footer->addLayout(upper);
    footer->addLayout(lower);
}

// ---- Closing

void frmMedComputationOPACR::cmdCancel_Click() {
    // Emptied before close(), so whatever closing sets off finds no case rate in these captions
    // and codes.
    lblCaseRates[0]->clear();
    lblCaseRates[1]->clear();
    strFirstICDRVS.clear();
    strSecondICDRVS.clear();
    close();
}

// Once blnCloseWithoutAsking is set, the || stops there and exitConfirmed is not called.
bool frmMedComputationOPACR::Form_QueryUnload() {
    return blnCloseWithoutAsking || exitConfirmed();
}

// Receives the events of the labels it was installed on in buildOptions and buildGrids. Returning
// true ends the event here, so the label itself does not get the press.
bool frmMedComputationOPACR::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (QLabel* label : lblCaseRates) {
            if (watched == label) {
                lblDescription->setText(label->text());
                fraDescription->setVisible(true);
                return true;
            }
        }
        if (watched == lblRVS) {
            askToRemoveRUV();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- What the case-rate picker's rules read of the window

QString frmMedComputationOPACR::admissionNumberCaption() const {
    // Index 2 is the "Adm. #" label of buildLayout. The computing members also read this text
    // directly when they ask for the schedule and the rates.
    return lblPatInfo[2]->text();
}
QString frmMedComputationOPACR::admissionDateCaption() const {
    return lblPatInfo[3]->text();
}
QString frmMedComputationOPACR::ageCaption() const {
    return lblPatInfo[4]->text();
}
QString frmMedComputationOPACR::admission() const {
    // The trimmed form is used for lookups such as GetCFAmount, while the window openings in
    // connectOptions pass strIdNum as it stands.
    return strIdNum.trimmed();
}

bool frmMedComputationOPACR::hemodialysis() const {
    // Looked up again at each call rather than kept, so the answer follows the current admission.
    // cmdLookPackage_Click passes it on when it asks whether the days used call for a question.
    return mdlMembers::IsHemodialysisPatient(admission());
}

}  // namespace computing

DAVRELON_WINDOW(frmMedComputationOPACR) {
    return computing::computationWindowEntry<computing::frmMedComputationOPACR>();
}
