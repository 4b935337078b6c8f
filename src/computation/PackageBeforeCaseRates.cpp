/*
 * Reads a package from Davrelon.tbMedPackage and turns its amounts into what the categories of a
 * claim need. Both package readers take the ID as text, stop at one that is not numeric before any
 * statement is sent, and answer with nothing where no row matches. The amounts by category feed
 * two helpers, one giving a single sum to spread, the other the package's own figures as cells.
 * The cap on the insurer's shares works on amounts alone. Nothing here writes to the database.
 */
#include "computation/PackageBeforeCaseRates.h"

#include "computation/ProportionalCents.h"
#include "data/Db.h"
#include "ui/values/Conversions.h"
#include "ui/values/Decimal.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {

// A package amount at two decimals in its shortest plain form.
QString packagePlainAmount(double value) {
    // Formatting does the rounding to two decimals; reading the text back as a Decimal then gives
    // the plain form, so 750.50 comes out as "750.5".
    const std::optional<ui::Decimal> number =
        ui::ReadNumber(ui::Format(value, ui::AmountTextFormat));
    return number ? number->toString() : QStringLiteral("0");
}

}  // namespace

std::optional<std::vector<ui::Money>> sharesWithinPackage(const std::vector<ui::Money>& shares,
                                                          ui::Money amount) {
    ui::Money total;
    for (const ui::Money& share : shares) {
        total += share;
    }
    // Nothing means that the shares can stay as they are, also when they equal the amount exactly.
    // With a negative amount even shares of zero go on, and are split over 0.
    if (total <= amount) {
        return std::nullopt;
    }
    // Cents: the shares are the grid's two-decimal amounts.
    constexpr qint64 cent = ui::Money::Scale / 100;
    std::vector<qint64> weights;
    for (const ui::Money& share : shares) {
        weights.push_back(share.raw() / cent);
    }
    // The split is done in whole cents. Shares of 150.00 and 50.00 under an amount of 100.00
    // become weights 15000 and 5000 over 10000 cents, giving 75.00 and 25.00.
    const std::optional<std::vector<qint64>> parts =
        proportionalCents(amount <= ui::Money() ? 0 : amount.raw() / cent, weights);
    if (!parts) {
        return std::nullopt;
    }
    std::vector<ui::Money> held;
    for (const qint64 part : *parts) {
        held.push_back(ui::Money::fromRaw(part * cent));
    }
    return held;
}

std::optional<PackageEntry> activePackage(data::Db& db, const QString& packageId) {
    const QString id = packageId.trimmed();
    // The check comes before CLng below, so a blank or worded ID ends here instead of being
    // converted.
    if (!ui::IsNumeric(QVariant(id))) {
        return std::nullopt;
    }
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT PackageID, COALESCE(Package, '1') AS Package, COALESCE(Amount, 0) "
                       "AS Amount, COALESCE(PF, 0) AS PF, IsAllowSlashing, COALESCE(isZBenefit, 0) "
                       "AS isZBenefit FROM Davrelon.tbMedPackage WHERE Status = 1 AND PackageID "
                       "= ?"),
        {ui::CLng(QVariant(id))});
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return PackageEntry{rs.text(QStringLiteral("PackageID")), rs.text(QStringLiteral("Package")),
                        rs.text(QStringLiteral("IsAllowSlashing")),
                        rs.text(QStringLiteral("isZBenefit")),
                        rs.toDouble(QStringLiteral("Amount")) - rs.toDouble(QStringLiteral("PF"))};
}

std::optional<PackageCategoryAmounts> packageCategoryAmounts(data::Db& db,
                                                             const QString& packageId) {
    const QString id = packageId.trimmed();
    if (!ui::IsNumeric(QVariant(id))) {
        return std::nullopt;
    }
    // Unlike activePackage, this does not ask for Status = 1: a package no longer active still
    // gives its amounts.
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT COALESCE(Amount, 0) AS Amount, COALESCE(PF, 0) AS PF, "
                       "COALESCE(MedRoomBoard, 0) AS MedRoomBoard, COALESCE(MedDrugs, 0) AS "
                       "MedDrugs, COALESCE(MedOthers, 0) AS MedOthers, COALESCE(MedOR, 0) AS MedOR "
                       "FROM Davrelon.tbMedPackage WHERE PackageID = ?"),
        {ui::CLng(QVariant(id))});
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return PackageCategoryAmounts{
        rs.toDouble(QStringLiteral("Amount")),       rs.toDouble(QStringLiteral("PF")),
        rs.toDouble(QStringLiteral("MedRoomBoard")), rs.toDouble(QStringLiteral("MedDrugs")),
        rs.toDouble(QStringLiteral("MedOthers")),    rs.toDouble(QStringLiteral("MedOR"))};
}

// The difference is taken first and rounded once, through its text; a text that does not parse
// counts as zero.
ui::Money packageSpreadAmount(const PackageCategoryAmounts& package) {
    return ui::Money::parse(ui::Format(package.amount - package.pf, ui::AmountTextFormat))
        .value_or(ui::Money());
}

QStringList packageOwnCategoryColumn(const std::optional<PackageCategoryAmounts>& package) {
    if (!package) {
        return {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    }
    // The doctors' part is added to the drugs before rounding, so the sum is rounded once and not
    // each part by itself.
    return {packagePlainAmount(package->roomBoard),
            packagePlainAmount(package->drugs + package->pf), packagePlainAmount(package->others),
            packagePlainAmount(package->operatingRoom)};
}

bool hasOwnSlashingWork(data::Db& db, const QString& idNum, const QString& employeeCode,
                        bool underPackage) {
    // One row is enough for the answer, hence LIMIT 1. The admission number is trimmed here, the
    // employee code is compared as given.
    const QString sql =
        underPackage ? QStringLiteral(
                           "SELECT 1 FROM Davrelon.tbMedSOA WHERE IDNum = ? AND UserID = ? "
                           "LIMIT 1")
                     : QStringLiteral(
                           "SELECT 1 FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ? AND "
                           "UserID = ? LIMIT 1");
    return db.open(sql, {idNum.trimmed(), employeeCode}).recordCount() > 0;
}

}  // namespace computation
