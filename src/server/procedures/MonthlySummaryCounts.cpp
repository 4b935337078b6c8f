/*
 * Reads in-patient stays as plain dates and counts them into one month's figures. The counting
 * works on the list alone and never touches the database. The read puts no upper bound on the
 * admission date, so the counting itself drops stays admitted after the month.
 */
#include "server/procedures/MonthlySummaryCounts.h"

#include <QDateTime>

#include "data/Db.h"
#include "data/RecordSet.h"

namespace summary_counts {

MonthFigures monthFigures(const QList<Stay>& stays, const QDate& dayOfMonth) {
    const QDate first(dayOfMonth.year(), dayOfMonth.month(), 1);
    const QDate next = first.addMonths(1);
    MonthFigures f;
    for (const Stay& s : stays) {
        if (!s.admitted.isValid() || s.admitted >= next) {
            continue;
        }
        if (s.discharged && *s.discharged < first) {
            continue;  // gone before the month
        }
        // Each stay that gets here adds one to an opening count and one to a closing count, which
        // keeps the figures in balance. For February, a stay from 30 January to 1 March adds to
        // prevMonth and remaining, since 1 March is not before `next`.
        if (s.admitted < first) {
            ++f.prevMonth;
        } else {
            ++f.admitted;
        }
        if (s.discharged && *s.discharged < next) {
            ++(s.nhip ? f.nhip : f.nonNhip);
        } else {
            ++f.remaining;
        }
    }
    return f;
}

QList<Stay> staysNotDischargedBefore(data::Db& db, const QDate& day, bool claimsOnly) {
    // Two reads of the discharge date's index: a condition on the admission date here could make
    // the planner walk every admission before the month instead.
    const QString select =
        QStringLiteral(
            "SELECT p.AdmDate, p.DcrDate, c.IDNum AS ClaimID FROM Patient_Data.tbPatient "
            "p %1 JOIN Davrelon.tbMedPatient c ON c.IDNum = p.IDNum WHERE ")
            .arg(claimsOnly ? QString() : QStringLiteral("LEFT"));
    // UNION ALL keeps stays whose three values are equal; a plain UNION would merge them and lower
    // the counts.
    const data::RecordSet rs = db.open(select + QStringLiteral("p.DcrDate >= ? UNION ALL ") +
                                           select + QStringLiteral("p.DcrDate IS NULL"),
                                       {QDateTime(day, QTime(0, 0))});
    QList<Stay> stays;
    stays.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        Stay s;
        s.admitted = rs.at(r, 0).toDateTime().date();
        const QDateTime discharged = rs.at(r, 1).toDateTime();
        if (discharged.isValid()) {
            s.discharged = discharged.date();
        }
        s.nhip = !rs.at(r, 2).isNull();
        stays.append(s);
    }
    return stays;
}

}  // namespace summary_counts
