#pragma once

#include <QString>
#include <QVariant>
#include <functional>

#include "data/MenuIds.h"

class QWidget;

namespace data {
class RecordSet;
}

namespace rights {

// Which menu items of the main window and the report list a user sees and may use. The rights
// are applied in four steps that always run together and in this order: the hide step, the
// show step (per site, Davrelon.tbMedMenu), the disable step and the enable step (per employee,
// Davrelon.tbMedUserSetting). The enable step also keeps some rights in the shared right flags
// that other windows read when they enable their own controls.
class UserSetting {
  public:
    // The disable step: disables the controlled items and clears the right flags (except
    // blnRightSOAComplete and blnRightFeeAdjustment). Visibility is not touched.
    void Initialize_Menu();
    // The hide step: hides the items marked hidden and disables the three marked disabled.
    void Initialize_MenuVisibility();
    // The enable step: per row of the logged-in employee, sets Enabled of the ID's items and
    // the ID's flag to whether the row grants. Any failure ends it silently; what was set
    // before stays.
    void Load_UserSetting();
    // The show step: per row of the site-wide table, sets Visible of the ID's items to whether
    // the row grants. A failure passes to the caller.
    void Load_MenuSetting();

    // The rows of one table applied in the order given (the server's order: later rows win).
    void applySiteRows(const data::RecordSet& rows);
    void applyEmployeeRows(const data::RecordSet& rows);

    // A row grants when its status reads as a true bit: 1 in the bit column (or the text
    // "True"). Null, 0 and any other number or text withhold.
    static bool grants(const QVariant& status);
    // A row addresses ID n when its MenuID, as text, is exactly the decimal digits of n.
    static bool addresses(const QVariant& menuId, int id);

    // Where the steps find a window: the shared instance, created (and loaded) on first use.
    // Tests put windows of their own in place; nullptr restores the program's windows.
    using WindowProvider = std::function<QWidget*()>;
    static void setWindowProvider(MenuWindow window, WindowProvider provider);
};

// The shared instance objUserSetting, created on first use.
UserSetting& objUserSetting();

// The four steps in their order on objUserSetting: hide, show, disable, enable. Failures of
// the hide, show and disable steps pass to the caller.
void applyMenuRights();

}  // namespace rights
