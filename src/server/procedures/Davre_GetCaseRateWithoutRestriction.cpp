#include "data/Db.h"
#include "data/Procedures.h"

// ('caseRateCode') -> a row (CRCode) when the case rate is free of the hours-of-stay
// restriction. Inferred: the code has no active term.
DAVRELON_PROCEDURE(Davre_GetCaseRateWithoutRestriction) {
    const QString code = data::args::text(args, 0);
    const data::RecordSet terms =
        db.open(QStringLiteral("SELECT CRCode FROM Davrelon.tbmed_CaseRateTerms "
                               "WHERE UPPER(CRCode) = UPPER(?) AND Status = 1"),
                {code});
    data::RecordSet result({QStringLiteral("CRCode")});
    if (terms.recordCount() == 0 && !code.isEmpty()) {
        result.addRow({code});
    }
    return result;
}
