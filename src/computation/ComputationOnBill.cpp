/*
 * Decides whether a claim's save may go on over its bill and words the refusal when it may not. An
 * empty text is the go-ahead: the throwing function reads the claim afresh, asks the other for its
 * words and turns a non-empty answer into ValueRefused.
 */
#include "computation/ComputationOnBill.h"

#include "data/FieldChecks.h"

namespace computation {

QString computationOffTheBill(const BillReading& reading, const QString& what) {
    if (!reading.rewritesLines()) {
        return {};
    }
    return QStringLiteral(
               "Nothing was saved: the computation of this claim stands on the bill as it was "
               "when the computation was saved, and the bill has changed since.\n%1\n\nSave the "
               "computation again (its Slashing, then Save) so that it follows the bill as it "
               "stands, then save %2 again.")
        .arg(billChangesMessage(reading), what);
}

void refuseSaveOffTheBill(data::Db& db, const QString& idNum, const QString& what) {
    const QString refusal = computationOffTheBill(readClaimAgainstBill(db, idNum), what);
    if (!refusal.isEmpty()) {
        throw data::ValueRefused(refusal);
    }
}

}  // namespace computation
