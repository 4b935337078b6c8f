#pragma once

#include <QDialog>

#include "computation/SlashingTarget.h"

namespace adjustments {

// A slashing window's closing: the hand-back to the open computation window runs once per
// opening, whether the window is left by its Close button, Esc or the title-bar close box.
class SlashingDialog : public QDialog {
  public:
    using QDialog::QDialog;

  protected:
    // What the closing window knows of itself.
    virtual computation::SlashingClose closing() const = 0;
    // The start of an opening: the next closing hands back again.
    void armHandBack() { handedBack_ = false; }
    // The Close button.
    void closeWithHandBack();
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void handBackOnce();
    bool handedBack_ = false;
};

}  // namespace adjustments
