/*
 * Reads one claim's charge items into grid rows, stores them as work rows, tags single bill lines
 * as slashed or claimed, and rebuilds the claim's compensable lines from them. Item lists pass
 * through shownItems, which notes the work rows' version before the rows are fetched; writes pass
 * through rewrite, which puts the refusal checks, the change and the version moves in one
 * transaction. The noted version, held by the window and reached through seen_, links the two: a
 * tag compares it with the stored one before writing. Activation stores rows without recomputing,
 * while a tag is followed by a recompute in the same transaction.
 */
#include "computation/SlashingWork.h"

#include <optional>

#include "computation/LineVersions.h"
#include "computation/SlashingOpen.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "ui/values/Conversions.h"

namespace computation {

namespace {

// A list value as the grid shows it: numbers in their shortest plain form.
QString slashingCellText(const QVariant& value) {
    // A null or invalid value becomes empty text, so a missing amount shows blank rather than as
    // 0.
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    const auto type = value.typeId();
    // Fifteen significant digits hide binary rounding noise and drop trailing zeros: 1234.50 gives
    // "1234.5", and 0.1 + 0.2 gives "0.3".
    if (type == QMetaType::Double || type == QMetaType::Float) {
        return QString::number(value.toDouble(), 'g', 15);
    }
    return value.toString();
}

}  // namespace

// The order is a contract twice over: the values are passed by position when the computed rows are
// stored, and recomputeSteps addresses positions 19 to 21 (TotalAmount, "PHIC AMount", "PHIC
// Amount2") by number. A column inserted before them shifts both.
const QStringList& dumpChargeColumns() {
    static const QStringList columns{
        QStringLiteral("code"),           QStringLiteral("Description"),
        QStringLiteral("Quantity"),       QStringLiteral("Amount"),
        QStringLiteral("RevenueID"),      QStringLiteral("Position"),
        QStringLiteral("IdNum"),          QStringLiteral("UserID"),
        QStringLiteral("ActualDrug"),     QStringLiteral("ActualOthers"),
        QStringLiteral("PatDrug"),        QStringLiteral("PatOthers"),
        QStringLiteral("MedDrug"),        QStringLiteral("MedOthers"),
        QStringLiteral("TotalActualDed"), QStringLiteral("ClaimMedDrug"),
        QStringLiteral("ClaimMedOthers"), QStringLiteral("Category"),
        QStringLiteral("counter"),        QStringLiteral("TotalAmount"),
        QStringLiteral("PHIC AMount"),    QStringLiteral("PHIC Amount2"),
        QStringLiteral("LineNo")};
    return columns;
}

// Maps by position, not by column name, so the procedures behind the lists must keep their column
// order. Value 8, the bill line's number, goes last because lineNo is the struct's last field;
// value 11 is not taken over.
std::vector<SlashingItem> slashingItemsOf(const data::RecordSet& list) {
    std::vector<SlashingItem> items;
    items.reserve(static_cast<std::size_t>(list.recordCount()));
    for (int r = 0; r < list.recordCount(); ++r) {
        // A list with fewer columns gives empty text for the absent ones instead of reading past
        // its end; an absent or non-numeric line number becomes 0.
        const auto at = [&](int c) {
            return c < list.fieldCount() ? slashingCellText(list.at(r, c)) : QString();
        };
        items.push_back({at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(9), at(10),
                         at(12), at(8).toInt()});
    }
    return items;
}

QStringList slashingHeaderOf(const data::RecordSet& list) {
    QStringList names;
    for (int c = 0; c < list.fieldCount(); ++c) {
        names << list.fieldName(c);
    }
    return names;
}

// Slashed items add to nonCompensable, the others to compensable: 100 claimed and 50 slashed give
// 100 and 50. Only the exact flag "1" counts as slashed, so an empty flag lands in compensable.
SlashingTotals slashingTotalsOf(const std::vector<SlashingItem>& items) {
    SlashingTotals totals;
    for (const SlashingItem& item : items) {
        (item.isSlashed() ? totals.nonCompensable : totals.compensable) += ui::Val(item.amount);
    }
    return totals;
}

// Department names are compared exactly, so another case or a stray blank falls through to the
// last return and shows everything.
bool departmentShows(const QString& department, const SlashingItem& item) {
    if (department == QLatin1String("PHARMA")) {
        return item.isPharmacy();
    }
    if (department == QLatin1String("BILLING")) {
        return !item.isPharmacy();
    }
    return true;
}

bool departmentMaySearch(const QString& department, int listPosition) {
    if (department == QLatin1String("PHARMA")) {
        return listPosition == 0;
    }
    if (department == QLatin1String("BILLING")) {
        return listPosition != 0;
    }
    return true;
}

// The department matters only after a refresh; "PHARMA" and any other name except "BILLING" ask
// for "2".
data::RecordSet SlashingWork::openingItems(bool refreshed, const QString& department) const {
    if (refreshed) {
        return shownItems(QStringLiteral("Davrelon..Davre_GetNewCompensable"),
                          {idNum_, department == QLatin1String("BILLING") ? QStringLiteral("1")
                                                                          : QStringLiteral("2")});
    }
    return shownItems(QStringLiteral("Davrelon..Davre_GetCompensableNew"), {idNum_});
}

// Calls the same procedure as userWorkItems but without a user.
data::RecordSet SlashingWork::workItems() const {
    return shownItems(QStringLiteral("Davrelon..Davre_GetLoadCompensable"), {idNum_});
}

data::RecordSet SlashingWork::searchedItems(const QString& workUser,
                                            const QString& category) const {
    return shownItems(QStringLiteral("Davrelon..Davre_GetSearchCompensable"),
                      {idNum_, workUser, category});
}

// No row gives nullopt, which callers must keep apart from a present name: any row at all means
// the computation is posted.
std::optional<QString> SlashingWork::postedBy() const {
    const data::RecordSet rs =
        db_.open(QStringLiteral("SELECT UserID FROM Davrelon.tbMedActual WHERE IDNum = ? LIMIT 1"),
                 {idNum_});
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return rs.text(QStringLiteral("UserID"));
}

// The query selects the constant 1, so a valid result means a row exists; no column's content can
// be mistaken for absence.
bool SlashingWork::hasWorkRows(const QString& workUser) const {
    return db_
        .scalar(QStringLiteral("SELECT 1 FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ? "
                               "AND UserID = ? LIMIT 1"),
                {idNum_, workUser})
        .isValid();
}

bool SlashingWork::hasComputedRows(const QString& loginUser) const {
    return db_
        .scalar(QStringLiteral("SELECT 1 FROM Davrelon.Davre_DumpCharges WHERE IDNum = ? AND "
                               "UserID = ? LIMIT 1"),
                {idNum_, loginUser})
        .isValid();
}

bool SlashingWork::hasAnyWorkRows() const {
    return db_
        .scalar(
            QStringLiteral("SELECT 1 FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ? LIMIT 1"),
            {idNum_})
        .isValid();
}

// SUM over no rows is NULL in SQL, hence the COALESCE to 0. There is no user filter: the computed
// rows of all users of the claim are added.
double SlashingWork::categoryAmount(const QString& position) const {
    return db_
        .scalar(QStringLiteral("SELECT COALESCE(SUM(PHICAmount2), 0) FROM "
                               "Davrelon.Davre_DumpCharges WHERE Position = ? AND IDNum = ?"),
                {position, idNum_})
        .toDouble();
}

// Both refusals come before write(), so a changed bill or another user's slashing stops the work
// while nothing is changed yet. An exception from write() skips the version moves and the commit.
// The helpers that write() calls rely on this transaction and open none themselves.
void SlashingWork::rewrite(bool work, bool lines, const QString& loginUser,
                           const std::function<void()>& write) {
    namespace lv = lineVersions;
    data::Transaction t(db_);
    refuseChangedBill(db_, bill_);
    slashingOpen::refuseOtherSlashing(db_, idNum_, loginUser);
    std::optional<lv::Rewrite> workRows;
    std::optional<lv::Rewrite> compensable;
    if (work) {
        workRows.emplace(db_, lv::Lines::Work, idNum_);
    }
    if (lines) {
        compensable.emplace(db_, lv::Lines::Compensable, idNum_);
    }
    write();
    if (workRows) {
        workRows->done(loginUser, lv::Change::Slashing);
    }
    if (compensable) {
        compensable->done(loginUser, work ? lv::Change::Slashing : lv::Change::Recompute);
    }
    // Without this the window would be refused its own next tag: it showed version 7, its tag
    // moved the rows to 8, and checkSeen would still compare with 7.
    watch();  // the window's own rewrite is what it now shows
    t.commit();
}

// Const although it changes the version, since that number belongs to the window and is only
// pointed to. Work built without `seen` has a null pointer here and follows no version.
void SlashingWork::watch() const {
    if (seen_ != nullptr) {
        *seen_ = lineVersions::opened(db_, lineVersions::Lines::Work, idNum_);
    }
}

// The order must stay: were the list read first, a save in between would leave old rows on screen
// under the new version, and the next tag would pass the check.
data::RecordSet SlashingWork::shownItems(const QString& procedure, const QVariantList& args) const {
    watch();
    return db_.call(procedure, args);
}

// A version below 0 means no list was shown yet, so there is nothing to compare. A refusal leaves
// by exception, so it has to come before the caller's first statement.
void SlashingWork::checkSeen() {
    if (seen_ != nullptr && *seen_ >= 0) {
        lineVersions::check(db_, lineVersions::Lines::Work, idNum_, *seen_,
                            QStringLiteral("its slashing"));
    }
}

// Even an empty item list applies the bill reading and moves the work rows' version. The procedure
// takes its values by position, with quantity before amount, the reverse of their order in
// SlashingItem. No recompute step runs here.
BillReading SlashingWork::insertItems(const QString& procedure,
                                      const std::vector<SlashingItem>& items,
                                      const std::function<QString(const SlashingItem&)>& userOf,
                                      const QString& loginUser, const QString& caseType,
                                      const QString& memberType) {
    BillReading dropped;
    rewrite(true, false, loginUser, [&] {
        dropped = applyBillReading(db_, idNum_, loginUser);
        for (const SlashingItem& item : items) {
            // The description is stored as the bill has it (values are bound).
            db_.call(procedure, {item.code, item.description, ui::Val(item.quantity),
                                 ui::Val(item.amount), item.revenueId, item.position, idNum_,
                                 userOf(item), item.itemType, item.locationId, caseType.trimmed(),
                                 memberType.trimmed(), item.refNum, item.lineNo});
        }
    });
    return dropped;
}

BillReading SlashingWork::activate(const std::vector<SlashingItem>& items, const QString& loginUser,
                                   const QString& caseType, const QString& memberType) {
    return insertItems(
        QStringLiteral("Davrelon..Davre_InsertCompensableNew"), items,
        [&loginUser](const SlashingItem& item) {
            // Both conditions are needed: position "2" with a pharmacy user goes under that user,
            // while position "3", or "2" with no pharmacy user, goes under the login user.
            return !item.pharmacyUser.isEmpty() && item.position == QLatin1String("2")
                       ? item.pharmacyUser
                       : loginUser;
        },
        loginUser, caseType, memberType);
}

data::RecordSet SlashingWork::userItems(const QString& workUser) const {
    return shownItems(QStringLiteral("Davrelon..Davre_GetCompensable"), {idNum_, workUser});
}

data::RecordSet SlashingWork::userWorkItems(const QString& workUser) const {
    return shownItems(QStringLiteral("Davrelon..Davre_GetLoadCompensable"), {idNum_, workUser});
}

// Unlike activate, the pharmacy user is ignored. Each row goes under the login user, the name
// tagUsersRow later filters on.
BillReading SlashingWork::activateForUser(const std::vector<SlashingItem>& items,
                                          const QString& loginUser, const QString& caseType,
                                          const QString& memberType) {
    return insertItems(
        QStringLiteral("Davrelon..Davre_InsertCompensable"), items,
        [&loginUser](const SlashingItem&) { return loginUser; }, loginUser, caseType, memberType);
}

// If the login user has no row for the line, the update changes nothing, yet the recompute still
// runs.
void SlashingWork::tagUsersRow(const SlashingItem& item, bool slash, const QString& loginUser) {
    rewrite(true, true, loginUser, [&] {
        checkSeen();
        db_.execute(QStringLiteral("UPDATE Davrelon.Davre_DumpCompensable SET isCompensable = ? "
                                   "WHERE IDNum = ? AND UserID = ? AND LineNo = ?"),
                    {slash ? 1 : 0, idNum_, loginUser, item.lineNo});
        recomputeUserSteps(loginUser);
    });
}

void SlashingWork::recomputeForUser(const QString& loginUser) {
    rewrite(false, true, loginUser, [&] { recomputeUserSteps(loginUser); });
}

// The delete covers the whole claim, not one user, so afterwards the compensable lines are what
// the procedure makes for this login user. The computed rows are left alone, unlike in
// recomputeSteps. Call it only inside a rewrite.
void SlashingWork::recomputeUserSteps(const QString& loginUser) {
    db_.execute(QStringLiteral("DELETE FROM Davrelon.Davre_Compensable WHERE IDNum = ?"), {idNum_});
    db_.call(QStringLiteral("Davrelon..Davre_AutoComputeCompensable"), {idNum_, loginUser});
}

void SlashingWork::tag(const SlashingItem& item, bool slash, const QString& loginUser) {
    rewrite(true, true, loginUser, [&] {
        checkSeen();
        // isCompensable reads against its name: 1 is slashed, 0 is claimed. For quantity 3 and
        // amount 150, slashing writes 1, 0, 0 and un-slashing writes 0, 3, 150. Rows whose flag is
        // NULL are not slashing work and stay untouched.
        db_.execute(QStringLiteral("UPDATE Davrelon.Davre_DumpCompensable SET isCompensable = ?, "
                                   "QtyAllowed = ?, AmountAllowed = ? WHERE IDNum = ? AND LineNo "
                                   "= ? AND isCompensable IS NOT NULL"),
                    {slash ? 1 : 0, slash ? 0.0 : ui::Val(item.quantity),
                     slash ? 0.0 : ui::Val(item.amount), idNum_, item.lineNo});
        recomputeSteps();
    });
}

// The work rows are only read, so their version does not move and checkSeen is not called.
void SlashingWork::recompute(const QString& loginUser) {
    rewrite(false, true, loginUser, [&] { recomputeSteps(); });
}

// Runs inside a rewrite, in a fixed order: the compensable lines are rebuilt first, then the
// computed rows are cleared, fetched and stored again. Clearing before the fetch keeps earlier
// computed rows from feeding into the new ones.
void SlashingWork::recomputeSteps() {
    db_.execute(QStringLiteral("DELETE FROM Davrelon.Davre_Compensable WHERE IDNum = ?"), {idNum_});
    db_.call(QStringLiteral("Davrelon..Davre_AutoComputeCompensableNew"), {idNum_});
    db_.execute(QStringLiteral("DELETE FROM Davrelon.Davre_DumpCharges WHERE IDNum = ?"), {idNum_});
    const data::RecordSet rows =
        db_.call(QStringLiteral("Davrelon..Davre_GetDumpChargesNew"), {idNum_});
    for (int r = 0; r < rows.recordCount(); ++r) {
        QVariantList values;
        // Fetching by name frees this from the column order of the result; the list then sets the
        // order the insert needs.
        for (const QString& name : dumpChargeColumns()) {
            values << rows.at(r, name);
        }
        // Only these three amounts are filled in; a null in any other column is passed on as null.
        for (int i = 19; i <= 21; ++i) {
            if (!values[i].isValid() || values[i].isNull()) {
                values[i] = 0;  // a missing amount is sent as 0
            }
        }
        db_.call(QStringLiteral("Davrelon..Davre_InsertDumpCharges"), values);
    }
}

}  // namespace computation
