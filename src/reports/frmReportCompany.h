#pragma once

#include <QString>

#include "reports/ReportDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace reports {

// "Report Company": the refundable patients per company account or of one patient (1), and the
// summary of the insurer's underpayment per company account (2), with the names printed as
// preparer and checker.
class frmReportCompany : public ReportDialog {
    Q_OBJECT

  public:
    explicit frmReportCompany(QWidget* parent = nullptr);

    // The claims office's users into the preparer and checker lists.
    void LoadUsersCombo();
    // The company list: every account (1), or those of the period (2).
    void LoadCompanyCombo(const QString& start, const QString& end);
    // "Last, First Middle" of the hospital number's patient; "" when there is none.
    static QString GetPatientName(const QString& hospitalNumber);

  protected:
    void design(QWidget& window) override;
    void loadOwn() override;
    void Generate() override;

  private:
    void chkAll_Click();
    void chkPersonal_Click();

    QCheckBox* chkAll_ = nullptr;
    QCheckBox* chkPersonal_ = nullptr;
    QCheckBox* chkRefunded_ = nullptr;
    QLineEdit* txtHospNum_ = nullptr;
    QComboBox* cboCompany_ = nullptr;
    QComboBox* cboPrepared_ = nullptr;
    QComboBox* cboChecked_ = nullptr;
};

}  // namespace reports
