#pragma once

#include <QString>
#include <QVariantList>

// Which lines of an admission's bill make what the patient owes the hospital: one definition for
// the unpaid-bill check of a computation's save and for the demo's receipts of the bills the
// patients paid, the bill's codes as data::billCodes gives them.
namespace server {

// Whether a bill line of this revenue code is part of the hospital's balance. Not the insurer's
// own lines ('SS' its share of the hospital's charges, 'MF' of the doctors' fees), the doctors'
// fees ('MD') nor the doctors' discounts on them ('FD', a senior citizen's or PWD discount on a
// doctor's fee), which go with the doctors; every other line is, the hospital's discounts ('CF',
// negative lines) included.
bool isHospitalBalanceLine(const QString& revenueId);

// The condition on a bill's RevenueID column that keeps the lines of the hospital's balance
// (a line without a revenue code is one; codes compared trimmed); the codes it leaves out are
// appended to `params`.
QString hospitalBalanceLines(QVariantList& params);

}  // namespace server
