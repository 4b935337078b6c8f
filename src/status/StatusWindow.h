#pragma once

#include <QString>
#include <QVariantMap>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace data {
class RecordSet;
}
namespace ui {
class FlexGrid;
}

namespace status {

// A list of the claim-status windows: a row-selecting grid named `name`, added to `into`.
ui::FlexGrid* makeStatusGrid(QWidget* parent, const QString& name, QBoxLayout* into);

// A button with its caption and object name, not taking Enter.
QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& name);

// Shows the rows in the grid under the format string and widths (twips); the rows numbered
// 1, 2, 3, ... in column 0 when `numberRows`. No row: the headers over one empty row.
void showRows(ui::FlexGrid& grid, const data::RecordSet& rows, const QString& format,
              const QList<int>& widths, bool numberRows);

// A guarded action: while the hospital asks for user verification, shows the supervisor prompt
// with the remark naming the action; true when the action may go on (blnUserValidated).
bool supervisorAllows(const QString& remarks, const QString& idNum = QString());

// Opens a window that another area provides, by name; while that area has not registered it yet,
// says so in a message instead.
void openOtherAreasWindow(const QString& name, const QVariantMap& args = {});

}  // namespace status
