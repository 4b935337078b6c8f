// The main window's master-file items, served by the windows of this area.
#include "state/Settings.h"
#include "ui/Commands.h"
#include "ui/Windows.h"

DAVRELON_COMMAND(frmDavrelon, mnuBuildFilesClassification) {
    ui::Windows::open(state::settings().blnAllowBuildFileNew ? QStringLiteral("frmBuildFilesNew")
                                                             : QStringLiteral("frmBuildFiles"));
}

DAVRELON_COMMAND(frmDavrelon, mnuBuildFileLogs) {
    ui::Windows::open(QStringLiteral("frmBuildFileLogs"));
}

DAVRELON_COMMAND(frmDavrelon, mnuHospitalInfo) {
    ui::Windows::open(QStringLiteral("frmHospInfo"));
}

DAVRELON_COMMAND(frmDavrelon, mnuSignatories) {
    ui::Windows::open(QStringLiteral("frmSignatory"));
}

DAVRELON_COMMAND(frmDavrelon, mnuPurging) {
    ui::Windows::open(QStringLiteral("frmPurging"));
}

// Browsing the scale: the picker shows without its OK button.
DAVRELON_COMMAND(frmDavrelon, mnu_RUVPoints) {
    ui::Windows::open(QStringLiteral("frmRVS"), {{QStringLiteral("Browse"), true}});
}
