#include "data/Db.h"
#include "data/Procedures.h"

// ('caseRateCode', 'age') -> Chours: the minimum hours of stay for that case rate and age.
// Inferred: the first active term of the code, by term number, whose condition holds for the
// age (1 above the term's age, 2 below it, 3 exactly it, 4 any age); no row when none holds.
DAVRELON_PROCEDURE(Davre_CaseRateCondition) {
    const QString code = data::args::text(args, 0);
    const double age = data::args::number(args, 1);
    const data::RecordSet terms =
        db.open(QStringLiteral("SELECT Age, Terms, Hours FROM Davrelon.tbmed_CaseRateTerms "
                               "WHERE UPPER(CRCode) = UPPER(?) AND Status = 1 ORDER BY TermNum"),
                {code});
    data::RecordSet result({QStringLiteral("Chours")});
    for (int row = 0; row < terms.recordCount(); ++row) {
        const double termAge = terms.at(row, 0).toString().trimmed().toDouble();
        const int kind = terms.at(row, 1).toInt();
        const bool holds = (kind == 1 && age > termAge) || (kind == 2 && age < termAge) ||
                           (kind == 3 && age == termAge) || kind == 4;
        if (holds) {
            result.addRow({terms.at(row, 2).toString().trimmed().toInt()});
            break;
        }
    }
    return result;
}
