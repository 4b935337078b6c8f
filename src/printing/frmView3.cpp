/*
 * The report number picks the registered kind that opens the report in this viewer. A failed
 * opening is told in fixed words, without the error's own text. Site settings can also have the
 * report written to disk under the window's title, for every report or for report 5 of type 4.
 */
#include "printing/frmView3.h"

#include <QDir>

#include "state/SiteProfile.h"
#include "ui/Windows.h"

namespace printing {

namespace {

using View3Kinds = ViewerKinds<frmView3>;

}  // namespace

frmView3::frmView3(QWidget* parent)
    : KindViewer(QStringLiteral("frmView3"), QStringLiteral("Report Viewer"), parent) {}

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
