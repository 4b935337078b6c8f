#pragma once

#include <QString>
#include <optional>

#include "computation/BillSeen.h"
#include "data/RecordSet.h"
#include "ui/values/Money.h"

namespace data {
class Db;
}

// The manual allocation of a case rate over the admission's items (Davre_DumpCompensable): what
// the allocation window reads and writes, each a fixed statement with its values bound.
namespace computation {

// The revenue centres (RevenueID, ItemName) the allocation offers: with a case rate, those of
// the admission's claimable charge lines; without one, those the allocations already use.
data::RecordSet allocatableRevenueCenters(data::Db& db, const QString& idNum, bool withCaseRate);

// The package of the saved computation (its number, 1 when none, and its name).
struct SavedPackage {
    QString packageId;
    QString package;
};
std::optional<SavedPackage> savedPackage(data::Db& db, const QString& idNum);

// The amount allocated to the admission: in all, to items other than `code`, to centres other
// than `revenueId`, and to one item of a centre (0 when it has none).
ui::Money allocatedAmount(data::Db& db, const QString& idNum);
ui::Money allocatedExceptItem(data::Db& db, const QString& idNum, const QString& code);
ui::Money allocatedExceptCentre(data::Db& db, const QString& idNum, const QString& revenueId);
ui::Money allocatedToItem(data::Db& db, const QString& idNum, const QString& revenueId,
                          const QString& code);

// One item's allocation (an item is its code at its location).
struct ItemAllocation {
    QString idNum;
    QString revenueId;
    QString code;
    QString location;
    double amount = 0;
    QString userId;
    QString position;  // stored only by replaceItemAllocation
    // The claim's bill as the window showed it: the store refuses with nothing written when
    // billing changed it since (refuseChangedBill). None: not checked.
    const BillSeen* seen = nullptr;
};
// What the stores below refuse before they write (data::ValueRefused, the clerk's message
// naming the item): an amount below 0, of more than two decimals or above the largest amount.
void refuseItemAllocation(const ItemAllocation& item);
// Each store below writes the claim's work rows: their version moves on in the name of the
// user (computation/LineVersions.h). Each is refused (data::RowChanged, nothing written) while
// another user holds a slashing of the claim open (computation/SlashingOpen.h), and, given the
// version of the work rows the allocation window read as it opened (`seen`), when another save
// moved it since; `seen` then follows the store's own move. Given the bill the window read as
// it opened (`bill`, or the item's `seen`), refused when billing changed it since. Each answers
// what the clerk is told of the distributed categories the store spread again
// (spreadCategoriesAgain; "" when none).
// Removes an item's allocation.
QString removeItemAllocation(data::Db& db, const QString& idNum, const QString& code,
                             const QString& location, const QString& user,
                             const BillSeen* bill = nullptr, qint64* seen = nullptr);
// Stores an item's amount: the row of the item changed, or a new one (in one transaction).
QString storeItemAllocation(data::Db& db, const ItemAllocation& item, qint64* seen = nullptr);
// Replaces the item's allocation in its centre with one of the amount and position; an amount
// of 0 leaves none. Joins the caller's transaction.
QString replaceItemAllocation(data::Db& db, const ItemAllocation& item, bool keep,
                              qint64* seen = nullptr);

}  // namespace computation
