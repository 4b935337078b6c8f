#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/RecordSet.h"

namespace outside {

class MasterFileStore;

// The classification work of the build-file windows: which list and which savers serve a
// revenue-centre tab, what a click on a mark does to an item's row, the change-log remark, and
// the save of a click with its log row in one transaction.
namespace buildfile {

// The thirteen tabs: 0 CT-Scan ... 9 Others, 10 Revenue Centers, 11 Operating Room, 12 Supplies.
inline constexpr int kTabs = 13;
inline constexpr int kOthersTab = 9;
inline constexpr int kRevenueCentersTab = 10;
inline constexpr int kOperatingRoomTab = 11;
inline constexpr int kSuppliesTab = 12;
// Grid columns: 0 Code, 1 Description, 2 M, 3 NM, 4-7 RB PH OT OR, 8-11 A B C D (older: NC).
inline constexpr int kColumns = 12;
inline constexpr int kNcColumn = 11;

// The items of a tab matching the text as typed, in the twelve grid columns, then the version of
// each item's classification (RowVersion); `older`: the older window's lists (the twelfth
// column NC).
data::RecordSet listTab(MasterFileStore& store, int tab, const QString& text, bool older);

// A click on column `col` of an item's row (its twelve cells): the row's marks afterwards and
// the classification value to save ("1"-"4", "A"-"D" or ""). No save for the code and
// description columns (and the older window's NC column, which the window flips itself).
struct ClickResult {
    bool saves = false;
    QStringList row;
    QString value;
};
ClickResult clickMark(const QStringList& row, int col, bool older);

// The log's name of a classification value ("Room and Board" ...; "D" for category D).
QString valueName(const QString& value);
// The change-log remark of a saved value; `counted`: the item is marked M.
QString logRemark(const QString& value, bool counted);

// The section of an other revenue item ("" when there is none), and whether its own section
// is equipment ("EQ").
QString otherRevenueSection(const QString& itemCode);
bool isEquipmentItem(const QString& itemCode);

// The revenue code a tab's log row names: fixed per centre; the item's section on the Others
// tab, the item's own code on the Revenue Centers tab.
QString logRevenueCode(int tab, const QString& itemCode);

// Saves a click: counted items through the tab's item list (the Others list for the Operating
// Room tab, the drugs list for Supplies), the others through the tab's not-counted procedure;
// then, when given, the other revenue item's not-compensable flag ("Y" or "N"); then, for a
// value that is not empty, the change-log row of the employee. One transaction: a failure
// leaves nothing saved and throws. The item's classification is refused (RowChanged) when
// another workstation changed it since the list showed it at version `shown`; the save moves
// the version on and returns the new one.
qint64 saveClick(MasterFileStore& store, int tab, const QString& itemCode, const QString& value,
                 bool counted, const QString& employeeCode, qint64 shown,
                 const std::optional<QString>& notCompensable = std::nullopt);

// Grid column widths (twips) for a grid `width` wide: w = width / 14; Code w + 200, Description
// 8w - factor * (w / 2 + 100), each mark w / 2 + 100, the last column 0 when hidden. Every
// value is rounded to the nearest twip, a half to the even one.
QList<int> columnWidths(int width, double factor, bool lastShown);

}  // namespace buildfile
}  // namespace outside
