// The doctors' grid of the in-patient case-rate computation window: a doctor put on a row by
// code or from the doctor list, the accreditation reminder, the row added by "&Add" and the
// role menu of a right click (up to five doctors of a role, four cardiologists).
#include <QLabel>
#include <QLineEdit>

#include "computation/CaseRateSpread.h"
#include "computation/DoctorFeeGrid.h"
#include "computing/DoctorFeePanel.h"
#include "computing/frmMedComputationACR.h"
#include "outside/controls/EntryGrid.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

void frmMedComputationACR::buildDoctorMenu() {
    DoctorFeePanel::Rules rules;
    rules.heading = QStringLiteral(
        "<Code |<Doctor's Name |>Actual |>PhilHealth |>1st Case |> 2nd Case |> Spec |");
    rules.admission = [this] { return strIdNum; };
    ruleInPatientRoles(rules);
    rules.computeByRelativeUnits = [this] { ComputeDoctorPFByRVU(); };
    rules.secondCaseRate = [this] {
        return computation::hasSecondCaseRate(cmbPackageID[1]->text());
    };
    rules.caseRatesFee = [this] { return caseRatesFee(); };
    rules.lookUp = [this] { lookUpDoctor(); };
    rules.afterRoleMenu = [this](int row) { afterRoleMenu(row); };
    doctors = new DoctorFeePanel(*this, *geDoctor, *txtTotalActualPF, std::move(rules));
    // Enter, after the panel's own steps: the actual fee, and the row's insurer fee again.
    connect(geDoctor, &outside::EntryGrid::KeyPress, this, [this](int& key) {
        if (key == 13) {
            guarded([this] {
                enterActualFee();
                doctors->recomputeRow(geDoctor->Row());
                doctors->showTotal();
            });
        }
    });
}

void frmMedComputationACR::InitGridDoctor() {
    geDoctor->setScrollBars(2);
    doctors->layOut(state::settings().blnAllowUpdateDoctorPF);
    geDoctor->SetColumnLocked(7, true);
}

void frmMedComputationACR::recomputeDoctorRow(int row) {
    doctors->recomputeRow(row);
}

void frmMedComputationACR::showDoctorTotal() {
    doctors->showTotal();
}

// The doctors of the saved computation; a doctor without an actual fee opens the Actual column
// when the hospital lets the fees be changed. The actual fees as loaded are kept for the role
// menu.
void frmMedComputationACR::loadDoctors() {
    doctors->load(strIdNum);
    for (int r = 1; r < geDoctor->Rows(); ++r) {
        const QString fee = geDoctor->TextMatrix(r, 2);
        if (state::settings().blnAllowUpdateDoctorPF &&
            (fee == QLatin1String("0.00") || fee == QLatin1String("0"))) {
            geDoctor->SetColumnLocked(2, false);
        }
        if (r < static_cast<int>(dblDoctorPFAtLoad.size()) &&
            !geDoctor->TextMatrix(r, 0).isEmpty()) {
            dblDoctorPFAtLoad[static_cast<std::size_t>(r)] = computation::cellValue(fee);
        }
    }
}

// Enter in any column: a doctor without an actual fee takes the insurer's fee as the actual one
// when the hospital lets the fees be changed (where fees are ruled by days the second case part
// keeps it and the actual fee becomes the sum of both).
void frmMedComputationACR::enterActualFee() {
    doctors->fillZeroActualOnEnter(geDoctor->Row());
}

void frmMedComputationACR::cmdAdd_Click() {
    doctors->add();
}

}  // namespace computing
