#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

namespace data {
class Db;
}

namespace server {

// The insurer's share of each line of a claim's bill, as the claim stores it: the distribution's
// item shares (Davrelon.Davre_Compensable) when the claim has such rows (Scope::Claim: of any
// item; Scope::Item: of the line's item), else the statement of account (Davrelon.tbMedSOA, its
// plain lines: IsPackage 0). Every output that prints a bill
// line's share reads it here, so that an item billed on two lines keeps each line's own share.
//
// The one rule of which stored row is which bill line. The stored rows carry the item (revenue
// centre and code) but no charge slip, so the rows of one item go one to one to the item's bill
// lines, in order:
// - a statement row (tbMedSOA): the item's rows by LineNo, the item's lines in the order the
//   statement's save numbers them (statementLineOrder: by category, charge slip, charge,
//   description, then date, quantity, location);
// - a distribution row (Davre_Compensable): the item's rows by their bill line's number
//   (LineNo, given when the rows are rebuilt: server::compensable::billLineOrder), the item's
//   lines in that same order.
// A row beyond the item's lines belongs to no line (left()). With Scope::Item an item's
// distribution rows, when it has any, go before its statement rows.
class LineShares {
  public:
    enum class Scope { Claim, Item };
    LineShares(data::Db& db, const QString& idNum, Scope scope);

    // The SQL of a bill line's two places among its item's lines (1, 2, ...), as two columns:
    // in the statement's order, then in the distribution's; the bill aliased B, `category` the
    // SQL of the line's category (server::proc::billingCategorySql). Binds nothing.
    static QString placesSql(const data::Db& db, const QString& category);

    // The share of the bill line of that item at those places (0 without one). Each row's
    // share goes to one line: asking twice gives 0.
    double take(const QString& revenueId, const QString& item, int statementPlace,
                int distributionPlace);

    // A stored row no bill line took.
    struct Left {
        QString revenueId;
        QString item;
        QString position;
        double share = 0;
    };
    std::vector<Left> left() const;

  private:
    struct Row {
        QString revenueId;
        QString item;
        QString position;
        double share = 0;
        bool taken = false;
    };
    QHash<QString, bool> distributed_;  // by revenue|item: the rows are the distribution's
    QHash<QString, QList<Row>> rows_;   // by revenue|item, in the item's order
    QStringList items_;                 // the items in the order read
};

// The order in which a statement of account's save numbers the claim's bill lines
// (tbMedSOA.LineNo) within a category: by revenue centre, item, charge slip, charge and
// description, then date, quantity and location (the bill aliased B). LineShares matches the
// rows to the lines by it.
QString statementLineOrder(const data::Db& db);

}  // namespace server
