#include "ui/StandardIcons.h"

#include <QApplication>
#include <QHash>

namespace ui {

namespace {

// The icons made so far, released with the application (their pictures need it alive).
QHash<int, QIcon>* madeIcons = nullptr;

void releaseMadeIcons() {
    delete madeIcons;
    madeIcons = nullptr;
}

}  // namespace

QIcon standardIcon(QStyle::StandardPixmap which) {
    if (madeIcons == nullptr) {
        madeIcons = new QHash<int, QIcon>;
        qAddPostRoutine(releaseMadeIcons);
    }
    const int key = static_cast<int>(which);
    auto found = madeIcons->constFind(key);
    if (found == madeIcons->constEnd()) {
        found = madeIcons->insert(key, QApplication::style()->standardIcon(which));
    }
    return *found;
}

}  // namespace ui
