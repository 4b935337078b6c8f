/*
 * Carries out the button clicks of claim entry by passing values between pickers, dialogs, the
 * window's boxes and grids, and stored procedures. The zip, member, category and ICD look-ups
 * treat an empty or refused pick as a cancel and leave the boxes alone. What they do pick goes
 * into the shared tab and panel widgets, which later handlers read back, so a box has to be filled
 * before the handler that stores it is called. The charges, category and filed-status handlers
 * write to the database straight away instead of waiting for the claim to be saved.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "claims/ClaimCodes.h"
#include "data/AuditLog.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/widgets/SaveFailure.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/ClaimMember.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/ZipCodeRecords.h"
#include "outside/controls/EmployerBoxes.h"
#include "outside/controls/EmployerPicker.h"
#include "outside/controls/EntryGrid.h"
#include "outside/controls/IcdCodeSearch.h"
#include "outside/controls/MemberPicker.h"
#include "outside/controls/ZipCodePicker.h"
#include "printing/frmView.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"
#include "ui/HourGlass.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

// The entry window's buttons: look-ups and pickers, the dialogs opened by name, the statement
// of charges and the admitting category update.
// The look-up and dialog buttons every era's entry window has.
namespace entry {

void ClaimEntryWindow::reportLookupFailure(const std::exception& e) {
    ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
}

// The statement of charges of the admission, from the user's rows of the charges work table,
// which are emptied before and after the report.
void ClaimEntryWindow::cmdCharges_Click() {
    ui::HourGlass wait;
    // Read once, so that the clears, the gathering call and the viewer all work on rows under the
    // same user key.
    const QString user = data::employeeCode();
    data::Db& db = data::connection();
    commandBar.lblStatus->setText(QStringLiteral("Gathering Data..."));
    try {
        // Removes rows left under this id and user by a run that threw before its closing clear.
        db.call(QStringLiteral("Davrelon..Davre_ChargesClearTable"), {IdNum(), user});
        // The form of the id chooses the procedure: one like 12345 goes to the first, one like
        // 12345A to the OP one. Only the test uses the trimmed id; the calls get it as IdNum()
        // returns it.
        db.call(claims::isWhollyNumeric(IdNum().trimmed())
                    ? QStringLiteral("Davrelon..Davre_ChargesPatient")
                    : QStringLiteral("Davrelon..Davre_ChargesPatientOP"),
                {IdNum(), user});
        commandBar.lblStatus->setText(QStringLiteral("Generating Report"));
        printing::frmView& viewer = ui::Instances::fresh<printing::frmView>();
        // The report number, id and user must be set before Show, as they tell the viewer which
        // rows to print.
        viewer.setWhatReport(1);
        viewer.setIdNum(IdNum());
        viewer.setUserID(user);
        viewer.Show(true);
        commandBar.lblStatus->clear();
        db.call(QStringLiteral("Davre_ChargesClearTable"), {IdNum(), user});
    } catch (const std::exception& e) {
        commandBar.lblStatus->clear();
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
    }
}

void ClaimEntryWindow::cmdEmployerList_Click() {
    try {
        // The picker is handed the three boxes themselves, so there is no result to copy here; a
        // false return only puts the focus back on the button.
        if (!outside::pickEmployer(
                {memberTab.txtEmplrNumber, memberTab.txtMember[5], memberTab.txtMember[6]})) {
            memberTab.cmdEmployerList->setFocus();
        }
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
    }
}

// Returns true only when a code was picked and its record found. A cancel, an unknown code and an
// exception all give false, so a caller can't tell them apart from the result.
bool ClaimEntryWindow::pickZip(QLineEdit* zip, QLineEdit* place, const QString& startText) {
    try {
        const QString chosen =
            state::ensure(outside::components().objZipCodePicker).PickZipCode(startText);
        if (chosen.isEmpty())
            return false;
        // Written before the record is looked up, so a picked code without a record still stays in
        // the zip box while the place keeps its old text.
        zip->setText(chosen);
        outside::ZipCodeRecords& zips = state::ensure(outside::components().objZipCodeRecords);
        if (!zips.FindZipCode(chosen))
            return false;
        place->setText(zips.Province());
        return true;
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
        return false;
    }
}

// A patient zip code picked and known moves the caret on where the window's rules say so.
void ClaimEntryWindow::cmdFindZip_Click() {
    // pickZip has to stand first in the condition: the pick must happen whatever the window's rule
    // says, and the rule decides only whether the focus moves.
    if (pickZip(patientPanel.txtPatInfo[5], patientPanel.txtPatInfo[6],
                patientPanel.txtPatInfo[5]->text().trimmed()) &&
        memberKeyRules_.patientZipMovesOn)
        focusNextChild();
}

void ClaimEntryWindow::cmdMemFindZip_Click() {
    // The search starts from empty text rather than the box's present zip, and the result is
    // ignored because the focus stays put here.
    pickZip(memberTab.txtMember[3], memberTab.txtMember[4], QString());
}

void ClaimEntryWindow::cmdMemberList_Click() {
    try {
        auto& catalogue = state::ensure(outside::components().objMemberTypeCatalog);
        // The combo counts from 0 and the catalogue from 1, so the first entry, index 0, reads
        // Item(1). This holds only while the combo lists the types in catalogue order.
        const QString code = QString::number(
            catalogue.MemberTypes().Item(patientPanel.cmbType->currentIndex() + 1).Code());
        const QString pin = state::ensure(outside::components().objMemberPicker)
                                .PickMember(QString(), code.trimmed());
        if (pin.isEmpty()) {
            memberTab.cmdMemberList->setFocus();
            return;
        }
        // A reference to the claim record's own member, so Load works on the object the claim
        // holds, not on a copy.
        outside::ClaimMember& member = state::ensure(outside::components().objClaimRecord).Member();
        bool found = false;
        member.Load(pin, &found);
        // found starts false, so the member boxes are refilled only when Load reports a hit.
        if (found)
            showMember(member, true, true);
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
    }
}

void ClaimEntryWindow::cmdHelp_Click() {
    // A dialog closed without a result converts to an empty map, which gives an empty code and
    // ends the handler below.
    const QVariantMap picked = ui::Windows::open(QStringLiteral("frmMedType")).toMap();
    const QString code = picked.value(QStringLiteral("PHICCode")).toString();
    if (code.trimmed().isEmpty())
        return;
    memberTab.txtMedCode->setText(code);
    memberTab.txtMedDescription->setText(
        picked.value(QStringLiteral("PHICDescription")).toString());
    // The update reads the code back from txtMedCode, so the box must be filled first. A pick is
    // therefore stored at once, with no further click.
    cmdUpdateDavrelon_Click();
}

// Stores the admitting category shown for the claim at once, with its audit row.
void ClaimEntryWindow::cmdUpdateDavrelon_Click() {
    const QString id = IdNum().trimmed();
    // Trimmed and upper-cased once, so " ab " is stored as "AB" and the audit text names the same
    // value.
    const QString code = memberTab.txtMedCode->text().trimmed().toUpper();
    data::Db& db = data::connection();
    try {
        // The update and its audit row share one transaction, so the commit must follow both; a
        // throw from either one skips it.
        data::Transaction transaction(db);
        db.call(QStringLiteral("Davre_UpdateAdmDavrelonType"), {id, code});
        data::writeAuditRow(
            db, data::employeeCode(),
            QStringLiteral("Data Entry: Update ") + id + QStringLiteral(" DavrelonType to ") + code,
            std::nullopt);
        transaction.commit();
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
        // Leaves before the success message and the reload, which are meant only for a committed
        // change.
        return;
    }
    ui::MsgBox(QStringLiteral("Membership updated."), ui::vbInformation, QStringLiteral("MESSAGE"));
    // Reads the category again so that the window shows what is stored rather than what was typed.
    LoadAdmDavrelonType();
}

void ClaimEntryWindow::cmdICDSearch_Click() {
    try {
        outside::IcdCodeSearch& search = state::ensure(outside::components().objIcdCodeSearch);
        if (!search.ValidateICDCode(QString(), QStringLiteral("Diagnosis"), data::connection()))
            return;
        const QString code = search.clsICD().ICDCode();
        // The row is taken once, before the writes, so the code in column 2 and the description in
        // column 1 land on the same line; setRow moves the current row only afterwards.
        const int r = diagnosisTab.geDx->Row();
        diagnosisTab.geDx->setTextMatrix(r, 2, code);
        diagnosisTab.geDx->setTextMatrix(r, 1, GetICDDescription(code));
        diagnosisTab.geDx->setRow(5);
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
    }
}

// The medical records' coded diagnoses into the first five rows: codes only when the grid has
// none yet, descriptions only into empty final-diagnosis cells.
void ClaimEntryWindow::cmdMedDiag_Click() {
    try {
        const QVariantMap dx =
            ui::Windows::open(QStringLiteral("frmDiagnosis"), {{QStringLiteral("IdNum"), IdNum()}})
                .toMap();
        // Builds the numbered keys of the dialog's map: value("ICD", 3) reads "ICD3". A missing
        // key gives an empty string.
        const auto value = [&](const char* name, int n) {
            return dx.value(QLatin1String(name) + QString::number(n)).toString();
        };
        // Checked once for the whole grid, so the codes are copied as a set of five or not at all,
        // never merged with codes already entered.
        if (!WithICDCode()) {
            for (int r = 1; r <= 5; ++r)
                diagnosisTab.geDx->setTextMatrix(r, 2, value("ICD", r));
        }
        for (int r = 1; r <= 5; ++r) {
            // Tested row by row, unlike the codes: with text in row 1 only, rows 2 to 5 still take
            // their descriptions.
            if (diagnosisTab.geDx->TextMatrix(r, 1).isEmpty())
                diagnosisTab.geDx->setTextMatrix(r, 1, value("ICDDesc", r));
        }
        // Runs after the copying above, so it meets the grid as those loops left it.
        if (state::site().recordsDiagnosisTextHoldsCodes)
            fillDiagnosisGrid(true, dx.value(QStringLiteral("Diag1")).toString());
        if (state::site().recordsDiagnosisAddsPatientHistory)
            GetPatientHistory();
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
    }
}

void ClaimEntryWindow::cmdServicesEntry_Click() {
    // The grid travels as a QObject pointer, so the dialog gets the live doctors grid, not a copy,
    // and the window keeps ownership.
    ui::Windows::open(
        QStringLiteral("frmDoctorServices"),
        {{QStringLiteral("IdNum"), QVariant(patientPanel.txtPatInfo[0]->text())},
         {QStringLiteral("GrdDoctors"), QVariant::fromValue<QObject*>(doctorsTab.geDoctors)}});
}

void ClaimEntryWindow::Command1_Click() {
    ui::Windows::open(QStringLiteral("frmProcedures"), {{QStringLiteral("IdNum"), IdNum()}});
}

// "Already Filed": the filed status is stored at once; a failed write puts the tick back.
void ClaimEntryWindow::chkFiled_Click() {
    // The box has already changed when this runs, so this is the new state; its opposite is what a
    // failed write restores.
    const bool on = patientPanel.chkFiled->isChecked();
    try {
        data::connection().call(QStringLiteral("Davrelon..Davre_UpdatePatientFiledStatus"),
                                {IdNum(), on ? 1 : 0});
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
        // Keeps setChecked from signalling, so putting the tick back can't set off another write.
        // The block ends with the catch clause.
        const QSignalBlocker quiet(patientPanel.chkFiled);
        patientPanel.chkFiled->setChecked(!on);
    }
}

}  // namespace entry
