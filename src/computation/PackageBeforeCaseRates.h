#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "computation/CasePackageList.h"
#include "ui/values/Money.h"

namespace data {
class Db;
}

// The package of a claim before case rates: one package or none (ID 1), its amount less the
// doctors' part spread over the charge categories, or its own category amounts where the
// hospital writes those.
namespace computation {

// An active package by its ID (trimmed) as the package choice shows it; nothing when no active
// package has that ID (the no-package entry 1 included when it is not active).
std::optional<PackageEntry> activePackage(data::Db& db, const QString& packageId);

// The amounts of a package by its ID: the whole amount, the doctors' part and the hospital's
// amounts by category (a missing amount is 0). Nothing when there is no such package.
struct PackageCategoryAmounts {
    double amount = 0;
    double pf = 0;
    double roomBoard = 0;
    double drugs = 0;
    double others = 0;
    double operatingRoom = 0;
};
std::optional<PackageCategoryAmounts> packageCategoryAmounts(data::Db& db,
                                                             const QString& packageId);

// What a package's spread divides over the categories: its amount less the doctors' part, at
// two decimals.
ui::Money packageSpreadAmount(const PackageCategoryAmounts& package);

// Insurer's shares of categories (`shares`, two-decimal amounts in grid order) held within what a
// package leaves them (`amount`, 0 when below): shares adding up to more are the amount split
// over again in exact proportion to them, to the cent (proportionalCents), none rising; nothing
// while they are within it.
std::optional<std::vector<ui::Money>> sharesWithinPackage(const std::vector<ui::Money>& shares,
                                                          ui::Money amount);

// The insurer's and Actual cells of the four categories where the hospital writes the package's
// own amounts: room and board, drugs with the doctors' part, others, O.R., each at two decimals
// as its shortest plain number ("1500", "750.5"); "0" each without a package.
QStringList packageOwnCategoryColumn(const std::optional<PackageCategoryAmounts>& package);

// Has the clerk slashing work of the admission (trimmed): the statement-of-account lines for a
// claim under a package, else the work list of its items; another clerk's rows do not count.
bool hasOwnSlashingWork(data::Db& db, const QString& idNum, const QString& employeeCode,
                        bool underPackage);

}  // namespace computation
