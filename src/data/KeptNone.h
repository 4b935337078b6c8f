#pragma once

#include <QString>
#include <QVariant>

#include "data/RecordSet.h"

namespace data {

// A value a save writes over a column that now holds `held`: an entry that says nothing
// (`nothing`: the empty text, or the entry's own word for it, as an unticked flag's "0") over
// a column that holds none (null) leaves it none, so that a row saved again with nothing
// changed stays as it was. Any other value is written as given.
QVariant keptNone(const QVariant& held, const QVariant& value, const QString& nothing = QString());
// The same over the column of the first row of `stored`, the row the save read first; a value
// for a row not there yet is written as given.
QVariant keptNone(const RecordSet& stored, const QString& column, const QVariant& value,
                  const QString& nothing = QString());

}  // namespace data
