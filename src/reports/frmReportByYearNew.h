#pragma once

#include <QString>

#include "reports/ReportDialog.h"

class QComboBox;
class QDateEdit;
class QGroupBox;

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

// The caption of the unpaid-charges dialogs for their ReportType text: "1" underpaid, "2"
// overpaid, "3" fully paid, "6" aging; "" for another text (the caption stays as it is).
QString unpaidChargesCaption(const QString& reportText);

// The unpaid-charges report (kind 53) on the viewer: the patient-type option
// (unpaidChargesOption), the period as "mm/dd/yyyy", the membership text and code.
void setUnpaidCharges(printing::frmView& v, const QString& option, const QString& start,
                      const QString& end, const QString& agency, const QString& code);

// The frame Frame2 "Patient Type" holding cmbPatientType (BOTH, INPATIENT, OUTPATIENT, DOS
// PATIENT); `list` is set to the list.
QGroupBox* patientTypeFrame(QWidget* parent, QComboBox*& list);

}  // namespace reports
