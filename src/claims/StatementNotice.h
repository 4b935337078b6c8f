#pragma once

#include <QString>

namespace data {
class Db;
}

namespace claims {

// What the clerk is told before a statement of account of the claim `idNum` is printed (the
// charges statement, the summarized statements): where billing changed the claim's bill since it
// was computed, each line of the claim it deleted, zeroed or changed with the PhilHealth share
// it lost or kept (computation::billChangesMessage), each doctor's role whose fee lines billing
// lowered below the fee the claim keeps (computation::billedFeeChangesMessage; the statements print
// it within them, data::doctorMoney::linesWithinBill), and that the statement prints each line's
// share at most at the line's amount now; "" when billing changed none of the claim's lines (a
// line billed since has no share of the claim's: the statement prints it as billed). Reads only.
QString statementNotice(data::Db& db, const QString& idNum);

}  // namespace claims
