#include "data/CaseRatePackages.h"

#include "data/CaseRateCodes.h"
#include "data/Db.h"
#include "data/EntryChecks.h"

namespace data::packages {

RecordSet loadPackageList(Db& db) {
    return db.open(
        QStringLiteral("SELECT PackageID, Package, (Amount - PF) AS Hospital, PF FROM "
                       "Davrelon.tbMedPackage ORDER BY PackageID"));
}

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
    const auto flag = [&](const char* column) {
        const QVariant v = rs.at(0, QString::fromLatin1(column));
        return !v.isNull() && v.toInt() != 0;
    };
    Package p;
    p.name = rs.at(0, QStringLiteral("Package")).toString();
    p.pf = ui::Money::fromVariant(rs.at(0, QStringLiteral("PF")));
    p.hospital = ui::Money::fromVariant(rs.at(0, QStringLiteral("Amount"))) - p.pf;
    p.active = flag("Status");
    p.surgical = rs.at(0, QStringLiteral("Type")).toString() == QLatin1String("S");
    p.allowSlashing = flag("IsAllowSlashing");
    p.zBenefit = flag("isZBenefit");
    p.allowSecondCR = flag("isAllowSecondCR");
    p.version = rs.at(0, QStringLiteral("RowVersion")).toLongLong();
    return p;
}

void checkPackage(const Package& p) {
    const QString nameBox = QStringLiteral("The case rate name");
    entries::checkRequired(nameBox, p.name);
    entries::checkText(nameBox, p.name.trimmed(), 100);
    entries::checkAmount(QStringLiteral("The hospital care institution fee"), p.hospital);
    entries::checkAmount(QStringLiteral("The professional fee"), p.pf);
    entries::checkAmount(QStringLiteral("The case rate (the two fees together)"),
                         p.hospital + p.pf);
}

qint64 savePackage(Db& db, const QString& packageId, const Package& p, qint64 opened,
                   const QString& user) {
    checkPackage(p);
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
    qint64 stampedFrom = 0;
    if (packageId.trimmed().isEmpty()) {
        id = caserates::drawPackageNumber(db);
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPackage (Package, PF, Amount, Status, "
                                  "Type, IsAllowSlashing, isZBenefit, isAllowSecondCR, PackageID) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   QVariantList(values) << id);
    } else {
        id = packageId.trimmed().toLongLong();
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

}  // namespace data::packages
