#pragma once

#include <QString>
#include <QVariantList>
#include <initializer_list>

#include "data/SqlName.h"

namespace data {

// What a line of an admission's bill is, by its revenue code: one definition for the statements
// of account, the charges statement, the computation's save, the doctors' money and the demo.
namespace billCodes {

enum class Kind {
    InsurerShare,      // the insurer's own lines: 'SS' its share of the hospital's charges, 'MF'
                       // of the doctors' fees
    DoctorFee,         // 'MD', a doctor's fee (the doctor's code as the item)
    DoctorDiscount,    // 'FD', a senior citizen's or PWD discount on a doctor's fee: the
                       // doctor's, never a hospital charge
    HospitalDiscount,  // 'CF', a discount on the hospital's charges (billed negative)
    HospitalCharge,    // every other code, a line without one included
};

// The kind of a revenue code (compared trimmed, in capitals).
Kind kindOf(const QString& revenueId);

// Whether a line is part of what the patient owes the hospital: the hospital's charges and its
// discounts, not the insurer's lines nor the doctors' fees and their discounts.
bool isHospitalBalanceLine(const QString& revenueId);

// The condition that the revenue code column is of one of the kinds given; the codes it
// compares with are appended to `params`, in the order of their "?". With the hospital's
// charges among the kinds, a line without a code is kept and codes compare trimmed.
QString ofKindsSql(SqlName column, std::initializer_list<Kind> kinds, QVariantList& params);

}  // namespace billCodes
}  // namespace data
