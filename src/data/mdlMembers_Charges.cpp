/*
 * Looks up amounts and yes-or-no facts about the money of an admission, partly by SQL on the
 * billing tables and partly through server procedures. The HMO and discount amounts of a category
 * share categoryAmount, and both voucher checks share voucherPosted, so a change in either helper
 * reaches all its callers. A missing row counts as 0 or as no. The cut-off date is loaded
 * separately from its test, so a caller can load it once and pass it to PaidOnOrAfterPFCutOff for
 * many payments.
 */
#include "data/mdlMembers_Charges.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"
#include "data/Shared.h"

namespace mdlMembers {

using data::connection;
using data::lookup::key;
using data::lookup::SharedRecordset;

namespace {

// A per-category amount of a server procedure: its column, 0 when no row comes back.
double categoryAmount(const QString& procedure, const QString& column, const QString& IdNum,
                      const QString& Category) {
    SharedRecordset shared(data::shared().recShared4);
    const data::RecordSet& rs = shared.call(procedure, {IdNum.trimmed(), Category.trimmed()});
    return rs.recordCount() > 0 ? data::lookup::requiredDouble(rs, column) : 0.0;
}

// The arguments are handed over by position: admission, receipt, kind, then doctor and role where
// they apply. A row whose Voucher is empty counts as not posted, just as no row does.
bool voucherPosted(const QVariantList& args) {
    SharedRecordset shared(data::shared().recShared4);
    const data::RecordSet& rs =
        shared.call(QStringLiteral("Davrelon.dbo.fn_GetPaymentVoucher"), args);
    return rs.recordCount() > 0 && !rs.text(QStringLiteral("Voucher")).isEmpty();
}

}  // namespace

double GetHMOAmount(const QString& IdNum, const QString& Category) {
    return categoryAmount(QStringLiteral("Davrelon..Davre_GetHMOAmount"), QStringLiteral("HMO"),
                          IdNum, Category);
}

double GetDiscountAmount(const QString& IdNum, const QString& Category) {
    return categoryAmount(QStringLiteral("Davrelon..Davre_GetDiscountAmount"),
                          QStringLiteral("Discount"), IdNum, Category);
}

double GetHMOItemAmount(const QString& IdNum, const QString& ItemCode) {
    SharedRecordset shared(data::shared().recShared4);
    // A null share is read as 0, so the caller cannot tell a line without a share from a missing
    // line.
    const data::RecordSet& rs = shared.open(
        QStringLiteral("SELECT COALESCE(HMO, 0) AS HMO FROM Billing.tbBillHMOChargesDetailed "
                       "WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'MD'"),
        {IdNum.trimmed(), ItemCode.trimmed()});
    return rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("HMO")) : 0.0;
}

double GetDailyBillFDAmount(const QString& IdNum, const QString& ItemCode) {
    SharedRecordset shared(data::shared().recShared4);
    // Each half of the UNION ALL has its own two marks, which is why the admission and item are
    // bound twice. The rows are not added up: if lines of 500 and 300 come back in that order, the
    // result is 500.
    const data::RecordSet& rs = shared.open(
        QStringLiteral("SELECT COALESCE(Amount, 0) AS Amount FROM Billing.tbBillDailyBill "
                       "WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'FD' UNION ALL "
                       "SELECT COALESCE(Amount, 0) AS Amount FROM Billing.tbBillOPDailyOut "
                       "WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'FD'"),
        {IdNum.trimmed(), ItemCode.trimmed(), IdNum.trimmed(), ItemCode.trimmed()});
    return rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("Amount")) : 0.0;
}

double GetDiscount(const QString& IdNum) {
    SharedRecordset shared(data::shared().recShared4);
    const data::RecordSet& rs =
        shared.call(QStringLiteral("Davrelon.dbo.fn_Discount"), {IdNum.trimmed(), 1});
    return rs.recordCount() > 0 ? data::lookup::requiredDouble(rs, QStringLiteral("Discount"))
                                : 0.0;
}

bool IsCompensableDistributed(const QString& IdNum) {
    // A single row decides the answer. Lines marked compensable, or at a position other than '2'
    // or '3', are not considered, and a null flag counts as not distributed.
    const data::RecordSet rs =
        connection().open(QStringLiteral("SELECT COALESCE(isDistribute, 0) AS isDistribute "
                                         "FROM Davrelon.Davre_Compensable WHERE isCompensable = 0 "
                                         "AND Position IN ('2', '3') AND IDNum = ? LIMIT 1"),
                          {IdNum.trimmed()});
    return rs.recordCount() > 0 && rs.toBool(QStringLiteral("isDistribute"));
}

bool HasCompanyAccount(const QString& IdNum) {
    return connection()
               .call(QStringLiteral("Patient_Data..SP_AOPD_CheckCompanyAccount"), {IdNum.trimmed()})
               .recordCount() > 0;
}

bool HasPaymentVoucher(const QString& IdNum, const QString& ORNumber, qint16 VoucherKind) {
    // The kind travels as text, so 1 is passed as "1", the same form in which
    // HasPaymentVoucherType2 passes its "2".
    return voucherPosted({IdNum.trimmed(), ORNumber, QString::number(VoucherKind)});
}

bool HasPaymentVoucherType2(const QString& IdNum, const QString& ORNumber,
                            const QString& DoctorCode, const QString& Role) {
    QVariantList args{IdNum, ORNumber, QStringLiteral("2"), DoctorCode};
    // A role of blanks counts as none given. Without a role the procedure gets four arguments;
    // with one it gets a fifth, trimmed, which narrows the question to that role's fee.
    if (!Role.trimmed().isEmpty()) {
        args << Role.trimmed();
    }
    return voucherPosted(args);
}

std::optional<QDate> LoadPFPaymentCutOffDate() {
    const data::RecordSet rs = connection().call(QStringLiteral("dbo.fn_PFPaymentsNewTbl_cutoff"));
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    // No row means that no cut-off is set, but a row with a null date is a different case: it goes
    // to invalidUseOfNull instead of being returned as "none".
    if (rs.isNull(QStringLiteral("PFPaymentCutOffDate"))) {
        data::lookup::invalidUseOfNull();
    }
    return rs.toDate(QStringLiteral("PFPaymentCutOffDate"));
}

bool PaidOnOrAfterPFCutOff(const QDate& paid, const std::optional<QDate>& cutOff) {
    // The empty case is tested first, so cutOff is read only when it holds a date. With a cut-off
    // of 1 July, a payment of 1 July gives true and one of 30 June gives false.
    return !cutOff || paid >= *cutOff;
}

}  // namespace mdlMembers
