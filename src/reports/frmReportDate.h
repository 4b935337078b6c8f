#pragma once

#include <QString>

#include "reports/ReportDialog.h"

namespace reports {

// "Report Date Entry": one date for the daily census, the day's discharges, the filed claims,
// the service patients and the daily insurer summary. ReportType is a letter "A" to "I";
// ReportTypeNew tells the six summaries of "I" apart. OK generates, Cancel closes; Esc does
// nothing.
class frmReportDate : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ reportLetter WRITE setReportLetter)
    Q_PROPERTY(int ReportTypeNew READ ReportTypeNew WRITE setReportTypeNew)

  public:
    explicit frmReportDate(QWidget* parent = nullptr);

    QString reportLetter() const { return reportLetter_; }
    void setReportLetter(const QString& letter) { reportLetter_ = letter; }
    int ReportTypeNew() const { return reportTypeNew_; }
    void setReportTypeNew(int value) { reportTypeNew_ = value; }

  protected:
    void design(QWidget& window) override;
    void loadOwn() override;
    void Generate() override;

  private:
    QString reportLetter_;
    int reportTypeNew_ = 0;
};

}  // namespace reports
