#pragma once

#include "members/AvailmentWindow.h"

namespace members {

// "Member Account": a member's availments.
class frmMemberAccount : public AvailmentWindow {
    Q_OBJECT
  public:
    explicit frmMemberAccount(QWidget* parent = nullptr);
};

}  // namespace members
