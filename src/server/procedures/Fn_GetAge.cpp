#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('birthDate', 'today') -> Age: the whole years from the birth date to the second date, as
// text; "" when either is not a date.
DAVRELON_PROCEDURE(Fn_GetAge) {
    const QDate birth = data::args::date(args, 0);
    const QDate today = data::args::date(args, 1);
    QString age;
    if (birth.isValid() && today.isValid()) {
        int years = today.year() - birth.year();
        if (today.month() < birth.month() ||
            (today.month() == birth.month() && today.day() < birth.day())) {
            --years;
        }
        age = QString::number(years);
    }
    return server::proc::oneRow({QStringLiteral("Age")}, {age});
}
