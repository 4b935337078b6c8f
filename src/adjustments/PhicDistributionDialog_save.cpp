#include <exception>

#include "adjustments/PhicDistributionDialog.h"
#include "adjustments/SlashingGrid.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/mdlMembers_Charges.h"
#include "data/mdlMembers_Rates.h"
#include "printing/ClaimParts.h"
#include "printing/frmView.h"
#include "rights/SupervisorPass.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/EditEnd.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"

// The save of the shown shares and the print of Parts 3 and 4 of the distribution windows.
namespace adjustments {

bool PhicDistributionDialog::save(bool askToExit) {
    if (!ui::cellEditsCommitted(this)) {
        return false;  // a refused share typed: nothing stored
    }
    if (!rights::supervisorPasses(QStringLiteral("save the PHIC amount"),
                                  QStringLiteral("Save PHIC Amount"), strIdNum)) {
        return false;
    }
    const std::vector<computation::PhicItem> items = gridItems();
    if (!mayBeSaved(items)) {
        return false;
    }
    std::vector<computation::PhicShare> shares;
    for (int r = 1; r <= static_cast<int>(items.size()); ++r) {
        const computation::PhicItem& item = items[static_cast<std::size_t>(r - 1)];
        const QString above = computation::phicShareRefusal(r, item.amount, item.share);
        if (!above.isEmpty()) {
            ui::MsgBox(above, ui::vbExclamation);
            return false;  // nothing stored
        }
        shares.push_back({lineOf(r), computation::phicSavedShare(item.share)});
    }
    computation::BillReading applied;
    try {
        applied = work().save(shares, data::employeeCode(), opened_);
    } catch (const std::exception& e) {
        sayUnableToSave(e);
        return false;
    }
    // Lines billing changed while the window was open: the clerk is told which, and the grid
    // shows the lines as saved.
    const QString changes = computation::phicBillChangesMessage(applied, true);
    if (!changes.isEmpty()) {
        ui::MsgBox(changes, ui::vbInformation);
        if (applied.rewritesLines()) {
            reload();
            afterOpening();
        }
    }
    afterSave(askToExit);
    return true;
}

void PhicDistributionDialog::cmdPart34_Click() {
    // The name is read before a save that closes the window.
    const QString patientName = header.lblName->text().trimmed();
    if (!save(false)) {
        return;  // nothing is printed that was not saved
    }
    try {
        // The parts print what the save stored, from the claim's charges as now stored, however
        // the window was opened.
        const QString id = strIdNum.trimmed();
        printing::takeStoredCharges(id, data::employeeCode(), ui::IsNumeric(id) ? 1 : 2);
        const data::RecordSet totalsRow = work().insurerTotals();
        const computation::ReportChoice choice = computation::phicPart34Report(
            layout(), state::settings().blnAllowDistributeSlashing, state::site(),
            mdlMembers::GetPackageID(strIdNum), mdlMembers::IsCompensableDistributed(strIdNum));
        printing::frmView& viewer = ui::Instances::fresh<printing::frmView>();
        viewer.setPatientName(patientName);
        viewer.setTotalDeduction(printing::insurerAmountText(totalsRow, "TotalDavrelon"));
        viewer.setTotalPF(printing::insurerAmountText(totalsRow, "TotalPF"));
        viewer.setWhatReport(choice.kind);
        if (choice.reportType != 0) {
            viewer.setReportType(choice.reportType);
        }
        viewer.setUserID(data::employeeCode());
        viewer.setIdNum(strIdNum);
        viewer.Show(true);
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
}

}  // namespace adjustments
