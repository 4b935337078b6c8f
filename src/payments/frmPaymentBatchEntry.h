#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "data/RowVersions.h"
#include "payments/PaymentWidgets.h"
#include "ui/LoadedWindow.h"
#include "ui/values/Money.h"

class QCheckBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace outside {
class ClaimRecord;
}

namespace payments {

// "Davrelon Payment Entry": the insurer's payments of many admissions under one official
// receipt. The receipt is confirmed once; the window lists its payments and what stays free of
// it, and the clerk posts one admission after another, changes a listed payment (double-click:
// the Save button reads "Update") or deletes one. Reached by name from the main window.
class frmPaymentBatchEntry : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

  public:
    explicit frmPaymentBatchEntry(QWidget* parent = nullptr);

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& v) { idNum_ = v; }

    void Form_Load() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Close, Esc and the title bar: typed, unsaved amounts are asked about first.
    bool mayClose() override;

  private:
    void buildReceiptRow(QVBoxLayout* layout);
    void buildPatientFrame(QVBoxLayout* layout);
    QFormLayout* buildAmounts();
    void buildList(QVBoxLayout* layout);
    void buildCommands(QVBoxLayout* layout);
    void connectControls();
    void cmdOK_Click();
    // Another receipt typed into the box: the one confirmed is let go with its list.
    void receiptRetyped();
    bool LoadORListPayments();
    void ComputeTotal();
    // The receipt's free amount: its amount less what its payments use (the one being changed
    // left out) less the one typed.
    ui::Money LoadORAmount();
    void admissionEntered();
    bool LoadClaimInfo();
    // The claim's patient, the hospital's claim and the claim's payments' total.
    void showClaim(outside::ClaimRecord& claim);
    void Load_PatientPersonal(const QString& idNum);
    // The split, tax (where the hospital withholds it) and payment boxes.
    PaymentBoxes paymentBoxes() const;
    void ComputeTotalEntry();
    void clearAdmission();
    void cmdSave_Click();
    void forgetPayment(const QString& saveCaption);
    void afterSave();
    void leaveChange();
    void flexMSHList_DblClick();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdDoc_Click();
    QString rowText(int row, int column) const;

    QString idNum_;
    // The confirmed receipt as the cashier's look-up normalised it, and its amount.
    QString receipt_;
    ui::Money receiptAmount_;
    // The payment the Save button changes while it reads "Update", and the date the date box
    // showed when the clerk chose it (a date changed since then is the payment's new date).
    QString strPaymentOrder_;
    QDate chosenDate_;
    // The version of the admission's claim as the window loaded it: the save checks it.
    std::optional<data::rowVersions::Opened> openedClaim_;
    ui::Money updatedAmount_;
    // The clerk typed into the amount boxes since the window loaded or last saved.
    bool typed_ = false;

    QLineEdit* txtPayment_;
    QDateEdit* dtPayment_;
    QPushButton* cmdOK_;
    QGroupBox* Frame1_;
    QLineEdit* txtSearch_;
    QPushButton* cmdSearch_;
    QCheckBox* chkRefunded_;
    ClaimPatientRows rows_{};
    QLabel* lblTax_;
    QLineEdit* txtORAmount_;
    QLineEdit* txtRoomBoard_;
    QLineEdit* txtDrugs_;
    QLineEdit* txtOthers_;
    QLineEdit* txtORAmt_;
    QLineEdit* txtTax_;
    QLineEdit* txtAPVNum_;
    QLineEdit* txtEntry_;
    QPushButton* cmdSave_;
    QTableWidget* flexMSHList_;
    QLineEdit* txtTotalAmount_;
    QPushButton* cmdDoc_;
    QPushButton* cmdDelete_;
    QPushButton* cmdPrint_;
    QPushButton* cmdCancel_;
};

}  // namespace payments
