#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;

namespace data {
class RecordSet;
}

namespace ui {
class FlexGrid;
}

// Menu items whose Click handler another part of the main window still has to supply. Until
// then choosing one writes "<caption> is not available yet." into panel 1 of the status bar
// (frmDavrelon_pending.cpp). A handler that gets built leaves this list and is declared and
// defined in the file of its concern.
#define DAVRELON_MAIN_MENU_PENDING(X)                 \
    X(mnu_PMRF)                                       \
    X(mnuCF4Entry)                                    \
    X(mnu_ClaimProcessor)                             \
    X(mnuDirect)                                      \
    X(mnuDavrelonDataEntry)                           \
    X(mnuAutomaticComputation)                        \
    X(mnuMaternityEntry)                              \
    X(mnuSlashing)                                    \
    X(mnuForm1)                                       \
    X(mnuF1Cancellation)                              \
    X(mnuPHICReceived)                                \
    X(mnuPHICBatchReceived)                           \
    X(mnuRTHClaims)                                   \
    X(mnuPurging)                                     \
    X(mnuViewResults)                                 \
    X(mnuDeleteMember)                                \
    X(mnuDeleteEmployer)                              \
    X(mnuPettyCashVoucher)                            \
    X(mnuBatchPayment)                                \
    X(mnuPaymentEntry)                                \
    X(mnuBatchPrinting)                               \
    X(mnuReprintP34)                                  \
    X(mnuTransmittedClaims)                           \
    X(mnuPreviousMemberAvailment)                     \
    X(mnuPreviousPatientAvailment)                    \
    X(mnu_dx)                                         \
    X(mnuReason)                                      \
    X(mnuBatchUpdate)                                 \
    X(mnu_SOACompleteVer1)                            \
    X(mnu_SOACompleteVer2)                            \
    X(mnu_SOACompleteVer3_Preprinted)                 \
    X(mnu_SOACompleteVer3)                            \
    X(mnu_SOACompleteVerIII_NewFormat_Prepirint)      \
    X(mnu_SOACompleteVerIII_NewFormat_Complete)       \
    X(mnu_SOACompleteVerIV_Preprint)                  \
    X(mnu_SOACompleteVerIV_Complete)                  \
    X(mnu_SOACompleteVerIII_NewFormat_PNF_Preprinted) \
    X(mnu_SOACompleteVerIII_NewFormat_PNF_Complete)   \
    X(mnuPHICSummaryVer1)                             \
    X(mnuPHICSummaryVer2)                             \
    X(mnuSOAMaternity)                                \
    X(mnu_SOAPreprinted)                              \
    X(mnuOldFormat)                                   \
    X(mnuNewFormat)                                   \
    X(mnuACRFormat)                                   \
    X(mnuACRFormat_2018Rev)                           \
    X(mnuACRFormat_2018Rev_Template)                  \
    X(mnuACRFormat_2018Amnt_Disc)                     \
    X(mnuPPFNew)                                      \
    X(mnuSFNew)                                       \
    X(mnuMaternity)                                   \
    X(mnuPPFormOld)                                   \
    X(mnuStandardForm2)                               \
    X(mnuPart4and5)                                   \
    X(mnuPartVStandard)                               \
    X(mnuPartVBlank)                                  \
    X(mnuTransmittalReport)                           \
    X(mnuTBDotsTransmittalReport)                     \
    X(mnuMMHR)                                        \
    X(mnuCF3MCP)                                      \
    X(mnuCF3NonMCP)                                   \
    X(mnuClaimForm3_NewPCR)                           \
    X(mnuClaimForm3_NewMCP)                           \
    X(mnuHemoLedger)                                  \
    X(mnuChemoLedger)                                 \
    X(mnuRadioLedger)                                 \
    X(mnuCSF_123)                                     \
    X(mnuCSF_IVandV)                                  \
    X(mnuCSF_IVandV_2018Rev)                          \
    X(mnu_CSFComplete)                                \
    X(mnuCF4Page1)                                    \
    X(mnuCF4Page2)                                    \
    X(mnu_CourseWard)                                 \
    X(mnu_DrugsMeds)                                  \
    X(mnuBuildCaseRates)                              \
    X(mnuBuildFilesClassification)                    \
    X(mnuBF_PHICAccreOfDr)                            \
    X(mnu_PDD)                                        \
    X(mnuSignatories)                                 \
    X(mnuBuildFileLogs)                               \
    X(mnuCompenseMed)                                 \
    X(mnuPHICCaseRates)                               \
    X(mnu_RUVPoints)                                  \
    X(mnuHospitalInfo)                                \
    X(mnuUserSetting)                                 \
    X(mnuReportAndLogBooks)

namespace mainwin {

// The application window: five patient-list tabs, the menu bar, the toolbar with the notices
// and the therapy check boxes, and the status bar that other windows write their progress into.
// It is created (and loaded) on first use and lives until the program ends; closing it asks
// first and then ends the program.
class frmDavrelon : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr int kTabCount = 5;
    static constexpr int kToolbarPositions = 12;

    explicit frmDavrelon(QWidget* parent = nullptr);
    ~frmDavrelon() override;

    // The admission in work (the shared strCurrentIdNum); the window keeps no copy.
    QString IdNum() const;
    void setIdNum(const QString& value);

    // Enables the eight toolbar buttons and then the eight menu items of the options per tab
    // (tab 0 In-Patient to 4 Posted), by site and the user's rights.
    void EnableDisableOptions(int intTab);
    // Reloads the list of a tab.
    void LoadLists(int intTab);

    // Menu items by name (sub-menus by the name of their item); nullptr for an unknown name.
    // The menu rights set Visible and Enabled through these.
    QAction* menuItem(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // Every item name in menu order.
    const QStringList& menuItemNames() const { return menuOrder_; }
    // Toolbar button (or separator) at a position from 1.
    QAction* toolbarButton(int position) const;

    // Panels of the status bar, numbered from 1. Other windows write their progress into
    // panel 1.
    void setStatusPanelText(int panel, const QString& text);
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
    // Pictures of the admitted-member notice, from 1.
    QPixmap ImgListNoticeAdmPHICPx(int index) const { return noticePictures_.value(index - 1); }

    // Window-level state.
    QString strSelectedIdNum;
    bool blnHasForm1 = false;
    bool blnFirstTabClick = false;
    bool blnJustLoaded = false;
    // The record sets behind the bound lists (created on first use).
    std::shared_ptr<data::RecordSet> recMainList;
    std::shared_ptr<data::RecordSet> recSubList;

    // Menu handlers.
#define DAVRELON_DECLARE_CLICK(name) void name##_Click();
    DAVRELON_MAIN_MENU_PENDING(DAVRELON_DECLARE_CLICK)
#undef DAVRELON_DECLARE_CLICK
    void mnuLock_Click();
    void mnuRefresh_Click();
    void mnuPrinterSetup_Click();
    // Runs after the item's check mark has toggled.
    void mnuAutoSearch_Click();
    void mnuExit_Click();
    void mnu_Employer_Click();
    void mnu_PatientLogs_Click();
    void mnuFeeAdjustment_Click();
    // Sub-menus with an action of their own, run when they open.
    void mnuCSF_Click();
    void mnuCF4_Click();

    // The charges statement of toolbar position 9.
    void PrintChargesStatement();
    // A toolbar button by its position.
    void tbDavrelon_ButtonClick(int position);
    // The tab container changed to another tab.
    void ssTabMed_Click(int previousTab);
    void TimerRTH_Timer();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct MenuDef {
        int level;
        const char* name;
        const char* caption;
        const char* shortcut;
        int flags;
        void (frmDavrelon::*handler)();
    };
    static const QList<MenuDef>& menuTable();

    void buildMenus();
    void buildToolbar();
    void buildTabs();
    void buildStatusBar();
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void RefreshElapsedClaimsNotice();
    void RefreshAdmittedPhicNotice();
    // Writes "<what> is not available yet." into panel 1.
    void notAvailable(const QString& what);
    // The caption of a menu item without its access-key marks.
    QString captionOf(const QString& itemName) const;
    void runMenuItem(QAction* item, void (frmDavrelon::*handler)());
    bool reachable(const QAction* item) const;
    void enableFramesForTab(int tab);
    void refreshKeyPanels();
    static QPixmap speechBubble(const QColor& colour);

    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QString> parentOf_;
    QStringList menuOrder_;
    QList<QAction*> toolbarButtons_;
    QToolBar* tbDavrelon_ = nullptr;
    QTabWidget* ssTabMed_ = nullptr;
    QList<QFrame*> frmMain_;
    QList<QGroupBox*> fraList_;
    QList<ui::FlexGrid*> flexMSHList_;
    ui::FlexGrid* flexMSHSubList_ = nullptr;
    QList<QPushButton*> cmdSearch_;
    QComboBox* cmbType_ = nullptr;
    QPushButton* btnNotification_ = nullptr;
    QPushButton* btnRTH_ = nullptr;
    QPushButton* cmdNoticeToPhilhealth_ = nullptr;
    QPushButton* cmdPrintCM_ = nullptr;
    QCheckBox* chkHemo_ = nullptr;
    QCheckBox* chkRT_ = nullptr;
    QCheckBox* chkChemo_ = nullptr;
    QTimer* TimerRTH_ = nullptr;
    QTimer* dateTimer_ = nullptr;
    QList<QLabel*> panels_;
    QList<QPixmap> noticePictures_;
    QPrinter printer_;
    bool capsLock_ = false;
    bool numLock_ = false;
    bool insertMode_ = false;
    bool unloading_ = false;
    int currentTab_ = 0;
};

}  // namespace mainwin
