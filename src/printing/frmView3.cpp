#include "printing/frmView3.h"

#include <QDir>

#include "state/SiteProfile.h"
#include "ui/Windows.h"

namespace printing {

namespace {

using View3Kinds = ViewerKinds<frmView3>;

}  // namespace

// Design: client area 6705 x 5685 twips; "&Print" at 960, 450, "&More" at 1935, 450, the
// panel at 1920, 780 (15 twips a pixel).
frmView3::frmView3(QWidget* parent)
    : KindViewer(QStringLiteral("frmView3"), QStringLiteral("frmView"),
                 Design{QSize(447, 379), QPoint(64, 30), QPoint(129, 30), QPoint(128, 52)},
                 parent) {}

void frmView3::runKind() {
    View3Kinds::run(WhatReport(), *this);
}

QString frmView3::openFailureText(const std::exception&) const {
    return QStringLiteral(
        "Unable to open the report! Please contact EDP personell for assistance.");
}

void frmView3::automaticExport() {
    // Written into the process's current folder.
    if (state::site().viewerExportsReportFiveOfTypeFour && ReportType() == 4 && WhatReport() == 5) {
        exportToDisk(QDir::currentPath(), windowTitle());
    }
    if (state::site().viewerExportsEveryReport) {
        exportToDisk(QDir::currentPath(), windowTitle());
    }
}

}  // namespace printing

DAVRELON_WINDOW(frmView3) {
    return printing::viewerWindow<printing::frmView3>();
}
