/*
 * Supplies the frmBuildFiles window; its behaviour comes from BuildFileWindow.
 */
#include "masters/frmBuildFiles.h"

#include "ui/Windows.h"

namespace masters {

DAVRELON_WINDOW(frmBuildFiles) {
    return ui::loadedWindow<frmBuildFiles>();
}

}  // namespace masters
