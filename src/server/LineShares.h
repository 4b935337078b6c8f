#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace data {
class Db;
}

namespace server {

// The insurer's share of each line of a claim's bill, as the claim stores it: the distribution's
// line shares (Davrelon.Davre_Compensable, the rows its save marked distributed: isDistribute 1)
// when the claim has such rows (Scope::Claim: of any item; Scope::Item: of the stored row's
// item), else the statement of account (Davrelon.tbMedSOA, its plain lines: IsPackage 0). A
// slashing's compensable lines that no distribution marked carry no share: the statement's lines
// are the claimed lines' shares, and a slashed line has none. Every output that prints a bill
// line's share reads it here. A stored row is the bill line of its number (LineNo, the bill
// line's own: server/procedures/CompensableLines.h), whatever item billing put on the line since;
// a line the bill no longer holds has no amount now, so its share is printed on no line.
class LineShares {
  public:
    enum class Scope { Claim, Item };
    LineShares(data::Db& db, const QString& idNum, Scope scope);

    // The share of the bill line of that number as the claim stores it, and as a statement
    // prints it on the line the bill holds at `amountNow`: where the computation stands the
    // line's category above its charges (sharesAboveChargesOn), against the amount the stored
    // row holds (computation::printedLineShare), else at most the line now
    // (computation::shareWithinLine). Each
    // line's share is taken once: asking twice gives 0.
    struct Share {
        double stored = 0;
        double printed = 0;
    };
    Share take(int lineNo, double amountNow);

    // The stored shares of the lines no take() asked for (lines the bill no longer holds), by
    // the stored row's category (Position): the claim stores them, though no line prints them.
    QHash<QString, double> storedNotTaken() const;

    // A stored row without a line number (stored before the bill's lines were numbered): it
    // belongs to no line.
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
    QHash<int, double> shareOfLine_;                // by line number
    QHash<int, QString> positionOfLine_;            // the stored row's category, by line number
    QHash<int, double> amountOfLine_;               // the line's amount as the stored row has it
    std::array<std::optional<double>, 4> aboveOn_;  // sharesAboveChargesOn, by category
    QSet<int> taken_;                               // the lines whose share was taken
    std::vector<Left> unnumbered_;  // the rows without a line number, in the order read
    QSet<int> slashed_;             // the bill lines the slashing left unclaimed
};

}  // namespace server
