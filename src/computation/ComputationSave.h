#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "data/RowVersions.h"

namespace computation {

// How a save ended. A refusal writes nothing, not even the computation log row; a failure (a
// DbError or a conversion error thrown by the save) writes nothing.
enum class SaveOutcome { Saved, Endorsed, UnpaidBill };

// One era's save of a computation, as values: the checks that may refuse it (they write
// nothing and throw on an amount that is no number), the log row of a save that goes on, and
// the era's statements in their order.
struct ComputationSavePolicy {
    std::function<SaveOutcome(data::Db&)> refusal;
    std::function<void(data::Db&)> log;
    // Checks that run inside the transaction once the versions are checked, before anything is
    // written (the bill the window showed still the claim's: refuseChangedBill); a check that
    // refuses throws and nothing is written.
    std::vector<std::function<void(data::Db&)>> inside;
    std::vector<std::function<void(data::Db&)>> steps;
    // The computation's version read when the window opened the claim (0 before its first
    // save): the save refuses (data::RowChanged, nothing written) when another workstation
    // saved it since, and moves it on in the name of `user`. None: not checked.
    std::optional<data::rowVersions::Opened> opened;
    // The version of the claim's doctors read when the window opened the claim: every save
    // rewrites the doctors' fees of both doctor tables, so it refuses (data::RowChanged,
    // nothing written) when claim entry or a doctor-type change saved them since, and moves it
    // on. None: not checked.
    std::optional<data::rowVersions::Opened> openedDoctors;
    QString user;
    // The admission whose computation this is: a save announces it (data::Changes).
    QString idNum;
};

// Saves a computation: the checks first (a refusal returns with nothing written), then in one
// transaction the row version's check, the log row and every step. Any failure rolls
// everything back and passes on.
SaveOutcome saveComputation(data::Db& db, const ComputationSavePolicy& policy);

}  // namespace computation
