/*
 * Posts, changes and removes the insurer's payments of a claim, records its refund and sets its
 * denied and under-paid tags, all through data::Transaction, so that an exception before the
 * commit leaves nothing written. A payment, removal or refund first goes through
 * claimForPaymentSave, which locks the claim's row and settles the version that the closing stamp
 * moves on. Payments and removals write first and then compare the recorded refund with what is
 * paid as the transaction now sees it, while a refund is compared before it is written. How much
 * of a receipt is taken comes from one three-part sum, built by receiptSums and shared by the
 * amount and the count, and it is trusted for a posting only after lockReceipt. The version stamp,
 * the notice of the change and the commit come last, in that order.
 */
#include "outside/PaymentPosting.h"

#include <algorithm>

#include "data/AuditLog.h"
#include "data/Changes.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/Numbering.h"
#include "data/PaymentOrders.h"
#include "data/ReceiptForms.h"
#include "data/RecordSet.h"
#include "data/modTemp_Fees.h"
#include "outside/ClaimStorage.h"
#include "outside/PaymentLookups.h"
#include "outside/PaymentPostingDoctors.h"
#include "outside/PaymentPostingSteps.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace outside {

namespace {

// A message of the refund (%1) against what is paid (%2), both as the clerk reads amounts.
QString refundAgainstPaidText(const QString& text, ui::Money refunded, ui::Money paid) {
    // Both figures go in with one call of arg, so the text needs %1 for the refund and %2 for the
    // paid amount, and neither figure is searched for marks.
    return text.arg(ui::Format(refunded, QStringLiteral("#,##0.00")),
                    ui::Format(paid, QStringLiteral("#,##0.00")));
}

// The order of month, day and year is fixed, whatever the workstation's locale; a null date gives
// an empty text.
QString postingDateText(const QDate& date) {
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// A tag of the claim header checks the version the window opened, when it holds one.
void checkOpenedClaim(data::Db& db, const std::optional<data::rowVersions::Opened>& opened) {
    // Unlike claimForPaymentSave, which takes the current version when the window holds none, a
    // tag without an opened version is neither checked here nor stamped afterwards.
    if (opened) {
        data::rowVersions::check(db, data::rowVersions::Table::Claim, *opened);
    }
}

// The counterpart of checkOpenedClaim, called after the tag is written and with the same opened
// version, so that check, write and stamp belong to one transaction.
void stampOpenedClaim(data::Db& db, const std::optional<data::rowVersions::Opened>& opened,
                      const QString& userId) {
    if (opened) {
        data::rowVersions::stamp(db, data::rowVersions::Table::Claim, *opened, userId);
    }
}

// The receipt's use: its hospital payments and its doctors' fee payments, each under any form
// of its number, each payment once (a doctor row the register holds again is left to the
// register); a hospital payment left out by its admission and order, or every doctors' fee
// payment of one admission.
struct ReceiptUseLeftOut {
    // Empty leaves nothing out, whatever the other two fields hold. Otherwise it names the
    // admission for either way of leaving out, and doctorsOfClaim decides which of the two
    // applies.
    QString idKey;
    QString paymentOrder;
    bool doctorsOfClaim = false;
};

// The statement's parts, each of the receipt's rows, in turn so that the values follow their
// marks: the hospital's payments (aliased P), the register's rows (R), the doctor rows it does
// not hold again (MD).
QString receiptSums(const QString& orNumber, const ReceiptUseLeftOut& out, const char* hospital,
                    const char* registered, const char* onRows, QVariantList& params) {
    // The hospital, registered and onRows arguments are the expressions selected from the three
    // tables, pasted into the statement as they are, so they must be fixed text of this code and
    // never a value. The result is an unfinished SELECT: the caller adds the column's alias. With
    // a hospital payment of 5,000 and a doctor's fee of 1,000 held both in the register and on the
    // doctor row, the sums give 5,000 + 1,000 + 0 = 6,000.
    QString sql = QStringLiteral("SELECT (SELECT ") + QLatin1String(hospital) +
                  QStringLiteral(" FROM Davrelon.tbMedPayment P WHERE ") +
                  data::receiptMatch(QStringLiteral("P.ORNumber"), orNumber, params);
    // The two ways exclude each other: with doctorsOfClaim set, the hospital payments of the same
    // admission still count.
    if (!out.idKey.isEmpty() && !out.doctorsOfClaim) {
        sql += QStringLiteral(" AND NOT (P.IDNum = ? AND P.PaymentOrder = ?)");
        params << out.idKey << out.paymentOrder;
    }
    const bool leaveDoctors = !out.idKey.isEmpty() && out.doctorsOfClaim;
    sql += QStringLiteral(") + (SELECT ") + QLatin1String(registered) +
           QStringLiteral(" FROM Davrelon.tbMedDoctorPayment R WHERE ") +
           data::receiptMatch(QStringLiteral("R.ORNumber"), orNumber, params);
    // The admission's fees must be left out here and again among the doctor rows below; left out
    // of one part alone, a fee held in the other would still count.
    if (leaveDoctors) {
        sql += QStringLiteral(" AND NOT R.IDNum = ?");
        params << out.idKey;
    }
    sql += QStringLiteral(") + (SELECT ") + QLatin1String(onRows) +
           QStringLiteral(" FROM Davrelon.tbMedDoctors MD WHERE ") +
           data::receiptMatch(QStringLiteral("MD.ORNumber"), orNumber, params) +
           QStringLiteral(" AND ");
    // The marks of the register condition stand after those of MD.ORNumber and before that of
    // MD.IDNum, so its values are collected apart and appended at that very place. A new condition
    // with a mark must add its value at the same point in the order.
    QVariantList registerForms;
    sql += postingSteps::doctorRowNotInRegister(
        data::receiptMatch(QStringLiteral("RZ.ORNumber"), orNumber, registerForms));
    params += registerForms;
    if (leaveDoctors) {
        sql += QStringLiteral(" AND NOT MD.IDNum = ?");
        params << out.idKey;
    }
    return sql + QStringLiteral(")");
}

// SUM over no rows is NULL, and NULL added to the other parts would make the whole total NULL.
// Each part therefore falls back to 0 on its own, so that a receipt with hospital payments and no
// doctors' fees still gives their sum.
ui::Money receiptUseLeaving(data::Db& db, const QString& orNumber, const ReceiptUseLeftOut& out) {
    QVariantList params;
    const QString sql =
        receiptSums(orNumber, out, "COALESCE(SUM(P.Amount), 0)", "COALESCE(SUM(R.Amount), 0)",
                    "COALESCE(SUM(MD.Payment), 0)", params);
    return ui::Money::fromVariant(db.scalar(sql + QStringLiteral(" AS Amount"), params));
}

// What a change of a stored payment writes: the receipt in the form the payment is stored under
// while the post names the same receipt ("OR123" for a payment stored under "123"), the stored
// date when the post gives none; nothing at all when every value is the stored one.
struct PaymentChangeWrites {
    QString receipt;
    QDate datePaid;
    bool nothing = false;
};

// The comparison uses the values that would be written, not those typed: "OR123" posted for a
// payment stored under "123" becomes "123" and counts as unchanged, and so does a missing date.
// Receipt and voucher number are compared without surrounding blanks. A new stored value of a
// payment has to join this comparison, or a change of it alone would be dropped as nothing.
PaymentChangeWrites paymentChangeWritesOf(const PaymentPost& post, const StoredPayment& stored) {
    PaymentChangeWrites w;
    const QString kept = stored.orNumber.trimmed();
    w.receipt = data::sameReceipt(post.orNumber, kept) ? kept : post.orNumber.trimmed();
    w.datePaid = post.datePaid.isValid() ? post.datePaid : stored.datePaid;
    const PaymentSplit& a = post.split;
    const PaymentSplit& b = stored.split;
    w.nothing = w.receipt == kept && w.datePaid == stored.datePaid &&
                post.amount == stored.amount && a.roomBoard == b.roomBoard && a.drugs == b.drugs &&
                a.others == b.others && a.operatingRoom == b.operatingRoom && a.tax == b.tax &&
                post.apvNumber.trimmed() == stored.apvNumber.trimmed();
    return w;
}

}  // namespace

namespace postingSteps {

// A fragment for a query that aliases tbMedDoctors as MD; registerReceipt must be a condition on
// the alias RZ. A register row with an empty or null DocType takes the type of the doctor row, so
// it matches on admission and doctor alone; one with a type matches that type only.
QString doctorRowNotInRegister(const QString& registerReceipt) {
    return QStringLiteral(
               "NOT EXISTS (SELECT 1 FROM Davrelon.tbMedDoctorPayment RZ WHERE RZ.IDNum = "
               "MD.IDNum AND RZ.DocCode = MD.DocCode AND COALESCE(NULLIF(RZ.DocType, ''), "
               "MD.DocType) = MD.DocType AND ") +
           registerReceipt + QStringLiteral(")");
}

// Finding the receipt is not enough: its number must equal the trimmed one given, character for
// character. With "OR123" in the cashier's book, a post under "123" is refused, and the message
// receives the cashier's number; it receives an empty one when nothing was found.
void refuseNotCashiersReceipt(data::Db& db, const QString& receipt, const data::CashierBook& book) {
    const std::optional<data::CashierReceipt> cashier = data::cashierReceipt(db, receipt, book);
    if (!cashier || cashier->number != receipt.trimmed()) {
        throw data::ValueRefused(
            notCashiersReceiptMessage(receipt, cashier ? cashier->number : QString()));
    }
}

// Needs an open transaction, since the row lock lasts no longer than that. The version returned is
// the one to hand to the stamp at the end of the same posting.
data::rowVersions::Opened claimForPaymentSave(
    data::Db& db, const QString& idKey, const std::optional<data::rowVersions::Opened>& opened) {
    // A payment belongs to a claim: without its row there is no version to check or move on.
    // The row is locked before its version is read (PostgreSQL; on SQLite the transaction holds
    // the write lock), so that a version taken here is the one the check finds.
    if (db.open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedPatient WHERE IDNum = ?") +
                    (db.isPostgres() ? QStringLiteral(" FOR UPDATE") : QString()),
                {idKey})
            .eof()) {
        throw data::ValueRefused(noClaimMessage(idKey));
    }
    // With no version from the window, the current one is read under the lock, so the check below
    // compares it with itself and passes, and the stamp still has a version to move on from.
    const data::rowVersions::Opened claimAt =
        opened ? *opened
               : data::rowVersions::Opened{
                     idKey,
                     data::rowVersions::read(db, data::rowVersions::Table::Claim, idKey).number};
    data::rowVersions::check(db, data::rowVersions::Table::Claim, claimAt);
    return claimAt;
}

// Must run after the write and inside its transaction, because it reads the payments as they then
// stand. With a refund of 500 and payments of 2,000 and 400, deleting the first leaves 400, and
// 500 > 400 refuses it. A refund equal to what is paid passes, as does a claim without a refund
// record.
void checkRefundStillPaid(data::Db& db, const QString& idKey, bool hospital,
                          PaymentsChange change) {
    const std::optional<RefundRecord> refund = refundRecord(db, idKey);
    if (!refund) {
        return;
    }
    const ui::Money refunded = hospital ? refund->hospitalRefund : refund->doctorsRefund;
    const ui::Money paid(
        modTemp::GetAmountPaid(db, idKey, hospital ? QStringLiteral("HCI") : QStringLiteral("PF")));
    if (refunded > paid) {
        throw data::ValueRefused(change == PaymentsChange::Removal
                                     ? refundAbovePaymentsMessage(refunded, paid)
                                     : refundAboveChangedPaymentsMessage(refunded, paid));
    }
}

}  // namespace postingSteps

QString refundAbovePaymentsMessage(ui::Money refunded, ui::Money paidLeft) {
    return refundAgainstPaidText(
        QStringLiteral("This payment cannot be deleted: the refund recorded for this claim (%1) "
                       "would be more than the payments left (%2). Nothing was deleted. Change "
                       "the refund first, then delete the payment."),
        refunded, paidLeft);
}

QString refundAboveChangedPaymentsMessage(ui::Money refunded, ui::Money paid) {
    return refundAgainstPaidText(
        QStringLiteral("This change cannot be saved: the refund recorded for this claim (%1) "
                       "would be more than the payments (%2). Nothing was saved. Change the "
                       "refund first, then the payment."),
        refunded, paid);
}

QString noClaimMessage(const QString& idNum) {
    return QStringLiteral("Admission # ") + idNum.trimmed() +
           QStringLiteral(
               " has no claim: its payments, refund and their removal go with its claim. "
               "Nothing was saved.");
}

// The trial is never committed, which is what undoes a posting that went through: the posting's
// own transaction only joins it. Inside a caller's transaction, leaving the trial uncommitted
// would undo the caller's work as well.
QString refusalOf(data::Db& db, const std::function<void()>& posting) {
    // Everything the posting writes is undone with this transaction, whatever its answer.
    data::Transaction trial(db);
    try {
        posting();
    } catch (const data::ValueRefused& refused) {
        return refused.description();
    } catch (const data::RowChanged& changed) {
        return changed.description();
    }
    // Reached when the posting ran to its end, so an empty answer means that it would be stored.
    return {};
}

// Call it inside a transaction and before reading the receipt's use, since the lock goes when the
// transaction ends.
void lockReceipt(data::Db& db, const QString& orNumber) {
    // The receipt's own counter row: drawing from it takes the row until the transaction ends
    // (on SQLite the transaction's write lock already keeps the second workstation waiting).
    // The counter is named by the receipt's shortest form, which each of its forms shares.
    const QStringList forms = data::receiptForms(claim::key(orNumber));
    // The lowest string is taken, so the order in which the forms come does not matter: of "OR123"
    // and "123" it is "123", because digits sort before letters.
    const QString name = *std::min_element(forms.begin(), forms.end());
    // The number drawn is not used; the draw is made for its hold on the counter's row.
    data::drawNumber(db, {QStringLiteral("Receipt"), name, data::Counter::Stored::ByThisCounterOnly,
                          [](data::Db&) { return 0; }});
}

// Without exceptIdNum the whole use is returned, and exceptOrder is then ignored.
ui::Money receiptUse(data::Db& db, const QString& orNumber, const QString& exceptIdNum,
                     const QString& exceptOrder) {
    return receiptUseLeaving(
        db, orNumber,
        {exceptIdNum.isEmpty() ? QString() : claim::key(exceptIdNum), exceptOrder, false});
}

// With 3,000 of hospital payments, 1,000 of this claim's doctors' fees and 500 of another claim's
// under the receipt, the result is 3,500: the fees about to be written anew are not counted
// against themselves.
ui::Money receiptUseBesideDoctorsOf(data::Db& db, const QString& orNumber, const QString& idNum) {
    return receiptUseLeaving(db, orNumber, {claim::key(idNum).trimmed(), QString(), true});
}

// COUNT skips NULL, so a doctor row counts only when its payment is neither null nor 0: rows with
// null, 0 and 800 count as one. Hospital and register rows count whatever their amount.
int receiptPaymentCount(data::Db& db, const QString& orNumber) {
    QVariantList params;
    const QString sql = receiptSums(orNumber, {}, "COUNT(*)", "COUNT(*)",
                                    "COUNT(NULLIF(COALESCE(MD.Payment, 0), 0))", params);
    return db.scalar(sql + QStringLiteral(" AS Payments"), params).toInt();
}

// Looks at the hospital's payments alone and stops at the first with another date. A stored time
// of day makes no difference, as just the date part is compared; a receipt without payments gives
// false.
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

// The bracket opened after the word for the payments is closed after the used amount, as in "is
// used by 2 payments (5,000.00)"; both wordings of one and of several must keep it.
QString receiptUsedUpMessage(const QString& orNumber, ui::Money amount, ui::Money used,
                             int payments) {
    const QString figure = QStringLiteral("#,##0.00");
    return QStringLiteral("Nothing is left of OR # ") + orNumber.trimmed() +
           QStringLiteral(": its amount of ") + ui::Format(amount, figure) +
           QStringLiteral(" is used by ") + QString::number(payments) +
           (payments == 1 ? QStringLiteral(" payment (") : QStringLiteral(" payments (")) +
           ui::Format(used, figure) + QStringLiteral("). Choose another receipt for this payment.");
}

// An addition, or an order with no stored payment, is never "nothing". The claim's version is not
// looked at here; postPayment checks it and then makes the same comparison again inside its
// transaction.
bool changesNothing(data::Db& db, const PaymentPost& post) {
    if (post.paymentOrder.trimmed().isEmpty()) {
        return false;
    }
    const std::optional<StoredPayment> stored =
        storedPayment(db, claim::key(post.idNum).trimmed(), post.paymentOrder);
    return stored && paymentChangeWritesOf(post, *stored).nothing;
}

QString postPayment(data::Db& db, const PaymentPost& post) {
    const QString idKey = claim::key(post.idNum).trimmed();
    QString receipt = post.orNumber.trimmed();
    QDate datePaid = post.datePaid;
    const bool adding = post.paymentOrder.trimmed().isEmpty();
    // The entries are checked before a transaction is opened or a row locked, so a mistyped value
    // costs no database work.
    const QString problem =
        paymentEntryProblem(post.orNumber, post.apvNumber, post.amount, post.split);
    if (!problem.isEmpty()) {
        throw data::ValueRefused(problem);
    }
    // Has to be read before tx is opened, because tx itself counts in the depth and the answer
    // would then always be true.
    const bool callersTransaction = db.transactionDepth() > 0;
    data::Transaction tx(db);
    const data::rowVersions::Opened claimAt =
        postingSteps::claimForPaymentSave(db, idKey, post.opened);
    bool keepsStoredReceipt = false;
    if (!adding) {
        if (const std::optional<StoredPayment> stored =
                storedPayment(db, idKey, post.paymentOrder)) {
            const PaymentChangeWrites writes = paymentChangeWritesOf(post, *stored);
            if (writes.nothing) {
                // The claim as the window opened it, and the payment stays as it is stored,
                // every column of it.
                tx.commit();
                return post.paymentOrder.trimmed();
            }
            receipt = writes.receipt;
            datePaid = writes.datePaid;
            // True also when the post named the same receipt in another form, since writes.receipt
            // has by then become the stored one.
            keepsStoredReceipt = receipt == stored->orNumber.trimmed();
        }
    }
    // A payment added, or moved to another receipt, goes under the cashier's; a change under the
    // receipt it is stored under keeps that number, whatever its form.
    if (!keepsStoredReceipt) {
        postingSteps::refuseNotCashiersReceipt(db, receipt, post.cashier);
    }
    // The lock must come before the use is read. With a receipt of 10,000 of which 7,000 is used,
    // two workstations each posting 3,000 would otherwise both find room; with it, the second
    // waits, reads 10,000 used and is refused.
    lockReceipt(db, receipt);
    // The payment being changed is left out, or its old amount would count beside its new one. On
    // a receipt of 10,000 with 5,000 used by others, raising a payment from 4,000 to 5,000 gives
    // 5,000 + 5,000 and fits exactly; with the old amount counted it would come to 14,000.
    const ui::Money used = adding ? receiptUse(db, receipt)
                                  : receiptUse(db, receipt, idKey, post.paymentOrder.trimmed());
    if (used + post.amount > post.receiptAmount) {
        // Nothing of the payment is written: on its own the posting is undone (the receipt's
        // lock with it); inside a caller's transaction that transaction goes on.
        if (callersTransaction) {
            tx.commit();
        }
        throw data::ValueRefused(receiptFullMessage(post.amount, post.receiptAmount - used));
    }
    QString order = post.paymentOrder.trimmed();
    // A new payment gets its order from the insert, and everything below that names the payment
    // needs it. The two confirmations, sameReceiptConfirmed and redateReceipt, are read in this
    // branch alone, so a change ignores them.
    if (adding) {
        data::RecordSet added = db.call(QStringLiteral("Davre_InsertPayment"),
                                        {idKey, post.amount.toVariant(), datePaid, receipt,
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
                    {postingDateText(datePaid), receipt});
            data::writeAuditRow(
                db, post.userId,
                QStringLiteral("Update all payments with OR to date: ") + postingDateText(datePaid),
                idKey);
        }
    } else {
        db.call(QStringLiteral("Davre_EditPayment"),
                {idKey, post.amount.toVariant(), datePaid, receipt, post.oldOrNumber.trimmed(),
                 post.userId, order, post.split.tax.toVariant()});
    }
    // Neither the insert nor the edit is given the four shares or the voucher number, so this call
    // follows both. It comes after them because it finds a new payment by the order the insert has
    // just returned.
    db.call(QStringLiteral("Davre_UpdatePaymentRoomDrugOthers"),
            {idKey, receipt, post.split.roomBoard.toVariant(), post.split.drugs.toVariant(),
             post.split.others.toVariant(), post.split.operatingRoom.toVariant(),
             post.split.tax.toVariant(), postingDateText(datePaid), post.userId, order,
             post.apvNumber.trimmed()});
    // A payment changed below what the claim's recorded refund takes is refused with the rest.
    postingSteps::checkRefundStillPaid(db, idKey, true, postingSteps::PaymentsChange::Change);
    // Moving the version on makes a window that opened the claim earlier fail its own check,
    // instead of saving over this payment.
    data::rowVersions::stamp(db, data::rowVersions::Table::Claim, claimAt, post.userId);
    data::Changes::announce(db, data::Change::Payment, idKey);
    tx.commit();
    return order;
}

// The payment is deleted first and the refund compared with what remains; the audit row shares the
// transaction, so a refused removal leaves no trace of one.
void deletePayment(data::Db& db, const QString& idNum, const QString& orNumber,
                   const QString& paymentOrder, bool installments, const QString& userId,
                   const QString& remark, const std::optional<data::rowVersions::Opened>& opened) {
    const QString idKey = claim::key(idNum).trimmed();
    data::Transaction tx(db);
    const data::rowVersions::Opened claimAt = postingSteps::claimForPaymentSave(db, idKey, opened);
    // The arguments go by position, the claim before the receipt, and the flag as the text "1" or
    // "0"; Davre_DeletePFPayments below takes the receipt first and its flag as "True" or "False".
    db.call(QStringLiteral("Davre_DeletePayments"),
            {idKey, orNumber.trimmed(), installments ? QStringLiteral("1") : QStringLiteral("0"),
             paymentOrder.trimmed()});
    // Refused, the whole removal is undone with the transaction (the caller's with it).
    postingSteps::checkRefundStillPaid(db, idKey, true);
    data::writeAuditRow(db, userId, remark, idKey);
    data::rowVersions::stamp(db, data::rowVersions::Table::Claim, claimAt, userId);
    data::Changes::announce(db, data::Change::Payment, idKey);
    tx.commit();
}

// Follows the steps of deletePayment, but removes by receipt and claim with no payment order, and
// passes false to checkRefundStillPaid so that the doctors' refund is held against the doctors'
// payments.
void deleteDoctorsPayment(data::Db& db, const QString& idNum, const QString& orNumber, bool posted,
                          const QString& userId, const QString& remark,
                          const std::optional<data::rowVersions::Opened>& opened) {
    const QString idKey = claim::key(idNum).trimmed();
    data::Transaction tx(db);
    const data::rowVersions::Opened claimAt = postingSteps::claimForPaymentSave(db, idKey, opened);
    db.call(QStringLiteral("Davre_DeletePFPayments"),
            {orNumber.trimmed(), idKey, posted ? QStringLiteral("True") : QStringLiteral("False")});
    postingSteps::checkRefundStillPaid(db, idKey, false);
    data::writeAuditRow(db, userId, remark, idKey);
    data::rowVersions::stamp(db, data::rowVersions::Table::Claim, claimAt, userId);
    data::Changes::announce(db, data::Change::Payment, idKey);
    tx.commit();
}

QString refundTooLargeMessage(ui::Money refunded, ui::Money paid) {
    return QStringLiteral("The amount refunded cannot exceed the payments received: the refund (") +
           ui::Format(refunded, ui::AmountDisplayFormat) +
           QStringLiteral(") is more than the payments received (") +
           ui::Format(paid, ui::AmountDisplayFormat) + QStringLiteral(").");
}

// The first problem found is the one returned, in the order voucher, debit memo, hospital amount,
// doctors' amount. The payments are not consulted, so a refund that passes here can still be
// refused by saveRefund.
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
    // Taken before tx for the same reason as in postPayment: it tells a caller's transaction from
    // this one.
    const bool callersTransaction = db.transactionDepth() > 0;
    data::Transaction tx(db);
    const data::rowVersions::Opened claimAt =
        postingSteps::claimForPaymentSave(db, idKey, refund.opened);
    // What was paid as it stands now, not as the window read it when it opened.
    const ui::Money hospitalPaid(modTemp::GetAmountPaid(db, idKey, QStringLiteral("HCI")));
    const ui::Money doctorsPaid(modTemp::GetAmountPaid(db, idKey, QStringLiteral("PF")));
    // Each part is held against its own payments, so a surplus in one cannot cover the other, and
    // a refund of exactly what was paid is accepted. With both too large, the message speaks of
    // the hospital's part. Nothing has been written yet, so in a caller's transaction the commit
    // lets that work go on despite the refusal.
    if (refund.hospitalRefund > hospitalPaid || refund.doctorsRefund > doctorsPaid) {
        if (callersTransaction) {
            tx.commit();
        }
        throw data::ValueRefused(refund.hospitalRefund > hospitalPaid
                                     ? refundTooLargeMessage(refund.hospitalRefund, hospitalPaid)
                                     : refundTooLargeMessage(refund.doctorsRefund, doctorsPaid));
    }
    // The amounts are checked and passed on whatever the refunded flag says; the flag goes beside
    // them as 1 or 0.
    db.call(QStringLiteral("Davre_UpdatePaymentRefund"),
            {idKey, refund.refunded ? 1 : 0, postingDateText(refund.refundDate),
             refund.hospitalRefund.toVariant(), refund.voucherNumber.trimmed(),
             refund.debitMemo.trimmed(), refund.doctorsRefund.toVariant()});
    data::rowVersions::stamp(db, data::rowVersions::Table::Claim, claimAt, refund.userId);
    data::Changes::announce(db, data::Change::Payment, idKey);
    tx.commit();
}

// Does not go through claimForPaymentSave, so the version is checked and moved on only when the
// caller passes the one its window opened.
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
    // The tag's write takes no user; userId reaches the database here through the version stamp,
    // and so only when an opened version is given.
    setUnderpaidTag(db, idNum, underpaid);
    stampOpenedClaim(db, opened, userId);
    data::Changes::announce(db, data::Change::Payment, claim::key(idNum).trimmed());
    tx.commit();
}

// Halves go to the even neighbour, so 1500.50 gives 1500 and 1501.50 gives 1502; the text is for
// remarks and not for reckoning.
QString wholeAmountText(ui::Money amount) {
    return ui::CStr(ui::Round(amount, 0));
}

}  // namespace outside
