#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "main/frmDavrelon_targets.h"
#include "ui/MainSelection.h"
#include "ui/MenuTree.h"
#include "ui/Windows.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolBar;

namespace data {
class RecordSet;
}

namespace ui {
class FlexGrid;
}

namespace mainwin {

// The application window: five patient-list tabs, the menu bar, the toolbar with the notices
// and the therapy check boxes, and the status bar that other windows write their progress into.
// It is created (and loaded) on first use and lives until the program ends; closing it asks
// first and then ends the program.
class frmDavrelon : public QMainWindow, public ui::MainSelection {
    Q_OBJECT
  public:
    static constexpr int kTabCount = 5;
    static constexpr int kToolbarPositions = 12;

    explicit frmDavrelon(QWidget* parent = nullptr);
    ~frmDavrelon() override;

    // Enables the eight toolbar buttons and then the eight menu items of the options per tab
    // (tab 0 In-Patient to 4 Posted), by site and the user's rights.
    void EnableDisableOptions(int intTab);
    // Reloads the list of a tab (0 to 4) from its source with the tab's filters and search
    // text, colours its rows and makes row 1 current; a failing source leaves the list as it
    // was and says why.
    void LoadLists(int intTab) override;
    // Fills the confinement sub-list of tab 2 with the discharged admissions of a patient.
    void LoadSubReceivableList(const QString& HospNum);

    // Menu items by name (sub-menus by the name of their item); nullptr for an unknown name.
    // The menu rights set Visible and Enabled through these.
    QAction* menuItem(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // Every item name in menu order.
    const QStringList& menuItemNames() const { return menus_.names(); }
    // Toolbar button (or separator) at a position from 1.
    QAction* toolbarButton(int position) const;

    // Shows the initials of the user now logged in (the session's Initial) in panel 2: at load,
    // and again when another user unlocks the program.
    void ShowUserInitials();

    // The selection of the patient lists (ui::MainSelection).
    int selectedTab() const override;
    QString cellAt(int tab, ListOf list, int column, Trim trim) const override;
    QString GetIDNUM() const override;
    QString GetSelectedHospNum() const override;
    QString selectedIdNum() const override { return strSelectedIdNum; }
    void setSelectedIdNum(const QString& idNum) override { strSelectedIdNum = idNum; }

    // Panels of the status bar, numbered from 1. Other windows write their progress into
    // panel 1.
    void setStatusPanelText(int panel, const QString& text) override;
    bool computedListsOutPatients() const override;
    void followNewUser() override;
    QString statusPanelText(int panel) const;

    // The window's printer settings (the common dialog's printer).
    QPrinter& printer() { return printer_; }
    // Whether "&Auto Search" is checked.
    bool autoSearch() const;

    // Controls other parts of the window work with.
    QTabWidget* ssTabMed() const { return ssTabMed_; }
    ui::FlexGrid* flexMSHList(int index) const { return flexMSHList_.value(index); }
    ui::FlexGrid* flexMSHSubList() const { return flexMSHSubList_; }
    QComboBox* cmbType() const { return cmbType_; }
    QLineEdit* txtSearch(int index) const { return txtSearch_.value(index); }
    QPushButton* cmdSearch(int index) const { return cmdSearch_.value(index); }
    QFrame* frmMain(int index) const { return frmMain_.value(index); }
    QGroupBox* fraList(int index) const { return fraList_.value(index); }
    QPushButton* btnNotification() const { return btnNotification_; }
    QPushButton* btnRTH() const { return btnRTH_; }
    QPushButton* cmdNoticeToPhilhealth() const { return cmdNoticeToPhilhealth_; }
    QPushButton* cmdPrintCM() const { return cmdPrintCM_; }
    QCheckBox* chkHemo() const { return chkHemo_; }
    QCheckBox* chkRT() const { return chkRT_; }
    QCheckBox* chkChemo() const { return chkChemo_; }
    QTimer* TimerRTH() const { return TimerRTH_; }
    QTimer* TimerImg2() const { return TimerImg2_; }
    // The picture btnRTH shows (1 to 3 of ImgListRTH), 0 before the first frame.
    int rthPicture() const { return rthPicture_; }
    // Pictures of the admitted-member notice, from 1.
    QPixmap ImgListNoticeAdmPHICPx(int index) const { return noticePictures_.value(index - 1); }

    // The filter codes the list sources receive (0 when no option of the group is chosen).
    int optRegistration() const;
    int optSex(int group) const;
    int optPatientType() const;
    int optInOutCode() const;

    // "Y" when the admission's computation has no PTB mark, its mark ("N", ...) when it has
    // one, "" when the admission has no computation.
    static QString GetPTB(const QString& IdNum);

    // The therapy check boxes are disabled until a row is selected (at load and after another
    // user unlocks the program).
    void disableTherapyBoxes();

    // Opens a target window with the properties given and returns what it hands back; while
    // no window of that name is registered, writes "<caption> is not available yet." into
    // panel 1 and returns an invalid value. The caption given replaces the target's.
    QVariant openTarget(const TargetWindow& target, const ui::WindowArgs& args = {},
                        const QString& caption = QString());

    // Window-level state.
    QString strSelectedIdNum;
    bool blnHasForm1 = false;
    bool blnFirstTabClick = false;
    bool blnJustLoaded = false;
    // The record sets behind the bound lists (created on first use).
    std::shared_ptr<data::RecordSet> recMainList;
    std::shared_ptr<data::RecordSet> recSubList;

    // Runs what is registered for a menu item, toolbar action or notice button of this window
    // (ui::Commands under "frmDavrelon"); with nothing registered, writes "<caption> is not
    // available yet." into panel 1 (the item's caption, or the caption given).
    void runCommand(const QString& name, const QString& caption = QString());
    // Every name the window runs commands under: its menu items, then "PrintChargesStatement"
    // (toolbar position 9) and the notice buttons.
    static QStringList commandNames();

    // The handlers of the window's own items.
    void mnuRefresh_Click();
    void mnuPrinterSetup_Click();
    // Runs after the item's check mark has toggled.
    void mnuAutoSearch_Click();
    void mnuExit_Click();

    // A toolbar button by its position.
    void tbDavrelon_ButtonClick(int position);
    // The tab container changed to another tab.
    void ssTabMed_Click(int previousTab);
    void TimerRTH_Timer();
    void TimerImg2_Timer();

    // The list events (index 0 to 4 a patient list, 5 the confinement sub-list).
    void flexMSHList_GotFocus(int index);
    void flexMSHList_Click(int index);
    void flexMSHList_DblClick(int index);
    void cmdSearch_Click(int index);

    // The item handlers of the lists, the dispatch, the notices and the therapy boxes.
    void mnuDavrelonDataEntry_Click();
    void mnuDirect_Click();
    void mnuForm1_Click();
    void mnuAutomaticComputation_Click();
    void mnuRTHClaims_Click();
    void btnNotification_Click();
    void therapyBox_Click(QCheckBox* box);
    void mnuViewResults_Click();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void buildToolbar();
    void buildTabs();
    void buildStatusBar();
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void RefreshElapsedClaimsNotice();
    void RefreshAdmittedPhicNotice();
    void buildSearchAndFilters();
    void connectLists();
    // A saved claim, computation, payment, member or transmittal (data::Changes) reloads the
    // shown list once the notices of that save are in, on the row it showed before.
    void listenForChanges();
    void reloadAfterChange();
    bool reloadQueued_ = false;
    // Fills the list of the tab; true when a search by name found more rows than the list
    // shows.
    bool loadList(int tab);
    void showEmptyList(ui::FlexGrid& grid, int which);
    void colourForm1(int tab);
    void colourComputed(int tab);
    void focusHandling(int index);
    void filterClicked(int searchButton);
    void searchTextChanged(int index);
    bool searchBoxKey(QLineEdit* box, QKeyEvent* event);
    bool listEvent(QObject* watched, QEvent* event);
    void showTherapyMarks(const QString& selected);
    // The navigation items the window serves itself when no other area registers them.
    bool runNavigation(const QString& name);
    // Runs a handler; a failure inside it says "ERROR : " and why, and restores the pointer
    // and panel 1.
    void guarded(const std::function<void()>& handler);
    // Writes "<what> is not available yet." into panel 1.
    void notAvailable(const QString& what);
    // The caption of a menu item without its access-key marks.
    QString captionOf(const QString& itemName) const;
    void runMenuItem(QAction* item);
    void enableFramesForTab(int tab);
    void refreshKeyPanels();
    static QPixmap speechBubble(const QColor& colour);

    ui::MenuTree menus_;
    QList<QAction*> toolbarButtons_;
    QToolBar* tbDavrelon_ = nullptr;
    QTabWidget* ssTabMed_ = nullptr;
    QList<QFrame*> frmMain_;
    QList<QGroupBox*> fraList_;
    QList<ui::FlexGrid*> flexMSHList_;
    ui::FlexGrid* flexMSHSubList_ = nullptr;
    QList<QPushButton*> cmdSearch_;
    QComboBox* cmbType_ = nullptr;
    QList<QLineEdit*> txtSearch_;
    QRadioButton* optCurrent_ = nullptr;
    QRadioButton* optPast_ = nullptr;
    QList<QRadioButton*> optAll_;
    QList<QRadioButton*> optMale_;
    QList<QRadioButton*> optFemale_;
    QList<QRadioButton*> optInOut_;
    QList<QRadioButton*> optPT_;
    QCheckBox* chkRecent_ = nullptr;
    QCheckBox* chkWithPayments_ = nullptr;
    QPushButton* btnNotification_ = nullptr;
    QPushButton* btnRTH_ = nullptr;
    QPushButton* cmdNoticeToPhilhealth_ = nullptr;
    QPushButton* cmdPrintCM_ = nullptr;
    QCheckBox* chkHemo_ = nullptr;
    QCheckBox* chkRT_ = nullptr;
    QCheckBox* chkChemo_ = nullptr;
    QTimer* TimerRTH_ = nullptr;
    QTimer* TimerImg2_ = nullptr;
    QList<QPixmap> rthPictures_;
    int intRTHImageIndex = 0;
    int rthPicture_ = 0;
    QTimer* dateTimer_ = nullptr;
    QList<QLabel*> panels_;
    QList<QPixmap> noticePictures_;
    QPrinter printer_;
    bool capsLock_ = false;
    bool numLock_ = false;
    bool insertMode_ = false;
    bool unloading_ = false;
    // The closing question is waiting for its answer: further close requests are ignored.
    bool closeQuestionOpen_ = false;
    int currentTab_ = 0;
};

}  // namespace mainwin
