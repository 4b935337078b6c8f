/*
 * Connects the controls of the case-rate window and keeps dependent boxes in step with the options
 * that govern them. Each option group leads to one handler that reads the group's state, then
 * opens or locks its boxes and in most cases clears them. Setting an option from code fires the
 * same signals, so a loader must set options first and their texts afterwards. Diagnosis rows are
 * judged by claims::checkDiagnosisRow, and geDx_Check carries its answer back to the grid.
 */
#include "entry/frmEntryACR.h"

#include "entry/EntryOpening.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

#include "claims/ClaimCodes.h"
#include "claims/DiagnosisRowCheck.h"
#include "claims/DoctorRules.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_SettingsRights.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/OutsideError.h"
#include "outside/controls/DoctorPicker.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace entry {

void buildEntryACR(frmEntryACR& w);

frmEntryACR::frmEntryACR(QWidget* parent) : ClaimEntryWindow(parent) {
    // The control arrays hold null pointers until this call, and connectLookups finds its buttons
    // by object name, so building comes before any connection.
    buildEntryACR(*this);
    connect(commandBar.cmdSave, &QPushButton::clicked, this, &frmEntryACR::cmdSave_Click);
    connect(commandBar.cmdPrintClaim, &QPushButton::clicked, this,
            &frmEntryACR::cmdPrintClaim_Click);
    connect(cmdPrint2, &QPushButton::clicked, this, &frmEntryACR::cmdPrint2_Click);
    connect(cmdCancel2, &QPushButton::clicked, frmRevised, &QWidget::hide);
    // A direct connection runs the check inside the grid's signal, before the grid carries on. The
    // key is passed by reference but is neither read nor changed.
    connect(
        diagnosisTab.geDx, &outside::EntryGrid::KeyPress, this, [this](int&) { geDx_Check(); },
        Qt::DirectConnection);
    connect(
        diagnosisTab.geDx, &outside::EntryGrid::RowChanged, this, [this] { geDx_Check(); },
        Qt::DirectConnection);
    connectShared();
    // Moving from one option to another emits toggled twice, once for the button going off and
    // once for the one going on. Testing for on runs the handler once per change; the groups below
    // do the same.
    for (QRadioButton* o : optDisposition)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optDisposition_Click();
        });
    for (QRadioButton* o : optReferred)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optReferred_Click();
        });
    for (QRadioButton* o : optRepresentativeRel)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optRepresentativeRel_Click();
        });
    for (QRadioButton* o : optResonForSigning)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optResonForSigning_Click();
        });
    for (QRadioButton* o : OptConsentSB)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OptConsentSB_Click();
        });
    // No test for on here: unticking must also reach the handler, which then clears and locks the
    // text.
    for (int i = 0; i < 9; ++i)
        connect(chkProcedure[i], &QCheckBox::toggled, this, [this, i] { chkProcedure_Click(i); });
    connectHandlers();
    connectLookups();
}

void frmEntryACR::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
}

// ---- Option codes

// ---- Closing

// ---- Grid events

void frmEntryACR::geDx_Check() {
    // Cells outside the grid read as empty, so the check may ask for a neighbouring row or column
    // without knowing the grid's size.
    const auto cell = [this](int row, int col) {
        return row >= 0 && row < diagnosisTab.geDx->Rows() && col >= 0 &&
                       col < diagnosisTab.geDx->Cols()
                   ? diagnosisTab.geDx->TextMatrix(row, col)
                   : QString();
    };
    // The row is taken before the cursor moves. If row 2 is checked and the outcome sends the
    // cursor to row 3, the laterality marks still go to row 2.
    const int row = diagnosisTab.geDx->Row();
    const claims::DxCheckOutcome out =
        claims::checkDiagnosisRow(cell, row, diagnosisTab.geDx->Col());
    if (!out.message.isEmpty())
        ui::MsgBox(out.message);
    if (out.laterality) {
        for (int i = 0; i < 4; ++i)
            diagnosisTab.geDx->setTextMatrix(row, claims::DxLeft + i, (*out.laterality)[i]);
    }
    // An outcome without a row or column leaves that part of the cursor where it is.
    if (out.row)
        diagnosisTab.geDx->setRow(*out.row);
    if (out.col)
        diagnosisTab.geDx->setCol(*out.col);
    if (out.focus)
        diagnosisTab.geDx->SetFocus();
}

// ---- Option handlers the loaders rely on

void frmEntryACR::optDisposition_Click() {
    // Option 5 is the transfer. Any other choice locks the three referral boxes and empties them,
    // so no stale referral stays on the claim.
    const bool transferred = optDisposition[5]->isChecked();
    for (QLineEdit* e : {txtReferringHCI, txtReferringHCIAddress, txtReferralReason}) {
        e->setReadOnly(!transferred);
        if (!transferred)
            e->clear();
    }
    cueReferral();
}

void frmEntryACR::optReferred_Click() {
    // Option 0 means referred; otherwise both boxes are disabled and emptied.
    const bool referred = optReferred[0]->isChecked();
    txtReferredHCIName->setEnabled(referred);
    txtReferredIHCPAccreCode->setEnabled(referred);
    if (!referred) {
        txtReferredHCIName->clear();
        txtReferredIHCPAccreCode->clear();
    }
    cueReferral();
}

void frmEntryACR::optRepresentativeRel_Click() {
    // The relationship also picks the reason for signing. Relationship 5 selects reason 2, and 0
    // to 4 select reason 0; a negative result, with none chosen, leaves the reason alone. The
    // description is open for relationship 4 and cleared for the rest.
    const int rel = selectedOf(optRepresentativeRel);
    if (rel == 5) {
        optResonForSigning[2]->setChecked(true);
        txtReasonforSigning->clear();
    } else if (rel >= 0) {
        optResonForSigning[0]->setChecked(true);
    }
    txtRelationshipDescription->setEnabled(rel == 4);
    if (rel != 4)
        txtRelationshipDescription->clear();
}

void frmEntryACR::optResonForSigning_Click() {
    // Reason 1 is the one that takes a free text.
    const bool others = optResonForSigning[1]->isChecked();
    txtReasonforSigning->setEnabled(others);
    if (!others)
        txtReasonforSigning->clear();
}

void frmEntryACR::OptConsentSB_Click() {
    // Closing this box keeps its name, unlike the handlers above, which clear theirs.
    txtConsentARName->setEnabled(OptConsentSB[1]->isChecked());
}

void frmEntryACR::chkProcedure_Click(int index) {
    // Tick and text share an index, so box 3 governs text 3.
    const bool on = chkProcedure[index]->isChecked();
    txtProcedures[index]->setReadOnly(!on);
    if (!on)
        txtProcedures[index]->clear();
}

// ---- The window by name

DAVRELON_WINDOW(frmEntryACR) {
    return ui::WindowEntry{&openEntryWindow<frmEntryACR>, [] {
                               return static_cast<QWidget*>(&ui::Instances::get<frmEntryACR>());
                           }};
}

}  // namespace entry
