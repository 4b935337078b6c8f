#pragma once

#include <QString>

#include "reports/ReportDialog.h"

class QCheckBox;
class QGroupBox;

namespace reports {

// "PhilHealth": the insurer's payment-status reports (under-, over-, fully paid, unpaid), the
// denied and refunded claims, the hospital's and the doctors' receivables, the package payment
// breakdowns, the withholding tax, the returned claims and the claims monitoring reports, for
// a period and a membership type. Types 1 to 4 prepare the user's work rows; the rows go after
// the viewer closes.
class frmReport : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(bool isUpdated READ isUpdated WRITE setIsUpdated)
    Q_PROPERTY(QString PatientType READ PatientType WRITE setPatientType)
    Q_PROPERTY(int IntFormatType READ IntFormatType WRITE setIntFormatType)

  public:
    explicit frmReport(QWidget* parent = nullptr);

    // Types 1 to 4: the updated payments' procedures.
    bool isUpdated() const { return isUpdated_; }
    void setIsUpdated(bool value) { isUpdated_ = value; }
    // "I" or "O" for the doctors' receivable; handed to the other kind-5 reports too.
    QString PatientType() const { return patientType_; }
    void setPatientType(const QString& value) { patientType_ = value; }
    // The receivable report's format: 0 total, 1 in-patient ... 6 all.
    int IntFormatType() const { return intFormatType_; }
    void setIntFormatType(int value) { intFormatType_ = value; }

  protected:
    void design(QWidget& window) override;
    void loadOwn() override;
    void Generate() override;

  private:
    bool isUpdated_ = false;
    QString patientType_;
    int intFormatType_ = 0;

    QGroupBox* frame1_ = nullptr;
    QGroupBox* reportOption_ = nullptr;
    QCheckBox* chkTBdots_ = nullptr;
    QCheckBox* chkPerDoctor_ = nullptr;
};

}  // namespace reports
