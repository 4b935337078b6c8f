#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "data/RowVersions.h"
#include "ui/LoadedWindow.h"
#include "ui/values/Money.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class QTreeWidget;
class QWidget;

namespace payments {

// "Payment List": what the insurer was asked to pay for one claim (hospital bill and doctors'
// fees) and what it paid, whether the claim is under, fully or over paid, its payments with
// their commands, and the claim's denial, under-payment and refund records. Reached by name
// with IdNum; opening it writes nothing.
class frmPaymentListNew : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

  public:
    explicit frmPaymentListNew(QWidget* parent = nullptr);

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& v) { idNum_ = v; }

    void Form_Load() override;

  public slots:
    // The hospital payments, totals and status from the claim record and the held amounts.
    void LoadList();
    // The doctors' fee payments, totals and status.
    void LoadList_PF();

  protected:
    // The older list of the hospital payments alone (its paid total counts the doctors' fees).
    enum class ListKind { WithDoctorsFees, HospitalOnly };
    frmPaymentListNew(ListKind kind, QWidget* parent);

    // Close, Esc and the title bar: a refund typed and not saved is asked about first.
    bool mayClose() override;

  private:
    // What the insurer paid, as the list counts it.
    ui::Money paidAmount() const;
    void TotalRefunded();
    void ApplyDenialAndRefundButtons();
    // The held amounts and the claim's version read again, then both lists.
    void refreshAll();
    // May the payment be removed: what the removal would refuse said first (nothing asked then),
    // then a voucher already posted confirmed (postedQuestion), the supervisor's prompt of the
    // deletion and the supervisor's password.
    bool removalAllowed(bool posted, const QString& postedQuestion, const QString& remark,
                        const std::function<void()>& removal);
    // The doctors' payment chosen in the list: its row, receipt, amount and whether its voucher
    // is posted; none, said to the clerk, when no payment is chosen.
    struct ChosenPFPayment {
        int row = -1;
        QString receipt;
        ui::Money amount;
        bool posted = false;
    };
    std::optional<ChosenPFPayment> chosenPFPayment() const;
    void showStatus(ui::Money claimed, ui::Money paid, bool anyPaid);
    void setOption(QRadioButton* chosen);
    void lvPayment_Click();
    void flxPFPaymentList_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdNewPF_Click();
    void cmdEditPF_Click();
    void cmdDeletePF_Click();
    // After a saved tag or a reload of the claim: the window holds the stored version.
    void claimTagSaved();
    void chkDenied_Click();
    void chkUnder_Click();
    void chkRefund_Click();
    void cmdActivate_Click();
    void cmdSaveRefunded_Click();
    void Command1_Click();
    // Does the payment's voucher stand in accounting.
    bool voucherPosted(const QString& orNumber) const;
    QString admissionCaption() const;
    void openDoctorsPayment(const QString& mode, int row);

    ListKind kind_ = ListKind::WithDoctorsFees;
    QString idNum_;
    // The claim header's version as the list opened the claim: its tags check it when saved.
    std::optional<data::rowVersions::Opened> openedClaim_;
    ui::Money billingDavrelonAmount_;
    ui::Money davrelonPaymentAmount_;
    ui::Money pfDavrelonAmount_;
    ui::Money pfDavrelonPaymentAmount_;
    ui::Money dblTotalRefunded_;
    bool blnLate_ = false;
    bool blnLoading_ = false;
    bool blnRefunded_ = false;
    // The clerk typed into the refund's boxes since the list loaded or the refund was saved.
    bool refundTyped_ = false;

    QLabel* lblLate_;
    QLabel* lblRefunded_;
    QLabel* lblPatInfo_[7];
    QLabel* lblDetails_[3];
    QLabel* lblBalanceCaption_;
    QRadioButton* optUnder_;
    QRadioButton* optFull_;
    QRadioButton* optOver_;
    QTreeWidget* lvPayment_;
    QPushButton* cmdNew_;
    QPushButton* cmdEdit_;
    QPushButton* cmdDelete_;
    QPushButton* cmdClose_;
    QCheckBox* chkUnder_;
    QCheckBox* chkDenied_;
    QGroupBox* fraReason_;
    QPushButton* Command1_;
    QGroupBox* fraRefund_;
    QCheckBox* chkRefund_;
    QDateEdit* dpRefund_;
    QPushButton* cmdSaveRefunded_;
    QPushButton* cmdActivate_;
    QWidget* picRefunded_;
    QLineEdit* txtVoucherNum_;
    QLineEdit* txtDebitMemo_;
    QLineEdit* txtRefund_;
    QLineEdit* txtDoctorRefunded_;
    QPushButton* cmdOk_;
    QTableWidget* flxPFPaymentList_;
    QPushButton* cmdNewPF_;
    QPushButton* cmdEditPF_;
    QPushButton* cmdDeletePF_;
    QLineEdit* txtPFClaim_;
    QLineEdit* txtPFDeduct_;
    QLineEdit* txtPFBalance_;
    QLabel* Label5_;
    QRadioButton* optUnderPF_;
    QRadioButton* optFullPF_;
    QRadioButton* optOverPF_;
    QTimer* Timer1_;
    QTimer* Timer2_;
};

}  // namespace payments
