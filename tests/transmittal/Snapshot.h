#pragma once

#include <QString>
#include <QWidget>

// Saves a picture of the window when DAVRELON_SCREENSHOTS names a folder.
inline void snapshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("DAVRELON_SCREENSHOTS");
    if (!folder.isEmpty()) {
        window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}
