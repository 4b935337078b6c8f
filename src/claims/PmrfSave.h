#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "claims/PmrfDependents.h"
#include "claims/PmrfRecord.h"

namespace data {
class Db;
namespace rowVersions {
struct RowKind;
}
}  // namespace data

// A member's registration as one record: the form with its dependents, opened by the PIN and
// saved whole, in one transaction, only when nobody saved it since it was opened.
namespace claims::pmrf {

// The registration's row: Davrelon.tbMedPMRF by the PIN as typed.
const data::rowVersions::RowKind& registrationKind();

// The registration of a PIN as a window opens it: the stored form (none for a new
// registration), its dependents by number and the version of the stored form (0 for none).
struct OpenedRegistration {
    std::optional<PmrfRecord> form;
    QList<Dependent> dependents;
    qint64 version = 0;
};
OpenedRegistration openRegistration(data::Db& db, const QString& pinAsTyped);

// A dependent as the window holds it until the registration is saved.
enum class DependentState { Stored, Added, Changed, Removed };
struct DeclaredDependent {
    Dependent dependent;  // its number "" until an added one is saved
    DependentState state = DependentState::Stored;
};

// The dependents the list shows, in its order (the removed left out): each one's place in the
// declared list, and the dependent with its number, an added one with the number the save will
// give it (one more than the largest kept, in the order added).
struct ListedDependent {
    qsizetype declaredAt = 0;
    Dependent dependent;
};
QList<ListedDependent> listedDependents(const QList<DeclaredDependent>& declared);

struct Registration {
    QString pin;      // as typed
    PmrfRecord form;  // form.memberType is the code to save (memberTypeCode)
    bool memberTypeChosen = false;
    QList<DeclaredDependent> dependents;
    qint64 openedVersion = 0;  // of the registration as it was opened
    QString user;
};

// The first reason the registration cannot be saved ("" when it can): the form's, then each
// added or changed dependent's (named by its place in the list).
QString registrationRefusal(const Registration& r, const QDate& today);

struct SavedRegistration {
    qint64 version = 0;
    QList<Dependent> dependents;
};

// Saves the form and its dependents in one transaction, checked first (ui::checks::FieldRefused
// with the clerk's message, nothing written; today is the server's date): the removed
// dependents deleted, the changed ones written, the added ones numbered from the largest kept.
// Refused with data::RowChanged when the registration was saved since it was opened, or when
// another workstation registered the same new PIN at the same moment; nothing is written then.
SavedRegistration saveRegistration(data::Db& db, const Registration& r);

}  // namespace claims::pmrf
