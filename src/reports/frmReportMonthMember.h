#pragma once

#include "reports/ReportDialog.h"

namespace reports {

// "Monthly Receivable": the claims register summary for a range of months and a membership
// type, in the second viewer. Both generate buttons show the same report.
class frmReportMonthMember : public ReportDialog {
    Q_OBJECT

  public:
    explicit frmReportMonthMember(QWidget* parent = nullptr);

  protected:
    void design(QWidget& window) override;
    void Generate() override;
};

}  // namespace reports
