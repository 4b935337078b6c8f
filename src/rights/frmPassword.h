#pragma once

#include "rights/PasswordPrompt.h"

namespace rights {

// The supervisor password prompt that guards the rights editor at four sites and a second print of
// a Claim Form 2 page: accounts of department(s) 46.
class frmPassword : public PasswordPrompt {
    Q_OBJECT
  public:
    explicit frmPassword(QWidget* parent = nullptr);
};

}  // namespace rights
