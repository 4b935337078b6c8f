#include "reports/ViewerValues.h"

#include <QStringList>

#include "printing/frmView.h"
#include "ui/Windows.h"

namespace reports {

void setViewerValues(printing::frmView& viewer, const ViewerValues& values) {
    // One value at a time, in the order given: a later value may rely on an earlier one.
    for (const auto& [name, value] : values) {
        ui::setArguments(viewer, ui::WindowArgs{{name, value}});
    }
}

QString viewerValuesText(const ViewerValues& values) {
    QStringList parts;
    for (const auto& [name, value] : values) {
        parts << name + QLatin1Char('=') + value.toString();
    }
    return parts.join(QLatin1Char(';'));
}

}  // namespace reports
