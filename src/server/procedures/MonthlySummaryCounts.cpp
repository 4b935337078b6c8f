#include "server/procedures/MonthlySummaryCounts.h"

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

}  // namespace summary_counts
