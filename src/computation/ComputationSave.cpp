/*
 * Runs the save of a computation as a fixed sequence around the callbacks of a policy. Inside one
 * transaction the checks come first, then the log row and the steps, then the version stamps and
 * the end of the slashing, and the commit is last. A callback stops the save by throwing, and only
 * the refusal callback can end it with another outcome.
 */
#include "computation/ComputationSave.h"

#include "computation/SlashingOpen.h"
#include "data/Changes.h"
#include "data/Db.h"

namespace computation {

SaveOutcome saveComputation(data::Db& db, const ComputationSavePolicy& policy) {
    // Asked before the transaction opens but acted on only after the checks inside it, so a claim
    // changed elsewhere is reported ahead of a refusal.
    const SaveOutcome refusal = policy.refusal ? policy.refusal(db) : SaveOutcome::Saved;
    data::Transaction transaction(db);
    if (policy.opened) {
        data::rowVersions::check(db, data::rowVersions::Table::Computation, *policy.opened);
    }
    if (policy.openedDoctors) {
        data::rowVersions::check(db, data::rowVersions::Table::Doctors, *policy.openedDoctors);
    }
    for (const auto& check : policy.inside) {
        check(db);
    }
    slashingOpen::refuseOtherSlashing(db, policy.idNum, policy.user);
    if (refusal != SaveOutcome::Saved) {
        // A refused save changes nothing, its log row included: only a save that happens is
        // logged.
        return refusal;
    }
    if (policy.log) {
        policy.log(db);
    }
    for (const auto& step : policy.steps) {
        step(db);
    }
    if (policy.opened) {
        data::rowVersions::stamp(db, data::rowVersions::Table::Computation, *policy.opened,
                                 policy.user);
    }
    if (policy.openedDoctors) {
        data::rowVersions::stamp(db, data::rowVersions::Table::Doctors, *policy.openedDoctors,
                                 policy.user);
    }
    slashingOpen::releaseSlashing(db, policy.idNum, policy.user);  // the slashing ends stored
    data::Changes::announce(db, data::Change::Computation, policy.idNum);
    transaction.commit();
    return SaveOutcome::Saved;
}

}  // namespace computation
