#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// () -> PFPaymentCutOffDate: the date from which doctors' fee payments are kept in the doctors'
// payments table, the hospital's setting. No row while the setting is not filled, so that the
// program keeps the date it has (inferred).
DAVRELON_PROCEDURE(fn_PFPaymentsNewTbl_cutoff) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT PFPaymentCutOffDate FROM Davrelon.tbMedHospital "
                               "WHERE PFPaymentCutOffDate IS NOT NULL LIMIT 1"));
    return rs;
}
