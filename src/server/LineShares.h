#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <vector>

namespace data {
class Db;
}

namespace server {

// The insurer's share of each line of a claim's bill, as the claim stores it: the distribution's
// line shares (Davrelon.Davre_Compensable, the rows its save marked distributed: isDistribute 1)
// when the claim has such rows (Scope::Claim: of any item; Scope::Item: of the line's item), else
// the statement of account (Davrelon.tbMedSOA, its plain lines: IsPackage 0). A slashing's
// compensable lines that no distribution marked carry no share: the statement's lines are the
// claimed lines' shares, and a slashed line has none. Every output that prints a bill line's share
// reads it here, so that an item billed on two lines keeps each line's own share. A stored row is
// the bill line of its number (LineNo, the bill line's own: server/procedures/CompensableLines.h);
// a row whose line the bill no longer holds belongs to no line (left()).
class LineShares {
  public:
    enum class Scope { Claim, Item };
    LineShares(data::Db& db, const QString& idNum, Scope scope);

    // The share of the bill line of that item and number (0 without one). Each row's share goes
    // to one line: asking twice gives 0.
    double take(const QString& revenueId, const QString& item, int lineNo);

    // A stored row no bill line took.
    struct Left {
        QString revenueId;
        QString item;
        QString position;
        double share = 0;
    };
    std::vector<Left> left() const;

    // Whether the bill line of that number is one the claim's slashing left unclaimed
    // (Davrelon.Davre_Compensable, isCompensable 1): the insurer pays nothing of it, so a
    // category's share spread over the category's lines leaves it out.
    bool slashed(int lineNo) const;

  private:
    struct Row {
        int lineNo = 0;
        QString revenueId;
        QString item;
        QString position;
        double share = 0;
        bool taken = false;
    };
    QHash<QString, bool> distributed_;  // by revenue|item: the rows are the distribution's
    QHash<QString, QList<Row>> rows_;   // by revenue|item
    QStringList items_;                 // the items in the order read
    QSet<int> slashed_;                 // the bill lines the slashing left unclaimed
};

}  // namespace server
