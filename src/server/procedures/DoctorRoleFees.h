#pragma once

#include <QString>
#include <optional>

#include "data/RecordSet.h"

namespace data {
class Db;
}

namespace server::proc {

// A doctor's fee in the admission's saved computation (Davrelon.tbMedActualDoctor), which holds
// a row per role of the doctor: the fee look-ups answer a role's fee, never another role's.
struct RoleFees {
    int rows = 0;  // the doctor's rows in the computation
    // The fee of the role given (its row's); without a role, of the doctor's only row.
    std::optional<double> ofRole;
    // Whether a fee kept once for the doctor (the bill's) is the role's: the doctor holds no
    // other role in the computation.
    bool billedFeeIsTheRoles = false;
};

// Which fee of a role.
enum class Fee { Actual, Insurer };

// The doctor's rows of the computation, and the fee of the role given ("" for none), roles
// compared trimmed.
RoleFees computedRoleFees(data::Db& db, const QString& idNum, const QString& doctor,
                          const QString& role, Fee fee);

// The look-ups' answer: one row with the column Amount, or none.
data::RecordSet amountRow(std::optional<double> amount);

}  // namespace server::proc
