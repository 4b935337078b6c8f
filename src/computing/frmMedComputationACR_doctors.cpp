// The doctors' grid of the in-patient case-rate computation window: a doctor put on a row by
// code or from the doctor list, the accreditation reminder, the row added by "&Add" and the
// role menu of a right click (up to five doctors of a role, four cardiologists).
#include <QLabel>
#include <QLineEdit>

#include "computation/DoctorFeeGrid.h"
#include "computing/DoctorFeePanel.h"
#include "computing/frmMedComputationACR.h"
#include "state/Globals.h"

namespace computing {

void frmMedComputationACR::buildDoctorMenu() {
    DoctorFeePanel::Rules rules;
    rules.heading = QStringLiteral(
        "<Code |<Doctor's Name |>Actual |>PhilHealth |>1st Case |> 2nd Case |> Spec |");
    rules.admission = [this] { return strIdNum; };
    rules.roleItems = {
        {"mnuBlank", ""},   {"mnuPhysician", "P"},   {"mnuSurgeon", "S"},   {"mnuCardio", "C"},
        {"mnuAnes", "A"},   {"mnuPhysician2", "P2"}, {"mnuSurgeon2", "S2"}, {"mnuCardio2", "C2"},
        {"mnuAnes2", "A2"}, {"mnuPhysician3", "P3"}, {"mnuSurgeon3", "S3"}, {"mnuCardio3", "C3"},
        {"mnuAnes3", "A3"}, {"mnuPhysician4", "P4"}, {"mnuSurgeon4", "S4"}, {"mnuCardio4", "C4"},
        {"mnuAnes4", "A4"}, {"mnuPhysician5", "P5"}, {"mnuSurgeon5", "S5"}, {"mnuAnes5", "A5"}};
    rules.chooseRole = &computation::chooseRole;
    rules.fixedFee = [this](const QString& role) -> std::optional<QString> {
        if (state::globals().strSiteCode != QLatin1String("VEQUTZ")) {
            return std::nullopt;
        }
        return computation::ruleFeeOfRole(role, txtDays->text(), lblRUV->text());
    };
    rules.computeByRelativeUnits = [this] { ComputeDoctorPFByRVU(); };
    rules.actualAsSecondCase = true;
    doctors = new DoctorFeePanel(*this, *geDoctor, *txtTotalActualPF, std::move(rules));
}

void frmMedComputationACR::InitGridDoctor() {
    doctors->layOut(true);
}

void frmMedComputationACR::recomputeDoctorRow(int row) {
    doctors->recomputeRow(row);
}

void frmMedComputationACR::showDoctorTotal() {
    doctors->showTotal();
}

void frmMedComputationACR::loadDoctors() {
    doctors->load(strIdNum);
}

void frmMedComputationACR::cmdAdd_Click() {
    doctors->add();
}

}  // namespace computing
