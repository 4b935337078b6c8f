#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class FlexGrid;
}

namespace rights {

// The rights editor ("User Rights"): an administrator chooses an employee of department "00" or
// "8" and grants or withdraws, item by item, the employee's rights to the menu items of the
// main window and the report list, in seven grids. Save stores every row of the seven grids in
// one transaction through Davre_SaveUserRights and applies the logged-in user's rights again
// (the enable step). The window unloads when it closes.
class frmUserSetting : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kGrids = 7;
    static const QString kTicked;    // the status picture of a granted right
    static const QString kUnticked;  // of a withheld one

    explicit frmUserSetting(QWidget* parent = nullptr);

    ui::FlexGrid* grdUsers() const { return grdUsers_; }
    // The rights grid of an inner tab (0 "Menu" to 6 "Special Access").
    ui::FlexGrid* rightsGrid(int tab) const { return grids_[static_cast<size_t>(tab)]; }
    QTabWidget* sstUserSetting() const { return sstUserSetting_; }
    QTabWidget* tabMenu() const { return tabMenu_; }
    QLineEdit* txtSearch() const { return txtSearch_; }
    QLabel* lblName() const { return lblName_; }
    QCheckBox* chkSelect() const { return chkSelect_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    // The employee being edited.
    const QString& employeeId() const { return employeeId_; }

    void LoadEmployees();
    void LoadMenus();
    void LoadGridImage();
    void Grid_Init();
    void grdMenu_Init();
    void grdFile_Init();
    void grdReports_Init();
    void grdOptions_Init();
    void grdLogbooks_Init();
    void grdSpecialButtons_Init();
    void grdSpecialAccess_Init();

  public slots:
    void cmdSave_Click();
    void cmdClose_Click();
    // Chooses the employee of a row of the users grid (double click or Enter).
    void chooseEmployee(int row);
    void chkSelect_Click(bool checked);
    void txtSearch_Change(const QString& text);
    void tabMenu_Click(int tab);
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Form_Load();
    void initRightsGrid(int tab);
    void toggle(int tab, int row);
    void setPicture(ui::FlexGrid* grid, int row);

    bool loaded_ = false;
    QString employeeId_;
    std::array<bool, kGrids> selectAll_{};
    QTabWidget* sstUserSetting_;
    QTabWidget* tabMenu_;
    ui::FlexGrid* grdUsers_;
    std::array<ui::FlexGrid*, kGrids> grids_{};
    QLineEdit* txtSearch_;
    QLabel* lblName_;
    QCheckBox* chkSelect_;
    QPushButton* cmdSave_;
    QPushButton* cmdClose_;
};

}  // namespace rights
