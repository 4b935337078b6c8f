#include "claims/StatementNotice.h"

#include <vector>

#include "computation/BillReading.h"

namespace claims {

QString statementNotice(data::Db& db, const QString& idNum) {
    computation::BillReading reading = computation::readClaimAgainstBill(db, idNum);
    // A line billed since has no share of the claim's: the statement prints it as billed.
    std::erase_if(reading.lines, [](const computation::BillLineChange& c) {
        return c.kind == computation::BillLineChange::Kind::Added;
    });
    if (reading.unchanged()) {
        return {};
    }
    return computation::billChangesMessage(reading) +
           QStringLiteral(
               "\n\nThe statement prints each line's PhilHealth share at most at the line's amount "
               "on the bill now. Save the claim's computation again so that the claim follows "
               "the bill.");
}

}  // namespace claims
