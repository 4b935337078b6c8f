#pragma once

#include <QString>
#include <optional>

#include "data/RecordSet.h"
#include "data/SqlName.h"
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
// 99,999,999.99. Throws ValueRefused naming the box.
void checkPackage(const Package& package);

// Stores a new package (id "": the next number, the largest stored plus 1, drawn in the
// transaction) or changes the package id as it was loaded at `opened` (refused, RowChanged,
// when another workstation saved it since); Amount is the hospital fee plus the professional
// fee. Returns the package's number. Throws (nothing written) on a failure.
qint64 savePackage(Db& db, const QString& packageId, const Package& package, qint64 opened,
                   const QString& user);

// What a package pays as the second case rate, by the percentages of its own row: the
// hospital's part is HCIPercentage of the hospital fee (MedRoomBoard) where that percentage is
// 100, else of the whole case rate (Amount); the professional fee is PFPercentage of the fee
// (PF) where that percentage is 100, else of Amount. A value the row leaves empty counts as 0.
// (As the first case rate a package pays Amount - PF and PF.) The one rule of the second case
// rate's shares: the picker's lists, the computation windows, the computation procedure, the
// case-rate amount of a computed claim and the demo take them from here.
struct SecondCaseRateShares {
    double hospital = 0.0;
    double pf = 0.0;
};
struct PackageRates {
    double amount = 0.0;
    double pf = 0.0;
    double medRoomBoard = 0.0;
    double hciPercentage = 0.0;
    double pfPercentage = 0.0;
};
SecondCaseRateShares secondCaseRateShares(const PackageRates& package);
// The same of the current row of a package read with the columns Amount, PF, MedRoomBoard,
// HCIPercentage and PFPercentage.
SecondCaseRateShares secondCaseRateShares(const RecordSet& package);
// The columns the rows of `table` (an alias of Davrelon.tbMedPackage) pay as the second case
// rate: "<hospital part> AS Hospital, <professional fee> AS PF". Binds nothing.
QString secondCaseRateSharesSql(SqlName table);

}  // namespace packages
}  // namespace data
