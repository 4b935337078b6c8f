// The monthly summary of activities: the figures of a month, stored per section under the date
// the window sends (Davrelon.Davre_SummaryMonthlyActivities) and read back one section at a
// time. The month counted is the month of that date.
#include <QDateTime>

#include "data/Db.h"
#include "data/DbError.h"
#include "data/ProcedureArgs.h"
#include "data/Procedures.h"
#include "server/procedures/MonthlySummaryCounts.h"

namespace {

// The section's result column: 1 NHIP discharges, 2 admitted, 3 NON-NHIP discharges,
// 4 remaining, 5 carried over from the previous month.
QString summaryColumn(int section) {
    switch (section) {
        case 1:
            return QStringLiteral("PHICBenefit");
        case 2:
            return QStringLiteral("No. Admitted");
        case 3:
            return QStringLiteral("No. Discharge");
        case 4:
            return QStringLiteral("No. Remaining");
        case 5:
            return QStringLiteral("No. PrevMonth");
        default:
            return QString();
    }
}

int summaryValue(const summary_counts::MonthFigures& f, int section) {
    switch (section) {
        case 1:
            return f.nhip;
        case 2:
            return f.admitted;
        case 3:
            return f.nonNhip;
        case 4:
            return f.remaining;
        default:
            return f.prevMonth;
    }
}

// The stays that touch the month: discharged from its first day on, or still in the hospital,
// and admitted before the next month (monthFigures leaves out the later ones).
summary_counts::MonthFigures summaryOfMonth(data::Db& db, const QDate& day) {
    const QDate first(day.year(), day.month(), 1);
    return summary_counts::monthFigures(summary_counts::staysNotDischargedBefore(db, first, false),
                                        first);
}

int summarySection(const QVariantList& args) {
    const int section = static_cast<int>(data::args::number(args, 1));
    if (summaryColumn(section).isEmpty()) {
        throw data::DbError(QStringLiteral("There is no section %1 of the monthly summary.")
                                .arg(data::args::text(args, 1)));
    }
    return section;
}

QDate summaryDate(const QVariantList& args) {
    const QDate date = data::args::date(args, 0);
    if (!date.isValid()) {
        throw data::DbError(
            QStringLiteral("The month \"%1\" is not a date.").arg(data::args::text(args, 0)));
    }
    return date;
}

}  // namespace

// ('date', 'section' 1 to 5): counts the section's figure of the date's month and stores it
// under the date, replacing what was stored for that date and section.
DAVRELON_PROCEDURE(DavreRep_InsertMonthlySummaryActivity) {
    const QDate date = summaryDate(args);
    const int section = summarySection(args);
    const int value = summaryValue(summaryOfMonth(db, date), section);
    db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_SummaryMonthlyActivities "
                              "WHERE StartMonth = ? AND Section = ?"),
               {date, section});
    db.execute(QStringLiteral("INSERT INTO Davrelon.Davre_SummaryMonthlyActivities "
                              "(StartMonth, Section, Value) VALUES (?, ?, ?)"),
               {date, section, value});
    return data::RecordSet();
}

// ('date', 'section' 1 to 5, 'True'|'False' reuse) -> one row of the section's column:
// "PHICBenefit", "No. Admitted", "No. Discharge", "No. Remaining" or "No. PrevMonth". With
// reuse the figure stored for the date is read (counted when none is stored); without it the
// month is counted now.
DAVRELON_PROCEDURE(DavreRep_MonthlySummaryActivity) {
    const QDate date = summaryDate(args);
    const int section = summarySection(args);
    const bool reuse = data::args::text(args, 2).trimmed().compare(QLatin1String("True"),
                                                                   Qt::CaseInsensitive) == 0;
    data::RecordSet result({summaryColumn(section)});
    if (reuse) {
        const data::RecordSet stored =
            db.open(QStringLiteral("SELECT Value FROM Davrelon.Davre_SummaryMonthlyActivities "
                                   "WHERE StartMonth = ? AND Section = ?"),
                    {date, section});
        if (stored.recordCount() > 0) {
            result.addRow({stored.toInt(QStringLiteral("Value"))});
            return result;
        }
    }
    result.addRow({summaryValue(summaryOfMonth(db, date), section)});
    return result;
}
