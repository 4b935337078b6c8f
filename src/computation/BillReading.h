#pragma once

#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace data {
class Db;
}

namespace computation {

// One bill line the claim's stored lines no longer agree with: its number, item and category
// (Position "1" room and board to "4" operating room), what the claim stored of it and what the
// bill holds now.
struct BillLineChange {
    enum class Kind {
        Gone,     // the bill no longer holds the line
        Zeroed,   // the bill holds it at no amount: no longer claimed
        Changed,  // billing changed its item, quantity or amount
        Added,    // billed since the claim was computed
    };
    Kind kind = Kind::Changed;
    int lineNo = 0;
    QString code;
    QString description;
    QString position;
    // The item the bill holds on the line now: another than `code` where billing corrected it.
    QString codeNow;
    QString descriptionNow;
    QString revenueNow;
    // The category (Position) of the bill's item on the line now where billing corrected its
    // item: the line is counted and stored under it from then on ("" where the bill's item
    // counts for no category, or the item was not corrected).
    QString positionNow;
    // The later lines of the bill that reverse this one (a negative quantity and amount of its
    // item at its price): the line is read as the bill holds it net of them, and what the claim
    // stored of them counts as stored of this line.
    std::vector<int> reversedBy;
    // As the claim stored the line (its work rows', else its computed row's, else its compensable
    // line's or statement line's amounts; a quantity the claim did not store is the bill's); 0
    // for an added line.
    double quantityBefore = 0.0;
    double amountBefore = 0.0;
    // As the bill holds it now; 0 for a line it no longer holds.
    double quantityNow = 0.0;
    double amountNow = 0.0;
    // What the claim claimed of the line before and claims of it once the change is applied
    // (0 where slashed, gone or zeroed).
    double claimedBefore = 0.0;
    double claimedNow = 0.0;
    // The PhilHealth share stored for the line (its statement line's, else its distributed
    // share) and what is left of it once the change is applied: never above the line's claimed
    // amount now.
    double share = 0.0;
    double shareNow = 0.0;

    // Billing gave the line another item (`codeNow` other than `code`).
    bool itemCorrected() const;
};

// The claim read against its bill as the bill stands now.
struct BillReading {
    QString idNum;
    // The lines billing deleted, zeroed, changed or added since the claim was computed, in the
    // order of their numbers.
    std::vector<BillLineChange> lines;
    // The claim stores lines of its own (work rows, compensable lines, computed rows or statement
    // lines): without them nothing is added, as the claim claims the bill as it stands.
    bool storesLines = false;
    // What is left claimed of each category ("1" to "4" at 0 to 3) once the changes are applied:
    // the lines the claim stores, none slashed, at their claimed amounts now; without stored
    // lines, the bill's lines of the category.
    std::array<double, 4> claimed{};
    // The bill's reversal lines, each with the line it reverses (billReversals).
    std::map<int, int> reversals;

    // Billing changed nothing the claim stands for.
    bool unchanged() const { return lines.empty(); }
    // A line that leaves the claim's stored lines or has them rewritten (every kind but Added).
    bool rewritesLines() const;
    // Whether the line `lineNo` is a reversal read against the line it reverses.
    bool reverses(int lineNo) const;
};

// The claim `idNum` read against its bill now (Billing.tbBillDailyBill, of a visit
// tbBillOPDailyOut, by line number): its work rows (Davrelon.Davre_DumpCompensable), compensable
// lines (Davre_Compensable), computed rows (Davre_DumpCharges) and statement lines (tbMedSOA).
// Only what billing did is a change: a line it deleted, zeroed, added, gave another item, or
// whose quantity or amount it changed from what the claim stored of the bill (a reversal line
// read against the line it reverses, billReversals); a line slashed by the clerk (on this
// workstation or another) is no change of billing's. A line the claim stores at no amount and
// no share that the bill holds at none is no change either. Reads only.
BillReading readClaimAgainstBill(data::Db& db, const QString& idNum);

// The reading applied, inside the caller's transaction (its own when none is open): the lines
// the bill no longer holds or holds at no amount dropped from the four tables, a changed line's
// quantity and amount taken from the bill (an allowed quantity and amount that claimed the
// whole line claims the whole line now, a smaller one at most the line now; a stored share at
// most the line's claimed amount now). The versions of the work rows and of the compensable
// lines move on in the name of `user` where a line is written. Answers what it applied.
BillReading applyBillReading(data::Db& db, const QString& idNum, const QString& user);

// What a line claims once billing changed its amount from `billed` (as the claim stored it) to
// `now`: an allowed amount that claimed the whole line claims the whole line now, a smaller one
// (an allowance) at most the line now; without the billed amount known, at most the line now.
// A line the bill holds at no amount claims nothing. The one rule of a changed line's claim.
double claimedNow(double allowed, std::optional<double> billed, double now);

// A bill line as the clerk is told of it: "line <number>, <item code> <description>".
QString billLineName(int lineNo, const QString& code, const QString& description);

// What the clerk is told of the reading: each line billing deleted, zeroed, changed or added
// since the claim was computed, with the PhilHealth share each took or lost; "" when none.
QString billChangesMessage(const BillReading& reading);

}  // namespace computation
