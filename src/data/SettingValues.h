#pragma once

#include <QDateTime>
#include <QString>

#include "data/RecordSet.h"

namespace data {

// Reads the settings columns of the current row as the program's own conversions do: a value
// that is null or cannot be converted throws DbError naming the setting.
class SettingValues {
  public:
    explicit SettingValues(const RecordSet& rs) : rs_(rs) {}
    QString text(const QString& column) const;
    // "True", "False" or a number (non-zero is true).
    bool boolean(const QString& column) const;
    qint16 int16(const QString& column) const;
    QDateTime date(const QString& column) const;

  private:
    QVariant required(const QString& column) const;
    const RecordSet& rs_;
};

// The Boolean reading of a text: "True"/"False" (any case) or a number; throws DbError otherwise.
bool textToBoolean(const QString& text, const QString& what);

}  // namespace data
