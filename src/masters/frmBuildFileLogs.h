#pragma once

#include <QList>

#include "ui/LoadedWindow.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class FlexGrid;
}

namespace masters {

// "Build File Logs": the classification changes of each revenue centre, searched by the day of
// the change or by the employee who made it. Reads only.
class frmBuildFileLogs : public ui::LoadedWindow {
    Q_OBJECT

  public:
    explicit frmBuildFileLogs(QWidget* parent = nullptr);

    void Form_Load() override;
    void Grid_Init(int tab);

  private:
    struct LogTab {
        QGroupBox* fraDate = nullptr;
        QDateEdit* dtpDate = nullptr;
        QGroupBox* fraSearch = nullptr;
        QLineEdit* txtSearch = nullptr;
        QCheckBox* chkDate = nullptr;
        QCheckBox* chkEmp = nullptr;
        ui::FlexGrid* grid = nullptr;
    };
    void buildTab(int tab);
    void LoadBuildFileLogs(int tab);
    void search(int tab);
    void dateActivated(int tab);
    void employeeActivated(int tab);

    QTabWidget* sstabBF_;
    QList<LogTab> tabs_;
};

}  // namespace masters
