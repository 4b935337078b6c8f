#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/values/Registry.h"

class QObject;
class QWidget;

namespace ui {

// A window's arguments: its public properties by name ("IdNum", ...).
using WindowArgs = QVariantMap;

// How a window is reached by its name.
struct WindowEntry {
    // Sets the window's properties from the arguments, shows it as its callers expect (usually
    // modal) and returns what they read back when it closes ("SavedEntry", a pick), or an
    // invalid value.
    std::function<QVariant(const WindowArgs&)> open;
    // The window's default instance, created (and loaded) on first use; empty when the window
    // hands out none.
    std::function<QWidget*()> instance;
    // The window's class, where its registration gives it (the report dialogs'): what kind of
    // window a name stands for, known without creating the window.
    const QMetaObject* type = nullptr;
};

// The windows of the program by name. A window registers itself from its own file
// (DAVRELON_WINDOW), so that another window reaches it without including it.
class Windows {
  public:
    static bool add(const QString& name, WindowEntry entry);
    static bool has(const QString& name);
    // Opens the window; throws RegistryError naming the window when none is registered.
    static QVariant open(const QString& name, const WindowArgs& args = {});
    // The window's default instance; throws RegistryError when none is registered.
    static QWidget& instance(const QString& name);
    // The class the window's registration gives; nullptr when it gives none or no window of
    // that name is registered.
    static const QMetaObject* typeOf(const QString& name);
    static QStringList names();
    // Names registered twice (the first registration is kept).
    static QStringList duplicates();

    using StandIn = Registry<QString, WindowEntry>::StandIn;
    // Tests: the entry answers for the name while the stand-in lives.
    [[nodiscard]] static StandIn standIn(const QString& name, WindowEntry entry);
    // Tests: no window answers for the name while the stand-in lives.
    [[nodiscard]] static StandIn absence(const QString& name);
};

// Sets a window's public properties (Q_PROPERTY) from the arguments, by name, the caption
// ("Caption") last: setting it may load the window, which then sees the other arguments.
// Throws RegistryError for a name the window has no property of, ConversionError (type
// mismatch) for a value the property cannot take.
void setArguments(QObject& window, const WindowArgs& args);

// The entry of a window of type T shown modal through the dialog service, without arguments.
template <class T>
WindowEntry modalWindow() {
    return WindowEntry{
        [](const WindowArgs&) {
            Dialogs::exec(Instances::fresh<T>());
            return QVariant();
        },
        [] { return static_cast<QWidget*>(&Instances::get<T>()); },
    };
}

}  // namespace ui

// Registers the window `name` with the entry that the body returns:
//   DAVRELON_WINDOW(frmUserSetting) { return ui::modalWindow<frmUserSetting>(); }
#define DAVRELON_WINDOW(name)                                          \
    static ui::WindowEntry windowEntry_##name();                       \
    [[maybe_unused]] static const bool windowRegistered_##name =       \
        ui::Windows::add(QStringLiteral(#name), windowEntry_##name()); \
    static ui::WindowEntry windowEntry_##name()
