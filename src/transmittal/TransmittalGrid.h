#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class QCloseEvent;
class QDialog;
class QEvent;
class QObject;
class QWidget;
class QLineEdit;

namespace data {
class Db;
}
namespace ui {
class FlexGrid;
}

// What the transmittal windows share about their claims grids and their site variants.
namespace transmittal {

// The claims grid's empty layout: the format, two rows, the widths of the row number, the
// admission number and the names from a tenth of the grid's width, the rest hidden, and the
// row numbered "1".
void clearClaimsGrid(ui::FlexGrid& grid, const QString& format, int cols);
// The first row from 1 whose admission number (column 1, trimmed) is the number, trimmed and
// compared with its letter case; 0 when none is.
int searchFromList(const ui::FlexGrid& grid, const QString& admNum);
// Whether a row below the header holds an admission number.
bool thereAreEntries(const ui::FlexGrid& grid);
// Lays the window out before its first showing, so that grids sized from their width see it.
void activateLayouts(QWidget& window);
// Gives the grid the format's headers and the number of columns, keeping the texts of the rows
// below the header in the columns beyond the format's (a format sets as many columns as it
// names).
void applyFormat(ui::FlexGrid& grid, const QString& format, int cols);
// Writes each row's index into column 0 of rows 1 to the last, after the prefix.
void numberRows(ui::FlexGrid& grid, const QString& prefix = QString());
// A key typed in an admission-number box: Enter runs the add (true: handled), every other
// letter is put in as a capital.
// enter tells that the key was Enter.
bool admissionBoxKey(QLineEdit* box, QEvent* event, bool& enter);
// The text of a failure a window shows after its own prefix.
QString describe(const std::exception& e);
// Runs the work in one transaction on the session's connection; a failure changes nothing,
// shows "Unable to save. Please check " and the error, and gives false.
bool saveInTransaction(const std::function<void(data::Db&)>& work);
// The question before a transmittal window closes; true when the clerk answers Yes.
bool closingConfirmed();
// A transmittal window's close: asked first unless ask is false; "No" keeps it open.
void closeAfterQuestion(QDialog& window, QCloseEvent* event, bool ask);
// A key in the admission-number box of a window: Enter runs the add, letters become capitals;
// true when the key was handled.
bool admissionBoxEvent(QLineEdit* box, QObject* watched, QEvent* event,
                       const std::function<void()>& add);

}  // namespace transmittal
