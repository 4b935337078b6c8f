/*
 * Answers which tab, row and patient ID the main window currently has selected. GetIDNUM picks
 * list and column by tab, and cellAt reads the grid's current row. The two lookups at the end go
 * through the data connection instead of the grids.
 */
#include <QTabWidget>

#include "data/Db.h"
#include "data/SelectedAdmission.h"
#include "data/Session.h"
#include "main/frmDavrelon.h"
#include "ui/FlexGrid.h"

namespace mainwin {

bool frmDavrelon::computedListsOutPatients() const {
    return optInOut_.size() > 1 && optInOut_[1]->isChecked();
}

int frmDavrelon::selectedTab() const {
    // Without a tab widget the answer is 0, so callers act as if the first tab were selected.
    return ssTabMed_ ? ssTabMed_->currentIndex() : 0;
}

QString frmDavrelon::cellAt(int tab, ListOf list, int column, Trim trim) const {
    const ui::FlexGrid* grid =
        list == ListOf::Confinements ? flexMSHSubList_ : flexMSHList_.value(tab);
    // Fixed rows never count as a selection: with 1 fixed row and 5 rows, only rows 1 to 4 give
    // text.
    if (grid == nullptr || grid->Row() < grid->FixedRows() || grid->Row() >= grid->Rows() ||
        column < 0 || column >= grid->Cols()) {
        return {};
    }
    const QString text = grid->TextMatrix(grid->Row(), column);
    return trim == Trim::Trimmed ? text.trimmed() : text;
}

QString frmDavrelon::GetIDNUM() const {
    const int tab = selectedTab();
    switch (tab) {
        case 0:
        case 4:
            return cellAt(tab, ListOf::Tab, 4, Trim::AsShown);
        case 1:
        case 3:
            return cellAt(tab, ListOf::Tab, 1, Trim::AsShown);
        case 2:
            // Tab 2 takes the ID from the confinements sub-list, not its own grid.
            return cellAt(tab, ListOf::Confinements, 3, Trim::AsShown);
        default:
            return {};
    }
}

QString frmDavrelon::GetSelectedHospNum() const {
    return data::selected::hospitalNumberOf(data::connection(), strSelectedIdNum);
}

QString frmDavrelon::GetPTB(const QString& IdNum) {
    return data::selected::ptbMarkOf(data::connection(), IdNum);
}

}  // namespace mainwin
