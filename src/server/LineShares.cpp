#include "server/LineShares.h"

#include "data/Db.h"
#include "data/SameOrder.h"
#include "server/procedures/CompensableLines.h"

namespace server {

namespace {

QString itemKey(const QString& revenueId, const QString& item) {
    return revenueId.trimmed().toUpper() + QLatin1Char('|') + item.trimmed().toUpper();
}

}  // namespace

QString statementLineOrder(const data::Db& db) {
    return data::SameOrder(db)
        .text(QStringLiteral("B.RevenueID"))
        .text(QStringLiteral("B.ItemID"))
        .text(QStringLiteral("B.RefNum"))
        .value(QStringLiteral("B.Amount"))
        .text(QStringLiteral("B.Description"))
        .value(QStringLiteral("B.TransDate"))
        .value(QStringLiteral("B.Quantity"))
        .text(QStringLiteral("B.LocationID"))
        .sql();
}

LineShares::LineShares(data::Db& db, const QString& idNum, Scope scope) {
    const QString id = idNum.trimmed();
    const data::RecordSet distribution =
        db.open(QStringLiteral("SELECT RevenueID, Code, Position, COALESCE(PHICAmount, 0) FROM "
                               "Davrelon.Davre_Compensable WHERE IDNum = ? ORDER BY %1")
                    .arg(data::SameOrder(db)
                             .value(QStringLiteral("LineNo"))
                             .text(QStringLiteral("Position"))
                             .value(QStringLiteral("Amount"))
                             .text(QStringLiteral("Description"))
                             .value(QStringLiteral("PHICAmount"))
                             .sql()),
                {id});
    const bool claimDistributed = distribution.recordCount() > 0;
    const data::RecordSet statement =
        scope == Scope::Claim && claimDistributed
            ? data::RecordSet()
            : db.open(QStringLiteral("SELECT RevenueID, Code, Position, COALESCE(PHICAmount, 0) "
                                     "FROM Davrelon.tbMedSOA WHERE IDNum = ? AND "
                                     "COALESCE(IsPackage, 0) = 0 ORDER BY %1")
                          .arg(data::SameOrder(db)
                                   .value(QStringLiteral("LineNo"))
                                   .value(QStringLiteral("PHICAmount"))
                                   .sql()),
                      {id});
    const auto read = [this](const data::RecordSet& rs, bool distributed) {
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QString key = itemKey(rs.at(r, 0).toString(), rs.at(r, 1).toString());
            if (!rows_.contains(key)) {
                items_ << key;
                distributed_.insert(key, distributed);
            } else if (distributed_.value(key) != distributed) {
                continue;  // the item's distribution rows go before its statement rows
            }
            rows_[key].append({rs.at(r, 0).toString().trimmed(), rs.at(r, 1).toString().trimmed(),
                               rs.at(r, 2).toString().trimmed(), rs.at(r, 3).toDouble()});
        }
    };
    read(distribution, true);
    read(statement, false);
}

QString LineShares::placesSql(const data::Db& db, const QString& category) {
    const QString window =
        QStringLiteral("ROW_NUMBER() OVER (PARTITION BY B.RevenueID, B.ItemID ORDER BY %1, %2)");
    return window.arg(data::SameOrder(db).text(category).sql(), statementLineOrder(db)) +
           QStringLiteral(", ") +
           QStringLiteral("ROW_NUMBER() OVER (PARTITION BY B.RevenueID, B.ItemID ORDER BY %1)")
               .arg(compensable::billLineOrder(db));
}

double LineShares::take(const QString& revenueId, const QString& item, int statementPlace,
                        int distributionPlace) {
    const QString key = itemKey(revenueId, item);
    const int place = distributed_.value(key) ? distributionPlace : statementPlace;
    const auto it = rows_.find(key);
    if (it == rows_.end() || place < 1 || place > it->size()) {
        return 0;
    }
    Row& row = (*it)[place - 1];
    if (row.taken) {
        return 0;
    }
    row.taken = true;
    return row.share;
}

std::vector<LineShares::Left> LineShares::left() const {
    std::vector<Left> rest;
    for (const QString& key : items_) {
        for (const Row& row : rows_.value(key)) {
            if (!row.taken && row.share != 0) {
                rest.push_back({row.revenueId, row.item, row.position, row.share});
            }
        }
    }
    return rest;
}

}  // namespace server
