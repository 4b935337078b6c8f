#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace transmittal {

class frmTransmittalReport;

// The claims the server reports as ready for transmittal (or refiling) for the transmittal
// window's choice; a click hands a claim to the transmittal window at once, a second click takes
// it back, and Close writes every picked claim into the work table.
class frmForTransmittal : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString MemberType READ MemberType WRITE setMemberType)
    Q_PROPERTY(QString MemberSubType READ MemberSubType WRITE setMemberSubType)
    Q_PROPERTY(QString CaseType READ CaseType WRITE setCaseType)
    Q_PROPERTY(QString CaseTypeName READ CaseTypeName WRITE setCaseTypeName)
    Q_PROPERTY(bool Refiled READ Refiled WRITE setRefiled)
    Q_PROPERTY(int PatientType READ PatientType WRITE setPatientType)
  public:
    explicit frmForTransmittal(QWidget* parent = nullptr);

    QString MemberType() const { return memberType_; }
    void setMemberType(const QString& v) { memberType_ = v; }
    QString MemberSubType() const { return memberSubType_; }
    void setMemberSubType(const QString& v) { memberSubType_ = v; }
    QString CaseType() const { return caseType_; }
    void setCaseType(const QString& v) { caseType_ = v; }
    QString CaseTypeName() const { return caseTypeName_; }
    void setCaseTypeName(const QString& v) { caseTypeName_ = v; }
    bool Refiled() const { return refiled_; }
    void setRefiled(bool v) { refiled_ = v; }
    int PatientType() const { return patientType_; }
    void setPatientType(int v) { patientType_ = v; }

    void Form_Load();
    void LoadGrid();
    void LoadGridByPeriod();
    void CompareGrid();

  public slots:
    void grdForTransmittal_Click();
    void cmdExit_Click();

  protected:
    void reject() override;

  private:
    void Grid_Init();
    void grdTransmittal_Init();
    void bind(const QString& procedure, const QVariantList& args);
    void setState(int row, const QString& state);
    void searchChanged();
    void periodChanged(bool start);
    frmTransmittalReport* transmittalWindow() const;
    ui::FlexGrid* transmittalGrid() const;

    QString memberType_;
    QString memberSubType_;
    QString caseType_;
    QString caseTypeName_;
    bool refiled_ = false;
    int patientType_ = 0;

    ui::FlexGrid* grdForTransmittal_ = nullptr;
    ui::FlexGrid* grdTransmittal_ = nullptr;
    QComboBox* cmbSearch_ = nullptr;
    QLineEdit* txtSearch_ = nullptr;
    QDateEdit* dtpStartDate_ = nullptr;
    QDateEdit* dtpEndDate_ = nullptr;
    QLabel* lblMemberType_ = nullptr;
    QGroupBox* Frame5_ = nullptr;
    std::array<QRadioButton*, 3> optOptions_{};
    QPushButton* cmdExit_ = nullptr;
};

}  // namespace transmittal
