#include "entry/frmEntryACR.h"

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

frmEntryACR::frmEntryACR(QWidget* parent) : QDialog(parent) {
    buildEntryACR(*this);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEntryACR::cmdCancel_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmEntryACR::cmdSave_Click);
    connect(cmdPrintClaim, &QPushButton::clicked, this, &frmEntryACR::cmdPrintClaim_Click);
    connect(cmdPrint2, &QPushButton::clicked, this, &frmEntryACR::cmdPrint2_Click);
    connect(cmdCancel2, &QPushButton::clicked, frmRevised, &QWidget::hide);
    connect(
        geDx, &outside::EntryGrid::KeyPress, this, [this](int&) { geDx_Check(); },
        Qt::DirectConnection);
    connect(
        geDx, &outside::EntryGrid::RowChanged, this, [this] { geDx_Check(); },
        Qt::DirectConnection);
    connect(geDoctors, &outside::EntryGrid::KeyPress, this, &frmEntryACR::geDoctors_KeyPress,
            Qt::DirectConnection);
    connect(geDoctors, &outside::EntryGrid::CodeEntered, this,
            &frmEntryACR::geDoctors_LookupRequested, Qt::DirectConnection);
    connect(
        geDoctors, &outside::EntryGrid::EditEnded, this, [this](int) { geDoctors_EditEnded(); },
        Qt::DirectConnection);
    connect(geCharges, &outside::EntryGrid::CellChanged, this, &frmEntryACR::geCharges_CellChanged,
            Qt::DirectConnection);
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
    for (int i = 0; i < 9; ++i)
        connect(chkProcedure[i], &QCheckBox::toggled, this, [this, i] { chkProcedure_Click(i); });
    connectHandlers();
    connectLookups();
}

void frmEntryACR::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
}

// ---- Option codes

QString frmEntryACR::GetSex() const {
    return claims::sexCode(optPatFemale->isChecked());
}
QString frmEntryACR::GetRelationship() const {
    return claims::relationshipCode(selectedOf(optRel));
}
QString frmEntryACR::GetRelString(const QString& code) {
    return claims::relationshipText(code);
}
QString frmEntryACR::GetCondition() const {
    if (optCondition[0]->isChecked())
        return QStringLiteral("D");
    return optCondition[1]->isChecked() ? QStringLiteral("E") : QString();
}
QString frmEntryACR::GetCase() const {
    for (int i = 0; i < 4; ++i) {
        if (optCase[i]->isChecked())
            return claims::caseCode(i);
    }
    return {};
}
QString frmEntryACR::GetCaseString(const QString& code) {
    return claims::caseCaption(code);
}
bool frmEntryACR::GetPTB() const {
    return optPTBYes->isChecked();
}

// ---- Closing

bool frmEntryACR::Form_QueryUnload() {
    if (blnSaved)
        return true;
    return ui::MsgBox(QStringLiteral("Are you sure to close this form?"),
                      ui::vbYesNo | ui::vbQuestion, QStringLiteral("Davrelon")) == ui::vbYes;
}

void frmEntryACR::cmdCancel_Click() {
    if (Form_QueryUnload())
        QDialog::reject();
}

void frmEntryACR::reject() {
    if (Form_QueryUnload())
        QDialog::reject();
}

void frmEntryACR::closeEvent(QCloseEvent* event) {
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmEntryACR::keyPressEvent(QKeyEvent* event) {
    // Enter moves through the boxes; it never presses a button of its own accord.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- Grid events

void frmEntryACR::geDx_Check() {
    const auto cell = [this](int row, int col) {
        return row >= 0 && row < geDx->Rows() && col >= 0 && col < geDx->Cols()
                   ? geDx->TextMatrix(row, col)
                   : QString();
    };
    const int row = geDx->Row();
    const claims::DxCheckOutcome out = claims::checkDiagnosisRow(cell, row, geDx->Col());
    if (!out.message.isEmpty())
        ui::MsgBox(out.message);
    if (out.laterality) {
        for (int i = 0; i < 4; ++i)
            geDx->setTextMatrix(row, claims::DxLeft + i, (*out.laterality)[i]);
    }
    if (out.row)
        geDx->setRow(*out.row);
    if (out.col)
        geDx->setCol(*out.col);
    if (out.focus)
        geDx->SetFocus();
}

bool frmEntryACR::fillDoctorRow(int row, const QString& code) {
    outside::DoctorStore& store = state::ensure(outside::components().objDoctorStore);
    if (code.trimmed().isEmpty() || !store.FindDoctor(code))
        return false;
    geDoctors->setTextMatrix(row, 1, store.DoctorCode());
    geDoctors->setTextMatrix(row, 2, store.DoctorName());
    return true;
}

void frmEntryACR::clearDoctorRow(int row) {
    for (int c = 1; c < geDoctors->Cols(); ++c)
        geDoctors->setTextMatrix(row, c, QString());
    geDoctors->setCol(1);
}

// F4 or the look-up button of the code cell: the whole doctor list, whatever the cell holds; a
// code erased from the cell empties the row instead.
void frmEntryACR::geDoctors_LookupRequested() {
    const int row = geDoctors->Row();
    if (geDoctors->Text().isEmpty() && !geDoctors->TextMatrix(row, 1).isEmpty()) {
        clearDoctorRow(row);
        return;
    }
    fillDoctorRow(row, state::ensure(outside::components().objDoctorPicker).PickDoctor({}));
}

// Leaving a typed code: its doctor fills the row; a code no doctor answers to keeps the cursor
// on the cell for correction.
void frmEntryACR::geDoctors_EditEnded() {
    if (geDoctors->Col() != 1 || geDoctors->Text().isEmpty())
        return;
    const int row = geDoctors->Row();
    const QString code = outside::doctorOfTypedCode(geDoctors->Text());
    if (code.isEmpty()) {
        geDoctors->setRow(row);
        geDoctors->setCol(1);
        return;
    }
    fillDoctorRow(row, code);
}

void frmEntryACR::geDoctors_KeyPress(int& keyAscii) {
    if (keyAscii != 13)
        return;
    const int row = geDoctors->Row();
    const auto amount = [&](int col) {
        return claims::chargeCellAmount(geDoctors->TextMatrix(row, col));
    };
    const auto write = [&](int col, ui::Money value) {
        geDoctors->setTextMatrix(row, col, ui::Format(value, ui::AmountTextFormat));
    };
    const int col = geDoctors->Col();
    switch (col) {
        case 1:
            if (geDoctors->Text().isEmpty())
                clearDoctorRow(row);
            else
                fillDoctorRow(row, outside::doctorOfTypedCode(geDoctors->Text()));
            break;
        case 3:
            write(4, claims::doctorShare(amount(3), ui::Val(txtDays->text()), selectedOf(optCase)));
            break;
        case 4:
            write(5, amount(3) - amount(4));
            break;
        case 5:
            write(3, amount(4) + amount(5));
            break;
        default:
            break;
    }
    if ((col == 4 || col == 5) && state::site().entryActualFeeFollowsShares)
        geDoctors->setTextMatrix(row, 3,
                                 ui::Format(amount(4) + amount(5), QStringLiteral("######0.00")));
}

void frmEntryACR::geCharges_CellChanged() {
    claims::ChargesGrid grid;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 3; ++c)
            grid.rows[r][c] = claims::chargeCellAmount(geCharges->TextMatrix(r + 1, c + 1));
    }
    const state::Settings& g = state::settings();
    const bool compute = claims::computesPatientClaim(
        optPTBYes->isChecked(), chkCashMeds->isChecked(), g.blnAllowDirectAutomaticCompute,
        g.blnAllowCashMeds, g.blnAllowEntryAutomaticCompute);
    const bool withoutOutside =
        state::site().cashMedicinesLeaveOutOutsidePurchases && chkCashMeds->isChecked();
    claims::recomputeCharges(grid, compute, withoutOutside);
    if (compute) {
        for (int r = 0; r < 4; ++r)
            geCharges->setTextMatrix(r + 1, 3,
                                     ui::Format(grid.rows[r][2], QStringLiteral("######0.00")));
    }
    for (int c = 0; c < 3; ++c)
        geCharges->setTextMatrix(6, c + 1,
                                 ui::Format(grid.totals[c], QStringLiteral("######0.00")));
}

// ---- Option handlers the loaders rely on

void frmEntryACR::optDisposition_Click() {
    const bool transferred = optDisposition[5]->isChecked();
    for (QLineEdit* e : {txtReferringHCI, txtReferringHCIAddress, txtReferralReason}) {
        e->setReadOnly(!transferred);
        if (!transferred)
            e->clear();
    }
    cueReferral();
}

void frmEntryACR::optReferred_Click() {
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
    const bool others = optResonForSigning[1]->isChecked();
    txtReasonforSigning->setEnabled(others);
    if (!others)
        txtReasonforSigning->clear();
}

void frmEntryACR::OptConsentSB_Click() {
    txtConsentARName->setEnabled(OptConsentSB[1]->isChecked());
}

void frmEntryACR::chkProcedure_Click(int index) {
    const bool on = chkProcedure[index]->isChecked();
    txtProcedures[index]->setReadOnly(!on);
    if (!on)
        txtProcedures[index]->clear();
}

// ---- The window by name

namespace {

// Opens the window for the admission in IdNum. An opening that fails shows why and the window
// does not open.
QVariant openEntryACR(const ui::WindowArgs& args) {
    auto& w = ui::Instances::get<frmEntryACR>();
    ui::setArguments(w, args);
    try {
        w.Form_Load();
    } catch (const data::DbError& e) {
        ui::MsgBox(QStringLiteral("ERROR : ") + e.description(), ui::vbOKOnly,
                   QStringLiteral("Message"));
        ui::Instances::unload<frmEntryACR>();
        return {};
    } catch (const std::exception& e) {
        ui::MsgBox(QStringLiteral("ERROR : ") + QString::fromUtf8(e.what()), ui::vbOKOnly,
                   QStringLiteral("Message"));
        ui::Instances::unload<frmEntryACR>();
        return {};
    }
    ui::Dialogs::exec(w);
    ui::Instances::unload<frmEntryACR>();
    return {};
}

}  // namespace

DAVRELON_WINDOW(frmEntryACR) {
    return ui::WindowEntry{
        &openEntryACR, [] { return static_cast<QWidget*>(&ui::Instances::get<frmEntryACR>()); }};
}

}  // namespace entry
