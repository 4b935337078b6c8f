/*
 * Fills, colours and totals the item grids of the slashing windows, and holds the questions and
 * refusals those windows share. Nothing here keeps state: the caller passes in the grid, the items
 * and the labels. showSlashingItems rebuilds a grid with column 0 blank and paintSlashingRow puts
 * the tag in afterwards, so painting has to follow filling. Grid row r shows items[r - 1], because
 * row 0 is the heading.
 */
#include "adjustments/SlashingGrid.h"

#include <QLabel>
#include <exception>
#include <optional>

#include "data/modTemp_People.h"
#include "data/widgets/SaveFailure.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Formats.h"

namespace adjustments {

namespace {
// The first and last bytes are equal, so this light green reads the same in red-green-blue or
// blue-green-red order.
constexpr quint32 kSlashedRowColour = 0xC0FFC0;
constexpr quint32 kClaimedRowColour = 0xFFFFFF;
}  // namespace

QString slashingCheckMark() {
    return QStringLiteral("\u2714");
}

QString slashingCrossMark() {
    return QStringLiteral("\u2718");
}

void showSlashingItems(ui::FlexGrid& grid, const std::vector<computation::SlashingItem>& items,
                       const QStringList& header, int columns) {
    // Redrawing stays off while the cells are written one by one. No path returns before it is
    // turned on again at the end.
    grid.setRedraw(false);
    grid.Clear();
    grid.setCols(columns);
    grid.setRows(static_cast<int>(items.size()) + 1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    // `columns` may not exceed 14: it indexes this table, and c - 1 indexes the 13 cells below.
    // Width 0 keeps columns 7 on in the grid as data without showing them.
    static const int widths[14] = {250, 800, 4000, 1200, 900, 1000, 1000, 0, 0, 0, 0, 0, 0, 0};
    for (int c = 0; c < columns; ++c) {
        grid.setColWidth(c, widths[c]);
        // A header shorter than the grid leaves the remaining captions blank, and an empty one
        // blanks the whole heading row.
        grid.setTextMatrix(0, c, c >= 1 && c - 1 < header.size() ? header[c - 1] : QString());
    }
    for (int r = 1; r <= static_cast<int>(items.size()); ++r) {
        const computation::SlashingItem& it = items[static_cast<std::size_t>(r - 1)];
        // Cell i lands in column i + 1, so lineNo is in column 9 and pharmacyUser in column 13. A
        // grid of 13 columns ends at column 12 and leaves pharmacyUser out.
        const QString cells[13] = {it.code,        it.description, it.amount,
                                   it.revenueId,   it.quantity,    it.position,
                                   it.slashedFlag, it.itemType,    QString::number(it.lineNo),
                                   it.locationId,  it.refNum,      QString(),
                                   it.pharmacyUser};
        for (int c = 1; c < columns; ++c) {
            grid.setTextMatrix(r, c, cells[c - 1]);
        }
        grid.setRowHeight(r, -1);  // shown until a filter hides it
    }
    if (!items.empty()) {
        grid.setRow(1);
    }
    grid.setRedraw(true);
}

// Claimed rows are painted white explicitly, so that a row whose tag is taken back loses its
// green. Without `coloured`, the back colours stay as they were.
void paintSlashingRow(ui::FlexGrid& grid, int row, bool slashed, bool coloured) {
    grid.setTextMatrix(row, 0, slashed ? slashingCrossMark() : slashingCheckMark());
    if (coloured) {
        for (int c = 1; c < grid.Cols(); ++c) {
            grid.setCellBackColor(row, c, slashed ? kSlashedRowColour : kClaimedRowColour);
        }
    }
}

void showSlashingTotals(const std::vector<computation::SlashingItem>& items, QLabel& claimed,
                        QLabel& slashed) {
    const computation::SlashingTotals totals = computation::slashingTotalsOf(items);
    claimed.setText(ui::Format(totals.compensable, QStringLiteral("###,##0.00")));
    slashed.setText(ui::Format(totals.nonCompensable, QStringLiteral("###,##0.00")));
}

// A "No" to the question leaves posted true, viewing false and the text at "Saving Mode...". The
// caller can tell this case only by comparing postedBy with the login user, as
// frmNewSlashing::Form_Load does.
SlashingOpening openSlashing(const computation::SlashingWork& work, const QString& loginUser) {
    SlashingOpening o;
    o.modeText = QStringLiteral("Saving Mode...");
    const std::optional<QString> posted = work.postedBy();
    if (!posted) {
        return o;
    }
    o.posted = true;
    o.postedBy = *posted;
    if (o.postedBy == loginUser) {
        o.modeText = QStringLiteral("Editing Mode...");
        return o;
    }
    if (ui::MsgBox(QStringLiteral("Items already been post by ") +
                       modTemp::GetUserName(o.postedBy) + QStringLiteral(". Do you want to view?"),
                   ui::vbYesNo, QStringLiteral("Notice")) == ui::vbYes) {
        o.viewing = true;
        o.modeText = QStringLiteral("Viewing Mode");
    }
    return o;
}

// Viewing is tested before the item, so a viewer gets the message even with no item selected.
// Otherwise a null item is refused silently.
bool slashingRefused(bool viewing, const computation::SlashingItem* item) {
    if (viewing) {
        ui::MsgBox(QStringLiteral("You are not allowed to slash! This is a Viewing Only!"),
                   ui::vbOKOnly, QStringLiteral("Slashing Message"));
        return true;
    }
    if (item == nullptr) {
        return true;
    }
    if (!item->canBeTagged()) {
        ui::MsgBox(QStringLiteral("This item is Viewing only!"));
        return true;
    }
    return false;
}

bool openIfAvailable(const QString& window, const QString& caption, const QVariantMap& args) {
    if (!ui::Windows::has(window)) {
        ui::MsgBox(caption + QStringLiteral(" is not available yet."), ui::vbInformation);
        return false;
    }
    ui::Windows::open(window, args);
    return true;
}

void sayUnableToSave(const std::exception& e) {
    ui::showSaveFailure(e);
}

}  // namespace adjustments
