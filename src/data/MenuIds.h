#pragma once

#include <QString>
#include <span>

#include "state/RightFlags.h"

// The menu IDs (1 to 277) under which the site-wide table Davrelon.tbMedMenu and the
// per-employee table Davrelon.tbMedUserSetting address the items of the main window and of the
// report list, and the right flags that some IDs set. The IDs are stored in every hospital's
// database, so each must keep exactly the target listed here; item names are the windows'
// object names, misspellings included.
namespace rights {

// The window that holds an item.
enum class MenuWindow { Main, ReportList };

// What the hide step does to an item.
enum class HideMark {
    Hidden,    // Visible = False
    Disabled,  // Enabled = False, visibility unchanged
    Kept,      // left unchanged
};

// A right flag of the shared state.
using RightFlag = bool state::RightFlags::*;

// One item addressed by a menu ID. An ID listed twice reaches two items from one row.
struct MenuIdItem {
    int id;
    MenuWindow window;
    const char* item;     // object name of the menu item or check box
    const char* caption;  // as the window shows it, "&" before the access key
    const char* under;    // the menu that holds it; "" for a menu of the menu bar; "window"
                          // for a check box on the window itself
    HideMark hide;
    bool disable;    // the disable step disables it
    bool enable;     // the employee's row sets its Enabled (check boxes: only the flag)
    bool show;       // the site's row sets its Visible
    RightFlag flag;  // the flag the employee's row also sets, or nullptr
};

// An ID that addresses no item, only a right flag (flag nullptr: recognised, no effect).
struct FlagOnlyId {
    int id;
    RightFlag flag;
    bool siteRowSetsFlag;  // the site's row sets the flag too (the disable step clears it
                           // right after)
};

// A site row that acts only while the named items (up to two) are visible at that moment.
struct ShowGuard {
    int id;
    const char* first;
    const char* second;  // nullptr when one item is named
};

// An item that the site's row of an ID sets before the ID's own items: the menu that holds
// them.
struct ShowAlso {
    int id;
    MenuWindow window;
    const char* item;
};

// Items of the main window's table (IDs 1 to 37, 110 to 277), then of the report list's
// (IDs 38 to 258), in ID order.
std::span<const MenuIdItem> mainWindowIds();
std::span<const MenuIdItem> reportListIds();
std::span<const FlagOnlyId> flagOnlyIds();
std::span<const ShowGuard> showGuards();
std::span<const ShowAlso> showAlso();

// Main-window items that the disable step disables although no ID addresses them.
std::span<const char* const> alwaysDisabledItems();

// Every right flag the disable step clears (all but blnRightSOAComplete and
// blnRightFeeAdjustment).
std::span<const RightFlag> clearedFlags();

}  // namespace rights
