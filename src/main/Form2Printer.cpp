/*
 * Holds three menu commands that print Part V or the blank form. mnuPartVStandard decides by the
 * admission date of the claim in work, mnuPartVBlank by the server's date, and mnuPart4and5 opens
 * the viewer directly with the signatory's details. The helpers showPartV and showBlankPartV
 * prepare a fresh viewer, setting its values before Show, and are shared by the first two
 * commands.
 */
#include "main/frmDavrelon.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "printing/Form2Driver.h"
#include "printing/Form2Support.h"
#include "printing/frmView.h"
#include "printing/frmView2.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Commands.h"
#include "ui/Instances.h"
#include "ui/MainSelection.h"

// The main window's Part V items and "Part 4 and 5": the claim in work's Part V, or the blank
// form of the newer claims.
namespace mainwin {

namespace {

// Opens report 37 for one claim. The total is set to "0" only for type "2"; type "3" leaves it as
// the fresh viewer has it.
void showPartV(const QString& type, const QString& idNum) {
    printing::frmView& v = ui::Instances::fresh<printing::frmView>();
    v.setDavreType(type);
    v.setTitle(frmDavrelon::GetPTB(idNum));
    v.setIdNum(idNum);
    if (type == QLatin1String("2")) {
        v.setTotalPF(QStringLiteral("0"));
    }
    v.setWhatReport(37);
    v.Show(true);
}

void showBlankPartV() {
    printing::frmView2& v = ui::Instances::fresh<printing::frmView2>();
    v.setWhatReport(3);
    v.Show(true);
}

}  // namespace

}  // namespace mainwin

// Opens the same report 37 as showPartV but with type "5" and the signatory's name in capitals and
// capacity. Without a selection it still opens, with an empty IdNum.
DAVRELON_COMMAND(frmDavrelon, mnuPart4and5) {
    const ui::MainSelection* selection = ui::MainSelection::of(host);
    const QString idNum = selection != nullptr ? selection->IdNum() : QString();
    const outside::Signatories& s =
        state::ensure(outside::components().objClaimRecord).Signatories();
    printing::frmView& v = ui::Instances::fresh<printing::frmView>();
    v.setDavreType(QStringLiteral("5"));
    v.setIdNum(idNum);
    v.setSignatory(s.SignatoryName().toUpper());
    v.setOffCap(s.OfficialCapacity());
    v.setWhatReport(37);
    v.Show(true);
}

DAVRELON_COMMAND(frmDavrelon, mnuPartVStandard) {
    ui::MainSelection* selection = ui::MainSelection::of(host);
    if (selection == nullptr) {
        return;  // no main window: no claim in work
    }
    state::Settings& settings = state::settings();
    using Sel = ui::MainSelection;
    // On tabs 3 and 4 the claim in work is first taken from the list, in column 1 and column 4
    // respectively. On other tabs the IdNum already held is used. This has to come before IdNum()
    // is read below.
    if (selection->selectedTab() == 3) {
        selection->setIdNum(selection->cellAt(3, Sel::ListOf::Tab, 1, Sel::Trim::Trimmed));
    } else if (selection->selectedTab() == 4) {
        selection->setIdNum(selection->cellAt(4, Sel::ListOf::Tab, 4, Sel::Trim::Trimmed));
    }
    const QString idNum = selection->IdNum();
    // A claim in work without an admission date has no Part V to print.
    const QDate admission = printing::form2::admissionDate(idNum);
    if (!admission.isValid()) {
        return;
    }
    // The date test comes first, so a newer admission gets the blank form whatever the site
    // setting says; that setting matters only for older ones.
    if (printing::form2::onOrAfterForms(admission)) {
        selection->setStatusPanelText(1, QStringLiteral("Generating Blank Part 4 And 5..."));
        if (settings.blnAllowSeparatePart45) {
            mainwin::showBlankPartV();
        } else {
            printing::PrintBlankForm(4);
        }
        // Removes the progress text once the viewer or print call has returned.
        selection->setStatusPanelText(1, QString());
        return;
    }
    if (!idNum.isEmpty() && state::site().mainWindowPrintsClaimPartV) {
        mainwin::showPartV(QStringLiteral("2"), idNum);
    }
}

DAVRELON_COMMAND(frmDavrelon, mnuPartVBlank) {
    const ui::MainSelection* selection = ui::MainSelection::of(host);
    // Here the server's date decides, not the claim's admission, so a selection is not required.
    // At an earlier date a site without claim printing gets nothing.
    if (printing::form2::newServerDate()) {
        mainwin::showBlankPartV();
    } else if (state::site().mainWindowPrintsClaimPartV) {
        mainwin::showPartV(QStringLiteral("3"),
                           selection != nullptr ? selection->IdNum() : QString());
    }
}
