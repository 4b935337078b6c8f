/*
 * Shows the claim's rows for editing of allowed values and the HMO flag, and writes back only the
 * rows that differ from what was loaded. Once rows are loaded, afterLoad hides those that do not
 * concern the department. Setting the department only stores it, so it has to be set before
 * loading to take effect. Toggles change grid text alone and reach the database through
 * cmdUpdate_Click.
 */
#include "adjustments/frmOverMedication.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "adjustments/AdjustmentWindow.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "ui/CancelButton.h"
#include "ui/EditEnd.h"
#include "ui/FlexGrid.h"

namespace adjustments {

namespace {
// Columns count from 0, so this is the eleventh.
constexpr int kOverMedicationHmo = 10;
}  // namespace

frmOverMedication::frmOverMedication(QWidget* parent)
    : OverMedicationDialog(QStringLiteral("frmOverMedication"),
                           QStringLiteral("Updates Over Medication"), 11, parent) {
    cmdUpdate = new QPushButton(QStringLiteral("Update"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdCancel);
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    ui::markCancelButton(cmdCancel);
    connect(grdMedication, &ui::FlexGrid::DblClick, this, [this] { toggleHmo(); });
    connect(grdMedication, &ui::FlexGrid::KeyPress, this, [this](int key) {
        if (key == 32) {
            toggleHmo();
        }
    });
}

data::RecordSet frmOverMedication::loadRows() const {
    return work().rows(reading);
}

void frmOverMedication::afterLoad() {
    ApplyDepartmentFilter();
}

// Height 0 hides a row and -1 gives it back its default height. For PHARMA a row with "20" in
// column 9 stays and one with "31" goes; BILLING is the reverse. Any other department, an empty
// one included, sees every row.
void frmOverMedication::ApplyDepartmentFilter() {
    ui::FlexGrid& g = *grdMedication;
    const bool pharmacy = strDepartment == QLatin1String("PHARMA");
    const bool billing = strDepartment == QLatin1String("BILLING");
    for (int r = 1; r < g.Rows(); ++r) {
        const bool atPharmacy = g.TextMatrix(r, 9) == QLatin1String("20");
        g.setRowHeight(r, (pharmacy && !atPharmacy) || (billing && atPharmacy) ? 0 : -1);
    }
}

// Acts only when the current cell is in the HMO column below the heading. Whatever is not exactly
// "Y", a blank included, becomes "Y".
void frmOverMedication::toggleHmo() {
    ui::FlexGrid& g = *grdMedication;
    if (g.Col() != kOverMedicationHmo || g.Row() < 1) {
        return;
    }
    const int row = g.Row();
    g.setTextMatrix(row, kOverMedicationHmo,
                    g.TextMatrix(row, kOverMedicationHmo) == QLatin1String("Y")
                        ? QStringLiteral("N")
                        : QStringLiteral("Y"));
}

void frmOverMedication::cmdUpdate_Click() {
    // A cell still being edited is committed first, so that gridRows reads its new value. If that
    // fails, the supervisor's pass is not asked for.
    if (!ui::cellEditsCommitted(this) || !updatePasses(QStringLiteral("Update Over Medication"))) {
        return;
    }
    const std::vector<computation::AllowedRow> rows = gridRows();
    std::vector<computation::AllowedRow> changed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The size test comes first to keep the index in range: with 3 loaded rows and 4 in the
        // grid, the fourth is written without a comparison. Rows are paired by position, so both
        // lists must keep the same order.
        if (i >= loaded.size() || computation::allowedRowChanged(loaded[i], rows[i])) {
            changed.push_back(rows[i]);
        }
    }
    // The window closes only when the write succeeds; after a failure it stays open with the edits
    // in the grid.
    if (saved([&] { return work().saveByLine(changed, openedVersion, data::employeeCode()); })) {
        accept();
    }
}

}  // namespace adjustments

DAVRELON_WINDOW(frmOverMedication) {
    return adjustments::adjustmentWindowEntry<adjustments::frmOverMedication>();
}
