/*
 * Asks the server whether a date's activity summary is stored, has it counted anew, and fetches
 * its sections; the date goes as a date to the first and as ready text to the procedures.
 */
#include "claims/MonthlySummary.h"

#include <limits>

#include "data/Db.h"

namespace claims::summary {

bool isStored(data::Db& db, const QDate& date) {
    return db.open(QStringLiteral("SELECT Section FROM Davrelon.Davre_SummaryMonthlyActivities "
                                  "WHERE StartMonth = ? LIMIT 1"),
                   {date})
               .recordCount() > 0;
}

void store(data::Db& db, const QString& dateText) {
    data::Transaction transaction(db);
    // The commit comes after the fifth section, so a failure midway does not store a partial
    // summary.
    for (int n = 1; n <= 5; ++n) {
        db.call(QStringLiteral("DavreRep_InsertMonthlySummaryActivity"),
                {dateText, QString::number(n)});
    }
    transaction.commit();
}

data::RecordSet section(data::Db& db, const QString& dateText, int section, bool reuse) {
    return db.call(QStringLiteral("Davrelon.dbo.DavreRep_MonthlySummaryActivity"),
                   {dateText, QString::number(section),
                    reuse ? QStringLiteral("True") : QStringLiteral("False")});
}

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // The text is read as 64 bits, so 3000000000 parses and is then refused by the int range; 12.5
    // or an empty text already fails in parsing.
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace claims::summary
