#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;

namespace printing {

// The Claim Form 3 dialog of the older forms: who the form is for, and a button per page that
// prints the front or the back of Claim Form 3 (report kind 64). It stays open after each
// print so that both pages can be printed one after the other.
class frmClaimForm3 : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString PatientName READ PatientName WRITE setPatientName)
    Q_PROPERTY(QString DCRDate READ DCRDate WRITE setDCRDate)

  public:
    frmClaimForm3();

    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& v) { idNum_ = v; }
    const QString& PatientName() const { return patientName_; }
    void setPatientName(const QString& v) { patientName_ = v; }
    const QString& DCRDate() const { return dcrDate_; }
    void setDCRDate(const QString& v) { dcrDate_ = v; }

  public slots:
    void Form_Load();
    // Index 0 the front page, any other the back.
    void cmdPrint_Click(int index);
    void cmdClose_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QString idNum_;
    QString patientName_;
    QString dcrDate_;
    QList<QLabel*> lblHeading_;
};

}  // namespace printing
