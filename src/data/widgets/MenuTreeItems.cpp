/*
 * Turns a menu layout into tree items, one per entry and in the same order, splitting the flag
 * bits into separate hidden, disabled and acts-on-open values.
 */
#include "data/widgets/MenuTreeItems.h"

namespace rights {

QList<ui::MenuTree::Item> menuTreeItems(std::span<const MenuLayoutItem> layout) {
    QList<ui::MenuTree::Item> items;
    items.reserve(static_cast<qsizetype>(layout.size()));
    for (const MenuLayoutItem& d : layout) {
        items.append({d.level, QLatin1String(d.name), QString::fromLatin1(d.caption),
                      (d.flags & kMenuHidden) != 0, (d.flags & kMenuDisabled) != 0,
                      (d.flags & kMenuActsOnOpen) != 0, QString::fromLatin1(d.shortcut)});
    }
    return items;
}

}  // namespace rights
