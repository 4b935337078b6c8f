#pragma once

#include "members/AvailmentWindow.h"

namespace members {

// "Patient Account": a patient's availments, opened on the hospital number HospNum, and their
// print.
class frmPatientAccount : public AvailmentWindow {
    Q_OBJECT
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
  public:
    explicit frmPatientAccount(QWidget* parent = nullptr);

    const QString& HospNum() const { return hospNum_; }
    void setHospNum(const QString& value) { hospNum_ = value; }
    void Form_Load() override;

  private:
    QString hospNum_;
};

}  // namespace members
