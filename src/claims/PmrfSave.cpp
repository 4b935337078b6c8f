/*
 * Opens a member's form together with its dependents and writes both back as one unit. The version
 * number read at opening travels with the caller's Registration and is compared again before
 * anything is written, so a save based on an outdated view is refused. Dependents are held as a
 * declared list with a state each; that state decides whether the save deletes, updates, adds or
 * leaves them. The same numbering helper serves the list on screen and the wording of refusals.
 */
#include "claims/PmrfSave.h"

#include <algorithm>

#include "claims/PmrfChecks.h"
#include "data/Changes.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/LookupSupport.h"
#include "data/RowVersions.h"

namespace claims::pmrf {

namespace {

// The stored form's key: the PIN as typed, as the server compares it (trailing blanks do not
// count).
QString pinKey(const QString& pinAsTyped) {
    return data::lookup::key(pinAsTyped);
}

}  // namespace

const data::rowVersions::RowKind& registrationKind() {
    // Reading, checking and stamping the version all go through this one kind, so they address the
    // same row. It has one key column, which is why the callers pass a single key value.
    static const data::rowVersions::RowKind kind{
        "Davrelon.tbMedPMRF", {"PIN"}, QStringLiteral("This member's registration")};
    return kind;
}

OpenedRegistration openRegistration(data::Db& db, const QString& pinAsTyped) {
    OpenedRegistration opened;
    // The version first: a save between the two readings then refuses this window's save
    // rather than let it overwrite what it did not show.
    opened.version = data::rowVersions::read(db, registrationKind(), {pinKey(pinAsTyped)}).number;
    opened.form = loadPmrf(db, pinAsTyped);
    opened.dependents = readDependents(db, pinAsTyped);
    return opened;
}

// Works in two passes, because the added ones can be numbered only once the largest kept number is
// known. With "1" and "3" stored, "4" removed and two added, the added ones get 4 and 5; with
// nothing kept, numbering starts at 1.
QList<ListedDependent> listedDependents(const QList<DeclaredDependent>& declared) {
    QList<ListedDependent> listed;
    qint64 largest = 0;
    for (qsizetype i = 0; i < declared.size(); ++i) {
        const DeclaredDependent& d = declared[i];
        if (d.state != DependentState::Removed && d.state != DependentState::Added) {
            listed.append({i, d.dependent});
            largest = std::max(largest, d.dependent.id.trimmed().toLongLong());
        }
    }
    // Compared as numbers, since as text "10" would come before "9". An id that is not a number
    // counts as 0 and sorts to the front, and equal numbers keep their declared order.
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
        return a.dependent.id.trimmed().toLongLong() < b.dependent.id.trimmed().toLongLong();
    });
    for (qsizetype i = 0; i < declared.size(); ++i) {
        if (declared[i].state == DependentState::Added) {
            ListedDependent added{i, declared[i].dependent};
            added.dependent.id = QString::number(++largest);
            listed.append(added);
        }
    }
    return listed;
}

QString registrationRefusal(const Registration& r, const QDate& today) {
    QString refusal = formRefusal(r.pin, r.form, r.memberTypeChosen, today);
    if (!refusal.isEmpty()) {
        return refusal;
    }
    for (const ListedDependent& d : listedDependents(r.dependents)) {
        const DependentState state = r.dependents[d.declaredAt].state;
        // Stored dependents that were not touched are not checked, so an old entry that breaks a
        // rule does not block the save of the rest.
        if (state == DependentState::Added || state == DependentState::Changed) {
            refusal = dependentRefusal(d.dependent, today,
                                       QStringLiteral("Dependent %1's").arg(d.dependent.id));
            if (!refusal.isEmpty()) {
                return refusal;
            }
        }
    }
    return refusal;
}

SavedRegistration saveRegistration(data::Db& db, const Registration& r) {
    const data::rowVersions::OpenedRow opened{{pinKey(r.pin)}, r.openedVersion};
    try {
        data::Transaction tx(db);
        // Both checks come before the first write, and the date is the server's, so a wrong
        // workstation clock does not affect age or date rules.
        data::refuseIf(registrationRefusal(r, db.serverNow().date()));
        data::rowVersions::check(db, registrationKind(), opened);
        savePmrf(db, saveValues(r.pin, r.form, r.user));
        // The removed first, so that a removed highest number is given again.
        for (const DeclaredDependent& d : r.dependents) {
            // A removed dependent without a number was never stored, so there is nothing to
            // delete.
            if (d.state == DependentState::Removed && !d.dependent.id.trimmed().isEmpty()) {
                removeDependent(db, r.pin, d.dependent.id);
            }
        }
        for (const DeclaredDependent& d : r.dependents) {
            if (d.state == DependentState::Changed) {
                saveDependent(db, QStringLiteral("UPDATE"), r.pin, d.dependent, r.user);
            }
        }
        for (const DeclaredDependent& d : r.dependents) {
            if (d.state == DependentState::Added) {
                saveDependent(db, QStringLiteral("ADD"), r.pin, d.dependent, r.user);
            }
        }
        data::rowVersions::stamp(db, registrationKind(), opened, r.user);
        // The caller needs both for its next save: the version after the stamp, and the dependents
        // with the numbers they now have in storage. They are read before the commit, so they show
        // this save's own result.
        SavedRegistration saved{opened.number + 1, readDependents(db, r.pin)};
        data::Changes::announce(db, data::Change::Member);
        tx.commit();
        return saved;
    } catch (const data::DuplicateKey&) {
        // Turned into the same exception as a failed version check, so the caller has one case to
        // handle for a registration saved elsewhere.
        throw data::RowChanged(
            QStringLiteral("The registration of PIN %1 was saved by another workstation at the "
                           "same moment; nothing was saved. Press Enter in the PIN box to see "
                           "it; your entries are kept on screen.")
                .arg(r.pin.trimmed()));
    }
}

}  // namespace claims::pmrf
