#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

class QObject;
class QWidget;

namespace ui {

// The items of a menu window by name, as the menu rights address them: its named actions (menu
// items, toolbar buttons) and, for a name no action has, the control of that name on the
// window (a check box). The window's actions are indexed once, when this is made.
class MenuItems {
  public:
    explicit MenuItems(QWidget* window);
    // The item of that name; nullptr without a window or an item of that name.
    QObject* find(const QString& name) const;

  private:
    QPointer<QWidget> window_;
    QHash<QString, QPointer<QObject>> actions_;
};

}  // namespace ui
