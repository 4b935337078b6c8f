#include "data/Procedures.h"
#include "server/procedures/ChargesWork.h"

// ('IdNum', 'user'): fills the user's charges work rows of an admission from its in-patient
// billing lines (read by the statement of accounts).
DAVRELON_PROCEDURE(Davre_ChargesPatient) {
    server::fillChargesWork(db, args, QStringLiteral("Billing.tbBillDailyBill"));
    return data::RecordSet();
}
