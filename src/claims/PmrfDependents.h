#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "claims/PmrfRecord.h"

namespace data {
class Db;
class RecordSet;
}  // namespace data

// The dependents declared on a member registration form, numbered 1, 2, 3 ... within the
// member's PIN.
namespace claims::pmrf {

struct Dependent {
    QString id;  // the dependent's number, as text
    QString last;
    QString first;
    QString extension;
    QString middle;
    QString relationship;
    QString citizenship;
    QDate birthDate = noDate();
    bool noMiddleName = false;
    bool mononym = false;
    bool disabled = false;
};

// The PIN's dependents, one row each by number: PIN, ID, the names, relationship, citizenship,
// birth date and the three flags. The PIN is trimmed.
data::RecordSet dependentsList(data::Db& db, const QString& pin);
// The PIN's dependents by number (the PIN is trimmed).
QList<Dependent> readDependents(data::Db& db, const QString& pin);
// One dependent of the PIN, or none.
std::optional<Dependent> loadDependent(data::Db& db, const QString& pin, const QString& id);
// The number the next added dependent of the PIN gets: 1 + the largest stored (a removed
// highest number is given again). Read under the counter's lock inside the open transaction.
qint64 drawDependentNumber(data::Db& db, const QString& pin);
// Saves the dependent in one transaction: mode "ADD" draws the number (the one shown is not
// used), any other mode keeps d.id. Returns the number saved under. A dependent that cannot be
// kept (dependentRefusal) is refused with ui::checks::FieldRefused before anything is written.
qint64 saveDependent(data::Db& db, const QString& mode, const QString& pin, const Dependent& d,
                     const QString& user);
// Removes the dependent of the PIN.
void removeDependent(data::Db& db, const QString& pin, const QString& id);

}  // namespace claims::pmrf
