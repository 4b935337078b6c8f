/*
 * Decides whether a save leaves a null column null or writes the entry; the second overload takes
 * the held value from a stored row.
 */
#include "data/KeptNone.h"

namespace data {

QVariant keptNone(const QVariant& held, const QVariant& value, const QString& nothing) {
    if (held.isValid() && !held.isNull())
        return value;
    // Trimmed for the comparison only; a value that is written keeps its blanks.
    const QString said = value.isNull() ? QString() : value.toString().trimmed();
    return said.isEmpty() || said == nothing ? QVariant() : value;
}

QVariant keptNone(const RecordSet& stored, const QString& column, const QVariant& value,
                  const QString& nothing) {
    if (stored.recordCount() == 0)
        return value;
    return keptNone(stored.at(0, column), value, nothing);
}

}  // namespace data
