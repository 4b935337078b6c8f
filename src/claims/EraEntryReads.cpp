/*
 * Reads the active benefit packages, all of them or one by its id, without filtering on isacr as
 * the case-rate reads do.
 */
#include "claims/EraEntryReads.h"

namespace claims {

data::RecordSet readActivePackages(data::Db& db) {
    return db.open(
        QStringLiteral("SELECT COALESCE(Package, '1') AS Package, PackageID, Amount, PF, "
                       "IsAllowSlashing FROM Davrelon.tbMedPackage WHERE Status = 1 "
                       "ORDER BY PackageID"));
}

data::RecordSet readActivePackage(data::Db& db, const QString& packageId) {
    bool number = false;
    const int id = packageId.trimmed().toInt(&number);
    // Text that is no whole number, such as "" or "12a", gives a default record set without asking
    // the database.
    if (!number)
        return {};
    return db.open(QStringLiteral("SELECT COALESCE(Package, '1') AS Package, PackageID, Amount, "
                                  "PF FROM Davrelon.tbMedPackage WHERE Status = 1 AND "
                                  "PackageID = ?"),
                   {id});
}

}  // namespace claims
