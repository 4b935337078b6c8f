#pragma once

#include "entry/ClaimDialog.h"

class QPlainTextEdit;

namespace entry {

// The procedures the medical records hold for one admission, for reading: the written
// procedures and the coded procedures' descriptions, one per line. Saves nothing.
class frmProcedures : public ClaimDialog {
    Q_OBJECT
  public:
    explicit frmProcedures(QWidget* parent = nullptr);

  protected:
    void Form_Load() override;

  private:
    QPlainTextEdit* txtWrittenProc_;
    QPlainTextEdit* txtICDProc_;
};

}  // namespace entry
