#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <vector>

namespace ui {

// The default instance of each window: created on first use, kept (closing only hides it)
// until something unloads it. Windows are created without a parent.
class Instances {
  public:
    // The window of type T, created on first use.
    template <class T>
    static T& get() {
        if (QWidget* w = find(typeid(T))) {
            return *static_cast<T*>(w);
        }
        T* created = new T();
        add(typeid(T), created);
        return *created;
    }

    // The window of type T for a new opening: the window an earlier opening left (hidden) is
    // destroyed first, so that nothing one opener gave it (a mode, a number, a text, a size)
    // reaches the next. A window still shown is in use and is handed back as it is. What a
    // window hands back stays readable through get<T>() until its next opening.
    template <class T>
    static T& fresh() {
        if (QWidget* w = find(typeid(T)); w != nullptr && !w->isVisible()) {
            remove(typeid(T));
        }
        return get<T>();
    }

    // The window of type T when it exists, else nullptr.
    template <class T>
    static T* existing() {
        return static_cast<T*>(find(typeid(T)));
    }

    template <class T>
    static bool isLoaded() {
        return find(typeid(T)) != nullptr;
    }

    // Destroys the window of type T; the next get<T>() creates it afresh.
    template <class T>
    static void unload() {
        remove(typeid(T));
    }

    // Takes the window of type T out of the registry and destroys it once control is back in
    // the event loop: for a window that unloads itself from one of its own handlers.
    template <class T>
    static void unloadLater() {
        removeLater(typeid(T));
    }

    // Destroys every window, newest first (program end, tests).
    static void unloadAll();

  private:
    static QWidget* find(std::type_index type);
    static void add(std::type_index type, QWidget* widget);
    static void remove(std::type_index type);
    static void removeLater(std::type_index type);
};

}  // namespace ui
