#pragma once

#include <QString>
#include <QVariant>

#include "ui/values/Money.h"

namespace data {
class Db;
}

// Fee, charge and payment amounts of one claim.
namespace modTemp {

// The doctor's billed professional fee on the admission (Mode 1) or the insurer's share of it
// (any other mode); 0 when none. A doctor may hold several roles of a claim, each with its own
// fees: with the role of the row the fee goes on (the DocType, "P", "S2", ...) the fee is that
// role's; without one, the fee of a doctor who holds one role, 0 of a doctor who holds several.
ui::Money GetDoctorPF(const QString& IdNum, const QString& DocCode, long Mode,
                      const QString& Role = QString());
// The total of a charge category ("1" to "4" as the logged-in user prepared it, "5" as the
// computation's encoder did) formatted "###,##0.00"; an empty variant when nothing comes back.
QVariant GetTempActualTotal(const QString& IdNum, const QString& Group);
// What the insurer has paid of the hospital's charges ("HCI": amounts plus withheld tax) or of
// the doctors' fees ("PF") as data::claimMoney counts it, on the session's connection or on the
// one given (inside a save); 0 for any other kind.
double GetAmountPaid(const QString& IdNum, const QString& Kind);
double GetAmountPaid(data::Db& db, const QString& IdNum, const QString& Kind);
// Records how one payment splits over the charge categories. Failures go to the caller (a
// window records it through modTemp::UpdatePaymentRoomDrugOthers, which reports them).
void SavePaymentSplit(const QString& IdNum, const QString& ORNumber, double RoomBoard, double Drugs,
                      double Others, double OperatingRoom, double Tax, const QString& DatePaid,
                      const QString& UserID, const QString& PaymentOrder, const QString& APVNumber);

}  // namespace modTemp
