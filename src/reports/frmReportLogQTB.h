#pragma once

#include "reports/ReportDialog.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace reports {

// The admission logbook (1) and the laboratory logbook by patient type (2) in the hospital's
// own format: a period and the case and page numbers to start from.
class frmReportLogQTB : public ReportDialog {
    Q_OBJECT

  public:
    explicit frmReportLogQTB(QWidget* parent = nullptr);

  protected:
    void design(QWidget& window) override;
    void loadOwn() override;
    void Generate() override;

  private:
    void captionByPatientType();

    QGroupBox* fraPatientType_ = nullptr;
    QRadioButton* inpatient_ = nullptr;
    QLineEdit* txtStartCase_ = nullptr;
    QLineEdit* txtStartPage_ = nullptr;
};

}  // namespace reports
