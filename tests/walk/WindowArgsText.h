#pragma once

#include <QString>
#include <QVariant>

#include "ui/Windows.h"

namespace walk {

// A window's arguments written as "Name=value;...": a quoted value a text, else a number.
inline ui::WindowArgs windowArgsOf(const char* properties) {
    ui::WindowArgs args;
    for (const QString& part :
         QString::fromLatin1(properties).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        if (value.startsWith(QLatin1Char('"'))) {
            args.insert(name, value.mid(1, value.size() - 2));
        } else {
            args.insert(name, value.toInt());
        }
    }
    return args;
}

}  // namespace walk
