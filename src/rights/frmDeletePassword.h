#pragma once

#include "rights/PasswordPrompt.h"

namespace rights {

// The supervisor password prompt that guards the deletion of the insurer's payments: accounts of
// department(s) 8,00.
class frmDeletePassword : public PasswordPrompt {
    Q_OBJECT
  public:
    explicit frmDeletePassword(QWidget* parent = nullptr);
};

}  // namespace rights
