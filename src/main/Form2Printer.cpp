#include "main/frmDavrelon.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "printing/Form2Driver.h"
#include "printing/Form2Support.h"
#include "printing/frmView.h"
#include "printing/frmView2.h"
#include "state/ClaimInWork.h"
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

void showPartV(const QString& type, const QString& idNum) {
    printing::frmView& v = ui::Instances::get<printing::frmView>();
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
    printing::frmView2& v = ui::Instances::get<printing::frmView2>();
    v.setWhatReport(3);
    v.Show(true);
}

}  // namespace

}  // namespace mainwin

DAVRELON_COMMAND(frmDavrelon, mnuPart4and5) {
    const state::ClaimInWork& g = state::claimInWork();
    const outside::Signatories& s =
        state::ensure(outside::components().objClaimRecord).Signatories();
    printing::frmView& v = ui::Instances::get<printing::frmView>();
    v.setDavreType(QStringLiteral("5"));
    v.setIdNum(g.strCurrentIdNum);
    v.setSignatory(s.SignatoryName().toUpper());
    v.setOffCap(s.OfficialCapacity());
    v.setWhatReport(37);
    v.Show(true);
}

DAVRELON_COMMAND(frmDavrelon, mnuPartVStandard) {
    ui::MainSelection* selection = ui::MainSelection::of(host);
    state::Settings& settings = state::settings();
    state::ClaimInWork& inWork = state::claimInWork();
    using Sel = ui::MainSelection;
    if (selection != nullptr && selection->selectedTab() == 3) {
        inWork.strCurrentIdNum = selection->cellAt(3, Sel::ListOf::Tab, 1, Sel::Trim::Trimmed);
    } else if (selection != nullptr && selection->selectedTab() == 4) {
        inWork.strCurrentIdNum = selection->cellAt(4, Sel::ListOf::Tab, 4, Sel::Trim::Trimmed);
    }
    // A claim in work without an admission date has no Part V to print.
    const QDate admission = printing::form2::admissionDate(inWork.strCurrentIdNum);
    if (!admission.isValid()) {
        return;
    }
    if (printing::form2::onOrAfterForms(admission)) {
        if (selection != nullptr) {
            selection->setStatusPanelText(1, QStringLiteral("Generating Blank Part 4 And 5..."));
        }
        if (settings.blnAllowSeparatePart45) {
            mainwin::showBlankPartV();
        } else {
            printing::PrintBlankForm(4);
        }
        if (selection != nullptr) {
            selection->setStatusPanelText(1, QString());
        }
        return;
    }
    if (!inWork.strCurrentIdNum.isEmpty() && state::site().mainWindowPrintsClaimPartV) {
        mainwin::showPartV(QStringLiteral("2"), inWork.strCurrentIdNum);
    }
}

DAVRELON_COMMAND(frmDavrelon, mnuPartVBlank) {
    const state::ClaimInWork& g = state::claimInWork();
    if (printing::form2::newServerDate()) {
        mainwin::showBlankPartV();
    } else if (state::site().mainWindowPrintsClaimPartV) {
        mainwin::showPartV(QStringLiteral("3"), g.strCurrentIdNum);
    }
}
