#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>

#include "claims/Form2Format.h"
#include "data/mdlMembers_People.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"

// Printing Claim Form 2 from an entry window: its save commits first.
namespace entry {

// The print: the entries are checked and the supervisor asked, the unprinted-list question
// answered, then the claim's save commits and Claim Form 2 is printed with the window's
// options.
void ClaimEntryWindow::printForm2(claims::Form2Revision revision) {
    if (!editsAccepted())
        return;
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
    commandBar.lblStatus->setText(QStringLiteral("Generating Form II..."));
    QSettings().setValue(QStringLiteral("DAVRELON/printTrackingNumberForm2"),
                         commandBar.chkprintTrackingNumberForm2->isChecked() ? QStringLiteral("1")
                                                                             : QStringLiteral("0"));
    const claims::Form2Format format = claims::form2Format(
        printPrePrinted_, printVariant_, commandBar.chkMaternity->isChecked(), revision);
    claims::Form2Options options;
    options.idNum = input.patient.idNum.trimmed();
    options.format = format.code;
    options.hideDoctor = chkHideDoctor_;
    options.printedForm = printPrePrinted_;
    options.maternityPackage = format.maternityPackage;
    options.payTo = input.payToDoctor ? QStringLiteral("Pay to the Doctor")
                                      : QStringLiteral("Pay to the Chief");
    options.payService = input.payService ? QStringLiteral("Pay") : QStringLiteral("Service");
    commandBar.lblStatus->clear();
    form2Print_(options);
}

}  // namespace entry
