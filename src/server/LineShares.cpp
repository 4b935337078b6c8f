/*
 * Reads a claim's stored insurer shares once, in the constructor, into hashes keyed by bill line
 * number, then hands them out line by line. Distribution rows are read before statement rows, and
 * the first row to reach a line number keeps it. take() marks its line as taken, and
 * storedNotTaken() sums what remains, so it has its full meaning only after the caller has asked
 * for every line it prints. Rows without a positive line number bypass the hashes and come out
 * through left().
 */
#include "server/LineShares.h"

#include "computation/PrintedLineShare.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "server/procedures/ComputedShares.h"

namespace server {

namespace {

// Trimmed and upper-cased, so that padding or letter case doesn't keep a statement row from
// matching its item's distribution row.
QString lineSharesItemKey(const QString& revenueId, const QString& item) {
    return revenueId.trimmed().toUpper() + QLatin1Char('|') + item.trimmed().toUpper();
}

}  // namespace

LineShares::LineShares(data::Db& db, const QString& idNum, Scope scope)
    : aboveOn_(sharesAboveChargesOn(db, idNum)) {
    const QString id = idNum.trimmed();
    const data::RecordSet distribution = db.open(
        QStringLiteral("SELECT RevenueID, Code, Position, COALESCE(PHICAmount, 0), LineNo, "
                       "Amount FROM Davrelon.Davre_Compensable WHERE IDNum = ? AND isDistribute = "
                       "1 ORDER BY LineNo"),
        {id});
    const bool claimDistributed = distribution.recordCount() > 0;
    // Under Scope::Claim a single distributed row is enough to skip the statement. Scope::Item
    // still queries it and lets read() drop rows item by item.
    const data::RecordSet statement =
        scope == Scope::Claim && claimDistributed
            ? data::RecordSet()
            : db.open(QStringLiteral("SELECT RevenueID, Code, Position, COALESCE(PHICAmount, 0), "
                                     "LineNo, Amount FROM Davrelon.tbMedSOA WHERE IDNum = ? AND "
                                     "COALESCE(IsPackage, 0) = 0 ORDER BY LineNo"),
                      {id});
    // The items the distribution holds: their statement rows are not read (Scope::Item).
    QSet<QString> distributedItems;
    const auto read = [&](const data::RecordSet& rs, bool distributed) {
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QString key = lineSharesItemKey(rs.at(r, 0).toString(), rs.at(r, 1).toString());
            if (distributed) {
                distributedItems.insert(key);
            } else if (distributedItems.contains(key)) {
                // Skips the whole item, even a statement row whose line number the distribution
                // lacks.
                continue;
            }
            const int lineNo = rs.at(r, 4).isNull() ? 0 : rs.at(r, 4).toInt();
            if (lineNo <= 0) {
                unnumbered_.push_back({rs.at(r, 0).toString().trimmed(),
                                       rs.at(r, 1).toString().trimmed(),
                                       rs.at(r, 2).toString().trimmed(), rs.at(r, 3).toDouble()});
            } else if (!shareOfLine_.contains(lineNo)) {
                // A line's distribution row goes before its statement row.
                shareOfLine_.insert(lineNo, rs.at(r, 3).toDouble());
                positionOfLine_.insert(lineNo, rs.at(r, 2).toString().trimmed());
                // A null amount gets no entry, which sends take() to shareWithinLine instead of
                // comparing against a false 0.
                if (!rs.at(r, 5).isNull()) {
                    amountOfLine_.insert(lineNo, rs.at(r, 5).toDouble());
                }
            }
        }
    };
    // This order matters: the first pass fills distributedItems, which the second one tests.
    read(distribution, true);
    read(statement, false);
    const data::RecordSet slashed =
        db.open(QStringLiteral("SELECT LineNo FROM Davrelon.Davre_Compensable WHERE IDNum = ? AND "
                               "isCompensable = 1 AND LineNo IS NOT NULL"),
                {id});
    for (int r = 0; r < slashed.recordCount(); ++r) {
        slashed_.insert(slashed.at(r, 0).toInt());
    }
}

bool LineShares::slashed(int lineNo) const {
    return slashed_.contains(lineNo);
}

LineShares::Share LineShares::take(int lineNo, double amountNow) {
    const auto it = shareOfLine_.constFind(lineNo);
    if (it == shareOfLine_.cend() || taken_.contains(lineNo)) {
        return {};
    }
    taken_.insert(lineNo);
    // A share stands above its line only in a category the computation stands above its charges.
    const int category = positionOfLine_.value(lineNo).toInt();
    // Categories 1 to 4 map to indexes 0 to 3. Text that is no number converts to 0 and fails the
    // range test before the array is indexed. The last operand tests whether the optional holds a
    // value, so a held 0 still counts.
    const bool above =
        category >= 1 && category <= 4 && aboveOn_[static_cast<size_t>(category - 1)];
    const auto stored = amountOfLine_.constFind(lineNo);
    if (!above || stored == amountOfLine_.cend()) {
        return {it.value(), computation::shareWithinLine(it.value(), amountNow)};
    }
    return {it.value(), computation::printedLineShare(it.value(), stored.value(), amountNow)};
}

QHash<QString, double> LineShares::storedNotTaken() const {
    QHash<QString, double> stored;
    // Untaken lines of one category add up: shares of 200 and 50 under Position "1" give 250 under
    // "1".
    for (auto it = shareOfLine_.cbegin(); it != shareOfLine_.cend(); ++it) {
        if (!taken_.contains(it.key()) && it.value() != 0) {
            stored[positionOfLine_.value(it.key())] += it.value();
        }
    }
    return stored;
}

std::vector<LineShares::Left> LineShares::left() const {
    std::vector<Left> rest;
    for (const Left& row : unnumbered_) {
        if (row.share != 0) {
            rest.push_back(row);
        }
    }
    return rest;
}

}  // namespace server
