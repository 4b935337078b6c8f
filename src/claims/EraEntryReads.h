#pragma once

#include <QString>

#include "data/Db.h"

// What the entry windows of the eras before case rates read for the screen, one named read each.
namespace claims {

// Package, PackageID, Amount, PF, IsAllowSlashing of the active benefit packages by id.
data::RecordSet readActivePackages(data::Db& db);
// Package, PackageID, Amount, PF of one active benefit package.
data::RecordSet readActivePackage(data::Db& db, const QString& packageId);

}  // namespace claims
