/*
 * Turns the clerk's actions in the claim entry window into consistent screen contents. Signals
 * from the grids, buttons and options reach the handlers here, which read the controls, ask the
 * claim rules or the outside stores for the result, and write it back into the same controls. The
 * grids themselves hold the working values, so a later step often reads what an earlier one has
 * just written. An era's window must build its controls before the connect methods run, because
 * they use the control pointers directly. Closing by button, Esc or the window's X passes through
 * one question, which blnSaved switches off.
 */
#include "entry/ClaimEntryWindow.h"

#include <QCheckBox>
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
#include <QToolButton>

#include "claims/ClaimCodes.h"
#include "claims/DiagnosisRowCheck.h"
#include "claims/DoctorRules.h"
#include "computation/DoctorFeeShare.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_SettingsRights.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/OutsideError.h"
#include "outside/ZipCodeRecords.h"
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

// The claim entry window every era shares: option codes, closing, keys and the grids' events.
namespace entry {

// Nothing is connected here: the control pointers are still null until the era's own window has
// built its layout.
ClaimEntryWindow::ClaimEntryWindow(QWidget* parent) : QDialog(parent) {}

// The handlers of the shared controls; each look-up button runs the slot of its own name
// followed by "_Click".
void ClaimEntryWindow::connectShared() {
    connect(commandBar.cmdCancel, &QPushButton::clicked, this, &ClaimEntryWindow::cmdCancel_Click);
    // The key code travels by reference, so the handler has to run inside the signal's emission; a
    // queued call could not work on the grid's own variable.
    connect(doctorsTab.geDoctors, &outside::EntryGrid::KeyPress, this,
            &ClaimEntryWindow::geDoctors_KeyPress, Qt::DirectConnection);
    connect(doctorsTab.geDoctors, &outside::EntryGrid::CodeEntered, this,
            &ClaimEntryWindow::geDoctors_LookupRequested, Qt::DirectConnection);
    connect(
        doctorsTab.geDoctors, &outside::EntryGrid::EditEnded, this,
        [this](int) { geDoctors_EditEnded(); }, Qt::DirectConnection);
    connect(doctorsTab.geDoctors, &outside::EntryGrid::CellChanged, this,
            &ClaimEntryWindow::geDoctors_CellChanged, Qt::DirectConnection);
    connect(patientPanel.chkFiled, &QCheckBox::toggled, this, [this] { chkFiled_Click(); });
    connect(chargesTab.geCharges, &outside::EntryGrid::CellChanged, this,
            &ClaimEntryWindow::geCharges_CellChanged, Qt::DirectConnection);
    connect(chargesTab.cmdBillCharges, &QPushButton::clicked, this,
            &ClaimEntryWindow::cmdBillCharges_Click);
    for (const char* name : {"cmdCharges", "cmdEmployerList", "cmdFindZip", "cmdMemFindZip",
                             "cmdMemberList", "cmdHelp", "cmdICDSearch", "cmdMedDiag", "cmdOrder",
                             "cmdUpdateDavrelon", "cmdServicesEntry", "Command1"}) {
        auto* button = findChild<QPushButton*>(QLatin1String(name));
        // A window without one of these buttons skips it. The search goes by object name, so each
        // button must be named before this runs.
        if (button == nullptr)
            continue;
        const QByteArray slot = QByteArray(name) + "_Click";
        // The slot is looked up by its text at the click, so it must stay declared as a slot under
        // exactly this name; renaming one still compiles, but its button then does nothing.
        connect(button, &QPushButton::clicked, this,
                [this, slot] { QMetaObject::invokeMethod(this, slot.constData()); });
    }
}

void ClaimEntryWindow::connectPatientOptions() {
    connect(patientPanel.UpDownAgeArrow[0], &QToolButton::clicked, this,
            [this] { UpDownAge_Change(true); });
    connect(patientPanel.UpDownAgeArrow[1], &QToolButton::clicked, this,
            [this] { UpDownAge_Change(false); });
    for (QRadioButton* o : patientPanel.optRel)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // Choosing another option toggles two buttons, the old one off and the new one on;
            // only the second counts as a choice.
            if (on)
                optRel_Click();
        });
}

void ClaimEntryWindow::connectBeforeCaseRates() {
    connectPatientOptions();
    // The designated values are the ways in which these windows differ from the defaults of
    // MemberKeyRules.
    connectMemberKeys({.employerNumberUpperCase = false,
                       .medCodeEnterStores = true,
                       .zipPlaceOnChange = true,
                       .patientZipMovesOn = true});
    connectShared();
}

// "" when neither is chosen: no sex is taken for the clerk's.
QString ClaimEntryWindow::GetSex() const {
    if (!patientPanel.optPatFemale->isChecked() && !patientPanel.optPatMale->isChecked())
        return {};
    return claims::sexCode(patientPanel.optPatFemale->isChecked());
}

void ClaimEntryWindow::showSex(const QString& code) {
    const bool female = code.trimmed() == QLatin1String("F");
    const bool male = code.trimmed() == QLatin1String("M");
    for (QRadioButton* o : {patientPanel.optPatMale, patientPanel.optPatFemale}) {
        // An auto-exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the moment. Without this, a record with no sex would keep showing the
        // previous one.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    if (female || male)
        (female ? patientPanel.optPatFemale : patientPanel.optPatMale)->setChecked(true);
}

void ClaimEntryWindow::showCondition(const QString& code) {
    for (QRadioButton* o : patientPanel.optCondition) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    // The position in the list is the option's index: "D" gives 0, "E" gives 1 and other text
    // gives -1, which leaves both options off. The code is compared as it stands, without
    // trimming.
    const int option = QStringList{QStringLiteral("D"), QStringLiteral("E")}.indexOf(code);
    if (option >= 0)
        patientPanel.optCondition[static_cast<std::size_t>(option)]->setChecked(true);
}

QString ClaimEntryWindow::GetRelationship() const {
    // With no option chosen, selectedOf passes -1 on to relationshipCode.
    return claims::relationshipCode(selectedOf(patientPanel.optRel));
}

QString ClaimEntryWindow::GetRelString(const QString& code) {
    return claims::relationshipText(code);
}

QString ClaimEntryWindow::GetCondition() const {
    if (patientPanel.optCondition[0]->isChecked())
        return QStringLiteral("D");
    return patientPanel.optCondition[1]->isChecked() ? QStringLiteral("E") : QString();
}

QString ClaimEntryWindow::GetCase() const {
    // The option's index, 0 to 3, is what caseCode translates; with none checked the answer is
    // empty.
    for (int i = 0; i < 4; ++i) {
        if (patientPanel.optCase[i]->isChecked())
            return claims::caseCode(i);
    }
    return {};
}

QString ClaimEntryWindow::GetCaseString(const QString& code) {
    return claims::caseCaption(code);
}

bool ClaimEntryWindow::GetPTB() const {
    return patientPanel.optPTBYes->isChecked();
}

// True means the window may close. A saved window closes without asking; otherwise only Yes lets
// it go.
bool ClaimEntryWindow::Form_QueryUnload() {
    if (blnSaved)
        return true;
    return ui::MsgBox(closingQuestion_, ui::vbYesNo | ui::vbQuestion, closingTitle_) == ui::vbYes;
}

void ClaimEntryWindow::cmdCancel_Click() {
    // The base class's reject is called by name, because this class's own reject would ask the
    // question a second time.
    if (Form_QueryUnload())
        QDialog::reject();
}

// Esc and the window's X (the dialog's closing rejects it): the closing question, once.
void ClaimEntryWindow::reject() {
    if (Form_QueryUnload())
        QDialog::reject();
}

void ClaimEntryWindow::keyPressEvent(QKeyEvent* event) {
    // Enter moves through the boxes; it never presses a button of its own accord.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key is used up here and not handed to QDialog, whose handling of Enter would press
        // the default button.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// FindDoctor leaves the store on the doctor it found, and the code and name are then read from the
// store, so the row gets the store's spelling of the code. On false the row is untouched.
bool ClaimEntryWindow::fillDoctorRow(int row, const QString& code) {
    outside::DoctorStore& store = state::ensure(outside::components().objDoctorStore);
    if (code.trimmed().isEmpty() || !store.FindDoctor(code))
        return false;
    doctorsTab.geDoctors->setTextMatrix(row, 1, store.DoctorCode());
    doctorsTab.geDoctors->setTextMatrix(row, 2, store.DoctorName());
    const auto empty = [&](int col) {
        return claims::chargeCellAmount(doctorsTab.geDoctors->TextMatrix(row, col)) == 0;
    };
    // The code must already stand in column 1, since otherRowsOfDoctor goes by the code on the
    // row. A row that has an Actual fee or an insurer's share keeps its amounts.
    if (empty(3) && empty(4) && !otherRowsOfDoctor(row).empty())
        fillFurtherRole(row);
    return true;
}

void ClaimEntryWindow::clearDoctorRow(int row) {
    // Starts at 1, so the row's column 0 survives the clearing.
    for (int c = 1; c < doctorsTab.geDoctors->Cols(); ++c)
        doctorsTab.geDoctors->setTextMatrix(row, c, QString());
    doctorsTab.geDoctors->setCol(1);
}

// F4 or the look-up button of the code cell: the whole doctor list, whatever the cell holds; a
// code erased from the cell empties the row instead.
void ClaimEntryWindow::geDoctors_LookupRequested() {
    const int row = doctorsTab.geDoctors->Row();
    if (doctorsTab.geDoctors->Text().isEmpty() &&
        !doctorsTab.geDoctors->TextMatrix(row, 1).isEmpty()) {
        clearDoctorRow(row);
        return;
    }
    // A blank answer from the picker is turned down by fillDoctorRow, so the row then stays as it
    // was.
    fillDoctorRow(row, state::ensure(outside::components().objDoctorPicker).PickDoctor({}));
}

// Leaving a typed code: its doctor fills the row; a code no doctor answers to keeps the cursor
// on the cell for correction.
void ClaimEntryWindow::geDoctors_EditEnded() {
    // Edits in the other columns are left to geDoctors_CellChanged, and an emptied code cell is
    // not cleared from here.
    if (doctorsTab.geDoctors->Col() != 1 || doctorsTab.geDoctors->Text().isEmpty())
        return;
    const int row = doctorsTab.geDoctors->Row();
    const QString code = outside::doctorOfTypedCode(doctorsTab.geDoctors->Text());
    if (code.isEmpty()) {
        doctorsTab.geDoctors->setRow(row);
        doctorsTab.geDoctors->setCol(1);
        return;
    }
    fillDoctorRow(row, code);
}

void ClaimEntryWindow::geDoctors_KeyPress(int& keyAscii) {
    // 13 is Enter. In the code column it looks the doctor up or, on an empty cell, clears the row;
    // elsewhere it completes the fee row.
    if (keyAscii != 13)
        return;
    const int row = doctorsTab.geDoctors->Row();
    const int col = doctorsTab.geDoctors->Col();
    if (col == 1) {
        if (doctorsTab.geDoctors->Text().isEmpty())
            clearDoctorRow(row);
        else
            fillDoctorRow(row, outside::doctorOfTypedCode(doctorsTab.geDoctors->Text()));
        return;
    }
    doctorFeeCellEntered(row, col);
}

void ClaimEntryWindow::geDoctors_CellChanged() {
    // The current cell is taken as the changed one; doctorFeeCellEntered ignores columns outside
    // the three amounts.
    doctorFeeCellEntered(doctorsTab.geDoctors->Row(), doctorsTab.geDoctors->Col());
}

// An entered Actual fee gives the insurer's share by the case type's rule and the patient the
// rest; an entered insurer's share gives the patient the rest; an entered patient's share gives
// the Actual fee as the sum. Entering the same text again changes nothing.
void ClaimEntryWindow::doctorFeeCellEntered(int row, int col) {
    // Columns 3, 4 and 5 are Actual, insurer's and patient's share. With doctorFeeRule_ off, the
    // amounts stay as typed.
    if (!doctorFeeRule_ || col < 3 || col > 5)
        return;
    outside::EntryGrid& grid = *doctorsTab.geDoctors;
    const auto amount = [&](int c) { return claims::chargeCellAmount(grid.TextMatrix(row, c)); };
    const auto write = [&](int c, ui::Money value) {
        grid.setTextMatrix(row, c, ui::Format(value, ui::AmountTextFormat));
    };
    switch (col) {
        case 3:
            // The insurer's share must be written first, because the next line reads it back from
            // the grid. For an Actual fee of 1000 and a ruled share of 600, the patient gets 400.
            write(4, ruledInsurerShare(row));
            write(5, computation::patientShareOfFee(amount(3), amount(4)));
            break;
        case 4:
            write(5, computation::patientShareOfFee(amount(3), amount(4)));
            break;
        default:
            // With 600 from the insurer and 500 typed for the patient, Actual becomes 1100.
            write(3, amount(4) + amount(5));
            break;
    }
    // Where the site asks for it, Actual is set again from the two shares. This must follow the
    // switch, so that an insurer's share just typed is added to the patient's share worked out
    // from it.
    if ((col == 4 || col == 5) && state::site().entryActualFeeFollowsShares)
        grid.setTextMatrix(row, 3, ui::Format(amount(4) + amount(5), QStringLiteral("######0.00")));
}

void ClaimEntryWindow::geCharges_CellChanged() {
    claims::ChargesGrid grid;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 3; ++c)
            grid.rows[r][c] =
                claims::chargeCellAmount(chargesTab.geCharges->TextMatrix(r + 1, c + 1));
    }
    const state::Settings& g = state::settings();
    // The window's own flag comes first: a window that turned it off gets totals only, whatever
    // the settings say.
    const bool compute =
        chargesComputePatientClaim_ &&
        claims::computesPatientClaim(
            patientPanel.optPTBYes->isChecked(), patientPanel.chkCashMeds->isChecked(),
            g.blnAllowDirectAutomaticCompute, g.blnAllowCashMeds, g.blnAllowEntryAutomaticCompute);
    // Needs both the site's rule and the clerk's cash medicines tick.
    const bool withoutOutside = state::site().cashMedicinesLeaveOutOutsidePurchases &&
                                patientPanel.chkCashMeds->isChecked();
    claims::recomputeCharges(grid, compute, withoutOutside);
    // Only the first four rows get a computed third column; the fifth keeps what its cell holds.
    // Without compute, no typed cell is rewritten.
    if (compute) {
        for (int r = 0; r < 4; ++r)
            chargesTab.geCharges->setTextMatrix(
                r + 1, 3, ui::Format(grid.rows[r][2], QStringLiteral("######0.00")));
    }
    // The totals in row 6 are refreshed after every change, computed or not.
    for (int c = 0; c < 3; ++c)
        chargesTab.geCharges->setTextMatrix(
            6, c + 1, ui::Format(grid.totals[c], QStringLiteral("######0.00")));
}

void ClaimEntryWindow::setRed(QWidget* w, bool red) {
    if (!w)
        return;
    // A frame's own caption only, not the boxes it holds.
    const QString selector = qobject_cast<QGroupBox*>(w) ? QStringLiteral(
                                                               "QGroupBox { color: "
                                                               "#ff0000; }")
                                                         : QStringLiteral("color: #ff0000;");
    // Going back to black empties the widget's whole style sheet, so a control passed here should
    // not carry other styling of its own.
    w->setStyleSheet(red ? selector : QString());
}

void ClaimEntryWindow::txtDays_Change() {
    QString days = patientPanel.txtDays->text();
    // Trailing blanks are dropped first, so a box holding only blanks counts as missing.
    while (days.endsWith(QLatin1Char(' ')))
        days.chop(1);
    const bool missing = days.isEmpty();
    setRed(patientPanel.Frame3, missing);
    setRed(patientPanel.lblDays, missing);
    if (missing) {
        // A filled box removes the red but does not set blnEntriesComplete back to true; that is
        // left to the code that starts a check.
        blnEntriesComplete = false;
        strMissingEntry = QStringLiteral("(Confinement Days)");
    }
}

void ClaimEntryWindow::showZipPlace(QLineEdit* zip, QLineEdit* place) {
    outside::ZipCodeRecords& zips = state::ensure(outside::components().objZipCodeRecords);
    // A zip code that is not found leaves the place as it stands, which keeps a place typed by
    // hand; only an emptied zip box clears it.
    if (zips.FindZipCode(zip->text()))
        place->setText(zips.Province());
    if (zip->text().isEmpty())
        place->clear();
}

// "Self": the patient's name and address go into the member boxes the clerk left empty.
void ClaimEntryWindow::optRel_Click() {
    if (!patientPanel.optRel[0]->isChecked())
        return;
    // Each pair is the patient's box, then the member's; the two blocks are numbered differently.
    // Patient box 2 goes to member box 0, and patient box 7, the age, has no partner, so 8 goes to
    // 7.
    const std::pair<int, int> copies[] = {{2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {8, 7}, {9, 8}};
    for (const auto& [patient, member] : copies) {
        if (memberTab.txtMember[member]->text().isEmpty())
            memberTab.txtMember[member]->setText(patientPanel.txtPatInfo[patient]->text());
    }
}

void ClaimEntryWindow::UpDownAge_Change(bool up) {
    // The age is read from the box at each click, so a typed value is the starting point: 41 goes
    // up to 42. At 0 the down arrow changes nothing.
    const double age = ui::Val(patientPanel.txtPatInfo[7]->text());
    if (up)
        patientPanel.txtPatInfo[7]->setText(QString::number(age + 1));
    else if (age > 0)
        patientPanel.txtPatInfo[7]->setText(QString::number(age - 1));
}

}  // namespace entry
