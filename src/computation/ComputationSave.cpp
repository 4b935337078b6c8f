#include "computation/ComputationSave.h"

#include "data/Db.h"

namespace computation {

SaveOutcome saveComputation(data::Db& db, const ComputationSavePolicy& policy) {
    const SaveOutcome refusal = policy.refusal ? policy.refusal(db) : SaveOutcome::Saved;
    data::Transaction transaction(db);
    if (policy.log) {
        policy.log(db);
    }
    if (refusal != SaveOutcome::Saved) {
        transaction.commit();
        return refusal;
    }
    for (const auto& step : policy.steps) {
        step(db);
    }
    transaction.commit();
    return SaveOutcome::Saved;
}

}  // namespace computation
