/*
 * Edits one user's allowed quantities and amounts, narrowed by a category option. Unlike
 * frmOverMedication it can save without closing, and its two save buttons choose rows differently:
 * one writes the rows that differ, the other everything in the grid. strUserID selects the rows
 * read and is passed to both writes, so it must be set before loading. The chosen option is read
 * from the buttons at load time instead of being kept in a field.
 */
#include "adjustments/frmOverMedicationNew.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "adjustments/AdjustmentOptions.h"
#include "adjustments/AdjustmentWindow.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "ui/CancelButton.h"
#include "ui/EditEnd.h"
#include "ui/FlexGrid.h"
#include "ui/values/Conversions.h"

namespace adjustments {

frmOverMedicationNew::frmOverMedicationNew(QWidget* parent)
    : OverMedicationDialog(QStringLiteral("frmOverMedicationNew"),
                           QStringLiteral("Update Over Medication"), 10, parent) {
    auto* search = new QWidget(this);
    search->setObjectName(QStringLiteral("picSearch"));
    auto* sl = new QHBoxLayout(search);
    sl->addWidget(new QLabel(QStringLiteral("Search by:"), search));
    const QStringList captions{QStringLiteral("All"), QStringLiteral("Room and Board"),
                               QStringLiteral("Drugs"), QStringLiteral("Xray/Lab/Others"),
                               QStringLiteral("OR")};
    // The clicked number is ignored because category() asks the buttons themselves when the rows
    // are loaded.
    optSearch = addAdjustmentOptions(*search, *sl, captions, [this](int) { optSearch_Click(); });
    sl->addStretch(1);
    root->insertWidget(1, search);
    // The options must exist before this call, which chooses the first of them so that category()
    // has a choice to report. Called from the constructor, it runs this class's own version.
    beforeLoad();
    cmdSave = new QPushButton(QStringLiteral("&Update"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdUpdate = new QPushButton(QStringLiteral("Update/&Exit"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdCancel);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    ui::markCancelButton(cmdCancel);
}

// The query takes the category as text, so a chosen option numbered 2 is passed as "2".
QString frmOverMedicationNew::category() const {
    return QString::number(chosenAdjustmentOption(optSearch));
}

void frmOverMedicationNew::beforeLoad() {
    chooseFirstAdjustmentOption(optSearch);
}

data::RecordSet frmOverMedicationNew::loadRows() const {
    return work().userRows(strUserID, category(), reading);
}

void frmOverMedicationNew::optSearch_Click() {
    Load_Grid();
    Grid_Init();
}

// Writes the differing rows and leaves the window open, so the result of the save is not needed
// here.
void frmOverMedicationNew::cmdSave_Click() {
    if (!ui::cellEditsCommitted(this) || !updatePasses(QStringLiteral("Updated Over Medication"))) {
        return;
    }
    const ui::FlexGrid& g = *grdMedication;
    const std::vector<computation::AllowedRow> rows = gridRows();
    std::vector<computation::AllowedRow> changed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Grid row 0 is the heading, so rows[0] is compared with grid row 1.
        const int r = static_cast<int>(i) + 1;
        // A row counts if its allowed values differ from columns 4 and 5, even when nobody touched
        // it since loading. With 10 in column 4 and 6 allowed, it is written each time. Setting
        // the 6 back to 10 makes this test false, but the comparison with the loaded row below
        // still catches the change.
        const bool fromBilled = rows[i].quantityAllowed != ui::Val(g.TextMatrix(r, 4)) ||
                                rows[i].amountAllowed != ui::Val(g.TextMatrix(r, 5));
        if (fromBilled || i >= loaded.size() ||
            computation::allowedRowChanged(loaded[i], rows[i])) {
            changed.push_back(rows[i]);
        }
    }
    saved([&] {
        return work().saveForUser(changed, strUserID, openedVersion, data::employeeCode());
    });
}

// Passes on every row gridRows returns, without comparing, so unchanged rows are written as well.
// The window closes only if the save succeeds; otherwise the edits stay on screen for another try.
void frmOverMedicationNew::cmdUpdate_Click() {
    if (!ui::cellEditsCommitted(this) || !updatePasses(QStringLiteral("Updated Over Medication"))) {
        return;
    }
    const std::vector<computation::AllowedRow> rows = gridRows();
    if (saved([&] {
            return work().saveForUser(rows, strUserID, openedVersion, data::employeeCode());
        })) {
        accept();
    }
}

}  // namespace adjustments

DAVRELON_WINDOW(frmOverMedicationNew) {
    return adjustments::adjustmentWindowEntry<adjustments::frmOverMedicationNew>();
}
