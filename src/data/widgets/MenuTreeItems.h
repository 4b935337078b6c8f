#pragma once

#include <QList>
#include <span>

#include "data/MenuLayouts.h"
#include "ui/MenuTree.h"

namespace rights {

// A layout as the items a window's menu tree is built from.
QList<ui::MenuTree::Item> menuTreeItems(std::span<const MenuLayoutItem> layout);

}  // namespace rights
