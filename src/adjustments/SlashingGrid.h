#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "computation/SlashingWork.h"

class QLabel;

namespace ui {
class FlexGrid;
}

namespace adjustments {

// The tag pictures of column 0 of the slashing grids.
QString slashingCheckMark();
QString slashingCrossMark();

// The items into a slashing grid of `columns` columns (13 or 14): the header from the list's
// column names in columns 1 on, the item values after it, every row shown, the first current.
void showSlashingItems(ui::FlexGrid& grid, const std::vector<computation::SlashingItem>& items,
                       const QStringList& header, int columns);
// The tag picture of a row and, when `coloured`, the back colour of its other columns.
void paintSlashingRow(ui::FlexGrid& grid, int row, bool slashed, bool coloured);
// The claimed and slashed totals of the items into their labels, "###,##0.00".
void showSlashingTotals(const std::vector<computation::SlashingItem>& items, QLabel& claimed,
                        QLabel& slashed);

// How a slashing window opens a claim: the posting user and whether the login user only views
// the items (another user posted the computation and the user chose to view it).
struct SlashingOpening {
    QString postedBy;
    bool posted = false;
    bool viewing = false;
    // "Saving Mode...", "Editing Mode..." or "Viewing Mode".
    QString modeText;
};
// Asks "Items already been post by ..." when another user posted the claim's computation.
SlashingOpening openSlashing(const computation::SlashingWork& work, const QString& loginUser);

// Whether a tag request is refused (and says why): viewing only, or a room-and-board or
// operating-room item.
bool slashingRefused(bool viewing, const computation::SlashingItem* item);

// Opens a window that may not be built yet (the over-medication windows), else says "<caption>
// is not available yet."; answers whether it opened.
bool openIfAvailable(const QString& window, const QString& caption, const QVariantMap& args);

// A failed write of a slashing window, told as ui::showSaveFailure tells it.
void sayUnableToSave(const std::exception& e);

}  // namespace adjustments
