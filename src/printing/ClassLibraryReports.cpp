// The class library's report runner: opens a template of the report folder, gives its
// parameter fields the caller's arguments in order and shows it in a viewer window of its own.

#include <QDialog>
#include <QVBoxLayout>
#include <memory>

#include "data/RaisedError.h"
#include "outside/ClassLibrary.h"
#include "printing/engine/Report.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/ReportViewer.h"
#include "state/Hospital.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/ScreenFit.h"

namespace printing {

namespace {

void runClassLibraryReport(const outside::ClassLibrary& classes, const QString& file,
                           const QVariantList& arguments) {
    QDialog window;
    window.setObjectName(QStringLiteral("frmClassLibraryReport"));
    window.setWindowTitle(QString(file).remove(QStringLiteral(".rpt"), Qt::CaseInsensitive));
    ui::fitToScreen(window, ui::SmallScreenArea);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* viewer = new engine::ReportViewer(&window);
    viewer->setObjectName(QStringLiteral("CRViewer1"));
    layout->addWidget(viewer);
    try {
        std::shared_ptr<engine::Report> report = engine::Application().OpenReport(file);
        report->setReportTitle(state::hospital().strHospitalName);
        report->setReportComments(state::hospital().strHospitalAddress);
        engine::ParameterFieldList& fields = report->ParameterFields();
        for (int n = 1; n <= std::min(fields.Count(), static_cast<int>(arguments.size())); ++n) {
            fields.Item(n).AddCurrentValue(arguments[n - 1].toString());
        }
        viewer->setReportSource(report);
        viewer->setDisplayToolbar(true);
        viewer->ViewReport();
    } catch (const std::exception& e) {
        ui::MsgBox(QStringLiteral("Unable to open the report! Please contact EDP personell for "
                                  "assistance.") +
                       data::errorDescription(e),
                   ui::vbInformation);
        return;
    }
    // The runner exports nothing by itself; the export settings only name the file.
    Q_UNUSED(classes);
    ui::Dialogs::exec(window);
}

[[maybe_unused]] const bool runnerInstalled =
    outside::ClassLibrary::setReportRunner(&runClassLibraryReport);

}  // namespace

}  // namespace printing
