/*
 * Finds the line numbers that the claim's four line tables still hold but its bill does not,
 * gathers one record for each number, and deletes those lines from all four tables in one
 * transaction. Gathering has to come before deleting, since item, amount and share are read from
 * the rows about to go. The text functions then name the dropped lines that carried a share.
 */
#include "computation/UnbilledLines.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>

#include "computation/LineVersions.h"
#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"
#include "data/SqlName.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {

// A table of rows that stand for the claim's bill lines, and the PhilHealth share a row of it
// stores for its line.
struct LineTable {
    data::SqlName table;
    data::SqlName code;
    // Put into the statement as SQL text, not bound as a value, so it can be a whole expression,
    // or a plain 0 for a table from which no share is taken.
    data::SqlName share;
};

// The compensable lines first: a line's item and amount are read from the first table that
// holds it.
const LineTable kLineTables[] = {
    {"Davrelon.Davre_Compensable", "Code",
     "CASE WHEN COALESCE(isDistribute, 0) <> 0 AND COALESCE(isCompensable, 0) = 0 THEN "
     "COALESCE(PHICAmount, 0) ELSE 0 END"},
    {"Davrelon.tbMedSOA", "Code", "COALESCE(PHICAmount, 0)"},
    {"Davrelon.Davre_DumpCompensable", "Code", "0"},
    {"Davrelon.Davre_DumpCharges", "code", "0"},
};

}  // namespace

std::vector<UnbilledLine> dropUnbilledLines(data::Db& db, const QString& idNum,
                                            const QString& user) {
    const QString id = idNum.trimmed();
    data::Transaction t(db);
    QSet<int> billed;
    const data::RecordSet bill =
        db.open(QStringLiteral("SELECT LineNo FROM %1 WHERE IDNum = ? AND LineNo IS NOT NULL")
                    .arg(data::lookup::billTable(id)),
                {id});
    for (int r = 0; r < bill.recordCount(); ++r) {
        billed.insert(bill.at(r, 0).toInt());
    }
    std::map<int, UnbilledLine> gone;
    for (const LineTable& table : kLineTables) {
        const data::RecordSet rows =
            db.open(QStringLiteral("SELECT LineNo, %1, Description, COALESCE(Amount, 0), %2 FROM "
                                   "%3 WHERE IDNum = ? AND LineNo IS NOT NULL")
                        .arg(table.code.text(), table.share.text(), table.table.text()),
                    {id});
        for (int r = 0; r < rows.recordCount(); ++r) {
            const int lineNo = rows.at(r, 0).toInt();
            if (billed.contains(lineNo)) {
                continue;
            }
            // try_emplace adds a record only for a number not met yet, so item and amount stay
            // those of the first table while the share can still rise below.
            const auto [at, added] = gone.try_emplace(lineNo);
            UnbilledLine& line = at->second;
            if (added) {
                line = {lineNo, rows.at(r, 1).toString().trimmed(),
                        rows.at(r, 2).toString().trimmed(), rows.at(r, 3).toDouble(), 0.0};
            }
            // The largest share stands and shares are not added up: an undistributed compensable
            // line gives 0 and a statement line of 150 then makes it 150, while two rows of 100
            // and 50 give 100.
            line.share = std::max(line.share, rows.at(r, 4).toDouble());
        }
    }
    std::vector<UnbilledLine> dropped;
    // With nothing to drop, no Rewrite is opened and neither version moves.
    if (gone.empty()) {
        t.commit();
        return dropped;
    }
    // Both are set up before the first delete and finished by done after the last, inside the
    // transaction, so that the versions move on together with the rows.
    lineVersions::Rewrite work(db, lineVersions::Lines::Work, id);
    lineVersions::Rewrite lines(db, lineVersions::Lines::Compensable, id);
    for (const auto& [lineNo, line] : gone) {
        for (const LineTable& table : kLineTables) {
            db.execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ? AND LineNo = ?")
                           .arg(table.table.text()),
                       {id, lineNo});
        }
        // The map is ordered by its key, which puts the dropped lines in rising line number.
        dropped.push_back(line);
    }
    work.done(user, lineVersions::Change::Slashing);
    lines.done(user, lineVersions::Change::Slashing);
    t.commit();
    return dropped;
}

QString billLineName(int lineNo, const QString& code, const QString& description) {
    QStringList parts{code.trimmed(), description.trimmed()};
    parts.removeAll(QString());
    return QStringLiteral("line %1, %2").arg(lineNo).arg(parts.join(QLatin1Char(' ')));
}

QString unbilledSharesMessage(const std::vector<UnbilledLine>& lines) {
    const QString amount = QStringLiteral("#,##0.00");
    QStringList named;
    for (const UnbilledLine& l : lines) {
        // A share that rounds to 0 cents is not named: 0.004 gives 0 and is passed over, 0.01
        // gives 1.
        if (std::llround(l.share * 100) == 0) {
            continue;
        }
        // One arg call fills the three places in a single pass; in chained calls a %2 inside a
        // description would be taken for a place to fill.
        named << QStringLiteral("%1 of %2: its PhilHealth share of %3")
                     .arg(billLineName(l.lineNo, l.code, l.description),
                          ui::Format(l.amount, amount), ui::Format(l.share, amount));
    }
    if (named.isEmpty()) {
        return {};
    }
    return QStringLiteral(
               "Billing deleted these charges from the bill, so they are no longer claimed and "
               "their stored shares go with them:\n%1\nThe category's PhilHealth amount is "
               "computed again from the lines still claimed; distribute it again where the "
               "claim was distributed.")
        .arg(named.join(QLatin1Char('\n')));
}

}  // namespace computation
