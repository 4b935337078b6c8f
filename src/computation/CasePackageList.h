#pragma once

#include <QString>
#include <vector>

namespace data {
class Db;
class RecordSet;
}  // namespace data

namespace computation {

// One case-rate package as the package lists hold it.
struct PackageEntry {
    QString packageId;
    QString name;
    QString allowSlashing;
    QString zBenefit;
    double hospitalAmount = 0;  // Amount less PF
};
// The active case-rate packages by the number of their ID (10 after 9); for the second case
// rate only those that allow one. For a claim before case rates (`beforeCaseRates`) the active
// packages that are no case rates instead, and the no-package entry 1 whatever its status.
std::vector<PackageEntry> casePackageList(data::Db& db, bool second, bool beforeCaseRates = false);
// The packages a list's statement read (PackageID, Package, Amount, PF, IsAllowSlashing,
// isZBenefit), in its order; a package without an ID or a name reads "1".
std::vector<PackageEntry> packageEntries(data::RecordSet rs);
// Whether a package's IsAllowSlashing, as the lists hold it, lets its claim be slashed: "true"
// or a number other than 0; a package that leaves it empty (the no-package entry) does not.
bool allowsSlashing(const QString& flag);

}  // namespace computation
