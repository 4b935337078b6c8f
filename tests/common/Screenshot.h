#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace testing_support {

// Saves a picture of the window as <name>.png in the folder DAVRELON_SCREENSHOTS names (run the
// tests under a display server to look at the windows); nothing when it is not set.
inline void screenshot(QWidget& window, const char* name) {
    const QString dir = QString::fromLocal8Bit(qgetenv("DAVRELON_SCREENSHOTS"));
    if (!dir.isEmpty()) {
        window.grab().save(dir + QStringLiteral("/") + QString::fromLatin1(name) +
                           QStringLiteral(".png"));
    }
}

}  // namespace testing_support
