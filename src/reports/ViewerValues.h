#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace printing {
class frmView;
}

namespace reports {

// A value handed to a report viewer: the viewer property's name and its value.
using ViewerValue = QPair<QString, QVariant>;
using ViewerValues = QList<ViewerValue>;

// Sets the values on the report viewer, in order. Throws ui::RegistryError for a name the
// viewer has no such value of.
void setViewerValues(printing::frmView& viewer, const ViewerValues& values);

// "Name=value;Name=value", in order (for the record and for tests).
QString viewerValuesText(const ViewerValues& values);

}  // namespace reports
