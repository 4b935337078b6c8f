#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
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

// The claims the server reports as ready for transmittal (or refiling) for the transmittal
// window's choice, beside the claims that window lists already (setListed). The window that
// opens it acts on the picks: a click hands a claim over at once (claimPicked; the opener calls
// markTaken when it took it), a second click takes it back (claimTakenBack), and Close returns
// (Picked) the claims picked, which the opener writes into the work table.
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

    // The opener's list as it stands: per row below the heading, its first four texts (#,
    // Adm. #, Patient Name, Member Name), the blank row at its end included.
    void setListed(const QList<QStringList>& rows);
    // The opener took the claim of the last claimPicked: its row shows as picked.
    void markTaken(const QString& admNum);
    // The claims picked and not taken back, in the order of the list.
    QStringList Picked() const;

    void Form_Load();
    void LoadGrid();
    void LoadGridByPeriod();
    void CompareGrid();

  public slots:
    void grdForTransmittal_Click();
    void cmdExit_Click();

  signals:
    void claimPicked(const QString& admNum);
    void claimTakenBack(const QString& admNum);

  protected:
    void reject() override;

  private:
    void Grid_Init();
    void grdTransmittal_Init();
    void bind(const QString& procedure, const QVariantList& args);
    void setState(int row, const QString& state);
    void searchChanged();
    void periodChanged(bool start);

    QString memberType_;
    QString memberSubType_;
    QString caseType_;
    QString caseTypeName_;
    bool refiled_ = false;
    int patientType_ = 0;
    QList<QStringList> listed_;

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
