#include <QDateTime>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "server/procedures/MonthlySummaryCounts.h"

// ('MM/dd/yyyy') -> "No. PrevMonth": the insurer's in-patients still confined when the date's
// month began (admitted before its first day, not discharged before it); 0 for no date.
// Inferred.
DAVRELON_PROCEDURE(Davre_GetRemainingPreviousMonth) {
    const QDate date = data::args::date(args, 0);
    int remaining = 0;
    if (date.isValid()) {
        const QDate first(date.year(), date.month(), 1);
        for (const summary_counts::Stay& s :
             summary_counts::staysNotDischargedBefore(db, first, true)) {
            if (s.admitted.isValid() && s.admitted < first) {
                ++remaining;
            }
        }
    }
    return server::proc::oneRow({QStringLiteral("No. PrevMonth")}, {remaining});
}
