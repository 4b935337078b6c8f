/*
 * Lets GoogleTest print Qt texts, dates and Money readably; each PrintTo stands in its argument's
 * own namespace, because argument-dependent lookup finds it there.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <ostream>

#include "ui/values/Money.h"

// Readable failure messages for the values these tests compare.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QDate& d, std::ostream* os) {
    *os << d.toString(Qt::ISODate).toStdString();
}
inline void PrintTo(const QDateTime& d, std::ostream* os) {
    *os << d.toString(Qt::ISODate).toStdString();
}
namespace ui {
inline void PrintTo(const Money& m, std::ostream* os) {
    *os << m.toString().toStdString();
}
}  // namespace ui
