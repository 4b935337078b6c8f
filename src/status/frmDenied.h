#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace status {

// "Denied Claims": the insurer's denial of one claim and the hospital's appeal, and the letter
// of a denied or returned claim. Reached by name with IdNum and PatientName.
class frmDenied : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString PatientName READ PatientName WRITE setPatientName)

  public:
    explicit frmDenied(QWidget* parent = nullptr);

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& idNum) { idNum_ = idNum; }
    QString PatientName() const { return patientName_; }
    void setPatientName(const QString& name) { patientName_ = name; }

    void Form_Load() override;
    void ClearAll();
    void LoadInfo();
    // A date box's text: blank, or a date from 01/01/1995 on; otherwise "Invalid date!".
    static bool ValidDate(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Save, and with `print` the letter's mark, in one transaction; false when nothing was
    // written (refused prompt, invalid date, failure).
    bool save(bool print);
    void Command1_Click();

    QString idNum_;
    QString patientName_;
    QLabel* lblPatInfo_[2];
    QLineEdit* dtDenied_;
    QLineEdit* txtReasonForDenial_;
    QLineEdit* dtAppeal_;
    QLineEdit* dtApproved_;
    QLineEdit* dtDeniedMan_;
    QLineEdit* txtReasonDenied_;
    QRadioButton* optLetter_[2];
};

}  // namespace status
