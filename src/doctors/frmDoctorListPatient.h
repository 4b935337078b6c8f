#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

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
// reads the receipt typed, with or without its "OR", as the cashier's receipt
// (outside::cashierReceiptOf): the OR box, the question about a receipt in use, the grid, what
// is left of it and the payments stored take the cashier's number. It shows how much of the
// receipt is still free for the claim's doctors and warns when their payments are above it. The
// grid shows what each doctor's row holds under the receipt in work (read again whenever another
// receipt is confirmed or picked), so that a receipt this claim's doctors already used shows
// their payments. Opened by a payment window ("View Doctor", no EntryMode), the window holds its
// date, its APV Number (none from Batch Payment Entry) and its receipt with what is left of it,
// and "Add Payment" opens the grid to pay under it. The amount editor over the Payment to NET cells
// takes every key and refuses, when its edit ends, a text that is no amount of the column (the tax
// rate: a percent up to 100), the focus staying in the cell; no total or check is made of a refused
// text. Whatever ends the edit (Enter, Tab, an arrow, a click on another cell or on Save), an
// amount it keeps is written as Enter writes it, the row's figures computed from a payment or a
// tax rate. The with-deduction box's tick changes by a click on it or Space, never by the keyboard
// passing through its cell. Save asks the posting (outside::postDoctorsPayment) what it would
// refuse before the supervisor's prompt, asks before removing a payment typed down to 0 and before
// paying a role the receipts already pay in full, then posts the rows the clerk changed in one
// transaction and confirms once. Reached by name (ui::Windows "frmDoctorListPatient") with
// IDNumber, DatePaid, ORNumber, APVNumber, Voucher, EntryMode ("New", "Edit" or empty) and the
// caller's ClaimVersion; its opening hands back the ClaimVersion the caller then holds.
class frmDoctorListPatient : public DoctorsWindow {
    Q_OBJECT
    Q_PROPERTY(QString IDNumber READ IDNumber WRITE setIDNumber)
    Q_PROPERTY(QDate DatePaid READ DatePaid WRITE setDatePaid)
    Q_PROPERTY(QString ORNumber READ ORNumber WRITE setORNumber)
    Q_PROPERTY(QString APVNumber READ APVNumber WRITE setAPVNumber)
    Q_PROPERTY(QString Voucher READ Voucher WRITE setVoucher)
    Q_PROPERTY(QString EntryMode READ EntryMode WRITE setEntryMode)
    Q_PROPERTY(qlonglong ClaimVersion READ ClaimVersion WRITE setClaimVersion)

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
    // The claim's version as the payment window that opened this one holds it (-1: none); after
    // a save that found the claim still at it, the version that save gave the claim, which that
    // window then takes, so that its own next save goes through.
    qlonglong ClaimVersion() const { return claimVersion_; }
    void setClaimVersion(qlonglong value) { claimVersion_ = value; }

    void LoadDoctors(const QString& admission, const QString& search, const QString& orNumber);
    void FormatGrid();
    void ClearAll(const QDate& today);
    bool ORExists(const QString& admission, const QString& orNumber);
    // The receipt's amount less what its payments use besides this claim's doctors' fees, shown
    // (never below 0) and returned.
    ui::Money LoadORAmount();
    // The doctors' total of taxable fees, exact to the cent; none (the box emptied) while a cell
    // of it holds a text the editor refuses.
    std::optional<ui::Money> ComputeTotal();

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
    // An amount cell's value: the editor's text as its rule takes it while the clerk edits the
    // cell (none while refused), else the cell's text as the window wrote or read it.
    std::optional<ui::Money> cellAmount(int row, int col) const;
    // May the current cell move away from the editor's: its text checked (said when refused).
    bool editorMayLeave();
    // The current cell back on the editor's, the focus in it.
    void backToEditor();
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
    // The payments as the grid holds them, for the posting; each line marked changed when the
    // clerk changed its row since the grid was read.
    outside::DoctorsPaymentPost paymentPost() const;
    // A grid row's line from its cells' texts (by column).
    outside::DoctorPaymentLine lineOfRow(int row) const;
    outside::DoctorPaymentLine lineAsShown(int row) const;
    // The grid shows what the doctors' rows hold under the receipt, read again when it showed
    // another receipt (or always); true when it was read.
    bool showReceiptPayments(const QString& receipt, bool always = false);
    // Asks about each payment typed down to 0 before it is removed; a No puts the row back as it
    // was shown and answers false.
    bool removalsAgreed(outside::DoctorsPaymentPost& post);
    void afterSave(const QString& receipt);
    // The editor's amount into its cell, and for a payment or a tax rate the row's VAT, taxable
    // fee, tax rate, tax withheld and net computed from it; false when they could not be (said).
    bool writeDocAmount();
    // The editor's edit ended by anything but Enter (Tab, an arrow, a click elsewhere, a save):
    // checked, then written as Enter writes it when the clerk typed since the cell was entered,
    // the total shown; false when refused (said, the focus back in it).
    bool commitDocAmount();
    void txtDocAmount_Enter();
    void moveEditorDown();
    void setDeduction(int row, bool ticked);
    // The clerk's click on the row's with-deduction box, or Space on it: the tick changed (entering
    // the cell changes nothing).
    void toggleDeduction(int row);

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
    qlonglong claimVersion_ = -1;
    bool enteredSinceClick_ = false;
    // The cell the amount editor edits (-1 when none), and the current cell being put back on it.
    int editRow_ = -1;
    int editCol_ = -1;
    bool returningToEditor_ = false;
    // The clerk typed into the editor since it was laid over its cell or its amount written.
    bool docAmountTyped_ = false;
    // The receipt whose payments the grid shows, and each row's payment cells as they were read
    // (Payment to W/Deduction_val), to tell the rows the clerk changed.
    QString gridReceipt_;
    std::vector<QStringList> shownCells_;
    // In Edit, the date and APV Number of the payment as it was opened: changed, they are the
    // change of every payment the grid shows under the receipt.
    std::optional<std::pair<QDate, QString>> openedHeader_;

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
