/*
 * Reads, checks and stores case-rate packages, and works out what a package pays as the second
 * case rate. The table holds the whole rate in Amount and the professional fee in PF, while a
 * Package carries the two fees apart, so loading subtracts and saving adds. The version got from
 * loadPackage has to come back to savePackage as `opened`, which is checked before the row is
 * overwritten. The second-rate rule stands once in C++ and once as SQL text, and the two must
 * change together.
 */
#include "data/CaseRatePackages.h"

#include "data/CaseRateCodes.h"
#include "data/Db.h"
#include "data/FieldChecks.h"

namespace data::packages {

RecordSet loadPackageList(Db& db) {
    return db.open(
        QStringLiteral("SELECT PackageID, Package, (Amount - PF) AS Hospital, PF FROM "
                       "Davrelon.tbMedPackage ORDER BY PackageID"));
}

// An empty id, an id that is not a whole number and an id without a row all give nullopt, so the
// caller cannot tell them apart.
std::optional<Package> loadPackage(Db& db, const QString& packageId) {
    bool ok = false;
    const qint64 id = packageId.trimmed().toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    const RecordSet rs = db.open(
        QStringLiteral("SELECT Package, Amount, PF, Status, Type, IsAllowSlashing, isZBenefit, "
                       "isAllowSecondCR, COALESCE(RowVersion, 0) AS RowVersion FROM "
                       "Davrelon.tbMedPackage WHERE PackageID = ?"),
        {id});
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    // A null flag counts as off and a number other than 0 as on; savePackage writes plain 1 or 0
    // back.
    const auto flag = [&](const char* column) {
        const QVariant v = rs.at(0, QString::fromLatin1(column));
        return !v.isNull() && v.toInt() != 0;
    };
    Package p;
    p.name = rs.at(0, QStringLiteral("Package")).toString();
    p.pf = ui::Money::fromVariant(rs.at(0, QStringLiteral("PF")));
    // Relies on p.pf being set just above: Amount 10,000 with PF 3,000 gives a hospital fee of
    // 7,000.
    p.hospital = ui::Money::fromVariant(rs.at(0, QStringLiteral("Amount"))) - p.pf;
    p.active = flag("Status");
    // Only an exact "S" is surgical; another Type, or none, loads as false and is stored as "M" at
    // the next save.
    p.surgical = rs.at(0, QStringLiteral("Type")).toString() == QLatin1String("S");
    p.allowSlashing = flag("IsAllowSlashing");
    p.zBenefit = flag("isZBenefit");
    p.allowSecondCR = flag("isAllowSecondCR");
    p.version = rs.at(0, QStringLiteral("RowVersion")).toLongLong();
    return p;
}

void checkPackage(const Package& p) {
    const QString nameBox = QStringLiteral("The case rate name");
    checkRequired(nameBox, p.name);
    checkText(nameBox, p.name.trimmed(), 100);
    checkAmount(QStringLiteral("The hospital care institution fee"), p.hospital);
    checkAmount(QStringLiteral("The professional fee"), p.pf);
    // The sum goes into Amount, so it needs its own check: two fees of 60,000,000 each pass alone,
    // but together they exceed the limit of 99,999,999.99.
    checkAmount(QStringLiteral("The case rate (the two fees together)"), p.hospital + p.pf);
}

qint64 savePackage(Db& db, const QString& packageId, const Package& p, qint64 opened,
                   const QString& user) {
    checkPackage(p);
    // The order follows the placeholders of both statements below. The id is appended last, where
    // it fills PackageID in the INSERT and the WHERE in the UPDATE.
    const QVariantList values{p.name.trimmed(),
                              QVariant::fromValue(p.pf),
                              QVariant::fromValue(p.hospital + p.pf),
                              p.active ? 1 : 0,
                              p.surgical ? QStringLiteral("S") : QStringLiteral("M"),
                              p.allowSlashing ? 1 : 0,
                              p.zBenefit ? 1 : 0,
                              p.allowSecondCR ? 1 : 0};
    Transaction tx(db);
    qint64 id = 0;
    // Stays 0 for a new package, which has no earlier version to be stamped from.
    qint64 stampedFrom = 0;
    if (packageId.trimmed().isEmpty()) {
        id = caserates::drawPackageNumber(db);
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPackage (Package, PF, Amount, Status, "
                                  "Type, IsAllowSlashing, isZBenefit, isAllowSecondCR, PackageID) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   QVariantList(values) << id);
    } else {
        id = packageId.trimmed().toLongLong();
        // Must come before the UPDATE and inside the transaction, so that a row saved elsewhere
        // since `opened` is refused before it is changed.
        rowVersions::check(db, caserates::packageKind(), {{id}, opened});
        stampedFrom = opened;
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedPackage SET Package = ?, PF = ?, "
                                  "Amount = ?, Status = ?, Type = ?, IsAllowSlashing = ?, "
                                  "isZBenefit = ?, isAllowSecondCR = ? WHERE PackageID = ?"),
                   QVariantList(values) << id);
    }
    rowVersions::stamp(db, caserates::packageKind(), {{id}, stampedFrom}, user);
    tx.commit();
    return id;
}

// With amount 10,000, medRoomBoard 7,000 and pf 3,000, an hciPercentage of 100 gives the hospital
// 7,000 and one of 50 gives 5,000, half of the whole rate; a pfPercentage of 50 likewise gives
// 5,000, not 1,500.
SecondCaseRateShares secondCaseRateShares(const PackageRates& package) {
    return {
        (package.hciPercentage == 100 ? package.medRoomBoard : package.amount) *
            package.hciPercentage / 100.0,
        (package.pfPercentage == 100 ? package.pf : package.amount) * package.pfPercentage / 100.0};
}

SecondCaseRateShares secondCaseRateShares(const RecordSet& package) {
    // The values fill PackageRates by position. All five are doubles, so a swapped pair would
    // still compile.
    return secondCaseRateShares({package.toDouble(QStringLiteral("Amount")),
                                 package.toDouble(QStringLiteral("PF")),
                                 package.toDouble(QStringLiteral("MedRoomBoard")),
                                 package.toDouble(QStringLiteral("HCIPercentage")),
                                 package.toDouble(QStringLiteral("PFPercentage"))});
}

// Each share is a CASE on the row's own percentage. A null percentage does not equal 100, so it
// falls to the ELSE branch and gives 0 there.
QString secondCaseRateSharesSql(SqlName table) {
    // a percentage as a fraction: divided by 100.0, as SQLite divides two whole numbers whole
    const auto share = [&](const char* percentage, const char* part, const char* name) {
        return QStringLiteral(
                   "CASE WHEN %1.%2 = 100 THEN COALESCE(%1.%3, 0) * "
                   "COALESCE(%1.%2, 0) / 100.0 ELSE COALESCE(%1.Amount, 0) * "
                   "COALESCE(%1.%2, 0) / 100.0 END AS %4")
            .arg(table.text(), QLatin1String(percentage), QLatin1String(part), QLatin1String(name));
    };
    return share("HCIPercentage", "MedRoomBoard", "Hospital") + QStringLiteral(", ") +
           share("PFPercentage", "PF", "PF");
}

}  // namespace data::packages
