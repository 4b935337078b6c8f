/*
 * Works out what the insurer pays of each of the four hospital categories and how a category's
 * share falls on its lines. computedCategoryShares gives the shares, sharesAboveChargesOn marks
 * the categories whose saved share exceeds their charges, and printedCategoryParts uses that mark
 * to decide whether a line's part is held to the line.
 */
#include "server/procedures/ComputedShares.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "computation/PrintedLineShare.h"
#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "ui/values/Cents.h"

namespace server {

namespace {

double shareCents(double v) {
    return std::round(v * 100.0) / 100.0;
}

}  // namespace

std::array<double, 4> computedCategoryShares(data::Db& db, const QString& idNum) {
    // The hospital's claim of each category (data::claimMoney): the computation's shares, else
    // what the claim form claims of each (its purchases outside the hospital are no charge of
    // the bill).
    const data::SqlName id("?");
    QStringList columns;
    QVariantList values;
    for (int c = 1; c <= 4; ++c) {
        columns << data::claimMoney::hospitalClaimOfCategorySql(id, c);
        // Each category's expression takes the admission number twice, so four columns bind eight
        // values.
        values << idNum.trimmed() << idNum.trimmed();
    }
    const data::RecordSet a =
        db.open(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), values);
    std::array<double, 4> shares{};
    for (size_t c = 0; c < shares.size(); ++c) {
        shares[c] = shareCents(a.at(0, static_cast<int>(c)).toDouble());
    }
    return shares;
}

std::array<std::optional<double>, 4> sharesAboveChargesOn(data::Db& db, const QString& idNum) {
    const data::RecordSet a = db.open(
        QStringLiteral("SELECT ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, MedRoomBoard, "
                       "MedDrug, MedOthers, MedOR FROM Davrelon.tbMedActual WHERE IDNum = ?"),
        {idNum.trimmed()});
    std::array<std::optional<double>, 4> on{};
    for (int c = 0; a.recordCount() > 0 && c < 4; ++c) {
        const double actual = shareCents(a.at(0, c).toDouble());
        // Charges of 1000 with a share of 1200 give 1000; a share of 1000 or less leaves the
        // category empty, as does a missing row.
        if (actual > 0 && shareCents(a.at(0, c + 4).toDouble()) > actual) {
            on[static_cast<size_t>(c)] = actual;
        }
    }
    return on;
}

std::vector<double> printedCategoryParts(double share, const std::vector<double>& charges,
                                         std::optional<double> aboveOn) {
    std::vector<double> parts = spreadShare(share, charges);
    qint64 now = 0;
    for (const double c : charges) {
        now += std::max<qint64>(ui::centsOf(c), 0);
    }
    // With aboveOn 1000, charges of 600 and 400 still reach it and the spread parts stay whole;
    // with 600 and 300 each part goes through shareWithinLine. Negative charges count as zero in
    // this sum.
    if (aboveOn && now >= ui::centsOf(*aboveOn)) {
        return parts;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        parts[i] = computation::shareWithinLine(parts[i], charges[i]);
    }
    return parts;
}

}  // namespace server
