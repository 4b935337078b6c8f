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
    qint64 version = 0;  // the row's version as loaded
};
std::optional<Package> loadPackage(Db& db, const QString& packageId);

// The entries checked as the save checks them: the name filled in, without control
// characters, at most 100 characters; each fee not negative, with at most two decimals, at most
// 99,999,999.99. Throws EntryRefused naming the box.
void checkPackage(const Package& package);

// Stores a new package (id "": the next number, the largest stored plus 1, drawn in the
// transaction) or changes the package id as it was loaded at `opened` (refused, RowChanged,
// when another workstation saved it since); Amount is the hospital fee plus the professional
// fee. Returns the package's number. Throws (nothing written) on a failure.
qint64 savePackage(Db& db, const QString& packageId, const Package& package, qint64 opened,
                   const QString& user);

}  // namespace packages
}  // namespace data
