/*
 * Backs the Instances templates with one list, at most one entry per window type, oldest first; an
 * entry leaves the list before its widget is destroyed here, so a destructor that calls back in
 * finds the list consistent.
 */
#include "ui/Instances.h"

namespace ui {

namespace {

struct Entry {
    std::type_index type;
    // Turns null when the widget is destroyed elsewhere; find() then returns nullptr although the
    // entry remains.
    QPointer<QWidget> widget;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
}

}  // namespace

QWidget* Instances::find(std::type_index type) {
    for (const Entry& e : entries()) {
        if (e.type == type) {
            return e.widget.data();
        }
    }
    return nullptr;
}

void Instances::add(std::type_index type, QWidget* widget) {
    // Drops such a leftover entry, keeping the type unique.
    remove(type);
    entries().push_back(Entry{type, widget});
}

void Instances::remove(std::type_index type) {
    auto& e = entries();
    for (auto it = e.begin(); it != e.end(); ++it) {
        if (it->type == type) {
            QPointer<QWidget> w = it->widget;
            e.erase(it);
            delete w.data();
            return;
        }
    }
}

void Instances::removeLater(std::type_index type) {
    auto& e = entries();
    for (auto it = e.begin(); it != e.end(); ++it) {
        if (it->type == type) {
            QPointer<QWidget> w = it->widget;
            e.erase(it);
            if (w) {
                // Deletion waits for the event loop, so the window disappears from view now.
                w->hide();
                w->deleteLater();
            }
            return;
        }
    }
}

void Instances::unloadAll() {
    auto& e = entries();
    // Looks at the end afresh each round, as a destructor may change the list.
    while (!e.empty()) {
        QPointer<QWidget> w = e.back().widget;
        e.pop_back();
        delete w.data();
    }
}

}  // namespace ui
