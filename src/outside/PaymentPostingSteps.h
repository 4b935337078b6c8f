#pragma once

#include <QString>
#include <optional>

#include "data/CashierReceipt.h"
#include "data/RowVersions.h"

namespace data {
class Db;
}

// The steps every posting of a claim's payments takes inside its transaction (the hospital's
// payments, the doctors' fees, the refund, their removal).
namespace outside::postingSteps {

// A change of the claim's payments moves the claim's version on, so that every window holding
// the claim (on this workstation or another) sees its copy is no longer the stored one. Inside
// the save's transaction, before it writes: a claim that is not stored is refused
// (data::ValueRefused: noClaimMessage); the version the window opened is checked (none given:
// the stored one is taken, the claim's row locked all the same); the returned version is
// stamped as the save's last write.
data::rowVersions::Opened claimForPaymentSave(
    data::Db& db, const QString& idKey, const std::optional<data::rowVersions::Opened>& opened);

// A doctors' fee payment is recorded on the claim's doctor row (the older rule), in the doctors'
// payments register, or in both (the register's rule writes the row that already carries the
// receipt; some hospitals record every payment in the register once more): each counts once.
// The condition (SQL) that the doctor row aliased MD is not recorded again in the register: no
// register row of its admission, doctor and role (a register row without a role stands for each
// of the doctor's roles) whose receipt meets registerReceipt (a condition on RZ.ORNumber).
QString doctorRowNotInRegister(const QString& registerReceipt);

// A payment is stored under the cashier's receipt in the form the cashier holds it: a number the
// book holds no receipt under, or holds under another form ("123" for the cashier's "OR123"), is
// refused (data::ValueRefused: notCashiersReceiptMessage) before anything is written.
void refuseNotCashiersReceipt(data::Db& db, const QString& receipt, const data::CashierBook& book);

enum class PaymentsChange { Removal, Change };

// What the claim's recorded refund leaves unmatched once payments are removed or changed: the
// refund of the kind (hospital: the hospital's, else the doctors') as recorded on the claim,
// against what the claim's payments of that kind come to now (inside the save's transaction,
// after the rows were written). A change that would leave a refund above what is paid is
// refused (data::ValueRefused): the refund is changed first, then the payment.
void checkRefundStillPaid(data::Db& db, const QString& idKey, bool hospital,
                          PaymentsChange change = PaymentsChange::Removal);

}  // namespace outside::postingSteps
