#include "data/Procedures.h"
#include "server/procedures/ChargesWork.h"

// ('IdNum', 'user'): fills the user's charges work rows of an out-patient visit from its
// out-patient billing lines.
DAVRELON_PROCEDURE(Davre_ChargesPatientOP) {
    server::fillChargesWork(db, args, QStringLiteral("Billing.tbBillOPDailyOut"));
    return data::RecordSet();
}
