// The main window's Claim Form 2 items (menu "Davrelon Claim (Form II)"): each prints the
// claim of the selected row of the "5. Posted" list in its format.

#include <QApplication>

#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "printing/Form2Driver.h"
#include "printing/Form2Support.h"
#include "printing/ViewerCore.h"
#include "state/Lifetime.h"
#include "ui/Commands.h"
#include "ui/MainSelection.h"

namespace printing {

namespace {

// Prints the posted claim of the selection with the format code; nothing on another tab or for
// a claim that is not found. Marks the claim filed once the form is closed.
void printPostedClaim(QWidget& host, int format, const QString& status) {
    ui::MainSelection* selection = ui::MainSelection::of(host);
    if (selection == nullptr || selection->selectedTab() != 4) {
        return;
    }
    const QString id =
        selection->cellAt(4, ui::MainSelection::ListOf::Tab, 4, ui::MainSelection::Trim::AsShown);
    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    bool found = false;
    claim.Load(id, &found);
    if (!found) {
        return;
    }
    // The form has at least five diagnosis lines (empty ones added in memory).
    outside::DiagnosisList& rows = claim.Diagnoses().FinalDiagnoses();
    for (int n = rows.Count() + 1; n <= 5; ++n) {
        rows.Add(n, QString(), QString());
    }
    selection->setStatusPanelText(1, status);
    // The item's format sets the paper and the package; the doctors are shown.
    PrintClaimForm2Reported(claims::listForm2Options(id.trimmed(), format));
    // The claim printed is the main window's claim in work: its Part V items print it next.
    selection->setIdNum(id.trimmed());
    claim.PrintUpdate(id, ViewerCore::employeeCode());
    selection->setStatusPanelText(1, QString());
}

const QString preprintedStatus = QStringLiteral("Generating Form II (Pre-printed)...");
const QString standardStatus = QStringLiteral("Generating Form II...");

}  // namespace

}  // namespace printing

DAVRELON_COMMAND(frmDavrelon, mnuPPFNew) {
    printing::printPostedClaim(host, 4, printing::preprintedStatus);
}

DAVRELON_COMMAND(frmDavrelon, mnuSFNew) {
    printing::printPostedClaim(host, printing::form2::newServerDate() ? 8 : 3,
                               printing::standardStatus);
}

DAVRELON_COMMAND(frmDavrelon, mnuMaternity) {
    printing::printPostedClaim(host, 5, printing::preprintedStatus);
}

DAVRELON_COMMAND(frmDavrelon, mnuPPFormOld) {
    printing::printPostedClaim(host, 2, printing::standardStatus);
}

DAVRELON_COMMAND(frmDavrelon, mnuStandardForm2) {
    printing::printPostedClaim(host, 1, printing::standardStatus);
}
