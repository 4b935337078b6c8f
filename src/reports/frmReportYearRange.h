#pragma once

#include "reports/ReportDialog.h"

class QCheckBox;
class QDateEdit;

namespace reports {

// A range of years for the insurer's process-performance reports (1, 2) and the detailed
// discharge-to-transmittal average days (3).
class frmReportYearRange : public ReportDialog {
    Q_OBJECT

  public:
    explicit frmReportYearRange(QWidget* parent = nullptr);

  protected:
    void design(QWidget& window) override;
    void loadOwn() override;
    void Generate() override;

  private:
    QDateEdit* dpfrmYear_ = nullptr;
    QDateEdit* dpToYear_ = nullptr;
    QCheckBox* chkRtpcr_ = nullptr;
};

}  // namespace reports
