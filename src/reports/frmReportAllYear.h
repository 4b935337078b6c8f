#pragma once

#include "reports/ReportDialog.h"

class QDateEdit;
class QGroupBox;

namespace reports {

// The yearly aging of all receivables (1, 4 to 7, and the grouped aging 9), the health
// department's classification (2, a period instead of the year), the census of the insurer's
// admissions (3) and the doctors' fee aging (8, a snapshot made anew on request).
class frmReportAllYear : public ReportDialog {
    Q_OBJECT

  public:
    explicit frmReportAllYear(QWidget* parent = nullptr);

  protected:
    frmReportAllYear(const QString& name, int tallHeight, int shortHeight, QWidget* parent);

    void design(QWidget& window) override;
    void loadOwn() override;
    void Generate() override;

    // The year picker's year, and its full date ("MM/dd/yyyy").
    int year() const;
    QString yearDate() const;

    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QGroupBox* period_ = nullptr;
    QDateEdit* dpYear_ = nullptr;
};

// The yearly aging by membership type (1, 2) and the patients over the yearly confinement
// limit (21, in the third viewer).
class frmReportByYear : public frmReportAllYear {
    Q_OBJECT

  public:
    explicit frmReportByYear(QWidget* parent = nullptr);

  protected:
    void loadOwn() override;
    void Generate() override;
};

}  // namespace reports
