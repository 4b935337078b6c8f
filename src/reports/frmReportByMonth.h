#pragma once

#include <QString>

#include "reports/ReportDialog.h"

namespace reports {

// One month for the monthly transmittal, statistical, deduction-and-payment, census and
// doctors' aging reports (ReportType 1 to 6). OK generates, Cancel closes; Esc does nothing.
class frmReportByMonth : public ReportDialog {
    Q_OBJECT

  public:
    explicit frmReportByMonth(QWidget* parent = nullptr);

    // The chosen month's first and last day ("MM/dd/yyyy"), as the last click computed them.
    QString monthFirstDay() const { return strMonthFirstDay_; }
    QString monthLastDay() const { return strMonthLastDay_; }

  protected:
    void design(QWidget& window) override;
    void Form_Load() override;
    void loadOwn() override;
    void Generate() override;

  private:
    void computeMonthBounds();
    // Type 6: asks whether a stored snapshot of the month is made again; Yes deletes it.
    void offerNewAgingSnapshot();

    QString strMonthFirstDay_;
    QString strMonthLastDay_;
};

}  // namespace reports
