/*
 * Compares each distributed category's stored insurer amount with what its claimed lines' shares
 * add up to, and writes the shares again where the two have come apart. Rows are read into
 * StoredLine, reduced to DistributedLine and totalled by categoryDistributionOf, which serves both
 * the snapshot from readCategoryDistribution and the state spreadCategoriesAgain finds. The
 * snapshot must be taken before a save writes its amounts, because comparing with it is how a
 * changed amount is noticed. Totals are held and compared in whole centavos, while the shares
 * written are amounts.
 */
#include "computation/CategoryRespread.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

#include "computation/ComputationStore.h"
#include "computation/LineVersions.h"
#include "computation/StatementLineShare.h"
#include "computation/StatementParts.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/SameOrder.h"
#include "ui/values/Cents.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {

// The categories the distribution spreads, in the order of CategoryDistribution's arrays, with
// the names the clerk reads.
struct DistributedCategory {
    const char* position;
    const char* name;
};
// The order carries meaning: entry c stands for amounts[c] and shares[c], and for element c + 1 of
// the saved amounts, where room and board comes first. Adding or moving an entry means changing
// the arrays in CategoryDistribution too.
constexpr DistributedCategory kDistributedCategories[] = {
    {"2", "drugs and medicines"}, {"3", "X-ray, laboratory and others"}, {"4", "operating room"}};

// The index of a distributed category's Position in CategoryDistribution's arrays (-1: none).
int distributedCategoryIndex(const QString& position) {
    const auto* found = std::find_if(
        std::begin(kDistributedCategories), std::end(kDistributedCategories),
        [&](const DistributedCategory& c) { return position == QLatin1String(c.position); });
    return found == std::end(kDistributedCategories)
               ? -1
               : static_cast<int>(std::distance(std::begin(kDistributedCategories), found));
}

// A compensable line of the claim as it stands, with what spreading its category needs.
struct StoredLine {
    // The key by which a new share is written back and by which the clerk's own lines are
    // recognised.
    int lineNo = 0;
    // The line's charge, which weighs its part of the category; the insurer's share of it is
    // line.share.
    double amount = 0.0;
    DistributedLine line;
};

// The claim's compensable lines in the statement's order (by bill line).
std::vector<StoredLine> storedLines(data::Db& db, const QString& idNum) {
    // NULL amounts and flags are read as 0, so a line whose isCompensable was never set counts as
    // claimed.
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT LineNo, Position, COALESCE(Amount, 0), COALESCE(PHICAmount, 0), "
                       "COALESCE(isDistribute, 0), COALESCE(isCompensable, 0) FROM "
                       "Davrelon.Davre_Compensable WHERE IDNum = ? ORDER BY %1")
            .arg(data::SameOrder(db).value(QStringLiteral("LineNo")).sql()),
        {idNum});
    std::vector<StoredLine> lines;
    for (int r = 0; r < rs.recordCount(); ++r) {
        // The columns are not taken in the order selected, and isCompensable reads the other way
        // round from its name: 0 makes the line claimed, any other value makes it slashed.
        lines.push_back({rs.at(r, 0).toInt(),
                         rs.at(r, 2).toDouble(),
                         {rs.at(r, 1).toString().trimmed(), rs.at(r, 5).toInt() == 0,
                          rs.at(r, 4).toInt() != 0, rs.at(r, 3).toDouble()}});
    }
    return lines;
}

std::vector<DistributedLine> distributedLinesOf(const std::vector<StoredLine>& lines) {
    std::vector<DistributedLine> out;
    out.reserve(lines.size());
    for (const StoredLine& l : lines) {
        out.push_back(l.line);
    }
    return out;
}

QString money(qint64 cents) {
    return ui::Format(ui::amountOfCents(cents), QStringLiteral("#,##0.00"));
}

}  // namespace

bool distributedPosition(const QString& position) {
    return distributedCategoryIndex(position) >= 0;
}

CategoryDistribution categoryDistributionOf(const std::optional<std::array<double, 4>>& amounts,
                                            const std::vector<DistributedLine>& lines) {
    CategoryDistribution d;
    for (const DistributedLine& l : lines) {
        // Slashed lines and lines of other positions, such as room and board, neither add a share
        // nor make the claim distributed.
        const int c = distributedCategoryIndex(l.position);
        if (!l.claimed || c < 0) {
            continue;
        }
        // One marked line in any of the three categories makes the whole claim distributed.
        d.distributed = d.distributed || l.marked;
        // Each share is turned into centavos before it is added, so the sums can be compared with
        // == without floating-point drift.
        d.shares[static_cast<std::size_t>(c)] += ui::centsOf(l.share);
    }
    // Without a stored computation the amounts stay 0, while the shares are still totalled.
    if (amounts) {
        for (std::size_t c = 0; c < d.amounts.size(); ++c) {
            // The + 1 steps over room and board: saved amounts of 1000, 500, 300 and 200 give
            // 50000, 30000 and 20000 centavos.
            d.amounts[c] = ui::centsOf((*amounts)[c + 1]);
        }
    }
    return d;
}

CategoryDistribution readCategoryDistribution(data::Db& db, const QString& idNum) {
    const QString id = idNum.trimmed();
    return categoryDistributionOf(savedCategoryAmounts(db, id),
                                  distributedLinesOf(storedLines(db, id)));
}

QString spreadCategoriesAgain(data::Db& db, const QString& idNum,
                              const CategoryDistribution& before, const QString& user,
                              lineVersions::Change change, const std::vector<int>& clerksLines) {
    const QString id = idNum.trimmed();
    lineVersions::Rewrite rewrite(db, lineVersions::Lines::Compensable, id);
    std::vector<StoredLine> lines = storedLines(db, id);
    // Read after the save's own writes, so the amounts are the new ones and the shares are those
    // the lines hold before this spread.
    const CategoryDistribution now =
        categoryDistributionOf(savedCategoryAmounts(db, id), distributedLinesOf(lines));
    if (!now.distributed) {
        return {};  // the statement spreads each category by itself
    }
    QStringList told;
    for (std::size_t c = 0; c < now.amounts.size(); ++c) {
        const QString position = QString::fromLatin1(kDistributedCategories[c].position);
        // These pointers stay valid because `lines` is not resized after it is read. `category`
        // and `charges` grow together, so index i means the same line in both.
        std::vector<StoredLine*> category;
        std::vector<double> charges;
        qint64 claimed = 0;
        bool clerks = false;
        bool aboveItsLine = false;
        for (StoredLine& l : lines) {
            if (l.line.claimed && l.line.position == position) {
                category.push_back(&l);
                charges.push_back(l.amount);
                claimed += ui::centsOf(l.amount);
                // A single line set by the clerk holds back its whole category, since spreading
                // the others around it would no longer be in proportion.
                clerks = clerks || std::find(clerksLines.begin(), clerksLines.end(), l.lineNo) !=
                                       clerksLines.end();
                // Checked line by line because matching totals can hide it: charges of 100 and 300
                // with shares of 150 and 50 agree with an amount of 200, yet the first line is
                // above its charge.
                aboveItsLine = aboveItsLine || ui::centsOf(l.line.share) > ui::centsOf(l.amount);
            }
        }
        // All three conditions must hold to leave the category alone; a changed amount is spread
        // again even when the shares already add up to it.
        if (now.amounts[c] == now.shares[c] && now.amounts[c] == before.amounts[c] &&
            !aboveItsLine) {
            continue;  // in agreement, not changed by this save, no share above its line
        }
        // An amount of 500 over claimed charges of 400 cannot be spread without putting some share
        // above its charge, so such a category keeps its shares.
        if (category.empty() || clerks || now.amounts[c] > claimed) {
            continue;  // no line to print a share on, the clerk's own, or above its lines
        }
        // The parts are matched to the lines by index, in bill line order, so one part is needed
        // for each charge.
        const std::vector<double> parts =
            statementParts(ui::amountOfCents(now.amounts[c]), charges);
        for (std::size_t i = 0; i < category.size(); ++i) {
            // The isCompensable condition is repeated so that a slashed line cannot take a share.
            // Each claimed line is marked, including those that were not marked before.
            db.execute(QStringLiteral("UPDATE Davrelon.Davre_Compensable SET PHICAmount = ?, "
                                      "isDistribute = 1 WHERE IDNum = ? AND LineNo = ? AND "
                                      "COALESCE(isCompensable, 0) = 0"),
                       {parts[i], id, category[i]->lineNo});
            // The statement's line gets the same part as the compensable line, so the two keep
            // showing one figure.
            setStatementLineShare(db, id, category[i]->lineNo, parts[i], true);
        }
        // now.shares still holds the total from before the updates above, which is the figure the
        // clerk is told.
        told << QStringLiteral(
                    "- %1: PhilHealth %2 before, %3 now (its lines' shares added up "
                    "to %4).")
                    .arg(QString::fromLatin1(kDistributedCategories[c].name),
                         money(before.amounts[c]), money(now.amounts[c]), money(now.shares[c]));
    }
    // An entry is added only after a category's lines were written, so an empty list also means
    // that no share changed and the version need not move.
    if (told.isEmpty()) {
        return {};
    }
    // Called once, after the shares of all the categories are written.
    rewrite.done(user, change);
    return QStringLiteral(
               "The statement of account follows the insurer's amounts saved: the claimed "
               "lines of each category below take shares spread again in proportion to their "
               "charges.\n") +
           told.join(QLatin1Char('\n'));
}

}  // namespace computation
