#pragma once

#include <QDate>
#include <QString>

#include "ui/LoadedWindow.h"

class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace payments {

// "OR List": the cashier's official receipts of the insurer's payments in a period, one per
// account and receipt. The clerk picks one (a double-click or "Select Item"); the pick stays
// readable after the window has closed: OK, ORNumber, ORAmount, ORDate.
class frmSearchOR : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(bool OK READ OK)
    Q_PROPERTY(QString ORNumber READ ORNumber)
    Q_PROPERTY(double ORAmount READ ORAmount)
    Q_PROPERTY(QDate ORDate READ ORDate)

  public:
    explicit frmSearchOR(QWidget* parent = nullptr);

    bool OK() const { return ok_; }
    const QString& ORNumber() const { return orNumber_; }
    double ORAmount() const { return orAmount_; }
    const QDate& ORDate() const { return orDate_; }

    // Lists the receipts of the period the pickers show.
    void LoadReceipts();

  public slots:
    void grdOR_DblClick();
    void lblSelect_Click();
    void lblSearch_Click();
    void lblCancel_Click();
    void cmdExit_Click();

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormatReceiptGrid();
    void periodChanged(QDateEdit* changed);
    void moveMarker(const QLabel* label);
    void underline(const QLabel* over);

    bool ok_ = false;
    QString orNumber_;
    double orAmount_ = 0;
    QDate orDate_;

    QDateEdit* dpStart_;
    QDateEdit* dpEnd_;
    ui::FlexGrid* grdOR_;
    QWidget* picButton_;
    QLabel* lblSelect_;
    QLabel* lblSearch_;
    QLabel* lblCancel_;
    QFrame* shapeSwitch_;
    QLabel* imgArrow_;
    QPushButton* cmdExit_;
};

}  // namespace payments
