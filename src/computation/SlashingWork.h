#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "computation/BillReading.h"
#include "computation/BillSeen.h"

namespace data {
class Db;
class RecordSet;
}  // namespace data

namespace computation {

// One charge item of a slashing window's grid (its columns 1 to 13): one bill line, named by
// its number (column 9) in every read and write.
struct SlashingItem {
    QString code;
    QString description;
    QString amount;
    QString revenueId;
    QString quantity;
    QString position;
    // "1" slashed (not claimed from the insurer), "0" claimed.
    QString slashedFlag;
    QString itemType;
    QString locationId;
    QString refNum;
    QString pharmacyUser;
    int lineNo = 0;  // the bill line's number (Davre_DumpCompensable.LineNo)

    bool isSlashed() const { return slashedFlag == QLatin1String("1"); }
    bool isPharmacy() const { return locationId.trimmed() == QLatin1String("20"); }
    // Room and board ("1") and operating-room ("4") items are only shown.
    bool canBeTagged() const {
        return position != QLatin1String("1") && position != QLatin1String("4");
    }
};

// The 22 columns of a claim's computed rows (Davre_GetDumpChargesNew) and the row's bill line
// (LineNo), in the order Davre_InsertDumpCharges takes them.
const QStringList& dumpChargeColumns();

// The items of an item list (13 values a row, in the slashing windows' order).
std::vector<SlashingItem> slashingItemsOf(const data::RecordSet& list);
// The header texts of an item list (its column names).
QStringList slashingHeaderOf(const data::RecordSet& list);

// The compensable and non-compensable totals of a list (the amounts of the slashed items, of
// the others).
struct SlashingTotals {
    double compensable = 0.0;
    double nonCompensable = 0.0;
};
SlashingTotals slashingTotalsOf(const std::vector<SlashingItem>& items);

// Whether a department ("BILLING", "PHARMA") shows an item: the pharmacy the items of
// location "20", billing the others; any other department every item.
bool departmentShows(const QString& department, const SlashingItem& item);
// Whether a department may search a list position (0 "PHARMACY", 1 "OTHERS", 2 "OR", 3 "ALL").
bool departmentMaySearch(const QString& department, int listPosition);

// The slashing work of one claim on the server.
class SlashingWork {
  public:
    SlashingWork(data::Db& db, QString idNum) : db_(db), idNum_(std::move(idNum)) {}
    // The work of a window that keeps the version of the claim's work rows it shows in `seen`
    // (below 0: none shown yet): its tags and deletions are refused (data::RowChanged, in words
    // naming what changed) when another save moved that version since; each of its own rewrites
    // keeps the version it leaves.
    // With `bill` (the claim's bill as the window showed it) each write is refused with nothing
    // written (refuseChangedBill) when billing changed the bill since or the claim is gone.
    SlashingWork(data::Db& db, QString idNum, qint64& seen, const BillSeen* bill = nullptr)
        : db_(db), idNum_(std::move(idNum)), seen_(&seen), bill_(bill) {}

    // The item lists below keep the work rows' version in `seen` as each list is read, before
    // its rows: a save between the read and the window's tag is then seen at the tag.

    // The opening lists: the department's fresh items after a refresh ("BILLING" "1",
    // otherwise "2"), else the claim's items tagged as stored.
    data::RecordSet openingItems(bool refreshed, const QString& department) const;
    // The work rows of the claim, of every user.
    data::RecordSet workItems() const;
    // The work user's rows of a search position ("2" pharmacy .. "5" all).
    data::RecordSet searchedItems(const QString& workUser, const QString& category) const;

    // The user who posted the claim's computation, when it is posted.
    std::optional<QString> postedBy() const;
    // The work user has rows of the claim.
    bool hasWorkRows(const QString& workUser) const;
    // The login user has computed rows of the claim.
    bool hasComputedRows(const QString& loginUser) const;
    // Any user has work rows of the claim.
    bool hasAnyWorkRows() const;
    // The insurer amount of a category: the sum of its computed rows' spread shares.
    double categoryAmount(const QString& position) const;

    // Every write below runs in one transaction and moves the version of what it rewrites (the
    // work rows, the compensable lines: computation/LineVersions.h) on in the name of the login
    // user.

    // Activation: the claim read against its bill and the reading applied (applyBillReading:
    // the lines the bill no longer holds or holds at no amount dropped, a changed line at its
    // amount now), then every item into the work rows (a pharmacy drug under its pharmacy user,
    // the others under the login user), each under its bill line's number; a stored row is kept.
    // Answers the reading applied.
    BillReading activate(const std::vector<SlashingItem>& items, const QString& loginUser,
                         const QString& caseType, const QString& memberType);
    // Slashes (or un-slashes) one bill line in every user's rows, then recomputes. Un-slashing
    // allows the quantity and amount shown again.
    void tag(const SlashingItem& item, bool slash, const QString& loginUser);
    // The compensable lines and the computed rows of the claim again.
    void recompute(const QString& loginUser);

    // The first slashing window works on one user's rows: the claim's items tagged as the work
    // user's rows are, the work user's rows, the login user's inserts, tags (the flag only) and
    // compensable lines.
    data::RecordSet userItems(const QString& workUser) const;
    data::RecordSet userWorkItems(const QString& workUser) const;
    BillReading activateForUser(const std::vector<SlashingItem>& items, const QString& loginUser,
                                const QString& caseType, const QString& memberType);
    void tagUsersRow(const SlashingItem& item, bool slash, const QString& loginUser);
    void recomputeForUser(const QString& loginUser);

    // The window that saves its tags when asked: the user's work rows of a position ("0" every
    // one, "1" to "4"), the charge lines the user's rows lack (posted after the slashing), the
    // date of the user's slashing (nothing without rows; the empty date gives the current time),
    // the tags of the shown items saved, each on its own bill line (a slashed item allows
    // nothing, a claimed one its quantity and amount), and the user's rows deleted to start
    // again.
    data::RecordSet positionItems(const QString& workUser, const QString& option) const;
    data::RecordSet lateCharges(const QString& workUser, const QDateTime& slashedDate) const;
    std::optional<QDateTime> slashedDate(const QString& workUser) const;
    void saveTags(const std::vector<SlashingItem>& items, const QString& loginUser);
    void deleteUserRows(const QString& loginUser);

  private:
    // `write` in one transaction that moves the version of the work rows (when `work`) and of
    // the compensable lines (when `lines`) on: a slashing's change, else a recompute's.
    void rewrite(bool work, bool lines, const QString& loginUser,
                 const std::function<void()>& write);
    void recomputeSteps();
    void recomputeUserSteps(const QString& loginUser);
    // Inside a rewrite, before a tag or a deletion is written: refused when the work rows the
    // window showed were changed by another save since.
    void checkSeen();
    // The version of the claim's work rows as they now stand into `seen`, where kept.
    void watch() const;
    // A list of items through `procedure`, the work rows' version kept first (watch).
    data::RecordSet shownItems(const QString& procedure, const QVariantList& args) const;
    // Every item into the work rows through `procedure`, the user of each chosen by `userOf`.
    // The claim's bill reading is applied first, in the same rewrite; answers it.
    BillReading insertItems(const QString& procedure, const std::vector<SlashingItem>& items,
                            const std::function<QString(const SlashingItem&)>& userOf,
                            const QString& loginUser, const QString& caseType,
                            const QString& memberType);
    data::Db& db_;
    QString idNum_;
    qint64* seen_ = nullptr;
    const BillSeen* bill_ = nullptr;
};

}  // namespace computation
