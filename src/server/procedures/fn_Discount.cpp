#include <cmath>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum', 1) -> Discount: the admission's discount, the discount lines (revenue 'CF') counted
// as positive amounts; 0 when none.
DAVRELON_PROCEDURE(fn_Discount) {
    const QString id = data::args::text(args, 0);
    const QString bill = server::proc::billTable(id);
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT COALESCE(Amount, 0) AS Amount FROM ") + bill +
                    QStringLiteral(" WHERE IDNum = ? AND RevenueID = 'CF'"),
                {id});
    double total = 0.0;
    for (int row = 0; row < rs.recordCount(); ++row) {
        total += std::abs(rs.at(row, 0).toDouble());
    }
    return server::proc::oneRow({QStringLiteral("Discount")}, {total});
}
