#pragma once

#include <QString>
#include <QVariant>

#include "reports/ReportDialog.h"

class QComboBox;

namespace reports {

// "Davrelon Logbook": a period for 43 assorted reports (deductions and claims, aging, payment
// summaries, patients and doctors with claims, licensing, quality objective, claim status,
// claims not yet transmitted, tagged, printed or received, lapsing schedules, classification,
// the monthly insurer report, the hemodialysis ledger of one admission, credit memos,
// adjustments, operations, membership by patient type, payments per voucher, machine fees and
// availments per patient category). Generate hands one report kind with the period to one of
// the three report viewers, or opens the claim-status window.
class frmReportOthers : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(int PatientType READ PatientType WRITE setPatientType)
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(int strtype READ strtype WRITE setstrtype)
    Q_PROPERTY(QVariant ClericalError READ ClericalError WRITE setClericalError)
    Q_PROPERTY(QVariant AdditionalDoc READ AdditionalDoc WRITE setAdditionalDoc)

  public:
    explicit frmReportOthers(QWidget* parent = nullptr);

    // The availment category of the availments report (1 Case Rate, 2 Direct Filer,
    // 3 Z-Benefit, 4 ER, 5 Hemo); kept as its text.
    int PatientType() const { return patientType_.toInt(); }
    void setPatientType(int value) { patientType_ = QString::number(value); }
    // The admission of the hemodialysis ledger.
    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    // Set by the main window with IdNum; the ledger always hands "1".
    int strtype() const { return strtype_; }
    void setstrtype(int value) { strtype_ = value; }
    // Kept for the callers; no report reads them.
    QVariant ClericalError() const { return clericalError_; }
    void setClericalError(const QVariant& value) { clericalError_ = value.toString(); }
    QVariant AdditionalDoc() const { return additionalDoc_; }
    void setAdditionalDoc(const QVariant& value) { additionalDoc_ = value.toString(); }

  protected:
    void design(QWidget& window) override;
    void Form_Load() override;
    void Generate() override;

  private:
    // The report of a type handed to its viewer with the period (and the type's values).
    void showOthersReport(int type);
    // The claim-status window for the period; this dialog closes after it.
    void showClaimStatus();

    QString patientType_;
    QString idNum_;
    int strtype_ = 0;
    QString clericalError_;
    QString additionalDoc_;
    QComboBox* typeList_ = nullptr;
};

}  // namespace reports
