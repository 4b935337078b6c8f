#pragma once

#include <QString>
#include <vector>

namespace data {
class Db;
}

namespace computation {

// A bill line the claim's slashing work still stood for after billing deleted it from the bill:
// its number, item and amount as the work held them, and the PhilHealth share stored for it (its
// distributed share, else its statement line's; 0 when none).
struct UnbilledLine {
    int lineNo = 0;
    QString code;
    QString description;
    double amount = 0.0;
    double share = 0.0;
};

// Drops every line of the claim `idNum` the bill no longer holds from its work rows (every
// user's), its compensable lines, its computed rows and its statement lines, in one
// transaction (the caller's, when one is open) that moves the version of the work rows and of
// the compensable lines on in the name of `user` when a line goes. Answers the lines dropped,
// in the order of their numbers.
std::vector<UnbilledLine> dropUnbilledLines(data::Db& db, const QString& idNum,
                                            const QString& user);

// A bill line as the clerk is told of it: "line <number>, <item code> <description>".
QString billLineName(int lineNo, const QString& code, const QString& description);

// What the clerk is told of the dropped lines that took a stored share with them, each named by
// its number, item and amount ("" when none had a share).
QString unbilledSharesMessage(const std::vector<UnbilledLine>& lines);

}  // namespace computation
