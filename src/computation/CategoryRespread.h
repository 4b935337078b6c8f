#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>
#include <vector>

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

// In the save of a computation, after its amounts were written and before its statement is: a
// distributed claim's category whose insurer amount or whose lines' shares this save changed
// (`before`, as they stood when the save began) and whose lines' shares no longer add up to its
// insurer amount is spread again over its claimed lines in proportion to their charges, by the
// statement's one rule (statementParts), each of its lines marked distributed; the other
// categories keep their distribution. Inside the caller's transaction; the lines' version moves
// on in the name of `user` when a share is written. Answers what the clerk is told: each category
// spread again with its insurer amount before and now ("" when none).
QString spreadChangedCategoriesAgain(data::Db& db, const QString& idNum,
                                     const CategoryDistribution& before, const QString& user);

}  // namespace computation
