#pragma once

#include <QString>

class QWidget;

namespace ui {

// What the main window's menu items and toolbar buttons read of its patient lists. The main
// window implements it; a handler registered for one of its items (DAVRELON_COMMAND) reaches
// it through its host, so windows of other areas never include the main window. Other controls
// of the main window (the tabs' options, check boxes and lists) are found on the host by their
// object names.
class MainSelection {
  public:
    virtual ~MainSelection() = default;

    // The tab shown: 0 In-Patient, 1 Out-Patient, 2 Discharged, 3 Computed, 4 Posted.
    virtual int selectedTab() const = 0;
    // The admission number of the current row of the current tab, untrimmed; "" when the list
    // is empty: tabs 0 and 4 column 4, tabs 1 and 3 column 1, tab 2 column 3 of the
    // confinement sub-list.
    virtual QString GetIDNUM() const = 0;
    // The hospital number of strSelectedIdNum (the in-patient table for a numeric number, the
    // out-patient table otherwise); "" when none.
    virtual QString GetSelectedHospNum() const = 0;
    // The trimmed admission number of the list row that last received the focus.
    virtual QString selectedIdNum() const = 0;
    virtual void setSelectedIdNum(const QString& idNum) = 0;
    // Writes into a panel of the main window's status bar (from 1; progress goes to panel 1).
    virtual void setStatusPanelText(int panel, const QString& text) = 0;

    // The selection of a host window, or nullptr when the host is not the main window.
    static MainSelection* of(QWidget& host);
};

}  // namespace ui
