#pragma once

#include <QString>
#include <optional>

#include "data/RecordSet.h"
#include "ui/values/Money.h"

namespace data {

class Db;

// The case-rate packages edited directly (Davrelon.tbMedPackage): name, fees and flags.
namespace packages {

// PackageID, Package, Hospital (Amount - PF), PF of every package, by number.
RecordSet loadPackageList(Db& db);

struct Package {
    QString name;
    ui::Money pf;
    ui::Money hospital;  // the hospital care institution fee: Amount - PF
    bool active = false;
    bool surgical = false;
    bool allowSlashing = false;
    bool zBenefit = false;
    bool allowSecondCR = false;
};
std::optional<Package> loadPackage(Db& db, const QString& packageId);

// Stores a new package (id "": the next number, the largest stored plus 1, drawn in the
// transaction) or changes the package id; Amount is the hospital fee plus the professional
// fee. Returns the package's number. Throws (nothing written) on a failure.
qint64 savePackage(Db& db, const QString& packageId, const Package& package);

}  // namespace packages
}  // namespace data
