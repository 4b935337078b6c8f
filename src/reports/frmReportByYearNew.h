#pragma once

#include <QString>

#include "reports/ReportDialog.h"

class QComboBox;
class QDateEdit;

namespace reports {

// The charges of a year not yet paid by the insurer, by patient type and membership type (or
// every membership type). ReportType is a text that sets only the caption.
class frmReportByYearNew : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ reportText WRITE setReportText)

  public:
    explicit frmReportByYearNew(QWidget* parent = nullptr);

    QString reportText() const { return reportText_; }
    void setReportText(const QString& value) { reportText_ = value; }

  protected:
    void design(QWidget& window) override;
    void loadOwn() override;
    void Generate() override;

  private:
    QString reportText_;
    QComboBox* cmbPatientType_ = nullptr;
    QDateEdit* dpYear_ = nullptr;
};

// The unpaid-charges report's patient-type code (Title) from the chosen patient type (0 BOTH,
// 1 INPATIENT, 2 OUTPATIENT, 3 DOS PATIENT) and whether every membership type is asked for.
QString unpaidChargesOption(int patientType, bool everyMembership);

}  // namespace reports
