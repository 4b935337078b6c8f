/*
 * Shows a modal dialog that searches a list of dialysis registrations and edits one at a time.
 * Search text and type go through search to LoadPDDList, which fills the grid; a confirmed
 * double-click on a row passes its number to LoadPDDInfo, which fills the entry boxes.
 * cmdSave_Click checks the entry, stores it and then takes the Cancel path to empty the form and
 * reload the list. The enabled state of the Save button is shared by these steps: searching and
 * clearing switch it off, while loading a record or changing the last name switches it on.
 */
#include "entry/frmPDD.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "entry/ClaimDialog.h"
#include "ui/Commands.h"
#include "ui/DateBox.h"
#include "ui/DateBoxesAccept.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace entry {

namespace {

const QString kTitle = QStringLiteral("PhilHealth Dialysis Database");

QLineEdit* entryBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Runs a database step; a failure is shown and reported as false.
template <class F>
bool guarded(F&& step) {
    // A step that returns early still counts as success; false means that it threw. Whatever the
    // step changed before the exception stays changed.
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
        return false;
    }
}

}  // namespace

frmPDD::frmPDD(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPDD"));
    setWindowTitle(kTitle);
    setModal(true);
    auto* title = new QLabel(kTitle, this);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);

    auto* typeFrame = new QGroupBox(QStringLiteral("Search Type"), this);
    auto* typeRow = new QHBoxLayout(typeFrame);
    // The group makes the three options exclude each other. None is ticked here, so a search can
    // run with no type chosen.
    auto* group = new QButtonGroup(this);
    const char* captions[] = {"Name", "PIN", "PDD"};
    for (int i = 0; i < 3; ++i) {
        optSearchType_[i] = new QRadioButton(QString::fromLatin1(captions[i]), typeFrame);
        optSearchType_[i]->setObjectName(QStringLiteral("optSearchType(%1)").arg(i));
        group->addButton(optSearchType_[i]);
        typeRow->addWidget(optSearchType_[i]);
    }
    txtSearch_ = entryBox(this, "txtSearch");
    cmdSearch_ = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch(0)"));
    // In a QDialog, push buttons are auto-default, and Enter in a text box would click one of
    // them. This is switched off for Search, Save and Cancel alike.
    cmdSearch_->setAutoDefault(false);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(typeFrame);
    searchRow->addWidget(new QLabel(QStringLiteral("Search:"), this));
    searchRow->addWidget(txtSearch_, 1);
    searchRow->addWidget(cmdSearch_);

    auto* listFrame = new QGroupBox(QStringLiteral("List of PDD"), this);
    flxPDDList_ = new ui::FlexGrid(listFrame);
    flxPDDList_->setObjectName(QStringLiteral("flxPDDList"));
    flxPDDList_->setSelectionMode(1);
    flxPDDList_->setToolTip(QStringLiteral("Double-click to Update PDD Info."));
    auto* listLayout = new QVBoxLayout(listFrame);
    listLayout->addWidget(flxPDDList_);

    auto* info = new QGroupBox(QStringLiteral("PIN :"), this);
    info->setObjectName(QStringLiteral("frmPDDInfo"));
    auto* form = new QFormLayout(info);
    txtPDD_ = entryBox(info, "txtPDD");
    txtPIN_ = entryBox(info, "txtPIN");
    txtLName_ = entryBox(info, "txtLName");
    txtFName_ = entryBox(info, "txtFName");
    txtMName_ = entryBox(info, "txtMName");
    dpPDDRegDate_ = new ui::DateBox(info);
    dpPDDRegDate_->setObjectName(QStringLiteral("dpPDDRegDate"));
    dpPDDRegDate_->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dpPDDRegDate_->setCalendarPopup(true);
    chkActive_ = new QCheckBox(QStringLiteral("Active"), info);
    chkActive_->setObjectName(QStringLiteral("chkActive"));
    form->addRow(QStringLiteral("PDD # :"), txtPDD_);
    form->addRow(QStringLiteral("PIN :"), txtPIN_);
    form->addRow(QStringLiteral("LastName :"), txtLName_);
    form->addRow(QStringLiteral("FirstName :"), txtFName_);
    form->addRow(QStringLiteral("MiddleName :"), txtMName_);
    form->addRow(QStringLiteral("Registration Date :"), dpPDDRegDate_);
    form->addRow(QString(), chkActive_);
    cmdSave_ = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    cmdSave_->setAutoDefault(false);
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdCancel_);

    auto* right = new QVBoxLayout;
    right->addWidget(info);
    right->addLayout(buttons);
    right->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(listFrame, 3);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(searchRow);
    layout->addLayout(body, 1);
    // The size is in twips, 1440 to the inch, so 16000 by 7500 is about 11.1 by 5.2 inches.
    resize(ui::twipsSize(16000, 7500));

    // Each change of the search text runs a search, including a change made by code such as the
    // clear in ClearPDDEntry. With no option ticked the type goes out empty here, while the Search
    // button falls back to "Name".
    connect(txtSearch_, &QLineEdit::textChanged, this, [this] { search(searchType(QString())); });
    connect(cmdSearch_, &QPushButton::clicked, this, &frmPDD::cmdSearch_Click);
    connect(flxPDDList_, &ui::FlexGrid::DblClick, this, &frmPDD::flxPDDList_DblClick);
    connect(cmdSave_, &QPushButton::clicked, this, &frmPDD::cmdSave_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmPDD::cmdCancel_Click);
    // This makes Save available for a record typed from scratch. The other boxes have no such
    // link, so filling them alone leaves Save disabled.
    connect(txtLName_, &QLineEdit::textChanged, this, [this] { cmdSave_->setEnabled(true); });
}

int frmPDD::showModal() {
    for (QRadioButton* option : optSearchType_) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    search(QString());
    // LoadPDDList does not format the grid when it finds no rows, so the headings are set here for
    // that case too.
    FormatPDDGrid();
    ClearPDDEntry();
    cmdSearch_->setEnabled(true);
    return ui::Dialogs::exec(*this);
}

// The caption of the ticked option is itself the search type sent to the database. Renaming a
// caption, or adding an "&" shortcut to it, would change the value the procedure receives.
QString frmPDD::searchType(const QString& none) const {
    for (QRadioButton* option : optSearchType_) {
        if (option->isChecked()) {
            return option->text();
        }
    }
    return none;
}

void frmPDD::search(const QString& type) {
    LoadPDDList(txtSearch_->text().trimmed(), type.trimmed());
    // Comes after the load, so a record still in the boxes cannot be saved after a new search
    // until its last name is changed or a record is loaded.
    cmdSave_->setEnabled(false);
}

void frmPDD::cmdSearch_Click() {
    search(searchType(QStringLiteral("Name")));
}

void frmPDD::FormatPDDGrid() {
    // Bars separate the columns and "<" aligns them left. Column 0 is given no width, and column 1
    // must stay the PDD number because flxPDDList_DblClick reads it from there.
    flxPDDList_->setFormatString(
        QStringLiteral("   |<PDD# |<Member Name    |<Registration Period  |<PIN |<AddedBy "
                       "|<AddedDate |<Status") +
        QString(27, QLatin1Char(' ')));
    const int widths[] = {0, 2000, 3300, 1800, 1800, 2500};
    // Widths are set for columns 0 to 5 of the eight; AddedDate and Status keep what the format
    // string gives them.
    for (int c = 0; c < 6; ++c) {
        flxPDDList_->setColWidth(c, widths[c]);
    }
}

void frmPDD::LoadPDDList(const QString& text, const QString& type) {
    guarded([&] {
        const data::RecordSet rs =
            data::connection().call(QStringLiteral("Davrelon..Davre_LoadPDDList"), {text, type});
        if (rs.recordCount() == 0) {
            blankCells(*flxPDDList_);
            return;
        }
        FormatPDDGrid();
        data::setDataSource(*flxPDDList_, rs);
        // Formatted again after binding, so the headings and widths hold whatever the binding did
        // to the columns.
        FormatPDDGrid();
    });
}

void frmPDD::ClearPDDEntry() {
    for (QLineEdit* box : {txtLName_, txtFName_, txtMName_, txtPIN_, txtPDD_}) {
        box->clear();
    }
    dpPDDRegDate_->setDate(QDate::currentDate());
    // If the box held text, this fires textChanged and so runs a search of its own.
    txtSearch_->clear();
    // Has to come last. Emptying a filled last name box fires textChanged, which enables Save;
    // with the search box already empty, no search follows to disable it again.
    cmdSave_->setEnabled(false);
}

void frmPDD::flxPDDList_DblClick() {
    const int row = flxPDDList_->Row();
    // A double-click on the heading row is ignored, and below so is a row without a number, such
    // as one in a blanked list.
    if (row < flxPDDList_->FixedRows()) {
        return;
    }
    const QString number = flxPDDList_->TextMatrix(row, 1).trimmed();
    if (number.isEmpty()) {
        return;
    }
    if (ui::MsgBox(QStringLiteral("Do you want to update the data?"), ui::vbYesNo,
                   QStringLiteral("Message")) != ui::vbYes) {
        return;
    }
    LoadPDDInfo(number);
}

void frmPDD::LoadPDDInfo(const QString& number) {
    guarded([&] {
        const data::RecordSet rs =
            data::connection().call(QStringLiteral("Davrelon..Davre_LoadPDDInfo"), {number});
        // When the number finds no record, the boxes keep what they held and Save keeps its state.
        if (rs.recordCount() == 0) {
            return;
        }
        txtLName_->setText(rs.text(QStringLiteral("LastName")));
        txtFName_->setText(rs.text(QStringLiteral("FirstName")));
        txtMName_->setText(rs.text(QStringLiteral("MiddleName")));
        txtPIN_->setText(rs.text(QStringLiteral("PIN")));
        txtPDD_->setText(rs.text(QStringLiteral("PDDNum")));
        const QDate registered = rs.toDate(QStringLiteral("PDDRegDate"));
        // A missing or invalid registration date is shown as today, and saving the record would
        // then store today's date.
        dpPDDRegDate_->setDate(registered.isValid() ? registered : QDate::currentDate());
        chkActive_->setChecked(rs.toBool(QStringLiteral("Status")));
        // Needed besides the textChanged link: loading a record whose last name is already in the
        // box changes no text and fires no signal, so Save would stay disabled after a search.
        cmdSave_->setEnabled(true);
    });
}

void frmPDD::cmdSave_Click() {
    if (!ui::dateBoxesAccept(this)) {
        return;
    }
    // The dashes are taken out of a copy just for the length check: "12-345678901-2" has 14
    // characters and leaves 12, so it passes. The number is sent to the database as typed, dashes
    // included.
    QString pin = txtPIN_->text().trimmed();
    if (pin.remove(QLatin1Char('-')).size() != 12) {
        ui::MsgBox(QStringLiteral("Invalid PHIC Accreditation Number! Please verify."),
                   ui::vbOKOnly);
        return;
    }
    // The values are passed by position, so their order has to match the procedure's parameters.
    // The active tick travels as the text "1" or "0", and the employee code goes last.
    const bool saved = guarded([&] {
        data::connection().call(
            QStringLiteral("Davre_SavePDDInfo"),
            {txtPDD_->text().trimmed(), txtPIN_->text().trimmed(), txtLName_->text().trimmed(),
             txtFName_->text().trimmed(), txtMName_->text().trimmed(), dpPDDRegDate_->date(),
             chkActive_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
             data::employeeCode()});
    });
    // After a failure, which guarded has already shown, the boxes stay filled so the user can try
    // again.
    if (!saved) {
        return;
    }
    ui::MsgBox(QStringLiteral("Successfully Updated!"), ui::vbOKOnly);
    cmdCancel_Click();
}

// Empties the form but leaves the dialog open. The explicit load is needed because the search set
// off by clearing the box still carries the ticked type, and does not run at all if the box was
// empty; this one asks for the list with no filter.
void frmPDD::cmdCancel_Click() {
    ClearPDDEntry();
    LoadPDDList(QString(), QString());
    txtSearch_->setFocus();
}

DAVRELON_WINDOW(frmPDD) {
    return ui::WindowEntry{[](const ui::WindowArgs&) {
                               ui::Instances::fresh<frmPDD>().showModal();
                               return QVariant();
                           },
                           [] { return static_cast<QWidget*>(&ui::Instances::get<frmPDD>()); }};
}

// Opens the dialog by name, so the text has to match the name registered above.
DAVRELON_COMMAND(frmDavrelon, mnu_PDD) {
    ui::Windows::open(QStringLiteral("frmPDD"));
}

}  // namespace entry
