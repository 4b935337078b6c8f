/*
 * Turns a flat list of levelled items into nested menus in one pass, looking one item ahead to
 * tell a sub-menu from a leaf. The same pass fills the name tables, which reachable() later climbs
 * from an action to the bar. That climb goes by object name, so renaming a built action cuts it
 * off from its parents.
 */
#include "ui/MenuTree.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace ui {

void MenuTree::build(QMenuBar* bar, const QList<Item>& items,
                     const std::function<void(QAction*)>& onLeaf,
                     const std::function<void(QMenu*)>& onOpen) {
    if (items.isEmpty()) {
        return;
    }
    const int top = items.front().level;
    std::vector<QMenu*> open;  // the sub-menu being filled at each depth
    // Levels 1, 2, 2, 1 give depths 0, 1, 1, 0: the first item becomes a sub-menu kept in open[0],
    // the next two go into it, and the last is a leaf on the bar.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item& d = items[i];
        // No item may have a level below the first one's, as the negative difference would wrap to
        // a huge index; levels may also deepen by only one step at a time.
        const size_t depth = static_cast<size_t>(d.level - top);
        const bool opensSubMenu = i + 1 < items.size() && items[i + 1].level > d.level;
        QMenu* parentMenu = depth > 0 ? open[depth - 1] : nullptr;
        QAction* action = nullptr;
        if (d.caption == QLatin1String("-")) {
            action = parentMenu->addSeparator();
        } else if (opensSubMenu) {
            auto* sub =
                new QMenu(d.caption, parentMenu != nullptr ? static_cast<QWidget*>(parentMenu)
                                                           : static_cast<QWidget*>(bar));
            // Children record this object name as their parent's, so it must be set before they
            // are built.
            sub->setObjectName(d.name);
            action = parentMenu != nullptr ? parentMenu->addMenu(sub) : bar->addMenu(sub);
            if (open.size() <= depth) {
                open.resize(depth + 1, nullptr);
            }
            open[depth] = sub;
            menus_.insert(d.name, sub);
            if (d.actsOnOpen && onOpen) {
                onOpen(sub);
            }
        } else {
            action =
                new QAction(d.caption, parentMenu != nullptr ? static_cast<QObject*>(parentMenu)
                                                             : static_cast<QObject*>(bar));
            if (parentMenu != nullptr) {
                parentMenu->addAction(action);
            } else {
                bar->addAction(action);
            }
            if (!d.shortcut.isEmpty()) {
                action->setShortcut(QKeySequence(d.shortcut));
            }
            // The callback runs before the action gets its name, visibility and enabled state
            // below, so it cannot rely on them.
            onLeaf(action);
        }
        action->setObjectName(d.name);
        action->setVisible(!d.hidden);
        action->setEnabled(!d.disabled);
        // A repeated name replaces the earlier entry in the tables, while order_ keeps both.
        items_.insert(d.name, action);
        parentOf_.insert(d.name, parentMenu != nullptr ? parentMenu->objectName() : QString());
        order_.append(d.name);
    }
}

// Climbs by recorded parent names until a menu of the bar, whose parent name is empty; a null
// action counts as reachable.
bool MenuTree::reachable(const QAction* action) const {
    while (action != nullptr) {
        if (!action->isVisible() || !action->isEnabled()) {
            return false;
        }
        const QString parent = parentOf_.value(action->objectName());
        action = parent.isEmpty() ? nullptr : item(parent);
    }
    return true;
}

// "&Save && E&xit" becomes "Save & Exit"; a single mark at the very end is dropped too.
QString MenuTree::plainCaption(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

}  // namespace ui
