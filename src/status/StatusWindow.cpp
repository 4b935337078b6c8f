/*
 * Shared helpers for the claim-status windows: they build grids and buttons, fill a grid from a
 * record set, ask for supervisor approval and open windows by name. They keep no state of their
 * own. The approval answer passes through the shared hospital state.
 */
#include "status/StatusWindow.h"

#include <QBoxLayout>
#include <QPushButton>
#include <algorithm>

#include "data/RecordSet.h"
#include "data/widgets/GridSource.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace status {

ui::FlexGrid* makeStatusGrid(QWidget* parent, const QString& name, QBoxLayout* into) {
    auto* grid = new ui::FlexGrid(parent);
    grid->setObjectName(name);
    grid->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    into->addWidget(grid, 1);
    return grid;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Qt makes push buttons in a dialog auto-default, so without this Enter pressed in another
    // field could click one.
    b->setAutoDefault(false);
    b->setMinimumSize(ui::twipsSize(1100, 420));
    return b;
}

void showRows(ui::FlexGrid& grid, const data::RecordSet& rows, const QString& format,
              const QList<int>& widths, bool numberRows) {
    grid.setRedraw(false);
    data::setDataSource(grid, rows);
    // Columns are only added, never dropped. With 5 widths and 7 data columns the grid keeps 7,
    // and the loop below gives columns 5 and 6 width 0.
    grid.setCols(static_cast<int>(std::max<qsizetype>(widths.size(), grid.Cols())));
    grid.setFormatString(format);
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setColWidth(c, c < widths.size() ? widths[c] : 0);
    }
    if (numberRows) {
        for (int r = 1; r < grid.Rows(); ++r) {
            grid.setTextMatrix(r, 0, QString::number(r));
        }
    }
    // An empty result does not disable an enabled grid; a disabled one is enabled once rows
    // arrive.
    grid.setEnabled(rows.recordCount() > 0 || grid.isEnabled());
    grid.setRedraw(true);
}

bool supervisorAllows(const QString& remarks, const QString& idNum) {
    if (state::hospital().blnAllowUserVerification) {
        auto& prompt = ui::Instances::fresh<rights::frmTransaction_UserValidation>();
        prompt.setRemarks(remarks);
        prompt.setIdNum(idNum);
        ui::Dialogs::exec(prompt);
    }
    // The prompt's own result is not used; the answer is this shared flag, so it is read after the
    // dialog.
    return state::hospital().blnUserValidated;
}

void openOtherAreasWindow(const QString& name, const QVariantMap& args) {
    if (!ui::Windows::has(name)) {
        ui::MsgBox(name + QStringLiteral(" is not available yet."), ui::vbInformation);
        return;
    }
    ui::Windows::open(name, args);
}

}  // namespace status
