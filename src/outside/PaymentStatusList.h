#pragma once

#include <QList>
#include <QString>

#include "ui/values/Money.h"

namespace data {
class Db;
}

namespace outside {

// One patient of the payment-status work table (Davrelon.Davre_Underpaid) as the list by
// patient shows it: the admission, the patient, the claimed and paid amounts and the rest, the
// admission and discharge dates as they are stored in the confinement text, the member number.
struct PaymentStatusPatient {
    QString idNum;
    QString patientName;
    ui::Money hospitalClaim;
    ui::Money payments;
    ui::Money balance;
    QString admitted;
    QString discharged;
    QString memberNumber;
};

// The procedure that prepares list "1" to "9" of the payment status by patient (under-, over-,
// fully paid; every account, the personal accounts, the company accounts), for one member type
// or for every type; "" for any other list.
QString paymentByPatientProcedure(const QString& list, bool everyType);

// Every row of the work table, by patient name and admission. The table holds the list of
// whoever prepared it last (the payment-status procedures empty it before they fill it).
QList<PaymentStatusPatient> paymentStatusPatients(data::Db& db);

}  // namespace outside
