/*
 * Runs a caller's stored procedure for a criterion and lets the user choose one row of the result.
 * Form_Load resets the choice, gets the rows from runQuery, binds them to the grid and records
 * their number in dataRows_, which the later steps test through hasRows. Moving in the grid copies
 * the description into the search box; the button, choose() and Enter in the box end in
 * cmdSelect_Click, which stores the choice and accepts. A refused or failed query yields an empty
 * list, so loading continues the same way.
 */
#include "entry/frmSearcher.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "outside/controls/FlatButton.h"
#include "state/Hospital.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/SearchBoxTyping.h"
#include "ui/Windows.h"

namespace entry {

namespace {

// Column 0 is the fixed column, so the fields of the result start at column 1.
constexpr int kColDescription = 1;
constexpr int kSearcherColCode = 2;

// "Patient_Data..sp_Adm_SearchPackage '##'": a procedure name, then the placeholder as its one
// quoted argument.
const QRegularExpression& procedureWithCriterion() {
    // Built once and shared by later calls. Group 1 is the name, whose parts are joined by one or
    // two dots: "Db..proc '##'" and "dbo.proc '##';" match, while "exec proc '##'" does not,
    // because a space cannot stand inside the name.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*([A-Za-z_]\w*(?:\.\.?[A-Za-z_]\w*)*)\s+'##'\s*;?\s*$)"));
    return form;
}

// What the list shows when the search gives nothing: the heading of each column, no row.
data::RecordSet emptyList() {
    // The two fields keep the columns that Form_Load sizes afterwards, even without rows.
    return data::RecordSet({QStringLiteral("Description"), QStringLiteral("code")});
}

}  // namespace

frmSearcher::frmSearcher(QWidget* parent)
    : ui::PickerDialog(QStringLiteral("frmSearcher"), parent) {
    lblSTitle_ = new QLabel(this);
    lblSTitle_->setObjectName(QStringLiteral("lblSTitle"));
    QFont titleFont = lblSTitle_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblSTitle_->setFont(titleFont);
    lblTitle_ = new QLabel(this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblHospital_ = new QLabel(this);
    lblHospital_->setObjectName(QStringLiteral("lblHospital"));

    txtSearchStr_ = makeSearchBox(this, QStringLiteral("txtSearchStr"), QStringLiteral("'"));
    grdDispWindow_ = makeList(QStringLiteral("Records List"), QStringLiteral("grdDispWindow"));

    cmdSelect_ = new outside::FlatButton(QStringLiteral("&Select"), this);
    cmdSelect_->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel_ = new outside::FlatButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSTitle_);
    layout->addWidget(lblHospital_);
    layout->addWidget(lblTitle_);
    layout->addWidget(txtSearchStr_);
    layout->addWidget(grdDispWindow_->parentWidget(), 1);
    layout->addLayout(makeButtonRow(cmdSelect_, cmdCancel_));
    resize(ui::twipsSize(7200, 6000));

    connect(grdDispWindow_, &ui::FlexGrid::RowColChange, this,
            &frmSearcher::grdDispWindow_RowColChange);
}

// The map is filled whether or not a row was chosen. clearChoice resets only valid_, so code and
// Description can still hold earlier values and a reader has to test Valid first.
QVariant frmSearcher::choice() const {
    return QVariantMap{{QStringLiteral("Valid"), valid_},
                       {QStringLiteral("code"), code_},
                       {QStringLiteral("Description"), description_}};
}

// Shows its own message and returns an empty list on a refused form or a failed call, so Form_Load
// needs no error handling for the search.
data::RecordSet frmSearcher::runQuery() const {
    const QRegularExpressionMatch call = procedureWithCriterion().match(query_);
    if (!call.hasMatch()) {
        ui::MsgBox(QStringLiteral("The search cannot be run: it is not a stored procedure with "
                                  "the search text as its one argument."),
                   ui::vbCritical + ui::vbOKOnly);
        return emptyList();
    }
    try {
        // Only the name is taken from the query text. The criterion travels as a separate argument
        // and is not written into the place of '##'.
        return data::connection().call(call.captured(1), {criteria_});
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
        return emptyList();
    }
}

void frmSearcher::Form_Load() {
    // Reset before the search, so reopening the window cannot hand back the choice of an earlier
    // run.
    valid_ = false;
    code_.clear();
    description_.clear();

    const data::RecordSet rows = runQuery();
    grdDispWindow_->setFixedRows(1);
    grdDispWindow_->setFixedCols(1);
    data::setDataSource(*grdDispWindow_, rows);
    // Counted from the record set, as the grid's row count also includes the heading row.
    dataRows_ = rows.recordCount();
    cmdSelect_->setEnabled(hasRows());

    lblHospital_->setText(state::hospital().strHospitalName);
    setWindowTitle(searchCaption_);
    lblSTitle_->setText(searchCaption_);
    lblTitle_->setText(searchCaption_);

    for (int c = 1; c < grdDispWindow_->Cols(); ++c) {
        if (QTableWidgetItem* heading = grdDispWindow_->table()->horizontalHeaderItem(c)) {
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
        }
    }
    // Row 1 is the first row below the heading and exists as data only when the search found
    // something.
    if (hasRows()) {
        grdDispWindow_->setRow(1);
    }
    grdDispWindow_->setCol(kColDescription);
    grdDispWindow_->setColWidth(0, 200);
    grdDispWindow_->setColWidth(kColDescription, 4150);
    grdDispWindow_->setColWidth(kSearcherColCode, 2000);
    // The search box shows the current row's description, also when binding left the current
    // cell where it was.
    grdDispWindow_RowColChange();
}

// Puts the focus in the search box whenever the window is shown or becomes active, then lets the
// base class handle the event as usual.
bool frmSearcher::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        Form_Activate();
    }
    return ui::PickerDialog::event(event);
}

void frmSearcher::Form_Activate() {
    txtSearchStr_->setFocus();
}

void frmSearcher::grdDispWindow_RowColChange() {
    ui::SearchBoxTyping::setText(
        *txtSearchStr_, grdDispWindow_->TextMatrix(grdDispWindow_->Row(), kColDescription));
}

// Stores code and description of the current row, marks them valid and closes the dialog. With an
// empty list it does nothing, which also covers callers that do not go through the disabled
// button.
void frmSearcher::cmdSelect_Click() {
    if (!hasRows()) {
        return;
    }
    const int row = grdDispWindow_->Row();
    code_ = grdDispWindow_->TextMatrix(row, kSearcherColCode);
    description_ = grdDispWindow_->TextMatrix(row, kColDescription);
    valid_ = true;
    accept();
}

// Down moves from the box into the list, Return and Enter choose. Both work from the top visible
// row and not from the row that was current before. These keys return true even when the list is
// empty; other keys return false.
bool frmSearcher::searchBoxKeyDown(int key) {
    if (key == Qt::Key_Down) {
        // Nothing to move to in an empty list.
        if (hasRows()) {
            grdDispWindow_->setRow(grdDispWindow_->TopRow());
            grdDispWindow_->setFocus();
        }
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (hasRows()) {
            // cmdSelect_Click reads the grid's current row, so the row has to be set first.
            grdDispWindow_->setRow(grdDispWindow_->TopRow());
            cmdSelect_Click();
        } else {
            // With nothing to choose, Enter just moves the focus on.
            focusNextChild();
        }
        return true;
    }
    return false;
}

// The picker by name: its properties from the arguments, shown modal; the caller reads back
// Valid, code and Description.
DAVRELON_WINDOW(frmSearcher) {
    return ui::pickerWindow<frmSearcher>();
}

}  // namespace entry
