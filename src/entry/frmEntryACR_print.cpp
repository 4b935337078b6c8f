#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>

#include "claims/Form2Format.h"
#include "data/mdlMembers_People.h"
#include "entry/frmEntryACR.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"

// Printing Claim Form 2: the diagnosis guards, the "Format" panel, and the print: the claim's
// save commits first, then the form is handed to Claim Form 2 printing.
namespace entry {

void frmEntryACR::cmdPrintClaim_Click() {
    if (!state::settings().blnAllowFieldsCF2) {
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
    const claims::ClaimInput input = claimInput();
    if (!readyToPrint(input))
        return;
    const QString id = IdNum();
    // The unprinted-list question comes before anything is written.
    claims::SaveRequest request;
    request.purpose = claims::SavePurpose::Print;
    request.markForm2Printed =
        state::site().form2PrintAsksUnprintedList && !mdlMembers::IsForm2Printed(id) &&
        ui::MsgBox(QStringLiteral("Do you want to delete this patient to the Unprinted List"),
                   ui::vbYesNo, QStringLiteral("OPTION")) == ui::vbYes;
    if (!writeClaim(input, request))
        return;
    blnSaved = true;
    claimStored_ = true;
    lblStatus->setText(QStringLiteral("Generating Form II..."));
    QSettings().setValue(
        QStringLiteral("DAVRELON/printTrackingNumberForm2"),
        chkprintTrackingNumberForm2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    const claims::Form2Format format =
        claims::form2Format(printPrePrinted_, printVariant_, chkMaternity->isChecked(),
                            optRevise[0]->isChecked()   ? claims::Form2Revision::Rev2013
                            : optRevise[1]->isChecked() ? claims::Form2Revision::Rev2018
                                                        : claims::Form2Revision::None);
    printing::Form2HandOver handOver;
    handOver.idNum = input.patient.idNum.trimmed();
    handOver.format = format.code;
    handOver.hideDoctor = chkHideDoctor_;
    handOver.printedForm = printPrePrinted_;
    handOver.maternityPackage = format.maternityPackage;
    handOver.payTo = input.payToDoctor ? QStringLiteral("Pay to the Doctor")
                                       : QStringLiteral("Pay to the Chief");
    handOver.payService = input.payService ? QStringLiteral("Pay") : QStringLiteral("Service");
    lblStatus->clear();
    form2Print_(handOver);
}

}  // namespace entry
