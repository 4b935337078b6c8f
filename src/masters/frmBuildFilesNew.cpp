/*
 * Supplies the frmBuildFilesNew window; its behaviour comes from BuildFileWindow.
 */
#include "masters/frmBuildFilesNew.h"

#include "ui/Windows.h"

namespace masters {

DAVRELON_WINDOW(frmBuildFilesNew) {
    return ui::loadedWindow<frmBuildFilesNew>();
}

}  // namespace masters
