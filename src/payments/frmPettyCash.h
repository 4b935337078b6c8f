#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace outside {
class FlatButton;
}

namespace payments {

// "Petty Cash Voucher": the voucher that pays a patient back what was refunded on the claim.
// The clerk finds the admission, completes the receipt, payment date, what it pays for and the
// accounting entry, and saves (and prints) it. Printing hands the viewer the seven texts below.
class frmPettyCash : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum)
    Q_PROPERTY(QString Patient READ Patient)
    Q_PROPERTY(QString PayFor READ PayFor)
    Q_PROPERTY(QString DateNow READ DateNow)
    Q_PROPERTY(double Amount READ Amount)
    Q_PROPERTY(QString Entry READ Entry)
    Q_PROPERTY(QString ORandDate READ ORandDate)
    Q_PROPERTY(QString DatePrint READ DatePrint)

  public:
    explicit frmPettyCash(QWidget* parent = nullptr);

    const QString& IdNum() const { return idNum_; }
    const QString& Patient() const { return patient_; }
    const QString& PayFor() const { return payFor_; }
    const QString& DateNow() const { return dateNow_; }
    double Amount() const { return amount_; }
    const QString& Entry() const { return entry_; }
    const QString& ORandDate() const { return orAndDate_; }
    const QString& DatePrint() const { return datePrint_; }

    // Fills the voucher of IdNum; an admission without a claim empties it.
    void LoadList();

  public slots:
    void cmdSearch_Click();
    void cmdSave_Click();
    void cmdSavePrint_Click();

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void findAdmission();
    void clearVoucher();
    bool save();

    QString idNum_;
    bool claimLoaded_ = false;
    qint64 vouchersVersion_ = 0;  // of the admission's vouchers, as loaded
    QString patient_;
    QString payFor_;
    QString dateNow_;
    double amount_ = 0;
    QString entry_;
    QString orAndDate_;
    QString datePrint_;

    QLineEdit* txtName_;
    QLineEdit* txtSearch_;
    outside::FlatButton* cmdSearch_;
    QLabel* lblType_;
    QLabel* lblConfinement_;
    QDateEdit* dtDateNow_;
    QLineEdit* txtOR_;
    QLineEdit* txtDateofPayment_;
    QLineEdit* txtRefund_;
    QLineEdit* txtPaymentFor_;
    QPlainTextEdit* txtEntry_;
    QPushButton* cmdSave_;
    QPushButton* cmdSavePrint_;
    QPushButton* cmdClose_;
};

}  // namespace payments
