#pragma once

#include <QString>

namespace data {
class Db;
}

namespace computation {

// The hospital's settings a claim's statement of account follows.
struct StatementSettings {
    QString slashingForm;         // the hospital's slashing window: "3" never distributes
    bool splitCaseRates = false;  // the package lines beside the plain ones (no distribution)
};

// The claim's statement of account (Davrelon.tbMedSOA) written again from what the claim stores,
// by the one rule of every save that writes it (the computation's, the distribution's), so that
// the statement does not depend on which of them saved last:
// - a visit, or an admission whose stored computation has the hospital claim (Hosp Claim "Yes")
//   and an insurer amount: where its claimed lines are distributed (and the slashing window
//   distributes), each line with the share the distribution stored on it; else each category's
//   insurer amount spread over its claimed lines (and the package lines where the case rates
//   are split);
// - else (the member files the claim himself) no statement, whatever the distribution stored on
//   the lines.
// Runs inside the caller's transaction.
void writeStatement(data::Db& db, const QString& idNum, const QString& user,
                    const StatementSettings& settings);

}  // namespace computation
