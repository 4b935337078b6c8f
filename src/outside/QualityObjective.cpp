/*
 * Lists the months of a period as text and rebuilds the work table from such a list, with one
 * procedure call for each month.
 */
#include "outside/QualityObjective.h"

#include "data/Db.h"

namespace outside {

QStringList qualityObjectiveMonths(const QDate& start, const QDate& end) {
    QStringList months;
    if (!start.isValid() || !end.isValid()) {
        return months;
    }
    // Both ends move to the first of their month, so the days do not matter: 01/31 to 02/01 gives
    // two months.
    QDate month(start.year(), start.month(), 1);
    const QDate last(end.year(), end.month(), 1);
    for (; month <= last; month = month.addMonths(1)) {
        months << month.toString(QStringLiteral("MM/dd/yyyy"));
    }
    return months;
}

void generateQualityObjective(data::Db& db, const QStringList& months) {
    data::Transaction work(db);
    // An empty list of months still clears the table.
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbmedQO"));
    for (const QString& month : months) {
        db.call(QStringLiteral("Davrelon..DavreRep_GenerateQualityObjective"), {month});
    }
    work.commit();
}

}  // namespace outside
