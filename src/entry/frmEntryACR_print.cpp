#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>

#include "claims/Form2Format.h"
#include "claims/Form2Printing.h"
#include "data/AuditLog.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "data/mdlMembers_People.h"
#include "data/modTemp_Form2.h"
#include "entry/frmEntryACR.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "state/Globals.h"
#include "ui/Messages.h"

// Printing Claim Form 2: the diagnosis guards, the "Format" panel, and the print, whose writes
// commit in one transaction before the form is handed to the printer.
namespace entry {

void frmEntryACR::cmdPrintClaim_Click() {
    if (!state::globals().blnAllowFieldsCF2) {
        const auto cell = [this](int row, int col) { return geDx->TextMatrix(row, col); };
        if (txtICDFirst->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("You can't print CF2(Claim Form 2) without ICD/RVS."));
            return;
        }
        if (cell(1, 1).isEmpty() || cell(1, 2).isEmpty()) {
            ui::MsgBox(
                QStringLiteral("You can't print CF2 (Claim Form 2) with incomplete Final "
                               "Diagnosis. ICD-10 or Description is blank."));
            return;
        }
        const int r = geDx->Row();
        const bool procedure = !cell(r, 4).isEmpty() || !cell(r, 3).isEmpty();
        const bool nothing = cell(1, 6).isEmpty() && cell(1, 7).isEmpty() && cell(1, 8).isEmpty() &&
                             cell(1, 9).isEmpty() && cell(r, 5).isEmpty();
        if (procedure && nothing) {
            ui::MsgBox(
                QStringLiteral("You can't print CF2 (Claim Form 2) with incomplete Final "
                               "Diagnosis: RVS/Procedure/Date of Procedure/Laterality."));
            return;
        }
    }
    frmRevised->show();
}

void frmEntryACR::cmdPrint2_Click() {
    cmdPrint_Click();
    frmRevised->hide();
}

void frmEntryACR::cmdPrint_Click() {
    modTemp::SetTransDatesText(QString());
    printing_ = true;
    const bool ready = readyToPrint();
    printing_ = false;
    if (!ready)
        return;
    lblStatus->setText(QStringLiteral("Saving Entries..."));
    notStored_.clear();
    state::Globals& g = state::globals();
    const QString id = IdNum();
    const QString user = outside::components().objUserSession
                             ? outside::components().objUserSession->EmployeeCode()
                             : QString();
    // The unprinted-list question comes before anything is written.
    const bool markPrinted =
        g.strSiteCode == QLatin1String("XWF") && !mdlMembers::IsForm2Printed(id) &&
        ui::MsgBox(QStringLiteral("Do you want to delete this patient to the Unprinted List"),
                   ui::vbYesNo, QStringLiteral("OPTION")) == ui::vbYes;
    data::Db& db = data::connection();
    try {
        data::Transaction transaction(db);
        LoadSaveInfo();
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET CaseType = ? WHERE IDNum = ?"),
                   {GetCase(), id});
        outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
        claim.Save();
        SavePhysician();
        SaveDiagnosis();
        SaveCardiologist();
        SaveConfinementInfo();
        SaveAPRInfo();
        modTemp::SetPayToText(optDC[0]->isChecked() ? QStringLiteral("Pay to the Doctor")
                                                    : QStringLiteral("Pay to the Chief"));
        modTemp::SetPayServiceText(optPS[0]->isChecked() ? QStringLiteral("Pay")
                                                         : QStringLiteral("Service"));
        saveClaimCodes();
        claim.PrintUpdate(id, user);
        db.call(QStringLiteral("Davrelon..Davre_SaveFooterRemarks"),
                {id.trimmed(), txtFooter->text().trimmed()});
        const int n = db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedActual SET PackageID = ?, PackageIDSecondary = ? "
                           "WHERE IDNum = ?"),
            {cmbPackageID[0]->currentText().trimmed(), cmbPackageID[1]->currentText().trimmed(),
             id.trimmed()});
        if (n == 0 && !cmbPackageID[0]->currentText().trimmed().isEmpty())
            notStored_ << QStringLiteral("case-rate package ids (the claim is not computed yet)");
        savePatientDays();
        if (markPrinted)
            db.execute(QStringLiteral(
                           "UPDATE Davrelon.tbMedPatient SET isForm2Printed = 1 WHERE IDNum = ?"),
                       {id});
        savePatientNumbers();
        data::writeAuditRow(db, user,
                            QStringLiteral("Data Entry: Updated ") + id.trimmed() +
                                QStringLiteral(" Generate Report"),
                            std::nullopt);
        writeAuditRows(false);
        transaction.commit();
        blnSaved = true;
        claimStored_ = true;
    } catch (const std::exception& e) {
        lblStatus->clear();
        const auto* dbError = dynamic_cast<const data::DbError*>(&e);
        ui::MsgBox(dbError ? dbError->description() : QString::fromUtf8(e.what()));
        state::ensure(outside::components().objClaimRecord).Load(id);
        return;
    }
    if (!notStored_.isEmpty())
        ui::MsgBox(QStringLiteral("Saved, but not stored: ") +
                   notStored_.join(QStringLiteral("; ")) + QStringLiteral("."));
    lblStatus->setText(QStringLiteral("Generating Form II..."));
    QSettings().setValue(
        QStringLiteral("DAVRELON/printTrackingNumberForm2"),
        chkprintTrackingNumberForm2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    const claims::Form2Format format =
        claims::form2Format(printPrePrinted_, printVariant_, chkMaternity->isChecked(),
                            optRevise[0]->isChecked()   ? claims::Form2Revision::Rev2013
                            : optRevise[1]->isChecked() ? claims::Form2Revision::Rev2018
                                                        : claims::Form2Revision::None);
    claims::form2HandOver().blnPrintedForm = printPrePrinted_;
    if (format.maternityPackage)
        claims::form2HandOver().blnMaternityPackage = *format.maternityPackage;
    lblStatus->clear();
    claims::PrintClaimForm2(txtPatInfo[0]->text().trimmed(), format.code, chkHideDoctor_);
}

}  // namespace entry
