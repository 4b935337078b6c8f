#pragma once

#include "masters/BuildFileWindow.h"

namespace masters {

// The older build-file maintenance window: categories A to C and, where the hospital keeps it,
// the not-compensable flag (NC) of the equipment items among the other revenues.
class frmBuildFiles : public BuildFileWindow {
    Q_OBJECT

  public:
    explicit frmBuildFiles(QWidget* parent = nullptr)
        : BuildFileWindow(QStringLiteral("frmBuildFiles"), true, parent) {}
};

}  // namespace masters
