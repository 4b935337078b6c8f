#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

#include "state/SiteProfile.h"
#include "ui/values/Money.h"

namespace data {
class Db;
}

namespace computation {

// The amounts of one case-rate computation as the server gives them
// (Davrelon.Davre_CaseRateComputation): the hospital amount of the chosen case rates by
// category, the professional fee, and the same four amounts of the first and of the second
// case rate alone. Each is the column's value as "########0.00" gives it; all 0 when the
// server returned no row.
struct CaseRateAmounts {
    ui::Money roomBoard, drugs, others, operatingRoom;
    ui::Money pf;
    ui::Money firstRoomBoard, firstDrugs, firstOthers, firstOperatingRoom;
    ui::Money secondRoomBoard, secondDrugs, secondOthers, secondOperatingRoom;
    bool found = false;
};

// A value of the server's answer as its "########0.00" text gives it (null is 0).
ui::Money amountOfColumn(const QVariant& value);

// The amounts of the chosen case rates (package IDs, "1" for none, and their multipliers) as the
// server computes them for the computation.
CaseRateAmounts caseRateAmountsOf(data::Db& db, const QString& firstPackageId,
                                  const QString& secondPackageId, int firstMultiplier,
                                  int secondMultiplier);

// The amount of one case rate the package choice shows: the four category amounts, each
// rounded to two decimals, summed.
double caseRateTotal(const CaseRateAmounts& amounts);

// The hospital amount that the spread divides: the room-and-board column; at the sites that
// spread the professional fee too (`spreadWithPf`), that column plus the fee.
ui::Money spreadAmount(const CaseRateAmounts& amounts, bool spreadWithPf);

// The result of a spread: one insurer's share per category, the rounding precision the spread
// ended at (a share above its charge in the last pass raises it once more) and the running
// total the last pass compared.
struct CaseRateShares {
    std::vector<ui::Money> share;
    int precision = 2;
    ui::Money distributed;
};

// Spreads a case-rate amount over the charge categories in proportion to their actual charges
// (`actual`, one per category in grid order; `amount` taken at its two-decimal value).
//
// Each pass starts the running total at 0 and gives every category, at the precision k:
// - distributing the whole amount: share = Round(amount x ratio, k), and the running total
//   adds Round(ratio, k) x amount;
// - otherwise, when the amount exceeds the actual total: Round(ratio, k) x actual total;
// - otherwise: Round(ratio, k) x amount;
// each made an amount through its "########0.00" text. Not distributing the whole amount, a
// category whose actual charge is below its share raises k for the categories after it. A
// pass that does not reach its target (the amount, or the actual total when the amount
// exceeds it and the whole is not distributed) raises k and runs again; the passes stop at a
// precision of 22 or more in every case (negative charges would otherwise never end).
//
// The shares of the last pass stand where they add up to the target exactly and, within the
// bill, none is above its category's charge. Otherwise (the roundings of the shares add or miss
// a cent, or a share computed before the precision rose is above its charge) the target is split
// again in exact proportion to the charges, to the cent (computation/ProportionalCents.h), so
// that what the categories store adds up to it: never more than the case rate, and within the
// bill no category above its charges. Above the bill, where the whole amount is distributed,
// each category takes its charge as many whole times as the bill goes into the target, and the
// rest in proportion. Charges with a credit among them are left as the passes made them.
//
// Nothing when the actual charges add up to 0.
//
// `mode` says what a share above its category's charge does when the whole is not distributed:
// RaiseForLaterRows raises k for the categories after it (the share stays); RecomputeRow
// computes that category again at once at the raised precision until its share is within its
// charge (or the precision reaches 22), and only its last share counts in the running total
// (the spread of a total allocated item by item).
enum class SpreadMode { RaiseForLaterRows, RecomputeRow };
std::optional<CaseRateShares> SpreadCaseRate(std::span<const ui::Money> actual, ui::Money amount,
                                             bool distributeWhole,
                                             SpreadMode mode = SpreadMode::RaiseForLaterRows);

// Split of the insurer's share of each category between the first and second case rate. With
// a second case rate each share D is divided in the proportion of the case rates' parts F1
// and F2 of the amount A ("0.00" both when A is not above 0); with one case rate the first
// column repeats the insurer's cell text unchanged and the second reads "0". `insurer` holds
// the cell texts, read by their full reading (an empty or non-numeric text throws). The cents
// are placed per case rate, not per category (splitBetweenCaseRates): each case rate's column
// adds up to its part of the shares (exactly its case rate where the shares are the whole case
// rate, never above it), and each category's two parts add up to its share. Shares with a credit
// among them are split category by category, the second part taking what the first leaves.
struct SplitColumns {
    QStringList first;
    QStringList second;
};
// Whether a second case rate is chosen: its package ID is neither empty nor "1" (no package).
bool hasSecondCaseRate(const QString& secondPackageId);
SplitColumns SplitCaseRate(const QStringList& insurer, const CaseRateAmounts& amounts,
                           bool hasSecond, bool distributeWhole);

// The insurer's shares of the categories (`shares`, each taken to the cent) split between the
// case rates, `first` and `second` their parts of `whole`, by splitBetweenCaseRates: each case
// rate's column its part of the shares, placed over the categories, each category's two parts
// adding up to its share; as "#########0.00" texts. Nothing where that split gives nothing (a
// credit among the shares, `whole` not above 0).
std::optional<SplitColumns> splitColumnsBetweenCaseRates(std::span<const double> shares,
                                                         ui::Money first, ui::Money second,
                                                         ui::Money whole);

// The value of a grid cell as the computation reads it: the full reading rounded to two
// decimals when the text is a number (thousands separators accepted: "12,500.00" is 12500),
// else the number the text begins with (0 when none).
double cellValue(const QString& text);

// The patient's share of a category after a split: actual less both case-rate columns, each
// by its cell value, as "#########0.00".
QString patientShare(const QString& actual, const QString& first, const QString& second);

// The package grid's spread of both case rates: the first case rate's hospital amount (its
// four category amounts summed) spread over the categories in proportion to their actual
// charges (`actual`, one per category) into the first column, the second case rate's into the
// second, each by SpreadCaseRate and written "########0.00". Nothing when the actual charges
// add up to 0.
std::optional<SplitColumns> SpreadPackageCaseRates(std::span<const ui::Money> actual,
                                                   const CaseRateAmounts& amounts,
                                                   bool distributeWhole);

// The first column the package grid takes when its spread fails at the site that falls back
// on the server's amounts: the hospital amount of the chosen case rates by category (room and
// board, drugs, others, operating room), "########0.00".
QStringList PackageFallbackColumn(const CaseRateAmounts& amounts);

// Whether the hospital's package grid takes the server's category amounts of the chosen case
// rates into its first case column: after a split, and where the hospital says so.
bool usesServerCategoryAmounts(const state::SiteProfile& site);

// The first case column a split ends with at such a site: the hospital amount of the chosen
// case rates by category (room and board when `roomAndBoard`, then drugs, others, operating
// room), each as its shortest plain decimal text (1500 as "1500", 1234.5 as "1234.5").
QStringList ServerCategoryColumn(const CaseRateAmounts& amounts, bool roomAndBoard);

// Redistribution of the amounts allocated by hand over the two case rates of the package
// grid: `actual` the package grid's "Actual HB" texts of the categories, `chargesActual` the
// charges grid's (read fully), c1 and c2 the case amounts, allocated the allocated total.
// Returns the new first and second column texts; rows after the first one whose actual charge
// is below its new first share keep theirs (`keepFirst`/`keepSecond`). With an actual total
// of 0 nothing changes.
SplitColumns RedistributeAllocated(const QStringList& packageActual,
                                   const QStringList& chargesActual, ui::Money c1, ui::Money c2,
                                   ui::Money allocated, bool distributeWhole,
                                   const QStringList& keepFirst, const QStringList& keepSecond);

// What the manual allocation window may allocate. In-patient: the room-and-board share R is
// taken off the case amounts and, when the actual total is smaller, off the actual total;
// out-patient has no room-and-board row (R = 0).
struct AllocationPolicy {
    bool roomBoardRow = true;  // in-patient
};
double allocatableAmount(const AllocationPolicy& policy, const QString& firstCaseAmount,
                         const QString& secondCaseAmount, const QString& totalActual,
                         const QString& roomBoardInsurer);

// The case-rate names the manual allocation window shows: the first, and " and " the second
// unless it reads "NONE".
QString allocationPackageCaption(const QString& first, const QString& second);

}  // namespace computation
