#pragma once

#include <QList>
#include <QString>
#include <span>

// The menu bars of the two menu windows, the main window and the report list, as designed:
// what the rights tables address by item name (MenuIds.h) and what the windows build their
// menus from. What an item does is registered apart (ui::Commands).
namespace rights {

enum MenuLayoutFlags : int {
    kMenuHidden = 1,      // hidden in the design
    kMenuDisabled = 2,    // disabled in the design
    kMenuActsOnOpen = 4,  // a sub-menu whose command runs when it opens
};

struct MenuLayoutItem {
    int level;            // 0 or 1 for a menu of the menu bar (the first item's level)
    const char* name;     // object name
    const char* caption;  // "&" before the access key; "-" for a separator line
    const char* shortcut;
    int flags;
};

// The main window's menu bar in menu order (levels from 0).
std::span<const MenuLayoutItem> mainWindowMenu();
// The report list's menu bar in menu order (levels from 1).
std::span<const MenuLayoutItem> reportListMenu();

// The menu of the menu bar that holds an item of a layout ("" for an unknown name).
QString topMenuOf(std::span<const MenuLayoutItem> layout, const QString& name);

}  // namespace rights
