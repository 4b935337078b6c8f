/*
 * Spreads the insurer's amounts for drugs, others and operating room over the claim's lines,
 * checks shares typed by hand, and saves them. The window reads the category amounts, the lines as
 * the bill now holds them, and the versions it opened with. The shares are worked out in memory
 * from the remaining amounts. The save takes the opened versions back, compares them with what is
 * stored, and only then writes shares, statement and a new version in one transaction. The
 * PhicOpened passed to it is updated for the next save.
 */
#include "computation/PhicDistribution.h"

#include <algorithm>
#include <map>

#include "computation/BillHeldRows.h"
#include "computation/ClaimStatement.h"
#include "computation/ComputationOnBill.h"
#include "computation/LineVersions.h"
#include "computation/SlashingOpen.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"
#include "state/SiteProfile.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computation {

// The pointer leads into this object, so distributePhic can lower the amount in place. A category
// other than these three gives null and takes no part in the distribution. The category must come
// trimmed.
ui::Money* PhicAmounts::of(const QString& category) {
    if (category == QLatin1String("2")) {
        return &drugs;
    }
    if (category == QLatin1String("3")) {
        return &others;
    }
    if (category == QLatin1String("4")) {
        return &operatingRoom;
    }
    return nullptr;
}

std::optional<ui::Money> PhicAmounts::of(const QString& category) const {
    // The cast only reuses the lookup above; the value is copied out and nothing is changed
    // through the pointer.
    const ui::Money* m = const_cast<PhicAmounts*>(this)->of(category);
    return m ? std::optional<ui::Money>(*m) : std::nullopt;
}

// Lines are served in list order until their category runs out, so the order decides who gets a
// share. With 100.00 left, lines of 60.00 and 70.00 get 60.00 and 40.00, and a third line gets
// 0.00. `remaining` is lowered as it goes and ends as what was not placed.
void distributePhic(std::vector<PhicItem>& items, PhicAmounts& remaining) {
    for (PhicItem& item : items) {
        ui::Money* left = remaining.of(item.category.trimmed());
        if (left == nullptr) {
            // A line of another category keeps the share it came with.
            continue;
        }
        const ui::Money amount(ui::Val(item.amount));
        ui::Money used = amount;
        if (amount < ui::Money()) {
            // A negative line (a reversal, a credit) takes no share and gives none back: the
            // lines before it keep what they took.
            item.share = ui::Format(ui::Money(), QStringLiteral("######0.00"));
            continue;
        }
        if (amount <= *left) {
            // A line covered in full takes over its amount text unchanged, without formatting it
            // again.
            item.share = item.amount;
        } else {
            // An amount already below zero gives a share of 0.00, not a negative one.
            item.share =
                ui::Format(*left > ui::Money() ? *left : ui::Money(), QStringLiteral("######0.00"));
            // The amount used is read back from the share as written, so what is left falls by
            // exactly the rounded figure the line shows.
            used = ui::Money(ui::Val(item.share));
        }
        *left = *left - used;
    }
}

ui::Money phicShareValue(const QString& text) {
    const std::optional<ui::Decimal> n = ui::ReadNumber(text);
    // The text is tested before CCur converts it: a blank or unreadable share counts as zero.
    return n ? ui::CCur(text) : ui::Money();
}

ui::Money phicCategoryShares(const std::vector<PhicItem>& items, const QString& category) {
    ui::Money sum;
    for (const PhicItem& item : items) {
        // Only the line's category is trimmed here, so the caller passes one already trimmed.
        if (item.category.trimmed() == category) {
            sum = sum + phicShareValue(item.share);
        }
    }
    return sum;
}

bool phicSharesMayBeSaved(const QString& chosenCategory, bool shareEntered,
                          const std::vector<PhicItem>& items, const PhicAmounts& totals) {
    const QString category = chosenCategory.trimmed();
    const std::optional<ui::Money> total = totals.of(category);
    // There is nothing to compare without a chosen category, an entered share or a total for that
    // category, so the save may go on.
    if (category.isEmpty() || !shareEntered || !total) {
        return true;
    }
    // Shares must meet the total in both directions. Against 1,000.00, shares of 600.00 and 399.99
    // leave 0.01 and are refused.
    return ui::Round(*total - phicCategoryShares(items, category), 2) == ui::Money();
}

double phicSavedShare(const QString& text) {
    return ui::Val(text);
}

ReportChoice phicPart34Report(PhicLayout layout, bool allowDistributeSlashing,
                              const state::SiteProfile& site, int packageId, bool distributed) {
    // The order of these tests matters: without permission to distribute, neither the site
    // settings nor the package are looked at. The newborn setting then comes before the layout,
    // and only the last line depends on whether shares were distributed.
    if (!allowDistributeSlashing) {
        return {2, 0};
    }
    if (site.part34ByNewbornAndDistribution) {
        return packageId == 4 ? ReportChoice{2, 1} : ReportChoice{61, 0};
    }
    if (layout == PhicLayout::Newer && site.distributionPrintsPlainParts34) {
        return {2, 0};
    }
    return distributed ? ReportChoice{61, 0} : ReportChoice{2, 0};
}

BillReading PhicDistributionWork::billReading() const {
    return readClaimAgainstBill(db_, idNum_);
}

data::RecordSet PhicDistributionWork::items(const QString& category, const QString& mode) const {
    // Takes a fresh reading of the bill; a caller that already has one passes it to the overload
    // below, so that list and message rest on the same reading.
    return items(category, mode, billReading());
}

data::RecordSet PhicDistributionWork::items(const QString& category, const QString& mode,
                                            const BillReading& reading) const {
    // The callback brings a changed line up to the bill's present figures. Columns are found by
    // name, so their order in the procedure's result does not matter.
    return rowsTheBillHolds(
        db_.call(QStringLiteral("Davrelon..Davre_GetCompensablePHIC"), {idNum_, category, mode}),
        QStringLiteral("LineNo"), reading,
        [](const data::RecordSet& rows, QVariantList& row, const BillLineChange& c) {
            const int share = rows.fieldIndex(QStringLiteral("PHIC"));
            row[rows.fieldIndex(QStringLiteral("Quantity"))] = c.quantityNow;
            row[rows.fieldIndex(QStringLiteral("Amount"))] = c.claimedNow;
            // The share is only ever lowered: a stored 500 with 300 possible now becomes 300,
            // while a stored 200 stays.
            row[share] = std::min(row.value(share).toDouble(), c.shareNow);
            if (c.itemCorrected()) {
                row[rows.fieldIndex(QStringLiteral("ItemID"))] = c.codeNow;
                row[rows.fieldIndex(QStringLiteral("Description"))] = c.descriptionNow;
            }
        });
}

QString phicBillChangesMessage(const BillReading& reading, bool saved) {
    if (reading.unchanged()) {
        return {};
    }
    // Before a save the ending depends on whether the reading rewrites lines: if it does, the
    // computation has to be saved first; if not, the distribution's own save drops the missing
    // lines.
    return billChangesMessage(reading) + QLatin1Char('\n') +
           (saved ? QStringLiteral("The distribution was saved on the lines the bill holds now: "
                                   "a line it no longer holds took no share and no statement "
                                   "line.")
            : reading.rewritesLines()
                ? QStringLiteral("The distribution lists only the lines the bill holds, at "
                                 "their amounts now; it can be saved once the computation is "
                                 "saved again on the bill as it stands.")
                : QStringLiteral("The distribution lists only the lines the bill holds, at "
                                 "their amounts now; its save leaves the others out."));
}

std::optional<PhicAmounts> PhicDistributionWork::amounts() const {
    const data::RecordSet rs = db_.open(
        QStringLiteral(
            "SELECT MedDrug, MedOthers, MedOR FROM Davrelon.tbMedActual WHERE IDNum = ? LIMIT 1"),
        {idNum_});
    // No row means that there is no computation to distribute, which the caller can tell apart
    // from amounts of zero.
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return PhicAmounts{ui::Money::fromVariant(rs.at(0, 0)), ui::Money::fromVariant(rs.at(0, 1)),
                       ui::Money::fromVariant(rs.at(0, 2))};
}

namespace {

QString shareAboveLine(int row, const ui::Money& amount, const ui::Money& share) {
    // An empty text means that the share is accepted; a share equal to the amount passes.
    if (share <= amount) {
        return {};
    }
    return QStringLiteral(
               "The PHIC share of row %1, %2, is more than the line's amount of %3. "
               "Enter at most %3.")
        .arg(row)
        .arg(ui::Format(share, QStringLiteral("#,##0.00")),
             ui::Format(amount, QStringLiteral("#,##0.00")));
}

}  // namespace

QString phicShareRefusal(int row, const QString& amountText, const QString& shareText) {
    return shareAboveLine(row, ui::Money(ui::Val(amountText)), phicShareValue(shareText));
}

// Collects what save later compares: the computation's version, the version of the distributed
// lines and the state of the bill. It has to be read when the window opens, since a later reading
// would hide a change made in between.
PhicOpened PhicDistributionWork::opened() const {
    return {data::rowVersions::read(db_, data::rowVersions::Table::Computation, idNum_).number,
            lineVersions::opened(db_, lineVersions::Lines::Compensable, idNum_),
            readBillSeen(db_, idNum_)};
}

BillReading PhicDistributionWork::save(const std::vector<PhicShare>& shares, const QString& user,
                                       PhicOpened& opened) {
    const QString id = idNum_.trimmed();
    // The checks below leave by an exception, before the commit at the end, and `opened` gets its
    // new version only after it.
    data::Transaction t(db_);
    // The lines first: a purge of the claim is told as such, not as a computation gone.
    lineVersions::check(db_, lineVersions::Lines::Compensable, id, opened.distribution);
    // A save without shares skips this check and the stamp below, but still applies the bill and
    // writes the statement.
    if (!shares.empty()) {
        lineVersions::checkStored(db_, lineVersions::Lines::Compensable, id);
    }
    // The amounts distributed are the computation's as the window read them: checked, left as
    // they are.
    data::rowVersions::check(db_, data::rowVersions::Table::Computation, {id, opened.computation});
    refuseChangedBill(db_, &opened.bill);
    // Only over a computation of the bill as it stands: the amounts distributed are its figures.
    refuseSaveOffTheBill(db_, id, QStringLiteral("the distribution"));
    slashingOpen::refuseOtherSlashing(db_, id, user);
    // The lines as the bill holds them now, before any share is stored: a share of a line
    // dropped here finds no line to go on.
    const BillReading applied = applyBillReading(db_, id, user);
    // If applying the bill rewrote lines, the version is read again, so that the stamp below
    // starts from the lines as they are now and not from the window's older number.
    const qint64 linesVersion =
        applied.rewritesLines() ? lineVersions::opened(db_, lineVersions::Lines::Compensable, id)
                                : opened.distribution;
    // No share above its line's amount, as the window refuses it.
    const data::RecordSet amounts = db_.open(
        QStringLiteral("SELECT LineNo, Amount FROM Davrelon.Davre_Compensable WHERE IDNum = ? "
                       "AND isCompensable = 0"),
        {id});
    std::map<int, ui::Money> lineAmounts;
    for (int r = 0; r < amounts.recordCount(); ++r) {
        // Keyed by line number, so that each share can be matched whatever order the shares come
        // in.
        lineAmounts[amounts.at(r, 0).toInt()] = ui::Money::fromVariant(amounts.at(r, 1));
    }
    for (size_t i = 0; i < shares.size(); ++i) {
        const auto line = lineAmounts.find(shares[i].lineNo);
        // A share whose line is not in the map raises no objection here, and its update below
        // matches no row.
        const QString above =
            line == lineAmounts.end()
                ? QString()
                : shareAboveLine(static_cast<int>(i) + 1, line->second, ui::Money(shares[i].share));
        if (!above.isEmpty()) {
            throw data::ValueRefused(above);
        }
    }
    // The amounts of all shares have been compared by now, so an excessive one stops the save
    // before the first update.
    for (const PhicShare& s : shares) {
        db_.execute(QStringLiteral("UPDATE Davrelon.Davre_Compensable SET PHICAmount = ?, "
                                   "isDistribute = 1 WHERE IDNum = ? AND LineNo = ? AND "
                                   "isCompensable = 0"),
                    {s.share, id, s.lineNo});
    }
    // Written after the shares, so that the statement is made from the lines as just stored.
    writeStatement(db_, id, user, statement_);
    if (!shares.empty()) {
        lineVersions::stamp(db_, lineVersions::Lines::Compensable, id, linesVersion, user,
                            lineVersions::Change::Distribution);
    }
    t.commit();
    // The stamp moves the version on by one, and the window takes over that number; otherwise its
    // next save would be refused because of its own change.
    opened.distribution = shares.empty() ? linesVersion : linesVersion + 1;
    return applied;
}

}  // namespace computation

namespace computation {

data::RecordSet PhicDistributionWork::insurerTotals() const {
    // The rows go to the caller as the procedure returns them. The claim number is passed as held,
    // whereas save trims it first.
    return db_.call(QStringLiteral("Davre_GetDeductionAndPF"), {idNum_});
}

}  // namespace computation
