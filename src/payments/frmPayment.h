#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "data/RowVersions.h"
#include "payments/PaymentWidgets.h"
#include "ui/LoadedWindow.h"
#include "ui/values/Money.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace outside {
class ClaimRecord;
}

namespace payments {

// "PhilHealth Payment Entry": one insurer payment of one admission, added (EntryMode 1) or
// changed (any other mode: the payment of PaymentOrder), under an official receipt of the
// cashier, with its split over the charge categories, the tax and the voucher number. Reached
// by name from the payment lists; its save reloads the list that opened it.
class frmPayment : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(int EntryMode READ EntryMode WRITE setEntryMode)
    Q_PROPERTY(QString ORNumber READ ORNumber WRITE setORNumber)
    Q_PROPERTY(double Payment READ Payment WRITE setPayment)
    Q_PROPERTY(QDate DatePaid READ DatePaid WRITE setDatePaid)
    Q_PROPERTY(QString PaymentOrder READ PaymentOrder WRITE setPaymentOrder)

  public:
    explicit frmPayment(QWidget* parent = nullptr);

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& v) { idNum_ = v; }
    int EntryMode() const { return entryMode_; }
    void setEntryMode(int v) { entryMode_ = v; }
    QString ORNumber() const { return orNumber_; }
    void setORNumber(const QString& v) { orNumber_ = v; }
    double Payment() const { return payment_; }
    void setPayment(double v) { payment_ = v; }
    QDate DatePaid() const { return datePaid_; }
    void setDatePaid(const QDate& v) { datePaid_ = v; }
    QString PaymentOrder() const { return paymentOrder_; }
    void setPaymentOrder(const QString& v) { paymentOrder_ = v; }

    void Form_Load() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Close, Esc and the title bar: typed, unsaved amounts are asked about first.
    bool mayClose() override;

  private:
    bool adding() const { return entryMode_ == 1; }
    // The claim's patient, its case-rate amount and its payments' total.
    void showClaim(outside::ClaimRecord& claim);
    // The claim's case-rate amount beside its caption (lblPayment(0), Label1(8)).
    void showCaseRateAmount();
    static QString caseRateCaption(bool hospitalOnly);
    // The receipt box confirmed with Enter or Tab.
    void receiptEntered();
    // The receipt's free amount before this payment, from the amount the cashier's look-up
    // found (the receipt as the look-up normalised it).
    // Returns the free amount.
    ui::Money LoadORAmount(const QString& receipt, const QString& receiptAmount);
    // The split and payment boxes read-only, the reason in their tool tips; or open again.
    void lockAmounts(const QString& why);
    void unlockAmounts();
    // Save enabled, or greyed with what it waits for in its tool tip.
    void setSaveEnabled(bool enabled);
    void cmdSearch_Click();
    void cmdAutoAllocate_Click();
    void cmdDoctorsPayment_Click();
    void cmdSave_Click();
    // The split, tax and payment boxes; the shares' boxes alone (no tax).
    PaymentBoxes paymentBoxes() const;
    PaymentBoxes shareBoxes() const;
    // The net amount and the receipt's free amount after a change of the split.
    void SumORAmount();
    // What is left of the receipt after the payment typed, while a receipt is confirmed.
    void showReceiptLeft();
    // The receipt box changed: nothing is known of a receipt until it is confirmed again.
    void forgetReceipt();
    void splitDone();

    QString idNum_;
    int entryMode_ = 1;
    QString orNumber_;
    double payment_ = 0.0;
    QDate datePaid_;
    QString paymentOrder_;
    // The claim header's version as the window opened the claim: the save checks it.
    std::optional<data::rowVersions::Opened> openedClaim_;
    double dblORBalance_ = 0.0;
    // A receipt was confirmed (typed and entered, or picked): dblORBalance_ is its free amount.
    bool receiptKnown_ = false;
    bool blnSameOR_ = false;
    bool filling_ = false;
    // The clerk typed into the amount boxes since the window loaded.
    bool typed_ = false;
    // The receipt entered has nothing left: no payment can be saved under it.
    bool receiptUsedUp_ = false;

    ClaimPatientRows rows_{};
    QLabel* lblTax_;
    QLineEdit* txtPayment_;
    QPushButton* cmdSearch_;
    QDateEdit* dtPayment_;
    QLineEdit* txtRoomBoard_;
    QLineEdit* txtDrugs_;
    QLineEdit* txtOthers_;
    QLineEdit* txtORAmt_;
    QLineEdit* txtTax_;
    QLineEdit* txtEntry_;
    QLineEdit* txtORAmount_;
    QLineEdit* txtAPVNum_;
    QPushButton* cmdAutoAllocate_;
    QPushButton* cmdDoctorsPayment_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
};

}  // namespace payments
