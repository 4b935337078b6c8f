#pragma once

#include <QDate>
#include <QString>

#include "data/RowVersions.h"
#include "doctors/DoctorsWindow.h"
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
// doctor it works out the VAT, the taxable fee, the tax withheld and the net; it checks the
// receipt against the cashier's receipts, shows how much of it is still free to allocate and
// warns when the doctors' total is above it. Save records every doctor's payment in one
// transaction (after checking that no doctor's voucher is posted) and confirms once. Reached
// by name (ui::Windows "frmDoctorListPatient") with IDNumber, DatePaid, ORNumber, APVNumber,
// Voucher and EntryMode ("New", "Edit" or empty).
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
        colDocType,  // hidden: the doctor's row of the claim (a doctor in two roles has two)
        colCount
    };

    // What one payment comes to (every figure as an absolute value, not rounded to cents).
    struct Breakdown {
        double vat = 0.0;
        double taxablePF = 0.0;
        double wTax = 0.0;
        double net = 0.0;
    };
    // The payment of a doctor who charges VAT (vatFlag) to a patient of the age: the 12 % VAT is
    // taken out of the payment for a patient of 59 or less; the tax rate (percent) applies to
    // the taxable fee.
    static Breakdown computePayment(double payment, bool vatFlag, int age, double taxRate);
    // The tax withheld and the net of a payment from a taxable fee and a rate.
    static Breakdown withholding(double payment, double taxablePF, double taxRate);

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
    // The receipt's amount less what payments of other claims already use.
    void LoadORAmount();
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
    void openForEntry();
    void txtORNumber_Confirm();
    void txtDocAmount_Enter();
    void moveEditorDown();
    void setDeduction(int row, bool ticked);

    QString idNumber_;
    // The claim's version as its doctors were read: a save checks that nobody changed the
    // claim's payments since.
    data::rowVersions::Opened openedClaim_;
    QDate datePaid_;
    QString orNumber_;
    QString receiptAmount_;  // of the receipt in work, as the cashier's look-up found it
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
