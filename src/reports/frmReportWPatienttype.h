#pragma once

#include <QString>

#include "reports/ReportDialog.h"

class QComboBox;
class QGroupBox;

namespace reports {

// The insurer's payment-status reports by membership and patient type: unpaid, underpaid, fully
// and overpaid claims (1 to 4) and the insurer's payments in total, by individual account and
// by company (5 to 13). Fills the user's rows, shows them, and for the payments offers the
// single payments of the category. ReportType is the number as text.
class frmReportWPatienttype : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ reportText WRITE setReportText)
    Q_PROPERTY(bool isUpdated READ isUpdated WRITE setIsUpdated)

  public:
    explicit frmReportWPatienttype(QWidget* parent = nullptr);

    QString reportText() const { return reportText_; }
    void setReportText(const QString& value) { reportText_ = value; }
    // Types 1 to 4: the updated payments' procedures.
    bool isUpdated() const { return isUpdated_; }
    void setIsUpdated(bool value) { isUpdated_ = value; }

  protected:
    frmReportWPatienttype(const QString& name, const QString& caption, int tallHeight,
                          int shortHeight, QWidget* parent);

    void design(QWidget& window) override;
    void loadOwn() override;
    void Generate() override;

    // The chosen patient type's position from 0 (0 BOTH ... 3 DOS PATIENT).
    int patientTypeIndex() const;

  private:
    // Types 5 to 13: the single payments of the category, when the user wants them.
    void offerSinglePayments(int type);

    QString reportText_;
    bool isUpdated_ = false;
    QComboBox* cmbPatientType_ = nullptr;
};

// The unpaid claims with a possible insurer benefit: no preparation, kind 53.
class frmReportNew : public frmReportWPatienttype {
    Q_OBJECT

  public:
    explicit frmReportNew(QWidget* parent = nullptr);

  protected:
    void loadOwn() override;
    void Generate() override;
};

// The statement that fills the user's rows for a payment-status type ("1" to "13"): its
// procedure and values (start, end, membership code, patient-type code, employee code as each
// form orders them); no procedure for another type.
Statement paymentStatusStatement(int type, bool updated, bool everyMembership, const QString& start,
                                 const QString& end, const QString& membershipCode,
                                 const QString& patientTypeCode, const QString& employeeCode);

}  // namespace reports
