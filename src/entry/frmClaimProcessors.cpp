/*
 * Shows and saves who processed each of the five forms of one claim, with an employee search as a
 * helper window. The rows are built in the order of formTypes(), and that shared order is how a
 * form type finds its row everywhere else. Loading fills all the rows from one record, while a
 * save sends a single row after the user prompt. A code reaches a row by typing and pressing Enter
 * or by a pick in the search, which writes straight into the row's boxes, so the search must be
 * told its form type before it is shown.
 */
#include "entry/frmClaimProcessors.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/mdlMembers_People.h"
#include "data/widgets/GridSource.h"
#include "entry/ClaimDialog.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "ui/Commands.h"
#include "ui/DateBox.h"
#include "ui/DateBoxesAccept.h"
#include "ui/FlexGrid.h"
#include "ui/MainSelection.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace entry {

// The position of a type in this list is also its index in rows_, and its text is the prefix of
// the record's columns, so the order and the spelling both matter. The list is built on the first
// call and shared after that.
const QStringList& frmClaimProcessors::formTypes() {
    static const QStringList types{QStringLiteral("CF1"), QStringLiteral("CF2"),
                                   QStringLiteral("CF3"), QStringLiteral("CF4"),
                                   QStringLiteral("CSF")};
    return types;
}

frmClaimProcessors::frmClaimProcessors(QWidget* parent)
    : ClaimDialog(QStringLiteral("frmClaimProcessors"), parent) {
    setWindowTitle(QStringLiteral("Claim Processors"));
    auto* layout = new QVBoxLayout(this);
    for (const QString& type : formTypes()) {
        // Control names are derived from the type: CF1 gives txtcf1(0) for the code, txtcf1(1) for
        // the name, dtpcf1 for the date, and cmdcf1 and cmdcf1Save for the buttons.
        const QString stem = QStringLiteral("txt") + type.toLower();
        auto* frame = new QGroupBox(type, this);
        auto* grid = new QGridLayout(frame);
        RowControls row{new QLineEdit(frame), new QLineEdit(frame), new ui::DateBox(frame)};
        row.code->setObjectName(stem + QStringLiteral("(0)"));
        row.name->setObjectName(stem + QStringLiteral("(1)"));
        row.date->setObjectName(QStringLiteral("dtp") + type.toLower());
        row.date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        row.date->setCalendarPopup(true);
        row.code->setFixedWidth(ui::twipsSize(1100, 0).width());
        auto* find = new QPushButton(QStringLiteral("..."), frame);
        find->setObjectName(QStringLiteral("cmd") + type.toLower());
        // In a dialog an auto-default button is pressed by Enter. Turning that off here and on
        // Save leaves Enter in the boxes to the look-up.
        find->setAutoDefault(false);
        auto* save = new QPushButton(QStringLiteral("Save"), frame);
        save->setObjectName(QStringLiteral("cmd") + type.toLower() + QStringLiteral("Save"));
        save->setAutoDefault(false);
        grid->addWidget(new QLabel(QStringLiteral("Processed By:"), frame), 0, 0);
        grid->addWidget(row.code, 0, 1);
        grid->addWidget(find, 0, 2);
        grid->addWidget(row.name, 0, 3);
        grid->addWidget(new QLabel(QStringLiteral("Processed Date:"), frame), 1, 0);
        grid->addWidget(row.date, 1, 1);
        grid->addWidget(save, 1, 3, Qt::AlignRight);
        grid->setColumnStretch(3, 1);
        layout->addWidget(frame);
        row.code->installEventFilter(this);
        row.name->installEventFilter(this);
        // The type is captured by value, because the loop's reference is gone by the time a button
        // is clicked.
        connect(find, &QPushButton::clicked, this, [this, type] { search(type); });
        connect(save, &QPushButton::clicked, this, [this, type] { this->save(type); });
        rows_.append(row);
    }
    resize(ui::twipsSize(7500, 7000));
}

// The type must be one of formTypes(): an unknown one gives index -1, which at() does not accept.
// Any index other than 0 returns the name box.
QLineEdit* frmClaimProcessors::box(const QString& type, int index) const {
    const RowControls& row = rows_.at(formTypes().indexOf(type));
    return index == 0 ? row.code : row.name;
}

QDateEdit* frmClaimProcessors::datePicker(const QString& type) const {
    return rows_.at(formTypes().indexOf(type)).date;
}

void frmClaimProcessors::Form_Load() {
    LoadClaimProcessors(IdNum().trimmed());
}

// One record carries all five forms side by side, in columns such as CF1ProcessedBy,
// CF1ProcessedName and CF1ProcessedDate. Without a record the rows are reset to empty boxes and
// today's date, so nothing of an earlier claim stays on screen.
void frmClaimProcessors::LoadClaimProcessors(const QString& id) {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetClaimProcessor"), {id});
    for (int i = 0; i < rows_.size(); ++i) {
        const QString type = formTypes().at(i);
        const RowControls& row = rows_.at(i);
        if (rs.recordCount() == 0) {
            row.code->clear();
            row.name->clear();
            row.date->setDate(QDate::currentDate());
            continue;
        }
        row.code->setText(rs.text(type + QStringLiteral("ProcessedBy")));
        row.name->setText(rs.text(type + QStringLiteral("ProcessedName")));
        const QDate date = QDate::fromString(rs.text(type + QStringLiteral("ProcessedDate")),
                                             QStringLiteral("MM/dd/yyyy"));
        // A form never processed shows today.
        row.date->setDate(date.isValid() ? date : QDate::currentDate());
    }
}

// Enter in a code or name box looks up that row's code and is consumed, so the dialog does not act
// on it as well. Other keys, and Enter elsewhere, go on to the base class.
bool frmClaimProcessors::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (int i = 0; i < rows_.size(); ++i) {
                if (watched == rows_.at(i).code || watched == rows_.at(i).name) {
                    lookUp(formTypes().at(i));
                    return true;
                }
            }
        }
    }
    return ClaimDialog::eventFilter(watched, event);
}

// Takes the name from the code, even when Enter was pressed in the name box. An empty code clears
// the name, a known one fills it in, and an unknown one opens the search, which blocks until it is
// closed.
void frmClaimProcessors::lookUp(const QString& type) {
    const QString code = box(type, 0)->text();
    if (code.isEmpty()) {
        box(type, 1)->clear();
        return;
    }
    if (!mdlMembers::LoadEmployeeName(code)) {
        search(type);
    }
    // The typed code once more: a pick in the search has written its own code and name.
    if (const auto name = mdlMembers::LoadEmployeeName(code)) {
        box(type, 1)->setText(*name);
    }
}

// The form type is set before the window is shown, since pick() uses it to find the row to write
// to.
void frmClaimProcessors::search(const QString& type) {
    frmSearchEmployee& window = ui::Instances::fresh<frmSearchEmployee>();
    window.setCType(type);
    window.showModal();
}

// The checks run from cheap to costly: the date as typed, then a code and a name, then the user
// prompt, and only then the database call. Leaving at any of them writes nothing and keeps the row
// as it stands.
void frmClaimProcessors::save(const QString& type) {
    if (!ui::dateBoxAccepts(datePicker(type))) {
        return;
    }
    const QString code = box(type, 0)->text();
    const QString name = box(type, 1)->text();
    if (code.isEmpty() || name.isEmpty()) {
        ui::MsgBox(QStringLiteral("Unknown. Make sure the Employee has user rights."),
                   ui::vbOKOnly);
        return;
    }
    auto& prompt = ui::Instances::fresh<rights::frmTransaction_UserValidation>();
    prompt.setRemarks(QStringLiteral("Update ") + type + QStringLiteral(" Processor"));
    prompt.setIdNum(IdNum());
    prompt.fraRemarks()->setTitle(QStringLiteral("Reason of update."));
    ui::Dialogs::exec(prompt);
    // The prompt's outcome comes back through the shared hospital state, not through the dialog's
    // result, so it is read right after the prompt closes.
    if (!state::hospital().blnUserValidated) {
        return;
    }
    try {
        // The type tells the procedure which form to update. The other four rows are not sent, so
        // unsaved edits there stay only on screen.
        data::connection().call(QStringLiteral("Davrelon..Davre_UpdateClaimProcessor"),
                                {IdNum().trimmed(), type, code.trimmed(), name.trimmed(),
                                 datePicker(type)->date(), data::employeeCode(), 1});
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
        return;
    }
    ui::MsgBox(QStringLiteral("Successfully Saved!"), ui::vbOKOnly);
}

frmSearchEmployee::frmSearchEmployee(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearchEmployee"));
    setWindowTitle(QStringLiteral("Search Employee"));
    setModal(true);
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    flxEmployee_ = new ui::FlexGrid(this);
    flxEmployee_->setObjectName(QStringLiteral("flxEmployee"));
    flxEmployee_->setSelectionMode(1);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search Employee:"), this));
    top->addWidget(txtSearch_, 1);
    layout->addLayout(top);
    layout->addWidget(flxEmployee_, 1);
    resize(ui::twipsSize(6300, 5000));
    // Each change of the text runs a new employee query. showModal() blocks this signal while it
    // empties the box.
    connect(txtSearch_, &QLineEdit::textChanged, this,
            [this](const QString& text) { LoadEmployees(text); });
    connect(flxEmployee_, &ui::FlexGrid::DblClick, this, &frmSearchEmployee::pick);
}

void frmSearchEmployee::FormatEmployeeGrid() {
    flxEmployee_->setCols(3);
    flxEmployee_->setFormatString(QStringLiteral("   |<Code |<Employee Name     "));
    // Column 0 has no width and so is not seen. The code is in column 1 and the name in column 2,
    // which are the columns pick() reads.
    flxEmployee_->setColWidth(0, 0);
    flxEmployee_->setColWidth(1, 1500);
    flxEmployee_->setColWidth(2, 4300);
}

void frmSearchEmployee::LoadEmployees(const QString& text) {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_LoadEmployee"), {text});
    if (rs.recordCount() == 0) {
        // With no match the old cells are blanked and the data source is left alone, so no
        // employee of the previous search can be picked.
        blankCells(*flxEmployee_);
        return;
    }
    FormatEmployeeGrid();
    data::setDataSource(*flxEmployee_, rs);
    // Applied again after the data is bound, so these headings and widths are the last ones set.
    FormatEmployeeGrid();
}

int frmSearchEmployee::showModal() {
    {
        // Clearing a box that held text would fire textChanged and run LoadEmployees outside the
        // try below. Blocked, the full list is loaded just once, where a failure is shown and the
        // window still opens.
        const QSignalBlocker quiet(txtSearch_);
        txtSearch_->clear();
    }
    try {
        LoadEmployees(QString());
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
    FormatEmployeeGrid();
    txtSearch_->setFocus();
    return ui::Dialogs::exec(*this);
}

void frmSearchEmployee::pick() {
    const int row = flxEmployee_->Row();
    const QString code = flxEmployee_->TextMatrix(row, 1).trimmed();
    // Row 0 holds the headings, and a blanked grid has empty codes, so a double-click on either
    // picks nothing and leaves the window open.
    if (row < 1 || code.isEmpty()) {
        return;
    }
    frmClaimProcessors& processors = ui::Instances::get<frmClaimProcessors>();
    // Guards box(), which needs a known type. With an unknown one nothing is written and the
    // window stays open.
    if (!frmClaimProcessors::formTypes().contains(cType_)) {
        return;
    }
    processors.box(cType_, 0)->setText(code);
    processors.box(cType_, 1)->setText(flxEmployee_->TextMatrix(row, 2).trimmed());
    accept();
}

DAVRELON_WINDOW(frmClaimProcessors) {
    return claimDialogWindow<frmClaimProcessors>();
}

// The processors of the selected patient's claim; the caption names the patient.
DAVRELON_COMMAND(frmDavrelon, mnu_ClaimProcessor) {
    ui::MainSelection* selection = ui::MainSelection::of(host);
    const QString id = selection != nullptr ? selection->GetIDNUM().trimmed() : QString();
    if (id.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select a patient."), ui::vbOKOnly);
        return;
    }
    // The trimmed id goes along as IdNum, and the caption joins it to column 0 of the list on the
    // selected tab, in the form "id - cell".
    ui::Windows::open(
        QStringLiteral("frmClaimProcessors"),
        {{QStringLiteral("IdNum"), id},
         {QStringLiteral("Caption"),
          id + QStringLiteral(" - ") + mainListCell(host, selection->selectedTab(), 0)}});
}

}  // namespace entry
