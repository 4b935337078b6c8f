#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace ui {

// A window's menu bar built from its items in menu order. An item followed by a deeper one
// opens a sub-menu; every item (a sub-menu by its menu action, which its QMenu shares) gets
// its name as object name, so that the menu rights and tests find it by name.
class MenuTree {
  public:
    struct Item {
        int level;  // the first item's level is the menu bar's
        QString name;
        QString caption;  // "-" for a separator line
        bool hidden;      // hidden in the design
        bool disabled = false;
        bool actsOnOpen = false;  // a sub-menu that acts when it opens
        QString shortcut;         // a leaf's key sequence ("F4", "Ctrl+N")
    };

    // Fills the bar; onLeaf(action) is called for every item that opens no sub-menu
    // (separators excepted), onOpen(menu) for every sub-menu that acts when it opens.
    void build(QMenuBar* bar, const QList<Item>& items, const std::function<void(QAction*)>& onLeaf,
               const std::function<void(QMenu*)>& onOpen = {});

    QAction* item(const QString& name) const { return items_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    // The name of the menu that holds an item ("" for a menu of the bar).
    QString parentOf(const QString& name) const { return parentOf_.value(name); }
    const QStringList& names() const { return order_; }

    // An item acts only while it and every menu above it are visible and enabled.
    bool reachable(const QAction* action) const;

    // A caption as the user reads it: access-key marks removed, "&&" read as "&".
    static QString plainCaption(const QString& caption);

  private:
    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QString> parentOf_;
    QStringList order_;
};

}  // namespace ui
