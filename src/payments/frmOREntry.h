#pragma once

#include "ui/LoadedWindow.h"

class QLineEdit;
class QPushButton;

namespace payments {

// "OR Number": asks for one official receipt number and, for ReportType 1, shows the payment
// summary of that receipt, the number read in the cashier's form (outside::cashierFormOf).
class frmOREntry : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(int ReportType READ ReportType WRITE setReportType)

  public:
    explicit frmOREntry(QWidget* parent = nullptr);

    int ReportType() const { return reportType_; }
    void setReportType(int value) { reportType_ = value; }

  public slots:
    void cmdOptions_Click(int index);

  protected:
    void Form_Load() override;

  private:
    int reportType_ = 0;
    QLineEdit* txtORNumber_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

}  // namespace payments
