#pragma once

#include "reports/ReportDialog.h"

class QLineEdit;
class QPushButton;

namespace reports {

// A doctor and a period: the doctor's patients with insurer claims (1) or the professional
// fees collected on the doctor's case-rate packages (2).
class frmReportRangeWithDoc : public ReportDialog {
    Q_OBJECT

  public:
    explicit frmReportRangeWithDoc(QWidget* parent = nullptr);

  protected:
    void design(QWidget& window) override;
    void loadOwn() override;
    void Generate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Finds the typed code's doctor, through the doctor list when the code is unknown; the list
    // closed without a choice leaves both boxes as they were.
    void lookUpDoctor();

    QLineEdit* txtDoctorID_ = nullptr;
    QLineEdit* txtDoctor_ = nullptr;
    QPushButton* cmdGenerate_ = nullptr;
};

}  // namespace reports
