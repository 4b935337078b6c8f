#pragma once

#include "entry/ClaimDialog.h"

class QPlainTextEdit;

namespace entry {

// The free-text final diagnosis of an admission: shown, edited and saved (the out-patient
// computation requires one before it computes). The window keeps nothing.
class frmFinalDiagnosis : public ClaimDialog {
    Q_OBJECT
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
  public:
    explicit frmFinalDiagnosis(QWidget* parent = nullptr);
    const QString& HospNum() const { return hospNum_; }
    void setHospNum(const QString& value) { hospNum_ = value; }

  public slots:
    void cmdSave_Click();

  protected:
    void Form_Load() override;

  private:
    QString hospNum_;
    QPlainTextEdit* txtFinalDx_;
};

// The admission diagnosis of an admission, for reading; Esc closes it. Nothing opens it yet.
class frmAdmDiagnosis : public ClaimDialog {
    Q_OBJECT
  public:
    explicit frmAdmDiagnosis(QWidget* parent = nullptr);

  protected:
    void Form_Load() override;

  private:
    QPlainTextEdit* txtAdmDx_;
};

}  // namespace entry
