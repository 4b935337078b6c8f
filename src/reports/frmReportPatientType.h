#pragma once

#include "reports/ReportDialog.h"

class QComboBox;
class QGroupBox;

namespace reports {

// "Davrelon Reports": a period and a patient type for the untransmitted claims (1 to 3), the
// doctors' fee payment summaries (4, 5) and the professional fees for uploading (6, 7). The
// viewer reads the type list Combo1 of this dialog for some kinds.
class frmReportPatientType : public ReportDialog {
    Q_OBJECT

  public:
    explicit frmReportPatientType(QWidget* parent = nullptr);

  protected:
    void design(QWidget& window) override;
    void Form_Load() override;
    void Generate() override;

  private:
    QComboBox* combo1_ = nullptr;
    QGroupBox* fraType_ = nullptr;
};

}  // namespace reports
