#include "outside/PaymentPosting.h"

#include "data/AuditLog.h"
#include "data/Changes.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/Numbering.h"
#include "data/PaymentOrders.h"
#include "data/RecordSet.h"
#include "data/modTemp_Fees.h"
#include "outside/ClaimStorage.h"
#include "outside/PaymentLookups.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace outside {

namespace {

QString postingDateText(const QDate& date) {
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// A change of the claim's payments moves the claim's version on, so that every window holding
// the claim (on this workstation or another) sees its copy is no longer the stored one. Inside
// the save's transaction, before it writes: the version the window opened is checked (none
// given: the stored one is taken, the claim's row locked all the same); the returned version
// is stamped as the save's last write.
data::rowVersions::Opened claimForPaymentSave(
    data::Db& db, const QString& idKey, const std::optional<data::rowVersions::Opened>& opened) {
    const data::rowVersions::Opened claimAt =
        opened ? *opened
               : data::rowVersions::Opened{
                     idKey,
                     data::rowVersions::read(db, data::rowVersions::Table::Claim, idKey).number};
    data::rowVersions::check(db, data::rowVersions::Table::Claim, claimAt);
    return claimAt;
}

// A tag of the claim header checks the version the window opened, when it holds one.
void checkOpenedClaim(data::Db& db, const std::optional<data::rowVersions::Opened>& opened) {
    if (opened) {
        data::rowVersions::check(db, data::rowVersions::Table::Claim, *opened);
    }
}

void stampOpenedClaim(data::Db& db, const std::optional<data::rowVersions::Opened>& opened,
                      const QString& userId) {
    if (opened) {
        data::rowVersions::stamp(db, data::rowVersions::Table::Claim, *opened, userId);
    }
}

// What the claim's recorded refund leaves unmatched once payments are removed: the refund of
// the kind ("HCI" the hospital's, "PF" the doctors') as recorded on the claim, against what
// the claim's payments of that kind come to now (inside the removal's transaction, after the
// rows went). A removal that would leave a refund above what is paid is refused: the refund is
// changed first, then the payment removed.
void checkRefundStillPaid(data::Db& db, const QString& idKey, bool hospital) {
    const std::optional<RefundRecord> refund = refundRecord(db, idKey);
    if (!refund) {
        return;
    }
    const ui::Money refunded = hospital ? refund->hospitalRefund : refund->doctorsRefund;
    const ui::Money paid(
        modTemp::GetAmountPaid(db, idKey, hospital ? QStringLiteral("HCI") : QStringLiteral("PF")));
    if (refunded > paid) {
        throw data::ValueRefused(refundAbovePaymentsMessage(refunded, paid));
    }
}

}  // namespace

QString refundAbovePaymentsMessage(ui::Money refunded, ui::Money paidLeft) {
    return QStringLiteral(
               "This payment cannot be deleted: the refund recorded for this claim (%1) would be "
               "more than the payments left (%2). Nothing was deleted. Change the refund first, "
               "then delete the payment.")
        .arg(ui::Format(refunded, QStringLiteral("#,##0.00")),
             ui::Format(paidLeft, QStringLiteral("#,##0.00")));
}

void lockReceipt(data::Db& db, const QString& orNumber) {
    // The receipt's own counter row: drawing from it takes the row until the transaction ends
    // (on SQLite the transaction's write lock already keeps the second workstation waiting).
    data::drawNumber(db, {QStringLiteral("Receipt"), claim::key(orNumber).trimmed(),
                          data::Counter::Stored::ByThisCounterOnly, [](data::Db&) { return 0; }});
}

ui::Money receiptUse(data::Db& db, const QString& orNumber, const QString& exceptIdNum,
                     const QString& exceptOrder) {
    QVariantList params;
    QString sql = QStringLiteral(
                      "SELECT (SELECT COALESCE(SUM(Amount), 0) FROM "
                      "Davrelon.tbMedPayment WHERE ") +
                  data::receiptMatch(QStringLiteral("ORNumber"), orNumber, params);
    if (!exceptIdNum.isEmpty()) {
        sql += QStringLiteral(" AND NOT (IDNum = ? AND PaymentOrder = ?)");
        params << claim::key(exceptIdNum) << exceptOrder;
    }
    sql += QStringLiteral(
               ") + (SELECT COALESCE(SUM(Payment), 0) FROM Davrelon.tbMedDoctors "
               "WHERE ") +
           data::receiptMatch(QStringLiteral("ORNumber"), orNumber, params) +
           QStringLiteral(
               ") + (SELECT COALESCE(SUM(Amount), 0) FROM "
               "Davrelon.tbMedDoctorPayment WHERE ") +
           data::receiptMatch(QStringLiteral("ORNumber"), orNumber, params) +
           QStringLiteral(") AS Amount");
    return ui::Money::fromVariant(db.scalar(sql, params));
}

int receiptPaymentCount(data::Db& db, const QString& orNumber) {
    QVariantList params;
    QString sql = QStringLiteral("SELECT (SELECT COUNT(*) FROM Davrelon.tbMedPayment WHERE ") +
                  data::receiptMatch(QStringLiteral("ORNumber"), orNumber, params);
    sql += QStringLiteral(") + (SELECT COUNT(*) FROM Davrelon.tbMedDoctorPayment WHERE ");
    sql += data::receiptMatch(QStringLiteral("ORNumber"), orNumber, params);
    sql += QStringLiteral(") + (SELECT COUNT(*) FROM Davrelon.tbMedDoctors WHERE ");
    sql += data::receiptMatch(QStringLiteral("ORNumber"), orNumber, params);
    sql += QStringLiteral(" AND COALESCE(Payment, 0) <> 0) AS Payments");
    return db.scalar(sql, params).toInt();
}

bool receiptPaidOnOtherDays(data::Db& db, const QString& orNumber, const QDate& date) {
    QVariantList params;
    const QString sql = QStringLiteral("SELECT DatePaid FROM Davrelon.tbMedPayment WHERE ") +
                        data::receiptMatch(QStringLiteral("ORNumber"), orNumber, params);
    data::RecordSet rows = db.open(sql, params);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (rows.toDateTime(QStringLiteral("DatePaid")).date() != date) {
            return true;
        }
    }
    return false;
}

QString receiptUsedUpMessage(const QString& orNumber, ui::Money amount, ui::Money used,
                             int payments) {
    const QString figure = QStringLiteral("#,##0.00");
    return QStringLiteral("Nothing is left of OR # ") + orNumber.trimmed() +
           QStringLiteral(": its amount of ") + ui::Format(amount, figure) +
           QStringLiteral(" is used by ") + QString::number(payments) +
           (payments == 1 ? QStringLiteral(" payment (") : QStringLiteral(" payments (")) +
           ui::Format(used, figure) + QStringLiteral("). Choose another receipt for this payment.");
}

QString postPayment(data::Db& db, const PaymentPost& post) {
    const QString idKey = claim::key(post.idNum).trimmed();
    const QString receipt = post.orNumber.trimmed();
    const bool adding = post.paymentOrder.trimmed().isEmpty();
    const QString problem =
        paymentEntryProblem(post.orNumber, post.apvNumber, post.amount, post.split);
    if (!problem.isEmpty()) {
        throw data::ValueRefused(problem);
    }
    const bool callersTransaction = db.transactionDepth() > 0;
    data::Transaction tx(db);
    const data::rowVersions::Opened claimAt = claimForPaymentSave(db, idKey, post.opened);
    lockReceipt(db, receipt);
    const ui::Money used = adding ? receiptUse(db, receipt)
                                  : receiptUse(db, receipt, idKey, post.paymentOrder.trimmed());
    if (used + post.amount > post.receiptAmount) {
        // Nothing of the payment is written: on its own the posting is undone (the receipt's
        // lock with it); inside a caller's transaction that transaction goes on.
        if (callersTransaction) {
            tx.commit();
        }
        throw data::ValueRefused(receiptFullMessage());
    }
    QString order = post.paymentOrder.trimmed();
    if (adding) {
        data::RecordSet added = db.call(QStringLiteral("Davre_InsertPayment"),
                                        {idKey, post.amount.toVariant(), post.datePaid, receipt,
                                         post.userId, post.split.tax.toVariant()});
        order = added.text(QStringLiteral("PaymentOrder"));
        if (post.sameReceiptConfirmed) {
            data::writeAuditRow(db, post.userId,
                                QStringLiteral("Added Payment  w/ OR ") + receipt +
                                    QStringLiteral(" Amt: ") + ui::CStr(post.amount),
                                idKey);
        }
        if (post.redateReceipt) {
            db.call(QStringLiteral("Davre_UpdateAllPaymentsWithOR"),
                    {postingDateText(post.datePaid), receipt});
            data::writeAuditRow(db, post.userId,
                                QStringLiteral("Update all payments with OR to date: ") +
                                    postingDateText(post.datePaid),
                                idKey);
        }
    } else {
        db.call(QStringLiteral("Davre_EditPayment"),
                {idKey, post.amount.toVariant(), post.datePaid, receipt, post.oldOrNumber.trimmed(),
                 post.userId, order, post.split.tax.toVariant()});
    }
    db.call(QStringLiteral("Davre_UpdatePaymentRoomDrugOthers"),
            {idKey, receipt, post.split.roomBoard.toVariant(), post.split.drugs.toVariant(),
             post.split.others.toVariant(), post.split.operatingRoom.toVariant(),
             post.split.tax.toVariant(), postingDateText(post.datePaid), post.userId, order,
             post.apvNumber.trimmed()});
    data::rowVersions::stamp(db, data::rowVersions::Table::Claim, claimAt, post.userId);
    data::Changes::announce(db, data::Change::Payment, idKey);
    tx.commit();
    return order;
}

void deletePayment(data::Db& db, const QString& idNum, const QString& orNumber,
                   const QString& paymentOrder, bool installments, const QString& userId,
                   const QString& remark, const std::optional<data::rowVersions::Opened>& opened) {
    const QString idKey = claim::key(idNum).trimmed();
    data::Transaction tx(db);
    const data::rowVersions::Opened claimAt = claimForPaymentSave(db, idKey, opened);
    db.call(QStringLiteral("Davre_DeletePayments"),
            {idKey, orNumber.trimmed(), installments ? QStringLiteral("1") : QStringLiteral("0"),
             paymentOrder.trimmed()});
    // Refused, the whole removal is undone with the transaction (the caller's with it).
    checkRefundStillPaid(db, idKey, true);
    data::writeAuditRow(db, userId, remark, idKey);
    data::rowVersions::stamp(db, data::rowVersions::Table::Claim, claimAt, userId);
    data::Changes::announce(db, data::Change::Payment, idKey);
    tx.commit();
}

void deleteDoctorsPayment(data::Db& db, const QString& idNum, const QString& orNumber, bool posted,
                          const QString& userId, const QString& remark,
                          const std::optional<data::rowVersions::Opened>& opened) {
    const QString idKey = claim::key(idNum).trimmed();
    data::Transaction tx(db);
    const data::rowVersions::Opened claimAt = claimForPaymentSave(db, idKey, opened);
    db.call(QStringLiteral("Davre_DeletePFPayments"),
            {orNumber.trimmed(), idKey, posted ? QStringLiteral("True") : QStringLiteral("False")});
    checkRefundStillPaid(db, idKey, false);
    data::writeAuditRow(db, userId, remark, idKey);
    data::rowVersions::stamp(db, data::rowVersions::Table::Claim, claimAt, userId);
    data::Changes::announce(db, data::Change::Payment, idKey);
    tx.commit();
}

QString refundTooLargeMessage() {
    return QStringLiteral("The amount refunded cannot exceed the payments received.");
}

QString refundEntryProblem(const RefundPost& refund) {
    QString problem = textProblem(QStringLiteral("The Voucher Number"), refund.voucherNumber,
                                  kRefundNumberLength);
    if (problem.isEmpty()) {
        problem = textProblem(QStringLiteral("The Debit Memo Number"), refund.debitMemo,
                              kRefundNumberLength);
    }
    if (problem.isEmpty()) {
        problem = amountProblem(QStringLiteral("Amount Refunded"), refund.hospitalRefund);
    }
    if (problem.isEmpty()) {
        problem = amountProblem(QStringLiteral("Doctor Refunded"), refund.doctorsRefund);
    }
    return problem;
}

void saveRefund(data::Db& db, const RefundPost& refund) {
    const QString problem = refundEntryProblem(refund);
    if (!problem.isEmpty()) {
        throw data::ValueRefused(problem);
    }
    const QString idKey = claim::key(refund.idNum).trimmed();
    const bool callersTransaction = db.transactionDepth() > 0;
    data::Transaction tx(db);
    const data::rowVersions::Opened claimAt = claimForPaymentSave(db, idKey, refund.opened);
    // What was paid as it stands now, not as the window read it when it opened.
    const ui::Money hospitalPaid(modTemp::GetAmountPaid(db, idKey, QStringLiteral("HCI")));
    const ui::Money doctorsPaid(modTemp::GetAmountPaid(db, idKey, QStringLiteral("PF")));
    if (refund.hospitalRefund > hospitalPaid || refund.doctorsRefund > doctorsPaid) {
        if (callersTransaction) {
            tx.commit();
        }
        throw data::ValueRefused(refundTooLargeMessage());
    }
    db.call(QStringLiteral("Davre_UpdatePaymentRefund"),
            {idKey, refund.refunded ? 1 : 0, postingDateText(refund.refundDate),
             refund.hospitalRefund.toVariant(), refund.voucherNumber.trimmed(),
             refund.debitMemo.trimmed(), refund.doctorsRefund.toVariant()});
    data::rowVersions::stamp(db, data::rowVersions::Table::Claim, claimAt, refund.userId);
    data::Changes::announce(db, data::Change::Payment, idKey);
    tx.commit();
}

void markDenied(data::Db& db, const QString& idNum, bool denied, const QString& userId,
                const std::optional<data::rowVersions::Opened>& opened) {
    data::Transaction tx(db);
    checkOpenedClaim(db, opened);
    db.call(QStringLiteral("Davre_UpdatePaymentDenied"),
            {claim::key(idNum).trimmed(), denied ? 1 : 0, QString(), userId});
    stampOpenedClaim(db, opened, userId);
    data::Changes::announce(db, data::Change::Payment, claim::key(idNum).trimmed());
    tx.commit();
}

void markUnderpaid(data::Db& db, const QString& idNum, bool underpaid, const QString& userId,
                   const std::optional<data::rowVersions::Opened>& opened) {
    data::Transaction tx(db);
    checkOpenedClaim(db, opened);
    setUnderpaidTag(db, idNum, underpaid);
    stampOpenedClaim(db, opened, userId);
    data::Changes::announce(db, data::Change::Payment, claim::key(idNum).trimmed());
    tx.commit();
}

QString wholeAmountText(ui::Money amount) {
    return ui::CStr(ui::Round(amount, 0));
}

}  // namespace outside
