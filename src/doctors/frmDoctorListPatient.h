#pragma once

#include <QDate>
#include <QString>

#include "data/RowVersions.h"
#include "doctors/DoctorsWindow.h"
#include "outside/PaymentPostingDoctors.h"
#include "ui/values/Money.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace doctors {

// "Doctor Payment Entry": the insurer's payment of the attending doctors' fees of one admission
// under one official receipt and one accounts-payable voucher. From the amount paid to each
// doctor's row (a doctor in two roles has a row for each, its role shown) it works out the VAT,
// the taxable fee, the tax withheld and the net, to the cent (outside::doctorPaymentFigures); it
// checks the receipt against the cashier's receipts, shows how much of it is still free for the
// claim's doctors and warns when their payments are above it. Save asks the posting
// (outside::postDoctorsPayment) what it would refuse before the supervisor's prompt, asks before
// paying a role the other receipts already pay in full, then posts every doctor's payment in one
// transaction and confirms once. Reached by name (ui::Windows "frmDoctorListPatient") with
// IDNumber, DatePaid, ORNumber, APVNumber, Voucher and EntryMode ("New", "Edit" or empty).
class frmDoctorListPatient : public DoctorsWindow {
    Q_OBJECT
    Q_PROPERTY(QString IDNumber READ IDNumber WRITE setIDNumber)
    Q_PROPERTY(QDate DatePaid READ DatePaid WRITE setDatePaid)
    Q_PROPERTY(QString ORNumber READ ORNumber WRITE setORNumber)
    Q_PROPERTY(QString APVNumber READ APVNumber WRITE setAPVNumber)
    Q_PROPERTY(QString Voucher READ Voucher WRITE setVoucher)
    Q_PROPERTY(QString EntryMode READ EntryMode WRITE setEntryMode)

  public:
    enum Column {
        colDoctorID = 0,
        colDoctor,
        colAmount,
        colPayment,
        colVAT,
        colTaxablePF,
        colTaxRate,
        colWTax,
        colNET,
        colWDeduction,
        colWDeductionVal,
        colRole,     // the doctor's role on the claim, as the clerk reads it ("Surgeon")
        colDocType,  // hidden: the doctor's row of the claim ("S"); a doctor in two roles has two
        colCount
    };

    explicit frmDoctorListPatient(QWidget* parent = nullptr);

    QString IDNumber() const { return idNumber_; }
    void setIDNumber(const QString& value) { idNumber_ = value; }
    QDate DatePaid() const { return datePaid_; }
    void setDatePaid(const QDate& value) { datePaid_ = value; }
    QString ORNumber() const { return orNumber_; }
    void setORNumber(const QString& value) { orNumber_ = value; }
    QString APVNumber() const { return apvNumber_; }
    void setAPVNumber(const QString& value) { apvNumber_ = value; }
    QString Voucher() const { return voucher_; }
    void setVoucher(const QString& value) { voucher_ = value; }
    QString EntryMode() const { return entryMode_; }
    void setEntryMode(const QString& value) { entryMode_ = value; }

    void LoadDoctors(const QString& admission, const QString& search, const QString& orNumber);
    void FormatGrid();
    void ClearAll();
    bool ORExists(const QString& admission, const QString& orNumber);
    // The receipt's amount less what its payments use besides this claim's doctors' fees, shown
    // (never below 0) and returned.
    ui::Money LoadORAmount();
    // The doctors' total of taxable fees, exact to the cent.
    ui::Money ComputeTotal();

  public slots:
    void cmdSearch_Click();
    void cmdAddPayment_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    double GetDoctorTaxWithheld(const QString& code);
    int GetDoctorVat(const QString& code);
    double GetHospitalPayment(const QString& admission);
    QString GetDatePosted(const QString& admission);
    void PlaceAmountEditor();
    void gridDoctors_EnterCell();
    void gridDoctors_Click();
    void enterCurrentCell();
    void checkSufficiency();
    // The first row's Payment cell made current and entered.
    void enterFirstPayment();
    void openForEntry();
    void txtORNumber_Confirm();
    // A receipt with nothing left for the claim's doctors is said and let go: the OR box takes
    // another. True when it was used up.
    bool letGoUsedUpReceipt(const QString& receipt);
    // The payments as the grid holds them, for the posting.
    outside::DoctorsPaymentPost paymentPost() const;
    void afterSave(const QString& receipt);
    void txtDocAmount_Enter();
    void moveEditorDown();
    void setDeduction(int row, bool ticked);

    QString idNumber_;
    // The claim's version as its doctors were read: a save checks that nobody changed the
    // claim's payments since.
    data::rowVersions::Opened openedClaim_;
    // The claim's doctors' version as they were read: a save checks that nobody changed their
    // roles since.
    data::rowVersions::Opened openedDoctors_;
    QDate datePaid_;
    QString orNumber_;
    ui::Money receiptAmount_;  // of the receipt in work, as the cashier's look-up found it
    QString apvNumber_;
    QString voucher_;
    QString entryMode_;
    bool enteredSinceClick_ = false;

    QDateEdit* dtdate_;
    QLineEdit* txtORNumber_;
    QPushButton* cmdSearch_;
    QLineEdit* txtORAmount_;
    QLineEdit* txtAPVNumber_;
    QLabel* lblVoucherNum_;
    QLabel* lblPostedDate_;
    QLabel* lblHospPayment_;
    QLineEdit* txtTotalAmount_;
    QGroupBox* Frame2_;
    ui::FlexGrid* gridDoctors_;
    QLineEdit* txtDocAmount_;
    QPushButton* cmdAddPayment_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
};

}  // namespace doctors
