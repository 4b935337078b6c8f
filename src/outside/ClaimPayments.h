#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "ui/values/Money.h"

namespace data {
class Db;
}

namespace outside {

// One insurer payment of the hospital claim.
class PaymentRow {
  public:
    PaymentRow(QString orNumber, QDate datePaid, ui::Money amount, QString paymentOrder = {})
        : orNumber_(std::move(orNumber)),
          datePaid_(datePaid),
          amount_(amount),
          paymentOrder_(std::move(paymentOrder)) {}
    const QString& ORNumber() const { return orNumber_; }
    // NullDate when none.
    const QDate& DatePaid() const { return datePaid_; }
    ui::Money Amount() const { return amount_; }
    // The payment's order among the admission's payments: with the admission, its key.
    const QString& PaymentOrder() const { return paymentOrder_; }

  private:
    QString orNumber_;
    QDate datePaid_;
    ui::Money amount_;
    QString paymentOrder_;
};

// The claim's payments in payment order, addressed from 1.
class PaymentList {
  public:
    int Count() const { return static_cast<int>(rows_.size()); }
    // Throws OutsideError outside 1..Count.
    const PaymentRow& Item(int i) const;

  private:
    friend class ClaimPayments;
    std::vector<PaymentRow> rows_;
};

// The insurer's payments of the hospital claim (Davrelon.tbMedPayment).
class ClaimPayments {
  public:
    outside::PaymentList& PaymentList() { return list_; }
    const outside::PaymentList& PaymentList() const { return list_; }
    // The amounts plus the tax withheld of the claim's payments: what the payment list counts
    // as paid (modTemp.GetAmountPaid "HCI").
    ui::Money TotalPaid() const { return totalPaid_; }

    // Posts one payment: the next PaymentOrder of the admission (drawn from the admission's
    // counter: after the largest numeric one stored and every one given before, "1" for the
    // first), the amount, date and receipt, the user and the server time, no tax. Joins the
    // caller's transaction when one is open. Reloads the list when the admission is the current
    // claim. Returns the order given.
    QString AddPayment(const QString& idNum, ui::Money netAmount, const QDate& datePaid,
                       const QString& orNumber, const QString& userId);

    void clear();
    // Reads the payments of an admission and makes it the current claim.
    void load(data::Db& db, const QString& idKey);

  private:
    QString currentKey_;
    bool loaded_ = false;
    outside::PaymentList list_;
    ui::Money totalPaid_;
};

}  // namespace outside
