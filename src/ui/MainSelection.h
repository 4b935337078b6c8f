#pragma once

#include <QMetaObject>
#include <QString>

class QWidget;

namespace ui {

// What the main window's menu items and toolbar buttons read of its patient lists. The main
// window implements it; a handler registered for one of its items (DAVRELON_COMMAND) reaches
// it through its host, so windows of other areas never include the main window nor look for
// its controls by name. While it lives it shows the program's progress line (ui::ProgressLine)
// in panel 1 of its status bar.
class MainSelection {
  public:
    MainSelection();
    virtual ~MainSelection();
    MainSelection(const MainSelection&) = delete;
    MainSelection& operator=(const MainSelection&) = delete;

    // Which list of a tab a cell is read from: the tab's patient list (flexMSHList of the tab),
    // or the confinement sub-list under the discharged list of tab 2 (flexMSHSubList).
    enum class ListOf { Tab, Confinements };
    // Whether the text is read as shown or with the blanks at both ends removed.
    enum class Trim { AsShown, Trimmed };

    // The tab shown: 0 In-Patient, 1 Out-Patient, 2 Discharged, 3 Computed, 4 Posted.
    virtual int selectedTab() const = 0;
    // The admission number of the current row of the current tab, untrimmed; "" when the list
    // is empty: tabs 0 and 4 column 4, tabs 1 and 3 column 1, tab 2 column 3 of the
    // confinement sub-list.
    virtual QString GetIDNUM() const = 0;
    // The one way the item handlers read the lists: the text of a column at the current row of
    // a list; "" for an empty list (header and one blank row), a tab without that list or a
    // column it does not have.
    virtual QString cellAt(int tab, ListOf list, int column, Trim trim) const = 0;
    // Reloads the list of a tab (0 to 4) from its source with its filters and search text.
    virtual void LoadLists(int intTab) = 0;
    // The hospital number of strSelectedIdNum (the in-patient table for a numeric number, the
    // out-patient table otherwise); "" when none.
    virtual QString GetSelectedHospNum() const = 0;
    // The trimmed admission number of the list row that last received the focus.
    virtual QString selectedIdNum() const = 0;
    virtual void setSelectedIdNum(const QString& idNum) = 0;
    // Writes into a panel of the main window's status bar (from 1; progress goes to panel 1).
    virtual void setStatusPanelText(int panel, const QString& text) = 0;
    // Whether the computed tab (3) lists out-patients ("O.P." chosen, not "I.P."); a host
    // without that choice lists in-patients.
    virtual bool computedListsOutPatients() const { return false; }
    // Another user has unlocked the program (the lock screen): the main window sets its options
    // from the new user's rights, disables its therapy check boxes until a row is selected and
    // shows the new user's initials. A host without these has nothing to follow.
    virtual void followNewUser() {}

    // The main window's admission in work: the claim that its Part V "Standard Format" and
    // Claim Form 2 items last printed; "Part 4 and 5", the blank Part V and the availment
    // windows it opens take it. Empty until one of them sets it.
    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }

    // The selection of a host window, or nullptr when the host is not the main window.
    static MainSelection* of(QWidget& host);

  private:
    QString idNum_;
    QMetaObject::Connection progress_;
};

}  // namespace ui
