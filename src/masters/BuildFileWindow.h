#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "ui/LoadedWindow.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class FlexGrid;
}

namespace masters {

// "Davrelon Build File Maintenance": the charge items of each revenue centre, one tab each,
// classified for the insurer by a click on a mark that saves and logs at once. The newer and the
// older window differ in their lists (the older's last column is the NC flag), in what a click on
// M or NM does to the category marks, and in the width of the description column.
class BuildFileWindow : public ui::LoadedWindow {
    Q_OBJECT

  public:
    void Form_Load() override;

    // Fills the grid of a tab from its list with the tab's search text.
    void LoadList(int intTab);
    // Whether the current item of the Others tab is equipment (section "EQ").
    bool CheckRevenueID();

  protected:
    BuildFileWindow(const QString& name, bool older, QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct TabControls {
        QGroupBox* search = nullptr;
        QLineEdit* text = nullptr;
        QPushButton* button = nullptr;
        ui::FlexGrid* grid = nullptr;
        // The version of each listed item's classification by its code, which a click's save
        // checks; moved on by this window's own saves.
        QHash<QString, qint64> versions;
    };
    void buildTab(int tab);
    void search(int tab);
    void tabChanged(int tab);
    void autoLoadClicked();
    void gridClicked(int tab);
    bool ncShown(int tab) const;

    const bool older_;
    bool blnSectionEQ_ = false;
    QTabWidget* sstabBF_;
    QCheckBox* chkAutoLoad_;
    QList<TabControls> tabs_;
};

}  // namespace masters
