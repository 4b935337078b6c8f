#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Money facts of an admission: HMO shares, discounts, distribution, company accounts, payment
// vouchers and the professional-fee payments cut-off date.
namespace mdlMembers {

// The HMO share / the discount of a charge category ("1" to "4") of the admission; 0 when none.
double GetHMOAmount(const QString& IdNum, const QString& Category);
double GetDiscountAmount(const QString& IdNum, const QString& Category);
// The HMO share of a doctor's fee item (revenue 'MD'); 0 when none.
double GetHMOItemAmount(const QString& IdNum, const QString& ItemCode);
// The billed amount of a doctor's fee item (revenue 'FD'), in-patient charges first; the first
// line found, 0 when none.
double GetDailyBillFDAmount(const QString& IdNum, const QString& ItemCode);
// The admission's overall discount.
double GetDiscount(const QString& IdNum);
// Was the insurer amount of the claimed drug and other lines distributed.
bool IsCompensableDistributed(const QString& IdNum);
// Is the admission charged to a company account.
bool HasCompanyAccount(const QString& IdNum);
// Is the voucher of the hospital-share payment (kind 1) posted in accounting.
bool HasPaymentVoucher(const QString& IdNum, const QString& ORNumber, qint16 VoucherKind);
// Is the voucher of the doctor's fee payment posted in accounting: of the role's fee when the
// role (the doctor row's DocType) is given, else of any of the doctor's fees under the receipt.
bool HasPaymentVoucherType2(const QString& IdNum, const QString& ORNumber,
                            const QString& DoctorCode, const QString& Role = QString());
// The professional-fee payments cut-off date (from it on, doctors' fees are paid in the newer
// payments table); none when the hospital sets none.
std::optional<QDate> LoadPFPaymentCutOffDate();
// Is a doctor's fee paid that day kept in the newer payments table: on or after the cut-off
// date, or any day while the hospital sets none.
bool PaidOnOrAfterPFCutOff(const QDate& paid, const std::optional<QDate>& cutOff);

}  // namespace mdlMembers
