#pragma once

// What most files of the program include, precompiled once. Kept small on purpose: a larger
// precompiled header costs every file more to load than it saves.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>
