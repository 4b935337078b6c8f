#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "ui/MenuTree.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;

namespace reports {

// The report list: the place from which every register, logbook, aging and payment report,
// monitoring list, statistic and blank claim form is chosen. It holds no data of its own: its
// menu bar ("Reports", "&Logbooks", "Special Reports") opens the report dialogs. Its load
// re-applies the menu rights of both windows; it is unloaded when the user closes it.
class frmReportList : public QDialog {
    Q_OBJECT
  public:
    explicit frmReportList(QWidget* parent = nullptr);
    ~frmReportList() override;

    // Runs the load once: at the first showing, or when the menu rights first reach the
    // window's items.
    void ensureLoaded();
    bool loaded() const { return loaded_; }

    // Menu items by name (a sub-menu by the name of its item); nullptr for an unknown name.
    QAction* menuItem(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // Every item name in menu order, separators included.
    const QStringList& menuItemNames() const { return menus_.names(); }
    // The name of the menu that holds an item ("" for a menu of the menu bar).
    QString parentOf(const QString& name) const { return menus_.parentOf(name); }

    QMenuBar* menuBar() const { return menuBar_; }
    // The status line at the bottom of the window.
    QString statusText() const;

    // Runs what is registered for an item (ui::Commands under "frmReportList"); with nothing
    // registered, writes "<caption> is not available yet." into the status line.
    void runCommand(const QString& name);
    // Writes "<caption> is not available yet." into the status line.
    void notAvailable(const QString& itemName);

  public slots:
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Form_Load();
    void buildMenus();
    void runMenuItem(QAction* item);

    bool loaded_ = false;
    QMenuBar* menuBar_ = nullptr;
    QStatusBar* sbReportList_ = nullptr;
    ui::MenuTree menus_;
};

}  // namespace reports
