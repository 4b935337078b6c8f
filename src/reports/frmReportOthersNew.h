#pragma once

#include "reports/ReportDialog.h"

class QGroupBox;

namespace reports {

// "Davrelon Logbook": a period, and for some reports a membership type, for the deduction
// reports built in the user's work rows (1 to 6), the payment summary (7), claims payment
// performance, unpaid, underpaid and unallocated payments, unclaimed refunds, unprinted Claim
// Form 2, unpaid claims in the new format and the aging by year (8 to 16).
class frmReportOthersNew : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(int FormatType READ FormatType WRITE setFormatType)

  public:
    explicit frmReportOthersNew(QWidget* parent = nullptr);

    // Kept for the callers; the reports do not depend on it.
    int FormatType() const { return formatType_; }
    void setFormatType(int value) { formatType_ = value; }

  protected:
    void design(QWidget& window) override;
    void Form_Load() override;
    void Generate() override;

  private:
    int formatType_ = 0;
    QGroupBox* frame1_ = nullptr;
};

}  // namespace reports
