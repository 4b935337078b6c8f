#pragma once

#include <QStringList>

#include "entry/ClaimDialog.h"

class QPlainTextEdit;

namespace entry {

// What the medical records hold for one admission: the admission diagnosis, the written final
// diagnosis, the coded final diagnoses. Hands the first five coded diagnoses (ICD1..ICD5,
// ICDDesc1..ICDDesc5) and the first five written final diagnoses (Diag1..Diag5) back to the
// opener. Saves nothing. By name: answer a map of the fifteen values.
class frmDiagnosis : public ClaimDialog {
    Q_OBJECT
  public:
    explicit frmDiagnosis(QWidget* parent = nullptr);

    // n from 1 to 5; "" when there are fewer.
    QString ICD(int n) const { return icd_.value(n - 1); }
    QString ICDDesc(int n) const { return icdDesc_.value(n - 1); }
    QString Diag(int n) const { return diag_.value(n - 1); }
    QVariant answer() const override;

  protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QStringList icd_;
    QStringList icdDesc_;
    QStringList diag_;
    QPlainTextEdit* txtAdmDx_;
    QPlainTextEdit* txtDiagnosis_;
    QPlainTextEdit* txtICD_;
    QPlainTextEdit* txtDescription_;
};

}  // namespace entry
