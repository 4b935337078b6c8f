#include "adjustments/frmSlashing.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <exception>

#include "adjustments/AdjustmentWindow.h"
#include "adjustments/SlashingGrid.h"
#include "adjustments/SlashingLayout.h"
#include "computation/SlashingTarget.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "rights/SupervisorPass.h"
#include "state/Settings.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace adjustments {

frmSlashing::frmSlashing(QWidget* parent) : SlashingDialog(parent) {
    setObjectName(QStringLiteral("frmSlashing"));
    setWindowTitle(QStringLiteral("SLASHING OF ITEMS"));
    const SlashingLayout l = SlashingLayout::build(
        *this, QStringLiteral("lblTotal"),
        {QStringLiteral("cmdDx=IC&D"), QStringLiteral("cmdUpdate=Update Charges")});
    fraActivate = l.fraActivate;
    cmdActivate = l.cmdActivate;
    cmbSearch = l.cmbSearch;
    fraCompensable = l.fraCompensable;
    grdCompensable = l.grdCompensable;
    lblTotal1 = l.claimedTotal;
    lblTotal = l.slashedTotal;
    cmdDx = l.button(*this, "cmdDx");
    cmdDx->setToolTip(QStringLiteral("Click here to view Final Diagnosis"));
    cmdUpdate = l.button(*this, "cmdUpdate");
    cmdExit = l.cmdExit;
    sbInitial = l.sbInitial;
    sbMode = l.sbMode;
    pb1 = l.pb1;

    connect(cmdActivate, &QPushButton::clicked, this, [this] { cmdActivate_Click(); });
    connect(cmbSearch, qOverload<int>(&QComboBox::activated), this, [this] { cmbSearch_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdDx, &QPushButton::clicked, this, [this] { cmdDx_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(grdCompensable, &ui::FlexGrid::DblClick, this, [this] { tagCurrentItem(); });
    connect(grdCompensable, &ui::FlexGrid::KeyPress, this, [this](int key) {
        if (key == 32) {
            tagCurrentItem();
        }
    });
}

QString frmSlashing::workUser() const {
    return blnViewingMode ? strPostedBy : data::employeeCode();
}

computation::SlashingWork frmSlashing::work() const {
    return computation::SlashingWork(data::connection(), strIdNum);
}

void frmSlashing::Form_Load() {
    const auto& session = outside::components().objUserSession;
    sbInitial->setText(session ? session->Initial() : QString());
    blnViewingMode = false;
    armHandBack();
    fraActivate->setVisible(true);
    cmdActivate->setVisible(true);
    cmdActivate->setEnabled(true);
    fraCompensable->setEnabled(false);
    cmbSearch->setEnabled(false);
    cmbSearch->setCurrentIndex(-1);
    cmdDx->setVisible(false);
    cmdUpdate->setVisible(false);
    cmdExit->setEnabled(false);
    pb1->setVisible(false);
    const SlashingOpening opening = openSlashing(work(), data::employeeCode());
    strPostedBy = opening.postedBy;
    blnViewingMode = opening.viewing;
    sbMode->setText(opening.modeText);
    standardLoad();
    if (blnViewingMode) {
        pb1->setVisible(false);
        cmdActivate->setEnabled(false);
        cmdActivate->setVisible(false);
        cmdExit->setEnabled(true);
        fraCompensable->setEnabled(true);
        fraActivate->setVisible(false);
        cmbSearch->setEnabled(true);
        return;
    }
    pb1->setMinimum(0);
    pb1->setMaximum(std::max(1, grdCompensable->Rows() - 1));
    pb1->setValue(0);
}

bool frmSlashing::showItems(const data::RecordSet& list) {
    items = computation::slashingItemsOf(list);
    showSlashingItems(*grdCompensable, items, computation::slashingHeaderOf(list), 13);
    if (!items.empty()) {
        grdCompensable->setEnabled(true);
    }
    return !items.empty();
}

void frmSlashing::standardLoad() {
    blnHasCharges = showItems(work().userItems(workUser()));
    if (!blnHasCharges) {
        grdCompensable->setRows(2);  // the heading and one empty row
    }
    paintTags();
    computeTotals();
}

void frmSlashing::paintTags() {
    grdCompensable->setRedraw(false);
    const bool stored = work().hasWorkRows(workUser());
    for (int r = 1; r < grdCompensable->Rows(); ++r) {
        const bool slashed = r <= static_cast<int>(items.size()) &&
                             items[static_cast<std::size_t>(r - 1)].isSlashed();
        paintSlashingRow(*grdCompensable, r, stored && slashed, false);
    }
    grdCompensable->setRedraw(true);
}

void frmSlashing::computeTotals() {
    showSlashingTotals(items, *lblTotal1, *lblTotal);
}

void frmSlashing::cmdActivate_Click() {
    if (!blnHasCharges) {
        standardLoad();
        return;
    }
    pb1->setVisible(true);
    try {
        work().activateForUser(items, data::employeeCode(), strCaseType, strMedType);
        pb1->setValue(pb1->maximum());
        showItems(work().userWorkItems(workUser()));
        paintTags();
        computeTotals();
        work().recomputeForUser(data::employeeCode());
    } catch (const std::exception& e) {
        sayUnableToSave(e);
        pb1->setVisible(false);
        return;
    }
    pb1->setVisible(false);
    fraActivate->setVisible(false);
    cmbSearch->setEnabled(true);
    fraCompensable->setEnabled(true);
    cmdActivate->setEnabled(false);
    cmdActivate->setVisible(false);
    cmdExit->setEnabled(true);
    cmdDx->setVisible(true);
    cmdUpdate->setVisible(state::settings().blnAllowUpdateSlashingCharges);
}

void frmSlashing::cmbSearch_Click() {
    const int position = cmbSearch->currentIndex();
    if (position < 0) {
        return;
    }
    showItems(work().searchedItems(workUser(), QString::number(position + 2)));
    paintTags();
    computeTotals();
}

void frmSlashing::tagCurrentItem() {
    const int row = grdCompensable->Row();
    const bool onItem = row >= 1 && row <= static_cast<int>(items.size());
    if (slashingRefused(blnViewingMode,
                        onItem ? &items[static_cast<std::size_t>(row - 1)] : nullptr)) {
        return;
    }
    computation::SlashingItem& it = items[static_cast<std::size_t>(row - 1)];
    const bool slash = it.slashedFlag == QLatin1String("0");
    try {
        work().tagUsersRow(it, slash, data::employeeCode());
    } catch (const std::exception& e) {
        sayUnableToSave(e);
        return;  // the tag stays as stored
    }
    it.slashedFlag = slash ? QStringLiteral("1") : QStringLiteral("0");
    grdCompensable->setTextMatrix(row, 7, it.slashedFlag);
    paintSlashingRow(*grdCompensable, row, slash, false);
    computeTotals();
    grdCompensable->setRow(row);
}

void frmSlashing::cmdUpdate_Click() {
    if (!rights::supervisorPasses(QStringLiteral("update the charges"),
                                  QStringLiteral("Update Charges"), strIdNum)) {
        return;
    }
    if (!ui::Windows::has(QStringLiteral("frmOverMedicationNew"))) {
        ui::MsgBox(QStringLiteral("Update Charges is not available yet."), ui::vbInformation);
        return;
    }
    ui::Windows::open(
        QStringLiteral("frmOverMedicationNew"),
        {{QStringLiteral("UserID"), workUser()}, {QStringLiteral("IdNum"), strIdNum}});
    try {
        showItems(work().userWorkItems(workUser()));
        paintTags();
        computeTotals();
        work().recomputeForUser(data::employeeCode());
    } catch (const std::exception& e) {
        sayUnableToSave(e);
    }
}

void frmSlashing::cmdDx_Click() {
    ui::Windows::open(QStringLiteral("frmDiagnosis"), {{QStringLiteral("IdNum"), strIdNum}});
}

computation::SlashingClose frmSlashing::closing() const {
    computation::SlashingClose close;
    close.variant = computation::SlashingVariant::First;
    close.patientType = strPatientType;
    close.newCircularPatient = blnNewCircularPatient;
    close.viewingOnly = blnViewingMode;
    return close;
}

void frmSlashing::cmdExit_Click() {
    closeWithHandBack();
}

}  // namespace adjustments

DAVRELON_WINDOW(frmSlashing) {
    return adjustments::adjustmentWindowEntry<adjustments::frmSlashing>();
}
