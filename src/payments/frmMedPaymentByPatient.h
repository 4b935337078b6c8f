#pragma once

#include <QDate>
#include <QString>

#include "ui/LoadedWindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace payments {

// The claims of a period that the insurer paid short, in full or too much, patient by patient
// ("Underpaid Claims", "Fullypaid Claims", "Overpaid Claims"), for every account, the personal
// or the company accounts (ReportType "1" to "9"). "Search" has the server prepare the list;
// the clerk ticks patients and prints the payment report of each ticked admission. Opened by
// the report list (FromReport False: the clerk chooses period and types) or by the report
// dialog that has already prepared the list (FromReport True, with its period and types).
class frmMedPaymentByPatient : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)
    Q_PROPERTY(bool FromReport READ FromReport WRITE setFromReport)
    Q_PROPERTY(QDate StartDate READ StartDate WRITE setStartDate)
    Q_PROPERTY(QDate EndDate READ EndDate WRITE setEndDate)
    Q_PROPERTY(QString MedType READ MedType WRITE setMedType)
    Q_PROPERTY(QString PatientType READ PatientType WRITE setPatientType)
    Q_PROPERTY(bool ViewAll READ ViewAll WRITE setViewAll)

  public:
    explicit frmMedPaymentByPatient(QWidget* parent = nullptr);

    const QString& ReportType() const { return reportType_; }
    void setReportType(const QString& value) { reportType_ = value; }
    bool FromReport() const { return fromReport_; }
    void setFromReport(bool value) { fromReport_ = value; }
    const QDate& StartDate() const { return startDate_; }
    void setStartDate(const QDate& value) { startDate_ = value; }
    const QDate& EndDate() const { return endDate_; }
    void setEndDate(const QDate& value) { endDate_ = value; }
    const QString& MedType() const { return medType_; }
    void setMedType(const QString& value) { medType_ = value; }
    const QString& PatientType() const { return patientType_; }
    void setPatientType(const QString& value) { patientType_ = value; }
    bool ViewAll() const { return viewAll_; }
    void setViewAll(bool value) { viewAll_ = value; }

    // Lists the work table's rows, every one unticked.
    void LoadPatientList();
    // Columns, headers, widths and the tick boxes of the listed rows.
    void Grid_Init();

  public slots:
    void cmdSearch_Click();
    void cmdPrint_Click();
    void grdMedPayment_Click();

  protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void showTick(int row, bool ticked);

    QString reportType_;
    bool fromReport_ = false;
    QDate startDate_;
    QDate endDate_;
    QString medType_;
    QString patientType_;
    bool viewAll_ = false;

    QCheckBox* chkViewAll_;
    QComboBox* cmbPatientType_;
    QComboBox* cmbType_;
    QDateEdit* dpStart_;
    QDateEdit* dpEnd_;
    QPushButton* cmdSearch_;
    ui::FlexGrid* grdMedPayment_;
    QPushButton* cmdPrint_;
    QPushButton* cmdClose_;
};

}  // namespace payments
