/*
 * Divides a case-rate amount over charge categories in proportion to their charges, and divides
 * the resulting shares between two case rates. SpreadCaseRate runs rounding passes at rising
 * precision and leaves the last cents to sharesAddingUp; SplitCaseRate later turns the insurer's
 * cell texts into one column per case rate. The functions share no state and work from their
 * arguments alone. SpreadCaseRate computes proportions in double but compares totals as Money,
 * because a sum of doubles need not equal its target exactly.
 */
#include "computation/CaseRateSpread.h"

#include <numeric>

#include "computation/CaseRateParts.h"
#include "computation/CaseRateSave.h"
#include "computation/ProportionalCents.h"
#include "data/Db.h"
#include "ui/values/Cents.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {

// A double made an amount through its two-decimal text (halves away from zero), exact.
ui::Money twoDecimals(double value) {
    // Text that does not parse gives a zero amount, not an error.
    return ui::Money::parse(ui::Format(value, ui::AmountTextFormat)).value_or(ui::Money());
}

QString text2(double value) {
    return ui::Format(value, ui::AmountTextFormat);
}

// The highest precision a spread pass uses before it gives up.
constexpr int MaxPrecision = 22;

double fullReading(const QString& text) {
    return ui::CDbl(QVariant(text.trimmed()));
}

// Cents of an amount (its two-decimal part; a spread's amounts have no more).
qint64 spreadCents(ui::Money m) {
    // Integer division drops whatever lies below a cent.
    return m.raw() / (ui::Money::Scale / 100);
}

// The shares a spread stores add up to its target to the cent, and a spread within the bill
// (`target` not above the charges, none of them a credit) puts no category above its charge.
// Where the roundings of the passes missed either (each share rounded on its own, or a share
// computed before the precision rose), `target` is split again in exact proportion to the
// charges, to the cent (proportionalCents); above the bill (the whole amount distributed) each
// category first takes its charge as many whole times as the target holds the bill.
void sharesAddingUp(std::span<const ui::Money> actual, ui::Money target, CaseRateShares& result) {
    ui::Money total;
    ui::Money shared;
    bool above = false;
    std::vector<qint64> charges;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        total += actual[i];
        shared += result.share[i];
        above = above || result.share[i] > actual[i];
        charges.push_back(spreadCents(actual[i]));
    }
    // A target above the bill must push some category over its charge, so there only the exact sum
    // counts; within the bill both conditions must hold.
    if (shared == target && (!above || target > total)) {
        return;
    }
    const qint64 targetCents = spreadCents(target);
    const qint64 totalCents = spreadCents(total);
    // The division and remainder below need a positive total. On this return the shares stay as
    // the last pass left them.
    if (totalCents <= 0 || targetCents < 0) {
        return;  // no proportion to split by
    }
    // Charges of 60.00 and 40.00 with a target of 250.00 give 2 whole times and a rest of 50.00;
    // the rest splits into 30.00 and 20.00, so the shares become 150.00 and 100.00. Within the
    // bill this is 0 and the rest is the whole target.
    const qint64 wholeTimes = targetCents / totalCents;
    const std::optional<std::vector<qint64>> cents =
        proportionalCents(targetCents % totalCents, charges);
    if (!cents) {
        return;  // a credit among the charges: no bound to keep
    }
    // The running total is rebuilt from the new shares so that the two agree; precision keeps the
    // value the passes ended at.
    result.distributed = ui::Money();
    for (std::size_t i = 0; i < actual.size(); ++i) {
        result.share[i] =
            ui::Money::fromRaw((wholeTimes * charges[i] + (*cents)[i]) * (ui::Money::Scale / 100));
        result.distributed += result.share[i];
    }
}

// The second part of a share `share` split in two (`first`, `second` as "########0.00" texts):
// where the rounding of both parts put them above the share (a share of 0 or more), the second
// takes what the first leaves.
QString withinShare(double share, const QString& first, const QString& second) {
    // Compared in whole cents: a share of 0.01 whose parts both round to "0.01" would total 0.02,
    // so the second becomes "0.00". A negative share leaves the second part as it came.
    const qint64 whole = ui::centsOf(share);
    const qint64 firstCents = ui::centsOf(fullReading(first));
    if (whole < 0 || firstCents + ui::centsOf(fullReading(second)) <= whole) {
        return second;
    }
    return text2(ui::amountOfCents(whole - firstCents));
}

}  // namespace

ui::Money amountOfColumn(const QVariant& value) {
    if (value.isNull() || !value.isValid()) {
        return ui::Money();
    }
    return ui::Money::parse(ui::Format(value, ui::AmountTextFormat)).value_or(ui::Money());
}

CaseRateAmounts caseRateAmountsOf(data::Db& db, const QString& firstPackageId,
                                  const QString& secondPackageId, int firstMultiplier,
                                  int secondMultiplier) {
    const data::RecordSet rs =
        db.call(QStringLiteral("Davrelon..Davre_CaseRateComputation"),
                {firstPackageId, secondPackageId, QString::number(firstMultiplier),
                 QString::number(secondMultiplier)});
    CaseRateAmounts a;
    // Without a row every amount is zero, just as for a row of zeros; only found tells the two
    // apart.
    if (rs.recordCount() == 0) {
        return a;
    }
    const auto col = [&rs](const char* name) {
        return amountOfColumn(rs.value(QString::fromLatin1(name)));
    };
    a.found = true;
    a.roomBoard = col("MedRoomBoard");
    a.drugs = col("MedDrugs");
    a.others = col("MedOthers");
    a.operatingRoom = col("MedOR");
    a.pf = col("PF");
    a.firstRoomBoard = col("FirstMedRoomBoard");
    a.secondRoomBoard = col("SecondMedRoomBoard");
    return a;
}

// The professional fee in pf is not part of this sum.
double caseRateTotal(const CaseRateAmounts& a) {
    return a.roomBoard.toDouble() + a.drugs.toDouble() + a.others.toDouble() +
           a.operatingRoom.toDouble();
}

ui::Money spreadAmount(const CaseRateAmounts& a, bool spreadWithPf) {
    return spreadWithPf ? a.roomBoard + a.pf : a.roomBoard;
}

std::optional<CaseRateShares> SpreadCaseRate(std::span<const ui::Money> actual, ui::Money amount,
                                             bool distributeWhole, SpreadMode mode) {
    const ui::Money exactTotal = std::accumulate(actual.begin(), actual.end(), ui::Money());
    const double total = exactTotal.toDouble();
    // The ratios below divide by this total. Charges and credits that cancel out end here too, not
    // only an empty or all-zero list.
    if (exactTotal == ui::Money()) {
        return std::nullopt;
    }
    amount = twoDecimals(amount.toDouble());
    const double amountValue = amount.toDouble();
    // Unless the whole is distributed, an amount above the bill is cut to the bill: 500.00 against
    // charges of 300.00 spreads 300.00.
    const bool capped = !distributeWhole && amount > exactTotal;
    const ui::Money target = capped ? exactTotal : amount;

    CaseRateShares result;
    result.share.assign(actual.size(), ui::Money());
    // k carries over from category to category and from pass to pass and never falls, which is
    // what makes the loop end.
    int k = 2;
    for (;;) {
        result.distributed = ui::Money();
        for (std::size_t i = 0; i < actual.size(); ++i) {
            const double ratio = actual[i].toDouble() / total;
            ui::Money share;
            ui::Money contribution;
            if (distributeWhole) {
                share = twoDecimals(ui::Round(amountValue * ratio, k));
                // The share rounds the product, while the running total rounds the ratio first.
                // The total that ends the passes can therefore differ from the sum of the shares,
                // which sharesAddingUp checks separately.
                contribution = twoDecimals(ui::Round(ratio, k) * amountValue);
            } else {
                const double base = capped ? total : amountValue;
                share = twoDecimals(ui::Round(ratio, k) * base);
                // With charges of 10.00 and 20.00 and an amount of 30.00, the second ratio gives
                // 20.10 at k = 2, 20.01 at 3 and 20.00 at 4, where the row stops. The first row
                // keeps its 9.90 from k = 2, so another pass follows.
                while (mode == SpreadMode::RecomputeRow && actual[i] < share && k < MaxPrecision) {
                    ++k;
                    share = twoDecimals(ui::Round(ratio, k) * base);
                }
                contribution = share;
            }
            result.share[i] = share;
            result.distributed += contribution;
            // In RecomputeRow this holds only when the loop above ran out of precision. In the
            // other mode the share stays too high for now: the charges 10.00 and 20.00 yield 9.90
            // and 20.10, which reach 30.00 and end the passes, and sharesAddingUp then splits
            // again because 20.10 exceeds its charge.
            if (!distributeWhole && actual[i] < share) {
                ++k;
            }
        }
        result.precision = k;
        // The test is >= because rows can raise k beyond the limit within a pass. Some totals
        // never match: three equal charges sharing 100.00 give 33.00 each at k = 2 and 33.33 each
        // from k = 4, so the sum stalls at 99.99 until the limit, and the missing cent is placed
        // afterwards.
        if (result.distributed == target || k >= MaxPrecision) {
            sharesAddingUp(actual, target, result);
            return result;
        }
        ++k;
    }
}

double cellValue(const QString& text) {
    if (const std::optional<ui::Decimal> number = ui::ReadNumber(text)) {
        return ui::Round(number->toDouble(), 2);
    }
    // Text that is not a number as a whole does not throw here, unlike in fullReading, and the
    // number it begins with is not rounded.
    return ui::Val(text);
}

// The result has no floor at zero: 100 less 70 and 40 gives "-10.00".
QString patientShare(const QString& actual, const QString& first, const QString& second) {
    return ui::Format(cellValue(actual) - cellValue(first) - cellValue(second),
                      QStringLiteral("#########0.00"));
}

bool hasSecondCaseRate(const QString& secondPackageId) {
    // Trimmed first, so an ID of blanks counts as none and " 1 " as no package.
    const QString id = secondPackageId.trimmed();
    return !id.isEmpty() && id != QLatin1String("1");
}

std::optional<SplitColumns> splitColumnsBetweenCaseRates(std::span<const double> shares,
                                                         ui::Money first, ui::Money second,
                                                         ui::Money whole) {
    std::vector<ui::Money> amounts;
    for (const double share : shares) {
        amounts.push_back(ui::Money::fromRaw(ui::centsOf(share) * (ui::Money::Scale / 100)));
    }
    // All categories go in together, since the cents are balanced over a whole column and not row
    // by row.
    const std::optional<CaseRateParts> parts = splitBetweenCaseRates(amounts, first, second, whole);
    if (!parts) {
        return std::nullopt;
    }
    SplitColumns out;
    for (std::size_t r = 0; r < amounts.size(); ++r) {
        out.first << text2(parts->first[r].toDouble());
        out.second << text2(parts->second[r].toDouble());
    }
    return out;
}

SplitColumns SplitCaseRate(const QStringList& insurer, const CaseRateAmounts& amounts,
                           bool hasSecond, bool distributeWhole) {
    SplitColumns out;
    const double a = amounts.roomBoard.toDouble();
    // The insurer's texts are copied without being read, so an empty or non-numeric cell does not
    // throw on this path.
    if (!hasSecond) {
        out.first = insurer;
        for (qsizetype r = 0; r < insurer.size(); ++r) {
            out.second << QStringLiteral("0");
        }
        return out;
    }
    // This also keeps a zero amount from becoming the divisor in the category-by-category split
    // below.
    if (a <= 0) {
        for (qsizetype r = 0; r < insurer.size(); ++r) {
            out.first << QStringLiteral("0.00");
            out.second << QStringLiteral("0.00");
        }
        return out;
    }
    std::vector<double> d;
    for (const QString& cell : insurer) {
        d.push_back(fullReading(cell));
    }
    if (std::optional<SplitColumns> columns = splitColumnsBetweenCaseRates(
            d, amounts.firstRoomBoard, amounts.secondRoomBoard, amounts.roomBoard)) {
        return *std::move(columns);
    }
    // A credit among the shares: each category split on its own.
    const double f1 = amounts.firstRoomBoard.toDouble();
    const double f2 = amounts.secondRoomBoard.toDouble();
    for (const double share : d) {
        // Both forms amount to share x part / whole; a share of -50.00 with 600.00 of 1000.00
        // gives -30.00. They differ in the order of operations, so the last bits of the double may
        // differ and tip a half cent either way.
        const double first = distributeWhole ? share / a * f1 : share * (f1 / a * 100 / 100);
        const double second = distributeWhole ? share / a * f2 : share * (f2 / a * 100 / 100);
        out.first << text2(first);
        // The first text must already be appended, because the second part is measured against its
        // rounded value.
        out.second << withinShare(share, out.first.back(), text2(second));
    }
    return out;
}

std::optional<SplitColumns> SpreadPackageCaseRates(std::span<const ui::Money> actual,
                                                   const CaseRateAmounts& amounts,
                                                   bool distributeWhole) {
    const ui::Money first = amounts.firstRoomBoard + amounts.firstDrugs + amounts.firstOthers +
                            amounts.firstOperatingRoom;
    const ui::Money second = amounts.secondRoomBoard + amounts.secondDrugs + amounts.secondOthers +
                             amounts.secondOperatingRoom;
    // Each case rate is spread against the full charges, and neither spread sees the other's
    // shares. Both use the default mode, and since a missing result depends on the charges alone,
    // both succeed or both fail.
    const auto firstShares = SpreadCaseRate(actual, first, distributeWhole);
    const auto secondShares = SpreadCaseRate(actual, second, distributeWhole);
    if (!firstShares || !secondShares) {
        return std::nullopt;
    }
    SplitColumns out;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        out.first << ui::Format(firstShares->share[i], QStringLiteral("########0.00"));
        out.second << ui::Format(secondShares->share[i], QStringLiteral("########0.00"));
    }
    return out;
}

QStringList PackageFallbackColumn(const CaseRateAmounts& amounts) {
    QStringList out;
    for (const ui::Money& m :
         {amounts.roomBoard, amounts.drugs, amounts.others, amounts.operatingRoom}) {
        out << ui::Format(m, QStringLiteral("########0.00"));
    }
    return out;
}

bool usesServerCategoryAmounts(const state::SiteProfile& site) {
    return site.packageGridTakesServerAmounts;
}

QStringList ServerCategoryColumn(const CaseRateAmounts& amounts, bool roomAndBoard) {
    QStringList out;
    // Without room and board the list has three rows and drugs moves to index 0, so the caller's
    // rows must start at the same category.
    if (roomAndBoard) {
        out << amountArg(amounts.roomBoard.toString());
    }
    for (const ui::Money& m : {amounts.drugs, amounts.others, amounts.operatingRoom}) {
        out << amountArg(m.toString());
    }
    return out;
}

SplitColumns RedistributeAllocated(const QStringList& packageActual,
                                   const QStringList& chargesActual, ui::Money c1, ui::Money c2,
                                   ui::Money allocated, bool distributeWhole,
                                   const QStringList& keepFirst, const QStringList& keepSecond) {
    // Starting from the kept texts means that rows the loop does not reach hold their old values.
    SplitColumns out{keepFirst, keepSecond};
    double t = 0;
    for (const QString& cell : chargesActual) {
        t += fullReading(cell);
    }
    if (t == 0) {
        return out;  // no proportion to spread by: the case cells stay
    }
    const double first = c1.toDouble();
    const double second = c2.toDouble();
    const double l = allocated.toDouble();
    // Charges of 100 and 300 with c1 = 200 give the first row 50.00 when 300 is allocated (100 /
    // 400 x 200), but 40.00 when 500 is allocated and the whole is not distributed (200 / 500 x
    // 100).
    const bool byActual = distributeWhole || l <= t;
    // The bound covers the charges and the first column only; keepSecond must be at least as long
    // as keepFirst.
    for (qsizetype r = 0; r < chargesActual.size() && r < out.first.size(); ++r) {
        const double ar = fullReading(chargesActual[r]);
        if (byActual) {
            out.first[r] = text2(ar / t * first);
            out.second[r] = text2(ar / t * second);
        } else {
            out.first[r] = text2(first / l * 100 / 100 * ar);
            out.second[r] = text2(second / l * 100 / 100 * ar);
        }
        // The row that exceeds its actual charge keeps its new texts; only the rows after it are
        // left alone. The second column plays no part in this test.
        if (ui::Val(packageActual.value(r)) < ui::Val(out.first[r])) {
            break;
        }
    }
    return out;
}

double allocatableAmount(const AllocationPolicy& policy, const QString& firstCaseAmount,
                         const QString& secondCaseAmount, const QString& totalActual,
                         const QString& roomBoardInsurer) {
    // Commas are removed so that "2,000.00" reads as 2000.
    const double r = policy.roomBoardRow ? ui::Val(QString(roomBoardInsurer).remove(',')) : 0.0;
    const double s = ui::Val(firstCaseAmount) + ui::Val(secondCaseAmount) - r;
    const double t = ui::Val(totalActual);
    // The actual total is compared before R comes off it, with case amounts already reduced by R.
    // With 8000 and 4000 and R = 2000, s is 10000: an actual total of 9000 allows 7000, one of
    // 11000 allows 10000.
    return t < s ? t - r : s;
}

QString allocationPackageCaption(const QString& first, const QString& second) {
    // Matches in any letter case, but blanks around the word are not trimmed.
    if (second.toUpper() == QLatin1String("NONE")) {
        return first;
    }
    return first + QStringLiteral(" and ") + second;
}

}  // namespace computation
