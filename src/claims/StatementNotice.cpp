/*
 * Builds the warning shown before a statement is printed by joining two separate comparisons: the
 * claim's lines against the present bill, and the doctors' fees against their billed lines. Either
 * one alone is enough to produce a text, and the closing advice is added once.
 */
#include "claims/StatementNotice.h"

#include <QStringList>
#include <vector>

#include "computation/BillReading.h"
#include "computation/BilledDoctorFees.h"
#include "data/DoctorMoney.h"

namespace claims {

QString statementNotice(data::Db& db, const QString& idNum) {
    computation::BillReading reading = computation::readClaimAgainstBill(db, idNum);
    // A line billed since has no share of the claim's: the statement prints it as billed.
    std::erase_if(reading.lines, [](const computation::BillLineChange& c) {
        return c.kind == computation::BillLineChange::Kind::Added;
    });
    const QString lowered =
        computation::billedFeeChangesMessage(data::doctorMoney::linesWithinBill(db, idNum).lowered);
    // An empty text tells the caller there is nothing to show.
    if (reading.unchanged() && lowered.isEmpty()) {
        return {};
    }
    QStringList told;
    if (!reading.unchanged()) {
        told << computation::billChangesMessage(reading);
    }
    if (!lowered.isEmpty()) {
        told << lowered;
    }
    return told.join(QStringLiteral("\n\n")) +
           QStringLiteral(
               "\n\nThe statement prints each line's PhilHealth share at most at the line's amount "
               "on the bill now. Save the claim's computation again so that the claim follows "
               "the bill.");
}

}  // namespace claims
