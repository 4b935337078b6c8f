// The doctors' grid of the in-patient computation window of the oldest rules: its six columns,
// the role menu (up to five doctors of a role, no cardiologist), the fee cells after Enter and
// after the role menu, the fees by relative value and the RVS of the confinement.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <vector>

#include "computation/DoctorFeeGrid.h"
#include "computation/OldestRules.h"
#include "computing/DoctorFeePanel.h"
#include "computing/frmMedComputation.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "outside/Components.h"
#include "outside/controls/EntryGrid.h"
#include "outside/controls/RvsStore.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

void frmMedComputation::buildDoctors() {
    DoctorFeePanel::Rules rules;
    rules.heading = QStringLiteral("<Code |<Doctor's Name |>Actual |>Davrelon |");
    rules.admission = [this] { return strIdNum; };
    // Up to five doctors of a role in-patient, two out-patient.
    rules.roleItems = {{"mnuBlank", ""},  {"mnuPhysician", "P"},   {"mnuSurgeon", "S"},
                       {"mnuAnes", "A"},  {"mnuPhysician2", "P2"}, {"mnuSurgeon2", "S2"},
                       {"mnuAnes2", "A2"}};
    if (!blnOutPatient) {
        rules.roleItems.insert(rules.roleItems.end(), {{"mnuPhysician3", "P3"},
                                                       {"mnuSurgeon3", "S3"},
                                                       {"mnuAnes3", "A3"},
                                                       {"mnuPhysician4", "P4"},
                                                       {"mnuSurgeon4", "S4"},
                                                       {"mnuAnes4", "A4"},
                                                       {"mnuPhysician5", "P5"},
                                                       {"mnuSurgeon5", "S5"},
                                                       {"mnuAnes5", "A5"}});
    }
    rules.chooseRole = [this](const QStringList& roles, int row, const QString& role) {
        return computation::oldestChooseRole(roles, row, role, blnOutPatient);
    };
    rules.fixedFee = [this](const QString& role) -> std::optional<QString> {
        if (!state::site().doctorFeesRuledByDays) {
            return std::nullopt;
        }
        return computation::oldestRuleFee(role, txtDays != nullptr ? txtDays->text() : QString(),
                                          lblRUV->text(), blnOutPatient);
    };
    rules.computeByRelativeUnits = [this] { ComputeDoctorPFByRVU(); };
    rules.actualAsOwnFee = !blnOutPatient;  // the doctor's own fee (column 5) as found
    rules.afterRoleMenu = [this](int row) { afterRoleMenu(row); };
    rules.shape = DoctorFeePanel::Rules::Shape::Oldest;
    rules.ownFeeColumn = !blnOutPatient;
    doctors = new DoctorFeePanel(*this, *geDoctor, *txtTotalActualPF, std::move(rules));
    // Enter, after the panel's look-up: the fee cells (in-patient).
    if (!blnOutPatient) {
        connect(geDoctor, &outside::EntryGrid::KeyPress, this, [this](int& key) {
            if (key == 13) {
                guarded([this] { enterFees(); });
            }
        });
    }
    connect(geDoctor, &outside::EntryGrid::RowChanged, this, [this] {
        guarded([this] {
            showDoctorSpecialization();
            // The out-patient window shows the specialization code alone.
            const QString prefix = QStringLiteral("Specialization Code: ");
            if (blnOutPatient && lblDocSpec->text().startsWith(prefix)) {
                lblDocSpec->setText(lblDocSpec->text().mid(prefix.size()));
            }
        });
    });
    connect(geDoctor, &outside::EntryGrid::LostFocus, fraDocSpec, &QWidget::hide);
}

void frmMedComputation::InitGridDoctor() {
    geDoctor->setScrollBars(2);
    doctors->layOut(state::settings().blnAllowUpdateDoctorPF);
}

namespace {

// The fee cells of a row: the Actual fee, the insurer's, and the doctor's own fee of the hidden
// column the in-patient grid has (`ownFee`); the out-patient grid has no such column.
computation::OldestFeeCells oldestFeeCells(const outside::EntryGrid& grid, int row, bool ownFee) {
    return {grid.TextMatrix(row, 2), grid.TextMatrix(row, 3),
            ownFee ? grid.TextMatrix(row, 5) : QString()};
}

void writeOldestFeeCells(outside::EntryGrid& grid, int row,
                         const computation::OldestFeeCells& cells, bool ownFee) {
    grid.setTextMatrix(row, 2, cells.actual);
    if (ownFee) {
        grid.setTextMatrix(row, 5, cells.own);
    }
}

}  // namespace

void frmMedComputation::enterFees() {
    const int row = geDoctor->Row();
    if (row < 1 || row >= geDoctor->Rows()) {
        return;
    }
    computation::OldestFeeCells cells = oldestFeeCells(*geDoctor, row, true);
    computation::oldestFeesAfterEnter(cells, state::settings().blnAllowUpdateDoctorPF,
                                      state::site().doctorFeesRuledByDays);
    writeOldestFeeCells(*geDoctor, row, cells, true);
    doctors->shareActual(row);
}

// After the role menu closed: the fees by relative value, then the fee cells of the row
// (rows beyond the 31st keep no loaded or copied fee).
void frmMedComputation::afterRoleMenu(int row) {
    doctors->feesOfUnitsForRow(row, [this] { ComputeDoctorPFByRVU(); });
    if (row < 1 || row >= geDoctor->Rows()) {
        return;
    }
    // Out-patient: a zero actual fee takes the insurer's, nothing else.
    const bool kept = !blnOutPatient && row <= static_cast<int>(dblLoadedActualPF.size());
    double unused = 0;
    double& copied = kept ? dblCopiedInsurerPF[static_cast<std::size_t>(row - 1)] : unused;
    const double loaded = kept ? dblLoadedActualPF[static_cast<std::size_t>(row - 1)] : 0.0;
    computation::OldestFeeCells cells = oldestFeeCells(*geDoctor, row, !blnOutPatient);
    computation::oldestFeesAfterRoleMenu(
        cells, !blnOutPatient && state::site().doctorFeesRuledByDays, loaded, copied);
    writeOldestFeeCells(*geDoctor, row, cells, !blnOutPatient);
    doctors->shareActual(row);
}

// The allowance of the relative units: the server's amount in-patient, the points times the
// hospital's PCF out-patient.
double frmMedComputation::ruvAllowance() const {
    if (blnOutPatient) {
        return ui::Val(lblRUV->text()) * state::hospital().dblHospitalPCF;
    }
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davre_GetRVUPts"), {lblRUV->text()});
    return rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("Amount")) : 0.0;
}

void frmMedComputation::ComputeDoctorPFByRVU() {
    const double amount = ruvAllowance();
    std::vector<computation::DoctorFeeCells> rows = doctors->cells();
    computation::ComputeDoctorPFByRVU(rows, amount, state::site(),
                                      computation::oldestRvuFeeRules(blnOutPatient));
    doctors->writeInsurerFees(rows);
}

bool frmMedComputation::loadAutomaticUnits(const QString& idNum) {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davre_GetAutomaticRUVPoint"), {idNum.trimmed()});
    if (rs.recordCount() == 0) {
        return false;
    }
    lblRVS->setText(QStringLiteral(" ") + rs.text(QStringLiteral("code")));
    lblRUV->setText(rs.isNull(QStringLiteral("Unit"))
                        ? QString()
                        : QStringLiteral(" ") + rs.text(QStringLiteral("Unit")));
    showRUVAmount();
    doctors->feesOfUnitsWhereNone([this] { ComputeDoctorPFByRVU(); });
    return true;
}

void frmMedComputation::showRUVAmount() {
    lblAmt->setText(computation::ruvAllowanceCaption(lblRUV->text(), ruvAllowance()));
}

// The RVS of the confinement: admissions before 1 April 2009 pick from the RVS component,
// later ones from the scale's new version (frmRVS).
void frmMedComputation::cmdRUV_Click() {
    guarded([this] {
        const QDate admitted = ui::DateValue(mdlMembers::GetAdmDate(strIdNum));
        // A picker closed without a choice leaves the RVS, its units and the fees as they are.
        if (computation::rvsFromNewScale(admitted)) {
            pickRVS();
            return;
        }
        outside::RvsStore& store = state::ensure(outside::components().objRvsStore);
        if (store.ShowPicker()) {
            takeChosenRVS(store.SelectedCode(),
                          computation::ruvCaptionOfComponent(store.SelectedPoints()));
        }
    });
}

}  // namespace computing
