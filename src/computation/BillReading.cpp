/*
 * Compares what a claim stored of its bill lines with the bill as it stands, and brings the stored
 * lines into step. readClaimAgainstBill gathers the claim's tables into one Stored per line
 * number, folds reversal lines into the lines they reverse, and records each difference as a
 * BillLineChange beside the claimed totals per category. applyBillReading makes that reading
 * inside a transaction and writes it back, and billChangesMessage words it for the clerk. Amounts
 * are compared in whole cents and quantities within 0.00005, so rounding noise never counts as a
 * change.
 */
#include "computation/BillReading.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "computation/BillReversals.h"
#include "computation/LineVersions.h"
#include "computation/StatementLineShare.h"
#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"
#include "ui/values/Cents.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {

using Kind = BillLineChange::Kind;

// The tables that stand for the claim's bill lines.
const char* const kLineTables[] = {"Davrelon.Davre_DumpCompensable", "Davrelon.Davre_Compensable",
                                   "Davrelon.Davre_DumpCharges", "Davrelon.tbMedSOA"};

// The tolerance is half of the fourth decimal: 1.00004 and 1 are the same quantity, 1.0001 and 1
// are not.
bool sameQuantity(double a, double b) {
    return std::fabs(a - b) < 0.00005;
}

// A quantity allowed in full follows the bill both ways: 10 allowed of 10 billed becomes 12 when
// the bill says 12. One allowed in part is only capped: 4 of 10 stays 4 at 12 and falls to 3 at 3.
// With no known billed quantity there is only the cap.
double quantityAllowedNow(double allowed, std::optional<double> billed, double now) {
    if (billed && allowed >= *billed - 0.00005) {
        return now;
    }
    return std::min(allowed, now);
}

// What the claim stores of one bill line, over its tables.
struct Stored {
    QString code, description, position;
    // The work rows' billed quantity and amount (the first user's row of the line).
    std::optional<double> billedQuantity, billedAmount;
    // Claimed by the work rows (unslashed), by the compensable line, by the computed row, by the
    // statement line.
    std::optional<double> workClaimed, workQuantity, lineClaimed, lineQuantity, computedClaimed,
        computedQuantity, statedClaimed;
    // The share the statement line holds, the one the compensable line's distribution holds.
    std::optional<double> statedShare;
    double distributedShare = 0.0;
    // Set by a single slashed work row or by a slashed compensable line; it then outweighs every
    // stored claimed amount.
    bool slashed = false;
    bool workRows = false;
    bool compensable = false;

    // The first text that isn't empty stays, so the order in which readStored goes through the
    // tables decides whose code, description and position a line carries.
    void name(const QString& c, const QString& d, const QString& p) {
        if (code.isEmpty()) {
            code = c.trimmed();
        }
        if (description.isEmpty()) {
            description = d.trimmed();
        }
        if (position.isEmpty()) {
            position = p.trimmed();
        }
    }
    // The first table that knows an amount decides, even when that amount is 0. A line that is not
    // slashed and has no claimed amount anywhere counts as claimed whole, at its billed amount.
    double claimed() const {
        if (slashed) {
            return 0.0;
        }
        for (const auto& amount : {workClaimed, lineClaimed, computedClaimed, statedClaimed}) {
            if (amount) {
                return *amount;
            }
        }
        return billedAmount.value_or(0.0);
    }
    std::optional<double> claimedQuantity() const {
        return workQuantity ? workQuantity : lineQuantity;
    }
    // The share as stored: the statement line's, which every output prints, else the
    // distribution's.
    double share() const { return statedShare.value_or(distributedShare); }
    // The bill's amount as the claim stored it: the work rows', else, where the claim stores
    // the line on its statement only (the statement of a claim without compensable lines
    // states each line whole, as the bill held it), its statement line's.
    std::optional<double> billed() const {
        // Once any other table holds the line, a missing billed amount means unknown. The
        // statement's figure may then be a reduced claim, and taking it for the bill's would
        // report changes billing never made.
        if (billedAmount || workRows || compensable || computedClaimed) {
            return billedAmount;
        }
        return statedClaimed;
    }
    // The line's quantity as the claim stored it; none where it stored none (or none but 0 for
    // an amount).
    std::optional<double> quantity() const {
        // Zero is passed over like an unknown quantity, so a later source can still supply a
        // usable one.
        for (const auto& q : {billedQuantity, computedQuantity, lineQuantity, workQuantity}) {
            if (q && std::fabs(*q) >= 0.00005) {
                return q;
            }
        }
        return std::nullopt;
    }
    // What the claim stored of a reversal line counts as stored of the line it reverses.
    void take(const Stored& reversal) {
        // Adds only where both sides are known: 500 and -200 give 300, while an unknown figure
        // stays unknown instead of turning into the reversal's amount alone.
        const auto add = [](std::optional<double>& to, const std::optional<double>& from) {
            if (to && from) {
                *to += *from;
            }
        };
        add(billedQuantity, reversal.billedQuantity);
        add(billedAmount, reversal.billedAmount);
        add(computedQuantity, reversal.computedQuantity);
        // A slashed reversal claimed nothing, so it must not lower the line's claim; its billed
        // figures and shares are still added.
        if (!reversal.slashed) {
            add(workClaimed, reversal.workClaimed);
            add(workQuantity, reversal.workQuantity);
            add(lineClaimed, reversal.lineClaimed);
            add(lineQuantity, reversal.lineQuantity);
            add(computedClaimed, reversal.computedClaimed);
            add(statedClaimed, reversal.statedClaimed);
        }
        add(statedShare, reversal.statedShare);
        distributedShare += reversal.distributedShare;
    }
};

// The bill line as the bill holds it now.
struct Billed {
    QString code, description, revenue;
    double quantity = 0.0;
    double amount = 0.0;
};

// Keeps a database NULL apart from a stored 0, a difference the claimed and billed rules above
// depend on.
std::optional<double> knownNumber(const data::RecordSet& rs, int r, int column) {
    return rs.at(r, column).isNull() ? std::nullopt
                                     : std::optional<double>(rs.at(r, column).toDouble());
}

// Each table adds to the same entry per line number, created on first sight, so a line found in
// only one table is still read. Work rows come first, then the compensable, computed and statement
// lines, which gives the names their precedence.
std::map<int, Stored> readStored(data::Db& db, const QString& id) {
    std::map<int, Stored> stored;
    // Several users may hold work rows of one line; ordering by user makes the first known amounts
    // the same ones on every reading.
    const data::RecordSet work = db.open(
        QStringLiteral("SELECT LineNo, Code, Description, Position, Quantity, Amount, QtyAllowed, "
                       "AmountAllowed, isCompensable FROM Davrelon.Davre_DumpCompensable WHERE "
                       "IDNum = ? AND LineNo IS NOT NULL ORDER BY LineNo, UserID"),
        {id});
    for (int r = 0; r < work.recordCount(); ++r) {
        Stored& s = stored[work.at(r, 0).toInt()];
        s.name(work.at(r, 1).toString(), work.at(r, 2).toString(), work.at(r, 3).toString());
        s.workRows = true;
        // A row stored without its amounts (none known) says nothing of them.
        if (!s.billedAmount && !work.at(r, 5).isNull()) {
            s.billedQuantity = knownNumber(work, r, 4);
            s.billedAmount = work.at(r, 5).toDouble();
        }
        // The value 1 in isCompensable is read as slashed here. Such a row gives no claimed
        // amount, but a row of another user may still supply one.
        if (work.at(r, 8).toInt() == 1) {
            s.slashed = true;
        } else if (!s.workClaimed && !work.at(r, 7).isNull()) {
            s.workQuantity = knownNumber(work, r, 6);
            s.workClaimed = work.at(r, 7).toDouble();
        }
    }
    const data::RecordSet lines = db.open(
        QStringLiteral("SELECT LineNo, Code, Description, Position, Quantity, COALESCE(Amount, 0), "
                       "COALESCE(isCompensable, 0), COALESCE(isDistribute, 0), "
                       "COALESCE(PHICAmount, 0) FROM Davrelon.Davre_Compensable WHERE IDNum = ? "
                       "AND LineNo IS NOT NULL"),
        {id});
    for (int r = 0; r < lines.recordCount(); ++r) {
        Stored& s = stored[lines.at(r, 0).toInt()];
        s.name(lines.at(r, 1).toString(), lines.at(r, 2).toString(), lines.at(r, 3).toString());
        s.compensable = true;
        // Leaves before the amounts are read, so a slashed line brings neither a claimed amount
        // nor a distributed share.
        if (lines.at(r, 6).toInt() != 0) {
            s.slashed = true;
            continue;
        }
        s.lineQuantity = knownNumber(lines, r, 4);
        s.lineClaimed = lines.at(r, 5).toDouble();
        // A share counts only once the line is marked as distributed; otherwise it stays 0,
        // whatever the column holds.
        if (lines.at(r, 7).toInt() != 0) {
            s.distributedShare = lines.at(r, 8).toDouble();
        }
    }
    const data::RecordSet computed = db.open(
        QStringLiteral("SELECT LineNo, code, Description, Position, COALESCE(Amount, 0), Quantity "
                       "FROM Davrelon.Davre_DumpCharges WHERE IDNum = ? AND LineNo IS NOT NULL"),
        {id});
    for (int r = 0; r < computed.recordCount(); ++r) {
        Stored& s = stored[computed.at(r, 0).toInt()];
        s.name(computed.at(r, 1).toString(), computed.at(r, 2).toString(),
               computed.at(r, 3).toString());
        // Where a line has several computed rows, the first one read gives both figures, so amount
        // and quantity come from the same row.
        if (!s.computedClaimed) {
            s.computedClaimed = computed.at(r, 4).toDouble();
            s.computedQuantity = knownNumber(computed, r, 5);
        }
    }
    const data::RecordSet stated = db.open(
        QStringLiteral("SELECT LineNo, Code, Description, Position, COALESCE(Amount, 0), "
                       "COALESCE(PHICAmount, 0), COALESCE(IsPackage, 0) FROM Davrelon.tbMedSOA "
                       "WHERE IDNum = ? AND LineNo IS NOT NULL"),
        {id});
    for (int r = 0; r < stated.recordCount(); ++r) {
        Stored& s = stored[stated.at(r, 0).toInt()];
        s.name(stated.at(r, 1).toString(), stated.at(r, 2).toString(), stated.at(r, 3).toString());
        if (stated.at(r, 6).toInt() != 0) {
            continue;  // a package line splits the plain one
        }
        s.statedClaimed = stated.at(r, 4).toDouble();
        s.statedShare = stated.at(r, 5).toDouble();
    }
    return stored;
}

// The table holding the bill depends on the id. Missing quantities and amounts are read as 0, so a
// line without an amount is later treated as one billed at nothing.
std::map<int, Billed> readBill(data::Db& db, const QString& id) {
    std::map<int, Billed> bill;
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT LineNo, ItemID, Description, RevenueID, COALESCE(Quantity, 0), "
                       "COALESCE(Amount, 0) FROM %1 WHERE IDNum = ? AND LineNo IS NOT NULL")
            .arg(data::lookup::billTable(id)),
        {id});
    for (int r = 0; r < rs.recordCount(); ++r) {
        bill[rs.at(r, 0).toInt()] = {
            rs.at(r, 1).toString().trimmed(), rs.at(r, 2).toString().trimmed(),
            rs.at(r, 3).toString().trimmed(), rs.at(r, 4).toDouble(), rs.at(r, 5).toDouble()};
    }
    return bill;
}

// The reversal lines of the bill (billReversals), each taken into the line it reverses: that
// line holds what is left of it, and the reversal line is no line of its own.
std::map<int, int> takeReversals(std::map<int, Billed>& bill) {
    std::vector<BillLineFigures> figures;
    figures.reserve(bill.size());
    for (const auto& [lineNo, b] : bill) {
        figures.push_back({lineNo, b.code, b.quantity, b.amount});
    }
    const std::map<int, int> reversals = billReversals(figures);
    // Without reversals the bill is already net and stays as it is.
    if (reversals.empty()) {
        return reversals;
    }
    const std::map<int, BillLineFigures> net = netOfReversals(figures, reversals);
    for (auto line = bill.begin(); line != bill.end();) {
        const auto left = net.find(line->first);
        // A line absent from the net figures was taken into another one. Erasing gives the next
        // position, so only the branch that keeps the line steps forward itself.
        if (left == net.end()) {
            line = bill.erase(line);
            continue;
        }
        line->second.quantity = left->second.quantity;
        line->second.amount = left->second.amount;
        ++line;
    }
    return reversals;
}

// The category of each line of the claim's bill that is a hospital charge counted for the
// insurer (the slashing's item list, which classifies every line by the one rule).
QHash<int, QString> billCategories(data::Db& db, const QString& id) {
    // A line missing from this list later yields an empty category, which billCategoryIndex turns
    // into -1: it is left out of the totals and is not reported as added.
    QHash<int, QString> categories;
    const data::RecordSet items =
        db.call(QStringLiteral("Davrelon..Davre_GetCompensableNew"), {id});
    const int line = items.fieldIndex(QStringLiteral("LineNo"));
    const int position = items.fieldIndex(QStringLiteral("Position"));
    for (int r = 0; r < items.recordCount(); ++r) {
        categories.insert(items.at(r, line).toInt(), items.at(r, position).toString().trimmed());
    }
    return categories;
}

// Turns the stored positions 1 to 4 into indexes 0 to 3 of the claimed totals. Text that is not a
// number converts to 0 and so gives -1, which callers must test before indexing.
int billCategoryIndex(const QString& position) {
    const int c = position.trimmed().toInt();
    return c >= 1 && c <= 4 ? c - 1 : -1;
}

QString amountText(double amount) {
    return ui::Format(amount, QStringLiteral("#,##0.00"));
}

QString quantityText(double quantity) {
    return QString::number(quantity, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

}  // namespace

// The amount counterpart of quantityAllowedNow, compared in cents. Claimed 500 of 500 billed
// follows the bill to 600; claimed 300 of 500 stays 300 at 600 and falls to 250 at 250. With the
// billed amount unknown, the claim is only capped.
double claimedNow(double allowed, std::optional<double> billed, double now) {
    // Settled first because the minimum below would keep a negative allowed amount: -50 against 0
    // would stay -50.
    if (ui::centsOf(now) == 0) {
        return 0.0;
    }
    if (billed && ui::centsOf(allowed) >= ui::centsOf(*billed)) {
        return now;
    }
    return std::min(allowed, now);
}

// Added lines have nothing stored to correct, so a reading holding only those leaves the tables
// alone.
bool BillReading::rewritesLines() const {
    return std::any_of(lines.begin(), lines.end(),
                       [](const BillLineChange& l) { return l.kind != Kind::Added; });
}

// An empty code on either side says nothing about the item, and a difference in letter case alone
// is no correction. Needs codeNow filled in first.
bool BillLineChange::itemCorrected() const {
    return kind != Kind::Added && !code.isEmpty() && !codeNow.isEmpty() &&
           code.compare(codeNow, Qt::CaseInsensitive) != 0;
}

bool BillReading::reverses(int lineNo) const {
    return reversals.contains(lineNo);
}

namespace {

// Billing changed the line from what the claim stored of it: its item, or its amount or quantity
// from the ones the claim stored of the bill; where the claim stored no billed amount, a claim
// above the line as it stands now (a slashed line's claim is the clerk's, never billing's).
bool billingChanged(const Stored& s, const Billed& now, const BillLineChange& c) {
    if (c.itemCorrected()) {
        return true;
    }
    const std::optional<double> billed = s.billed();
    if (billed) {
        // The quantity is compared only if the work rows stored one; a change of quantity at an
        // equal amount still counts.
        return ui::centsOf(*billed) != ui::centsOf(now.amount) ||
               (s.billedQuantity && !sameQuantity(*s.billedQuantity, now.quantity));
    }
    if (s.slashed) {
        return false;
    }
    // Without a billed amount only an excess proves a change: 300 claimed against 250 now does,
    // 200 against 250 does not, since the clerk may have allowed less than the whole.
    const std::optional<double> quantity = s.claimedQuantity();
    return ui::centsOf(c.claimedBefore) > ui::centsOf(now.amount) ||
           (quantity && *quantity > now.quantity + 0.00005);
}

}  // namespace

// Only reads; nothing is written here. Reversals are folded on both sides before lines are
// compared, so net figures meet net figures. The stored lines are gone through first, then the
// bill lines the claim doesn't know, and both loops add to the same category totals.
BillReading readClaimAgainstBill(data::Db& db, const QString& idNum) {
    BillReading reading;
    reading.idNum = idNum.trimmed();
    const QString& id = reading.idNum;
    std::map<int, Stored> stored = readStored(db, id);
    std::map<int, Billed> bill = readBill(db, id);
    reading.storesLines = !stored.empty();
    reading.reversals = takeReversals(bill);
    std::map<int, std::vector<int>> reversedBy;
    for (const auto& [reversal, reversed] : reading.reversals) {
        reversedBy[reversed].push_back(reversal);
        const auto r = stored.find(reversal);
        const auto l = stored.find(reversed);
        // Both must be stored to be merged. A stored reversal whose reversed line is not stored
        // stays an entry of its own and comes out as gone, because the bill side no longer lists
        // it. A reversal entered after the claim was stored shows up as a change of the line it
        // reverses.
        if (r != stored.end() && l != stored.end()) {
            l->second.take(r->second);
            stored.erase(r);
        }
    }
    // Settled by the loop below and used only after it, when it decides how bill lines the claim
    // never stored are counted.
    bool claimsStoredLines = false;
    std::map<int, BillLineChange> changes;
    std::optional<QHash<int, QString>> categories;  // read once, where needed
    for (const auto& [lineNo, s] : stored) {
        claimsStoredLines = claimsStoredLines || s.workRows || s.compensable;
        BillLineChange c;
        c.lineNo = lineNo;
        c.code = s.code;
        c.description = s.description;
        c.position = s.position;
        if (const auto r = reversedBy.find(lineNo); r != reversedBy.end()) {
            c.reversedBy = r->second;
        }
        c.claimedBefore = s.claimed();
        const std::optional<double> billed = s.billed();
        // Where the billed amount is unknown, the claimed one stands in for it in the messages and
        // in the test for zero.
        c.amountBefore = billed.value_or(c.claimedBefore);
        c.share = s.share();
        const std::optional<double> quantity = s.quantity();
        c.quantityBefore = quantity.value_or(0.0);
        int category = billCategoryIndex(s.position);
        const auto now = bill.find(lineNo);
        if (now == bill.end()) {
            c.kind = Kind::Gone;
        } else {
            c.codeNow = now->second.code;
            c.descriptionNow = now->second.description;
            c.revenueNow = now->second.revenue;
            if (c.itemCorrected()) {
                // The line counts under its new item's category from now on.
                if (!categories) {
                    categories = billCategories(db, id);
                }
                // If the list doesn't hold the line, its new category is empty: the line leaves
                // the totals, and renameLine keeps the stored position.
                c.positionNow = categories->value(lineNo);
                category = billCategoryIndex(c.positionNow);
            }
            c.quantityNow = now->second.quantity;
            c.amountNow = now->second.amount;
            // A quantity the claim did not store is the bill's.
            c.quantityBefore = quantity.value_or(c.quantityNow);
            if (ui::centsOf(c.amountNow) == 0) {
                // A line with a stored amount, claim or share, or with a corrected item, must
                // still be reported so that its stored rows are removed.
                if (ui::centsOf(c.amountBefore) == 0 && ui::centsOf(c.claimedBefore) == 0 &&
                    ui::centsOf(c.share) == 0 && !c.itemCorrected()) {
                    continue;  // stored at no amount, billed at none
                }
                c.kind = Kind::Zeroed;
            } else {
                c.kind = Kind::Changed;
                if (!s.slashed) {
                    c.claimedNow = claimedNow(c.claimedBefore, billed, c.amountNow);
                }
                // The share can't exceed what is claimed now: 400 against a claim of 300 becomes
                // 300, while 200 stays. A negative claim leaves no room for a share.
                c.shareNow = std::min(c.share, std::max(c.claimedNow, 0.0));
                // An unchanged line enters the totals at its stored claim and is not listed, so
                // applying the reading leaves it untouched.
                if (!billingChanged(s, now->second, c)) {
                    if (category >= 0) {
                        reading.claimed[category] += c.claimedBefore;
                    }
                    continue;
                }
            }
        }
        if (category >= 0) {
            reading.claimed[category] += c.claimedNow;
        }
        changes[lineNo] = c;
    }
    // Looked for first, since the category list costs a procedure call that is needed only for
    // bill lines the claim doesn't store.
    const bool addedSought = std::any_of(
        bill.begin(), bill.end(), [&](const auto& line) { return !stored.contains(line.first); });
    if (addedSought) {
        if (!categories) {
            categories = billCategories(db, id);
        }
        for (const auto& [lineNo, now] : bill) {
            const QString position = categories->value(lineNo);
            const int category = billCategoryIndex(position);
            if (stored.contains(lineNo) || category < 0) {
                continue;
            }
            if (!claimsStoredLines) {
                // Without work rows or compensable lines the claim claims the bill as it stands.
                reading.claimed[category] += now.amount;
            }
            // A claim that stores no lines at all gets its totals from the bill, but nothing is
            // reported as added because there was nothing to add to.
            if (!reading.storesLines || ui::centsOf(now.amount) == 0) {
                continue;
            }
            BillLineChange c;
            c.kind = Kind::Added;
            c.lineNo = lineNo;
            c.code = now.code;
            c.description = now.description;
            c.codeNow = now.code;
            c.descriptionNow = now.description;
            c.revenueNow = now.revenue;
            c.position = position;
            c.quantityNow = now.quantity;
            c.amountNow = now.amount;
            // Beside stored work rows or compensable lines a new charge is claimed at nothing;
            // otherwise it is claimed whole, matching the total above.
            c.claimedNow = claimsStoredLines ? 0.0 : now.amount;
            if (const auto r = reversedBy.find(lineNo); r != reversedBy.end()) {
                c.reversedBy = r->second;
            }
            changes[lineNo] = c;
        }
    }
    // Rounded once after summing, so the remainders of the single lines don't add up.
    for (double& claimed : reading.claimed) {
        claimed = ui::toCent(claimed);
    }
    // The map is ordered by key, so the changes come out by ascending line number, stored and
    // added lines mixed.
    for (auto& [lineNo, c] : changes) {
        reading.lines.push_back(std::move(c));
    }
    return reading;
}

namespace {

// The work rows of a changed line take the bill's quantity and amount; a claimed row's allowed
// ones follow them (allowedNow).
void rewriteWorkRows(data::Db& db, const QString& id, const BillLineChange& c) {
    // Each user's row is worked out from its own old figures, read before the update overwrites
    // them: whether a row was allowed in full can be told only against its former billed quantity
    // and amount.
    const data::RecordSet rows =
        db.open(QStringLiteral("SELECT UserID, Quantity, Amount, COALESCE(QtyAllowed, 0), "
                               "COALESCE(AmountAllowed, 0), isCompensable FROM "
                               "Davrelon.Davre_DumpCompensable WHERE IDNum = ? AND LineNo = ?"),
                {id, c.lineNo});
    const auto known = [&rows](int r, int column) {
        return rows.at(r, column).isNull() ? std::nullopt
                                           : std::optional<double>(rows.at(r, column).toDouble());
    };
    for (int r = 0; r < rows.recordCount(); ++r) {
        // A slashed row keeps its allowed figures and takes only the new billed ones.
        const bool slashed = rows.at(r, 5).toInt() == 1;
        const double quantity =
            slashed ? rows.at(r, 3).toDouble()
                    : quantityAllowedNow(rows.at(r, 3).toDouble(), known(r, 1), c.quantityNow);
        const double amount = slashed
                                  ? rows.at(r, 4).toDouble()
                                  : claimedNow(rows.at(r, 4).toDouble(), known(r, 2), c.amountNow);
        db.execute(QStringLiteral("UPDATE Davrelon.Davre_DumpCompensable SET Quantity = ?, "
                                  "Amount = ?, QtyAllowed = ?, AmountAllowed = ? WHERE IDNum = ? "
                                  "AND UserID = ? AND LineNo = ?"),
                   {c.quantityNow, c.amountNow, quantity, ui::toCent(amount), id,
                    rows.at(r, 0).toString(), c.lineNo});
    }
}

// A line whose item billing corrected takes the bill's item in every table that stands for it.
void renameLine(data::Db& db, const QString& id, const BillLineChange& c) {
    if (!c.itemCorrected()) {
        return;
    }
    // The column list and the values grow together and must stay in the same order. A detail the
    // bill leaves empty is not set, so the stored text survives.
    QString set = QStringLiteral("Code = ?");
    QVariantList values{c.codeNow};
    if (!c.descriptionNow.isEmpty()) {
        set += QStringLiteral(", Description = ?");
        values << c.descriptionNow;
    }
    if (!c.revenueNow.isEmpty()) {
        set += QStringLiteral(", RevenueID = ?");
        values << c.revenueNow;
    }
    if (!c.positionNow.isEmpty()) {
        set += QStringLiteral(", Position = ?");
        values << c.positionNow;
    }
    // The line's key goes last because the WHERE clause follows the SET list.
    values << id << c.lineNo;
    for (const char* table : kLineTables) {
        db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE IDNum = ? AND LineNo = ?")
                       .arg(QLatin1String(table), set),
                   values);
    }
}

// Clears all rows of the line in all four tables, whichever user or package they belong to. A
// table without the line is simply unaffected.
void dropLine(data::Db& db, const QString& id, int lineNo) {
    for (const char* table : kLineTables) {
        db.execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ? AND LineNo = ?")
                       .arg(QLatin1String(table)),
                   {id, lineNo});
    }
}

// Brings one changed line into step in every table, relying on the caller's transaction: stopping
// halfway would leave the tables disagreeing about the line.
void rewriteLine(data::Db& db, const QString& id, const BillLineChange& c) {
    renameLine(db, id, c);
    rewriteWorkRows(db, id, c);
    const data::RecordSet line =
        db.open(QStringLiteral("SELECT COALESCE(Quantity, 0), COALESCE(isCompensable, 0) FROM "
                               "Davrelon.Davre_Compensable WHERE IDNum = ? AND LineNo = ?"),
                {id, c.lineNo});
    // A claim may hold the line in other tables only; the compensable line is then not created.
    if (line.recordCount() > 0) {
        const bool slashed = line.at(0, 1).toInt() != 0;
        const double quantity =
            slashed ? c.quantityNow
                    : quantityAllowedNow(line.at(0, 0).toDouble(), c.quantityBefore, c.quantityNow);
        // A slashed line isn't claimed, so its row takes the bill's full amount; any other row
        // takes the claimed one.
        const double amount = slashed ? c.amountNow : c.claimedNow;
        // The share is only ever lowered: with an amount of 300, a share of 400 becomes 300 and
        // one of 200 stays. The two updates below cap theirs in the same way.
        db.execute(QStringLiteral("UPDATE Davrelon.Davre_Compensable SET Quantity = ?, Amount = ?, "
                                  "PHICAmount = CASE WHEN COALESCE(PHICAmount, 0) > ? THEN ? ELSE "
                                  "PHICAmount END WHERE IDNum = ? AND LineNo = ?"),
                   {quantity, amount, amount, amount, id, c.lineNo});
    }
    db.execute(QStringLiteral("UPDATE Davrelon.Davre_DumpCharges SET Amount = ?, PHICAmount2 = "
                              "CASE WHEN COALESCE(PHICAmount2, 0) > ? THEN ? ELSE PHICAmount2 END "
                              "WHERE IDNum = ? AND LineNo = ?"),
               {c.claimedNow, c.claimedNow, c.claimedNow, id, c.lineNo});
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedSOA SET Amount = ?, PHICAmount = CASE WHEN "
                              "COALESCE(PHICAmount, 0) > ? THEN ? ELSE PHICAmount END WHERE IDNum "
                              "= ? AND LineNo = ?"),
               {c.claimedNow, c.claimedNow, c.claimedNow, id, c.lineNo});
    // Called last, when the statement line already holds its new amount and share.
    statementPatientAmountFollows(db, id, c.lineNo);
}

}  // namespace

// The reading and the writes share one transaction. The returned reading describes the claim as it
// was before the writes, with old and new figures side by side, so it can still be worded for the
// clerk afterwards.
BillReading applyBillReading(data::Db& db, const QString& idNum, const QString& user) {
    data::Transaction t(db);
    BillReading reading = readClaimAgainstBill(db, idNum);
    if (!reading.rewritesLines()) {
        t.commit();
        return reading;
    }
    const QString& id = reading.idNum;
    // Both are set up before the first row changes and finished after the last one, still ahead of
    // the commit.
    lineVersions::Rewrite work(db, lineVersions::Lines::Work, id);
    lineVersions::Rewrite lines(db, lineVersions::Lines::Compensable, id);
    for (const BillLineChange& c : reading.lines) {
        if (c.kind == Kind::Added) {
            continue;
        }
        // What the claim stored of the line's reversals is read as stored of the line itself.
        for (const int reversal : c.reversedBy) {
            dropLine(db, id, reversal);
        }
        if (c.kind == Kind::Changed) {
            rewriteLine(db, id, c);
        } else {
            // Gone and zeroed lines are treated alike: nothing is left to claim, so their stored
            // rows are deleted.
            dropLine(db, id, c.lineNo);
        }
    }
    work.done(user, lineVersions::Change::Slashing);
    lines.done(user, lineVersions::Change::Slashing);
    t.commit();
    return reading;
}

QString billLineName(int lineNo, const QString& code, const QString& description) {
    QStringList parts{code.trimmed(), description.trimmed()};
    parts.removeAll(QString());
    return QStringLiteral("line %1, %2").arg(lineNo).arg(parts.join(QLatin1Char(' ')));
}

namespace {

// The line as the clerk is told of it: its item now where billing corrected it, and the lines
// that reverse it.
QString changedLineName(const BillLineChange& c) {
    QString name = billLineName(c.lineNo, c.code, c.description);
    // Shows the old item and the new one together, so the clerk can recognise the line by either.
    if (c.itemCorrected()) {
        QStringList now{c.codeNow, c.descriptionNow};
        now.removeAll(QString());
        name += QStringLiteral(", now %1").arg(now.join(QLatin1Char(' ')));
    }
    if (!c.reversedBy.empty()) {
        QStringList numbers;
        for (const int lineNo : c.reversedBy) {
            numbers << QString::number(lineNo);
        }
        name += (numbers.size() == 1 ? QStringLiteral(" (reversed by line %1)")
                                     : QStringLiteral(" (reversed by lines %1)"))
                    .arg(numbers.join(QStringLiteral(", ")));
    }
    return name;
}

}  // namespace

// Sorts the changes into three groups and gives each group that isn't empty a heading and one row
// per line. Without changes the result is an empty text.
QString billChangesMessage(const BillReading& reading) {
    QStringList deleted, changed, added;
    for (const BillLineChange& c : reading.lines) {
        const QString name = changedLineName(c);
        const QString share = amountText(c.share);
        // A zeroed line is worded like a deleted one, since its share is lost too, but listed
        // among the changed charges because it is still on the bill.
        switch (c.kind) {
            case Kind::Gone:
            case Kind::Zeroed:
                (c.kind == Kind::Gone ? deleted : changed)
                    << (c.kind == Kind::Gone ? QStringLiteral("%1 of %2: %3")
                                             : QStringLiteral("%1 of %2, now at no amount: %3"))
                           .arg(name, amountText(c.amountBefore),
                                ui::centsOf(c.share) != 0
                                    ? QStringLiteral("its PhilHealth share of %1 goes with it")
                                          .arg(share)
                                    : QStringLiteral("it had no PhilHealth share"));
                break;
            case Kind::Changed: {
                QString shareText;
                // Compared in cents so that two shares printed alike aren't announced as a change.
                // The new share is never above the old one, so the difference reads as "less".
                if (ui::centsOf(c.share) != ui::centsOf(c.shareNow)) {
                    shareText =
                        QStringLiteral("its PhilHealth share %1 becomes %2 (%3 less)")
                            .arg(share, amountText(c.shareNow), amountText(c.share - c.shareNow));
                } else {
                    shareText = QStringLiteral("its PhilHealth share stays %1").arg(share);
                }
                // All texts go into one call, which fills the places in a single pass; a percent
                // sign in an item's description is therefore not taken for a place to fill.
                changed << QStringLiteral("%1: %2 × %3 before, %4 × %5 now, claimed %6: %7")
                               .arg(name, quantityText(c.quantityBefore),
                                    amountText(c.amountBefore), quantityText(c.quantityNow),
                                    amountText(c.amountNow), amountText(c.claimedNow), shareText);
                break;
            }
            case Kind::Added:
                added << QStringLiteral("%1 of %2: %3")
                             .arg(name, amountText(c.amountNow),
                                  QStringLiteral("it has no PhilHealth share of its own yet"));
                break;
        }
    }
    QStringList parts;
    if (!deleted.isEmpty()) {
        parts << QStringLiteral(
                     "Billing deleted these charges from the bill, so they are no longer "
                     "claimed:\n%1")
                     .arg(deleted.join(QLatin1Char('\n')));
    }
    if (!changed.isEmpty()) {
        parts << QStringLiteral(
                     "Billing changed these charges since the claim was computed; each is "
                     "claimed at most at its amount now:\n%1")
                     .arg(changed.join(QLatin1Char('\n')));
    }
    if (!added.isEmpty()) {
        parts << QStringLiteral("Billing added these charges since the claim was computed:\n%1")
                     .arg(added.join(QLatin1Char('\n')));
    }
    return parts.join(QStringLiteral("\n\n"));
}

}  // namespace computation
