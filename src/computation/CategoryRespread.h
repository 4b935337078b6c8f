#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>
#include <vector>

#include "computation/LineVersions.h"

namespace data {
class Db;
}

namespace computation {

// Whether the distribution spreads the category of that Position over its lines: drugs ("2"),
// others ("3") and O.R. ("4").
bool distributedPosition(const QString& position);

// A claimed or slashed compensable line as the distribution of the insurer's amounts reads it:
// its category (Position), whether it is claimed, whether the distribution marked it, its share.
struct DistributedLine {
    QString position;
    bool claimed = false;
    bool marked = false;
    double share = 0.0;
};

// A claim's distribution as it stood before a save: whether its claimed lines of drugs, others or
// O.R. are distributed (one of them marked), and for each of these categories the stored insurer
// amount and what its claimed lines' shares add up to, in centavos.
struct CategoryDistribution {
    bool distributed = false;
    std::array<qint64, 3> amounts{};  // drugs, others, O.R.
    std::array<qint64, 3> shares{};
};

// The distribution of stored amounts by category (room and board, drugs, others, O.R.; none when
// no computation is stored) over these lines.
CategoryDistribution categoryDistributionOf(const std::optional<std::array<double, 4>>& amounts,
                                            const std::vector<DistributedLine>& lines);

// The claim's distribution as it stands now.
CategoryDistribution readCategoryDistribution(data::Db& db, const QString& idNum);

// At the end of every save that writes a claim's insurer amounts or its lines' shares (a
// computation's, with or without a slashing, whatever the slashing window; the distribution's;
// a manual allocation's), after everything it wrote: where the claim is distributed (a claimed
// line of drugs, others or O.R. marked), each of these categories whose claimed lines' shares no
// longer add up to its stored insurer amount, however they came apart (this save, or billing's
// changes an earlier save applied to the lines), whose insurer amount this save changed, or one
// of whose lines holds a share above its charge, is spread again over its claimed lines in
// proportion to their charges, by the statement's one rule (statementParts), each of its lines
// marked distributed, and the statement's lines of them (tbMedSOA, not the package lines) take
// the same shares. A category whose insurer amount is above its claimed lines' charges is left
// as it is (its computation no longer stands on the bill: computationOffTheBill), as is one of
// the lines in `clerksLines` (bill line numbers whose shares the clerk set in this save). The
// other categories keep their distribution. Inside the caller's transaction; the lines' version
// moves on in the name of `user`, for `change`, when a share is written. `before`: the claim's
// distribution as the save found it. Answers what the clerk is told: each category spread again
// with its insurer amount before and now, and what its lines' shares added up to ("" when none).
QString spreadCategoriesAgain(data::Db& db, const QString& idNum,
                              const CategoryDistribution& before, const QString& user,
                              lineVersions::Change change,
                              const std::vector<int>& clerksLines = {});

}  // namespace computation
