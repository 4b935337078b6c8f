#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ui/values/Registry.h"

class QWidget;

namespace ui {

// What a menu item (or toolbar button) does; host is the window whose menu holds it.
using Command = std::function<void(QWidget& host)>;

// The handlers of the menu items of the program's menu windows, by window and item name. A
// handler is registered from the file of the window or dialog it opens (DAVRELON_COMMAND);
// a menu window runs what is registered for an item, and says that an item with no handler
// is not available yet.
class Commands {
  public:
    static bool add(const QString& window, const QString& item, Command command);
    // nullptr when the item has no handler.
    static const Command* find(const QString& window, const QString& item);
    // The items of a window that have a handler, in order.
    static QStringList items(const QString& window);
    // "window.item" of every item registered twice (the first registration is kept).
    static QStringList duplicates();

    using StandIn = Registry<QString, Command>::StandIn;
    // Tests: the handler answers for the item while the stand-in lives.
    [[nodiscard]] static StandIn standIn(const QString& window, const QString& item,
                                         Command command);
};

}  // namespace ui

// Registers the handler of the item of a menu window; the body sees `host`, the window:
//   DAVRELON_COMMAND(frmDavrelon, mnuUserSetting) { ... }
#define DAVRELON_COMMAND(window, item)                                                          \
    static void command_##window##_##item(QWidget& host);                                       \
    [[maybe_unused]] static const bool commandRegistered_##window##_##item = ui::Commands::add( \
        QStringLiteral(#window), QStringLiteral(#item), &command_##window##_##item);            \
    static void command_##window##_##item([[maybe_unused]] QWidget& host)
