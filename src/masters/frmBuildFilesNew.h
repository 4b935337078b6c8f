#pragma once

#include "masters/BuildFileWindow.h"

namespace masters {

// The build-file maintenance window: a click on M or NM clears the category marks.
class frmBuildFilesNew : public BuildFileWindow {
    Q_OBJECT

  public:
    explicit frmBuildFilesNew(QWidget* parent = nullptr)
        : BuildFileWindow(QStringLiteral("frmBuildFilesNew"), false, parent) {}
};

}  // namespace masters
