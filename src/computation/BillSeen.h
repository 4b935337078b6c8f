#pragma once

#include <QString>
#include <vector>

namespace data {
class Db;
}

namespace computation {

// One line of a claim's bill as a window saw it when it opened the claim: its number for good,
// revenue centre, item, description, quantity and amount (hospital charges and doctors' fee
// lines alike).
struct BillSeenLine {
    int lineNo = 0;
    QString revenue;
    QString item;
    QString description;
    double quantity = 0.0;
    double amount = 0.0;
};

// The claim's bill as a window read it when it opened the claim (Billing.tbBillDailyBill, of an
// out-patient visit tbBillOPDailyOut), and whether the claim itself (its header row) was there.
// The window keeps it and hands it to each save: a save stores only figures of the bill the
// window showed.
struct BillSeen {
    QString idNum;
    // The claim's header row (Davrelon.tbMedPatient) was stored when the window opened it.
    bool claimHeld = false;
    // By line number.
    std::vector<BillSeenLine> lines;
};

// The claim's bill and header as they stand now. Reads only.
BillSeen readBillSeen(data::Db& db, const QString& idNum);

// What the clerk is told when the bill or the claim is no longer what the window saw (`seen`):
// the claim purged or deleted since, or each line billing deleted, added (a reversal too) or
// changed (its item, description, quantity or amount), with what it was and what it is now, and
// that nothing was saved and the window must be opened again. "" when nothing changed.
QString billSeenRefusal(data::Db& db, const BillSeen& seen);

// Inside a save's transaction, before anything is written: throws data::ValueRefused with
// billSeenRefusal's words when the bill or the claim changed since the window read `seen`.
// Every save of a claim's figures calls it; no `seen` (nullptr, or read of no claim): the caller
// read no bill.
void refuseChangedBill(data::Db& db, const BillSeen* seen);

}  // namespace computation
