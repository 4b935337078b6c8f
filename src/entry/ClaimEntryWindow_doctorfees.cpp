// The doctors' fee rule in the doctors grid of claim entry (computation/DoctorFeeRule.h): a
// further role of a doctor already on the claim, and the insurer's share an entered Actual fee
// gives a row.
#include <QRadioButton>

#include "claims/ClaimCheck.h"
#include "claims/DoctorRules.h"
#include "computation/ComputationLookups.h"
#include "computation/DoctorFeeRule.h"
#include "computation/DoctorFeeShare.h"
#include "data/Session.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Fees.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/controls/EntryGrid.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace entry {

std::vector<int> ClaimEntryWindow::otherRowsOfDoctor(int row) const {
    const outside::EntryGrid& grid = *doctorsTab.geDoctors;
    const QString code = grid.TextMatrix(row, 1).trimmed();
    std::vector<int> rows;
    for (int r = 1; r < grid.Rows() && !code.isEmpty(); ++r) {
        if (r != row && grid.TextMatrix(r, 1).trimmed() == code)
            rows.push_back(r);
    }
    return rows;
}

void ClaimEntryWindow::fillFurtherRole(int row) {
    outside::EntryGrid& grid = *doctorsTab.geDoctors;
    const QString code = grid.TextMatrix(row, 1).trimmed();
    std::vector<ui::Money> others;
    for (const int r : otherRowsOfDoctor(row))
        others.push_back(claims::chargeCellAmount(grid.TextMatrix(r, 3)));
    const ui::Money fee = computation::billedDoctorFee(data::connection(), IdNum(), code)
                              .value_or(modTemp::GetDoctorPF(IdNum(), code, 1));
    const computation::RoleFees fees = computation::addedRoleFees(fee, others);
    grid.setTextMatrix(row, 3, ui::Format(fees.actual, ui::AmountTextFormat));
    grid.setTextMatrix(row, 4, ui::Format(fees.insurer, ui::AmountTextFormat));
    grid.setTextMatrix(row, 5,
                       ui::Format(computation::patientShareOfFee(fees.actual, fees.insurer),
                                  ui::AmountTextFormat));
}

ui::Money ClaimEntryWindow::ruledInsurerShare(int row) const {
    const outside::EntryGrid& grid = *doctorsTab.geDoctors;
    const auto amount = [&](int r, int col) {
        return claims::chargeCellAmount(grid.TextMatrix(r, col));
    };
    ui::Money whole = amount(row, 3);
    ui::Money held = amount(row, 4);
    std::vector<ui::Money> others;
    for (const int r : otherRowsOfDoctor(row)) {
        whole += amount(r, 3);
        held += amount(r, 4);
        others.push_back(amount(r, 4));
    }
    // The doctor's share as one: on a computed claim as its rows hold it (the computation's
    // figure), else, and for a doctor whose row holds no share yet, the case type's.
    const bool holdsShare = amount(row, 4) > ui::Money();
    const ui::Money share = claims::enteredActualShare(
        whole, held, claims::typedDays(patientPanel.txtDays->text()),
        selectedOf(patientPanel.optCase), holdsShare && modTemp::HasActualCharges(IdNum()));
    std::optional<ui::Money> left;
    if (const auto fee = computation::computedCaseRatesFee(data::connection(), IdNum())) {
        std::vector<ui::Money> taken;
        for (int r = 1; r < grid.Rows(); ++r) {
            if (r != row && !grid.TextMatrix(r, 1).trimmed().isEmpty())
                taken.push_back(amount(r, 4));
        }
        left = computation::caseRatesFeeLeft(*fee, taken);
    }
    return computation::roleInsurerFee(share, others, amount(row, 3), left);
}

}  // namespace entry
