#include "printing/frmView2.h"

#include <QCoreApplication>

#include "data/RaisedError.h"
#include "state/SiteProfile.h"
#include "ui/Windows.h"

namespace printing {

namespace {

using View2Kinds = ViewerKinds<frmView2>;

}  // namespace

frmView2::frmView2(QWidget* parent)
    : KindViewer(QStringLiteral("frmView2"), QStringLiteral("Report Viewer"), parent) {}

void frmView2::runKind() {
    View2Kinds::run(WhatReport(), *this);
}

QString frmView2::openFailureText(const std::exception& error) const {
    return QStringLiteral(
               "Unable to open the report! Please contact EDP personell for assistance. ") +
           data::errorDescription(error);
}

void frmView2::automaticExport() {
    // Claims without payments at every site; every report where the site asks for it. Written into
    // the program's folder.
    if (WhatReport() == 28 || state::site().viewerExportsEveryReport) {
        exportToDisk(QCoreApplication::applicationDirPath(), windowTitle());
    }
}

}  // namespace printing

DAVRELON_WINDOW(frmView2) {
    return printing::viewerWindow<printing::frmView2>();
}
