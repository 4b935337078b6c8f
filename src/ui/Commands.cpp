/*
 * Keeps the handlers in one registry under the key "window.item", which the methods here build or
 * take apart.
 */
#include "ui/Commands.h"

namespace ui {

namespace {

Registry<QString, Command>& registry() {
    // Built on first use, because handlers register during static initialisation, when a global in
    // this file might not exist yet.
    static Registry<QString, Command> r;
    return r;
}

QString keyOf(const QString& window, const QString& item) {
    return window + QLatin1Char('.') + item;
}

}  // namespace

bool Commands::add(const QString& window, const QString& item, Command command) {
    return registry().add(keyOf(window, item), std::move(command));
}

const Command* Commands::find(const QString& window, const QString& item) {
    return registry().find(keyOf(window, item));
}

QStringList Commands::items(const QString& window) {
    QStringList result;
    // The point keeps a window from matching another whose name merely begins the same.
    const QString prefix = window + QLatin1Char('.');
    for (const QString& key : registry().keys()) {
        if (key.startsWith(prefix)) {
            result.append(key.mid(prefix.size()));
        }
    }
    return result;
}

QStringList Commands::duplicates() {
    return registry().duplicates();
}

Commands::StandIn Commands::standIn(const QString& window, const QString& item, Command command) {
    return registry().standIn(keyOf(window, item), std::move(command));
}

}  // namespace ui
