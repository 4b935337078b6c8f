#pragma once

#include <QString>

#include "data/RowVersions.h"

namespace data {

class Db;

// The signatories' saves (Davrelon.tbMedSignatory through their procedures), each in one
// transaction: the entries checked first, the row's version checked against the one the list
// showed, then the procedure, then the version moved on.
namespace signatories {

// "This signatory", keyed by its code.
const rowVersions::RowKind& kind();
// The opened row of a code and the version the list showed.
rowVersions::OpenedRow opened(qint64 code, qint64 version);

// The name and capacity as stored: the name required, neither longer than 100 characters nor
// holding a control character; throws EntryRefused naming the box.
void checkEntry(const QString& name, const QString& capacity);

// Adds the signatory (trimmed) and returns its code.
qint64 add(Db& db, const QString& name, const QString& capacity, const QString& user);
// Changes the name and capacity of the signatory as opened.
void edit(Db& db, const rowVersions::OpenedRow& opened, const QString& name,
          const QString& capacity, const QString& user);
// Removes the signatory as opened.
void remove(Db& db, const rowVersions::OpenedRow& opened);
// Makes the signatory as opened the only active one.
void markActive(Db& db, const rowVersions::OpenedRow& opened);

}  // namespace signatories
}  // namespace data
