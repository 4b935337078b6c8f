#include "adjustments/frmSlashingNew.h"
#include "adjustments/AdjustmentWindow.h"
#include "adjustments/SlashingGrid.h"
#include "adjustments/SlashingLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "computation/SlashingTarget.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/modTemp_ClaimStatus.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "rights/SupervisorPass.h"
#include "ui/FlexGrid.h"
#include "ui/LoadedWindow.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Formats.h"

namespace adjustments {

namespace {

QString slashingNewLoginUser() {
    return data::employeeCode();
}

}  // namespace

frmSlashingNew::frmSlashingNew(QWidget* parent) : SlashingDialog(parent) {
    setObjectName(QStringLiteral("frmSlashingNew"));
    setWindowTitle(QStringLiteral("Slashing of Items"));
    const SlashingLayout l = SlashingLayout::build(
        *this, QStringLiteral("lblTOTAL"),
        {QStringLiteral("cmdUpdate=Update Charges"), QStringLiteral("cmdPrint=Print Charges")});
    fraActivate = l.fraActivate;
    cmdActivate = l.cmdActivate;
    cmbSearch = l.cmbSearch;
    fraCompensable = l.fraCompensable;
    grdCompensable = l.grdCompensable;
    lblTotal1 = l.claimedTotal;
    lblTOTAL = l.slashedTotal;
    cmdUpdate = l.button(*this, "cmdUpdate");
    cmdPrint = l.button(*this, "cmdPrint");
    cmdExit = l.cmdExit;
    sbInitial = l.sbInitial;
    sbMode = l.sbMode;
    pb1 = l.pb1;

    connect(cmdActivate, &QPushButton::clicked, this, [this] { cmdActivate_Click(); });
    connect(cmbSearch, qOverload<int>(&QComboBox::activated), this, [this] { cmbSearch_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(grdCompensable, &ui::FlexGrid::DblClick, this, [this] { tagCurrentItem(); });
    connect(grdCompensable, &ui::FlexGrid::KeyPress, this, [this](int key) {
        if (key == 32) {
            tagCurrentItem();
        }
    });
}

QString frmSlashingNew::workUser() const {
    return blnViewingMode ? strPostedBy : slashingNewLoginUser();
}

computation::SlashingWork frmSlashingNew::work() const {
    return computation::SlashingWork(data::connection(), strIdNum);
}

void frmSlashingNew::Form_Load() {
    const auto& session = outside::components().objUserSession;
    sbInitial->setText(session ? session->Initial() : QString());
    blnViewingMode = false;
    armHandBack();
    sbMode->setText(QStringLiteral("Saving Mode..."));
    fraActivate->setVisible(true);
    cmdActivate->setVisible(true);
    cmdActivate->setEnabled(true);
    fraCompensable->setEnabled(false);
    cmbSearch->setEnabled(false);
    cmbSearch->setCurrentIndex(-1);
    cmdUpdate->setVisible(false);
    cmdPrint->setVisible(false);
    cmdExit->setEnabled(false);
    pb1->setVisible(true);
    const computation::SlashingWork w = work();
    const SlashingOpening opening = openSlashing(w, slashingNewLoginUser());
    strPostedBy = opening.postedBy;
    blnViewingMode = opening.viewing;
    sbMode->setText(opening.modeText);
    showItems(w.openingItems(blnRefreshed, strDepartment));
    paintTags();
    if (blnViewingMode) {
        computeTotals();
        pb1->setVisible(false);
        cmdActivate->setEnabled(false);
        cmdActivate->setVisible(false);
        cmdExit->setEnabled(true);
        fraCompensable->setEnabled(true);
        fraActivate->setVisible(false);
        cmbSearch->setEnabled(true);
        blnRefreshed = false;
        return;
    }
    // The department filter waits for ACTIVATE when the login user posted the computation.
    if (!opening.posted || opening.postedBy != slashingNewLoginUser()) {
        applyDepartmentFilter();
    }
    computeTotals();
    pb1->setMinimum(0);
    pb1->setMaximum(std::max<int>(1, static_cast<int>(items.size())));
    pb1->setValue(0);
    blnRefreshed = false;
}

void frmSlashingNew::showItems(const data::RecordSet& list) {
    items = computation::slashingItemsOf(list);
    showSlashingItems(*grdCompensable, items, computation::slashingHeaderOf(list), 14);
}

void frmSlashingNew::paintTags() {
    grdCompensable->setRedraw(false);
    const bool stored = work().hasWorkRows(workUser());
    for (int r = 1; r <= static_cast<int>(items.size()); ++r) {
        paintSlashingRow(*grdCompensable, r,
                         stored && items[static_cast<std::size_t>(r - 1)].isSlashed(), true);
    }
    grdCompensable->setRedraw(true);
}

void frmSlashingNew::applyDepartmentFilter() {
    if (blnViewingMode) {
        return;
    }
    for (int r = 1; r <= static_cast<int>(items.size()); ++r) {
        if (!computation::departmentShows(strDepartment, items[static_cast<std::size_t>(r - 1)])) {
            grdCompensable->setRowHeight(r, 0);
        }
    }
}

void frmSlashingNew::computeTotals() {
    showSlashingTotals(items, *lblTotal1, *lblTOTAL);
}

void frmSlashingNew::showPrint() {
    cmdPrint->setVisible(strDepartment == QLatin1String("PHARMA"));
    cmdUpdate->setVisible(true);
}

void frmSlashingNew::postCategory(const QString& position) {
    computation::postSlashingCategory(strPatientType, blnNewCircularPatient, position,
                                      work().categoryAmount(position));
}

void frmSlashingNew::AutoComputation() {
    if (!work().hasComputedRows(slashingNewLoginUser())) {
        return;
    }
    for (const computation::SlashingItem& it : items) {
        postCategory(it.position);
    }
}

bool frmSlashingNew::recomputed() {
    try {
        work().recompute();
        return true;
    } catch (const std::exception& e) {
        sayUnableToSave(e);
        return false;
    }
}

void frmSlashingNew::reloadWorkItems() {
    showItems(work().workItems());
    paintTags();
    applyDepartmentFilter();
    computeTotals();
    showPrint();
}

void frmSlashingNew::cmdActivate_Click() {
    fraActivate->setVisible(false);
    cmbSearch->setEnabled(true);
    fraCompensable->setEnabled(true);
    pb1->setVisible(true);
    try {
        work().activate(items, slashingNewLoginUser(), strCaseType, strMedType);
    } catch (const std::exception& e) {
        sayUnableToSave(e);
        fraActivate->setVisible(true);
        cmbSearch->setEnabled(false);
        fraCompensable->setEnabled(false);
        return;
    }
    pb1->setValue(pb1->maximum());
    const computation::SlashingWork w = work();
    const bool posted = w.postedBy().has_value();
    if (!modTemp::HasCompensableDump(strIdNum) && !posted) {
        AutoComputation();
    }
    reloadWorkItems();
    recomputed();
    pb1->setVisible(false);
    cmdActivate->setEnabled(false);
    cmdActivate->setVisible(false);
    cmdExit->setEnabled(true);
}

void frmSlashingNew::cmbSearch_Click() {
    const int position = cmbSearch->currentIndex();
    if (position < 0) {
        return;
    }
    if (!computation::departmentMaySearch(strDepartment, position)) {
        ui::MsgBox(QStringLiteral("Sorry you cannot search this option!"), ui::vbInformation);
        return;
    }
    showItems(work().searchedItems(workUser(), QString::number(position + 2)));
    grdCompensable->setEnabled(!items.empty());
    paintTags();
    computeTotals();
}

void frmSlashingNew::tagCurrentItem() {
    const int row = grdCompensable->Row();
    const bool onItem = row >= 1 && row <= static_cast<int>(items.size());
    if (slashingRefused(blnViewingMode,
                        onItem ? &items[static_cast<std::size_t>(row - 1)] : nullptr)) {
        return;
    }
    computation::SlashingItem& it = items[static_cast<std::size_t>(row - 1)];
    const bool slash = it.slashedFlag == QLatin1String("0");
    try {
        work().tag(it, slash);
    } catch (const std::exception& e) {
        sayUnableToSave(e);
        return;  // the tag stays as stored
    }
    it.slashedFlag = slash ? QStringLiteral("1") : QStringLiteral("0");
    grdCompensable->setTextMatrix(row, 7, it.slashedFlag);
    paintSlashingRow(*grdCompensable, row, slash, true);
    if (strDepartment != QLatin1String("PHARMA")) {
        postCategory(it.position);
    }
    computeTotals();
    grdCompensable->setRow(row);
}

void frmSlashingNew::cmdUpdate_Click() {
    if (!rights::supervisorPasses(QStringLiteral("update the charges"),
                                  QStringLiteral("Update Charges"), strIdNum)) {
        return;
    }
    if (!ui::Windows::has(QStringLiteral("frmOverMedication"))) {
        ui::MsgBox(QStringLiteral("Update Charges is not available yet."), ui::vbInformation);
        return;
    }
    ui::Windows::open(
        QStringLiteral("frmOverMedication"),
        {{QStringLiteral("Department"), strDepartment}, {QStringLiteral("IdNum"), strIdNum}});
    reloadWorkItems();
    recomputed();
}

void frmSlashingNew::cmdPrint_Click() {
    ui::Windows::open(QStringLiteral("frmView"),
                      {{QStringLiteral("WhatReport"), 60}, {QStringLiteral("IdNum"), strIdNum}});
}

computation::SlashingClose frmSlashingNew::closing() const {
    computation::SlashingClose close;
    close.variant = computation::SlashingVariant::Department;
    close.patientType = strPatientType;
    close.newCircularPatient = blnNewCircularPatient;
    close.department = strDepartment;
    close.viewingOnly = blnViewingMode;
    return close;
}

void frmSlashingNew::cmdExit_Click() {
    closeWithHandBack();
}

}  // namespace adjustments

DAVRELON_WINDOW(frmSlashingNew) {
    return adjustments::adjustmentWindowEntry<adjustments::frmSlashingNew>();
}
