#pragma once

#include <QString>

#include "reports/ReportDialog.h"

class QComboBox;

namespace reports {

// "Operations": the monthly operations report for a date and an operating-room section, which
// the dialog hands the viewer as its ReportDate and SectionID.
class frmReportOR : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(QString ReportDate READ ReportDate WRITE setReportDate)
    Q_PROPERTY(QString SectionID READ SectionID WRITE setSectionID)

  public:
    explicit frmReportOR(QWidget* parent = nullptr);

    // The chosen date ("MM/dd/yyyy") and section of the last Generate.
    QString ReportDate() const { return reportDate_; }
    void setReportDate(const QString& value) { reportDate_ = value; }
    QString SectionID() const { return sectionId_; }
    void setSectionID(const QString& value) { sectionId_ = value; }

    // The operating room's sections, "<ID> - <name>", the first chosen.
    void LoadOptionCombo();

  protected:
    void design(QWidget& window) override;
    void loadOwn() override;
    void Generate() override;

  private:
    QString reportDate_;
    QString sectionId_;
    QComboBox* cmbOption_ = nullptr;
};

}  // namespace reports
