#include "server/LineShares.h"

#include "data/Db.h"
#include "data/RecordSet.h"

namespace server {

namespace {

QString itemKey(const QString& revenueId, const QString& item) {
    return revenueId.trimmed().toUpper() + QLatin1Char('|') + item.trimmed().toUpper();
}

}  // namespace

LineShares::LineShares(data::Db& db, const QString& idNum, Scope scope) {
    const QString id = idNum.trimmed();
    const data::RecordSet distribution =
        db.open(QStringLiteral("SELECT RevenueID, Code, Position, COALESCE(PHICAmount, 0), LineNo "
                               "FROM Davrelon.Davre_Compensable WHERE IDNum = ? AND isDistribute = "
                               "1 ORDER BY LineNo"),
                {id});
    const bool claimDistributed = distribution.recordCount() > 0;
    const data::RecordSet statement =
        scope == Scope::Claim && claimDistributed
            ? data::RecordSet()
            : db.open(QStringLiteral("SELECT RevenueID, Code, Position, COALESCE(PHICAmount, 0), "
                                     "LineNo FROM Davrelon.tbMedSOA WHERE IDNum = ? AND "
                                     "COALESCE(IsPackage, 0) = 0 ORDER BY LineNo"),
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
            rows_[key].append({rs.at(r, 4).toInt(), rs.at(r, 0).toString().trimmed(),
                               rs.at(r, 1).toString().trimmed(), rs.at(r, 2).toString().trimmed(),
                               rs.at(r, 3).toDouble()});
        }
    };
    read(distribution, true);
    read(statement, false);
    const data::RecordSet slashed =
        db.open(QStringLiteral("SELECT LineNo FROM Davrelon.Davre_Compensable WHERE IDNum = ? AND "
                               "isCompensable = 1 AND LineNo IS NOT NULL"),
                {id});
    for (int r = 0; r < slashed.recordCount(); ++r) {
        slashed_.insert(slashed.at(r, 0).toInt());
    }
}

bool LineShares::slashed(int lineNo) const {
    return slashed_.contains(lineNo);
}

double LineShares::take(const QString& revenueId, const QString& item, int lineNo) {
    const auto it = rows_.find(itemKey(revenueId, item));
    if (it == rows_.end()) {
        return 0;
    }
    for (Row& row : *it) {
        if (row.lineNo == lineNo && !row.taken) {
            row.taken = true;
            return row.share;
        }
    }
    return 0;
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
