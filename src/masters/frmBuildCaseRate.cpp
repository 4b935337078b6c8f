/*
 * Lets the user enter, change and save case rate packages above a searchable list of them. A
 * double click on a row loads that package and keeps its id and version; the id decides whether
 * the next save updates that package or, when empty, adds a new one. A save goes through the
 * amount boxes, the completeness check and the amount rule before it reaches the database. Only
 * after it succeeds are the entries cleared and the list read again; a refused or failed save
 * leaves them in place.
 */
#include "masters/frmBuildCaseRate.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/CaseRatePackages.h"
#include "data/FieldChecks.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/widgets/AmountBox.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "masters/CaseRateWidgets.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Twips.h"

namespace masters {

namespace {

// Background given back to the rows when the search text is emptied.
constexpr quint32 kPackageWindowColour = 0x80000005;

}  // namespace

frmBuildCaseRate::frmBuildCaseRate(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmBuildCaseRate"));
    setWindowTitle(QStringLiteral("Build File Case Rates"));
    txtCaseRate_ = caserate::textBox(this, QStringLiteral("txtCaseRate"));
    txtHospital_ = caserate::textBox(this, QStringLiteral("txtHospital"));
    txtPF_ = caserate::textBox(this, QStringLiteral("txtPF"));
    // In each pair index 0 stands for true and index 1 for false, and loading and saving both
    // depend on that order: choosing Medical, index 1 of its pair, saves surgical as false.
    caserate::optionPair(this, optActive_, "optActive", "Active", "Inactive");
    caserate::optionPair(this, optSurgical_, "optSurgical", "Surgical", "Medical");
    caserate::optionPair(this, optAllowSlashing_, "optAllowSlashing", "Yes", "No");
    caserate::optionPair(this, optZBenefit_, "optZBenefit", "Yes", "No");
    caserate::optionPair(this, optAllowSecondCR_, "optAllowSecondCR", "Yes", "No");

    auto* entry = new QGridLayout;
    entry->addWidget(caserate::framed(this, QStringLiteral("Case Rate Name"), txtCaseRate_), 0, 0,
                     1, 3);
    entry->addWidget(
        caserate::framed(this, QStringLiteral("Hospital Care Institution Fee"), txtHospital_), 1,
        0);
    entry->addWidget(caserate::framed(this, QStringLiteral("Professional Fee"), txtPF_), 1, 1);
    entry->addWidget(
        caserate::framedPair(this, QStringLiteral("Status"), optActive_[0], optActive_[1]), 2, 0);
    entry->addWidget(
        caserate::framedPair(this, QStringLiteral("Type"), optSurgical_[0], optSurgical_[1]), 2, 1);
    entry->addWidget(caserate::framedPair(this, QStringLiteral("Allow Slashing"),
                                          optAllowSlashing_[0], optAllowSlashing_[1]),
                     2, 2);
    entry->addWidget(
        caserate::framedPair(this, QStringLiteral("Z Benefit?"), optZBenefit_[0], optZBenefit_[1]),
        3, 0);
    entry->addWidget(caserate::framedPair(this, QStringLiteral("Allow as Second Case Rate"),
                                          optAllowSecondCR_[0], optAllowSecondCR_[1]),
                     3, 1);

    auto* listFrame = new QGroupBox(QStringLiteral("List of Case Rates"), this);
    txtSearch_ = caserate::textBox(listFrame, QStringLiteral("txtSearch"));
    flxPackage_ = new ui::FlexGrid(listFrame);
    flxPackage_->setObjectName(QStringLiteral("flxPackage"));
    flxPackage_->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search : "), listFrame));
    searchRow->addWidget(txtSearch_, 1);
    auto* listLayout = new QVBoxLayout(listFrame);
    listLayout->addLayout(searchRow);
    listLayout->addWidget(flxPackage_, 1);

    cmdAdd_ = caserate::button(this, QStringLiteral("cmdAdd"), QStringLiteral("Save"));
    cmdNew_ = caserate::button(this, QStringLiteral("cmdNew(1)"), QStringLiteral("New"));
    lblMessage_ = new QLabel(this);
    lblMessage_->setObjectName(QStringLiteral("lblMessage"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblMessage_, 1);
    buttons->addWidget(cmdAdd_);
    buttons->addWidget(cmdNew_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(buttons);
    layout->addWidget(listFrame, 1);
    resize(ui::twipsSize(14400, 8400));

    // The window watches both amount boxes so that eventFilter sees their Enter key before they
    // do.
    txtHospital_->installEventFilter(this);
    txtPF_->installEventFilter(this);
    // The save's rule, checked when the edit ends: every key taken, no key dropped.
    ui::makeAmountBox(txtHospital_, QStringLiteral("The hospital care institution fee"),
                      data::AmountRule{});
    ui::makeAmountBox(txtPF_, QStringLiteral("The professional fee"), data::AmountRule{});
    connect(cmdAdd_, &QPushButton::clicked, this, &frmBuildCaseRate::cmdAdd_Click);
    connect(cmdNew_, &QPushButton::clicked, this, &frmBuildCaseRate::ClearEntry);
    connect(flxPackage_, &ui::FlexGrid::DblClick, this, &frmBuildCaseRate::flxPackage_DblClick);
    connect(txtSearch_, &QLineEdit::textChanged, this, &frmBuildCaseRate::txtSearch_Change);
}

void frmBuildCaseRate::Form_Load() {
    LoadPackageList();
}

void frmBuildCaseRate::LoadPackageList() {
    flxPackage_->setFixedCols(0);
    flxPackage_->Clear();
    data::RecordSet rows;
    try {
        rows = data::packages::loadPackageList(data::connection());
    } catch (const std::exception& e) {
        // The grid has already been cleared, so after a failed read no old packages remain on
        // show.
        caserate::showError(e);
        return;
    }
    // An empty list still gets one blank row under the headings; flxPackage_DblClick recognises it
    // by its empty id.
    if (rows.recordCount() < 1) {
        flxPackage_->Clear();
        flxPackage_->setCols(4);
        flxPackage_->setRows(2);
    } else {
        data::setDataSource(*flxPackage_, rows);
        // Passes the two amount columns, Hospital and PF, through the currency type so that they
        // share one text form. Row 0 is the heading, and blank cells are left blank.
        for (int r = 1; r < flxPackage_->Rows(); ++r) {
            for (int c : {2, 3}) {
                const QString cell = flxPackage_->TextMatrix(r, c);
                if (!cell.isEmpty()) {
                    flxPackage_->setTextMatrix(r, c, ui::CStr(ui::CCur(cell)));
                }
            }
        }
    }
    // Shared by both branches, so the headings and widths are the same for a filled and an empty
    // list.
    flxPackage_->setCols(4);
    flxPackage_->setFormatString(QStringLiteral("<PackageID. |<Package |<Hospital |<PF"));
    const int widths[4] = {1000, 10000, 1500, 1500};
    for (int c = 0; c < 4; ++c) {
        flxPackage_->setColWidth(c, widths[c]);
    }
}

void frmBuildCaseRate::flxPackage_DblClick() {
    const QString id = flxPackage_->TextMatrix(flxPackage_->Row(), 0).trimmed();
    // Leaves out the heading row and the blank row of an empty list, neither of which stands for a
    // package.
    if (id.isEmpty() || flxPackage_->Row() < 1) {
        return;
    }
    lblMessage_->clear();
    LoadPackageDetails(id);
    // From now on cmdAdd_Click updates this package, until ClearEntry empties the id.
    strPackageID_ = id;
}

// If the read throws, the form stays as it was. If the package isn't found, the name and both
// amounts are cleared and the version is 0.
void frmBuildCaseRate::LoadPackageDetails(const QString& packageId) {
    std::optional<data::packages::Package> p;
    try {
        p = data::packages::loadPackage(data::connection(), packageId);
    } catch (const std::exception& e) {
        caserate::showError(e);
        return;
    }
    // Reset before the test, so that a package not found does not leave the version of the one
    // loaded earlier.
    loadedVersion_ = 0;
    if (!p) {
        txtCaseRate_->clear();
        txtPF_->clear();
        txtHospital_->clear();
        return;
    }
    loadedVersion_ = p->version;
    txtCaseRate_->setText(p->name);
    txtPF_->setText(ui::CStr(p->pf));
    txtHospital_->setText(ui::CStr(p->hospital));
    caserate::choosePair(optActive_[0], optActive_[1], p->active);
    caserate::choosePair(optSurgical_[0], optSurgical_[1], p->surgical);
    caserate::choosePair(optAllowSlashing_[0], optAllowSlashing_[1], p->allowSlashing);
    caserate::choosePair(optZBenefit_[0], optZBenefit_[1], p->zBenefit);
    caserate::choosePair(optAllowSecondCR_[0], optAllowSecondCR_[1], p->allowSecondCR);
}

// Text made only of spaces counts as missing. Status, type and slashing each need a choice; the Z
// benefit and second case rate pairs are not asked for, and left open they are saved as No.
bool frmBuildCaseRate::IsEntryComplete() const {
    if (txtCaseRate_->text().trimmed().isEmpty() || txtPF_->text().trimmed().isEmpty() ||
        txtHospital_->text().trimmed().isEmpty()) {
        return false;
    }
    // In a const method the member arrays hold const pointers, hence the pointer type of the loop
    // variable.
    for (QRadioButton* const* pair : {optActive_, optSurgical_, optAllowSlashing_}) {
        if (!pair[0]->isChecked() && !pair[1]->isChecked()) {
            return false;
        }
    }
    return true;
}

void frmBuildCaseRate::ClearEntry() {
    // Emptying the id is what turns the next save into an addition. loadedVersion_ may keep its
    // old value, because an addition sends 0 in its place.
    strPackageID_.clear();
    // Clearing txtSearch_ also fires txtSearch_Change, which takes the search colour off the list.
    // lblMessage_ is not cleared here, so the message set by cmdAdd_Click just before remains
    // readable.
    for (QLineEdit* box : {txtCaseRate_, txtPF_, txtHospital_, txtSearch_}) {
        box->clear();
    }
    for (QRadioButton** pair :
         {optActive_, optSurgical_, optAllowSlashing_, optZBenefit_, optAllowSecondCR_}) {
        caserate::clearPair(pair[0], pair[1]);
    }
}

void frmBuildCaseRate::cmdAdd_Click() {
    if (!ui::amountBoxesAccept(this)) {
        return;
    }
    if (!IsEntryComplete()) {
        // What was typed stays, to be completed.
        lblMessage_->setText(QStringLiteral("Fill up all necessary details."));
        return;
    }
    data::packages::Package p;
    p.name = txtCaseRate_->text().trimmed();
    try {
        // checkAmount gives the value to be stored or throws ValueRefused, whose description is
        // shown as a warning; nothing has been saved by then.
        p.pf = data::checkAmount(QStringLiteral("The professional fee"), txtPF_->text());
        p.hospital = data::checkAmount(QStringLiteral("The hospital care institution fee"),
                                       txtHospital_->text());
    } catch (const data::ValueRefused& e) {
        ui::MsgBox(e.description(), ui::vbExclamation);
        return;
    }
    p.active = optActive_[0]->isChecked();
    p.surgical = optSurgical_[0]->isChecked();
    p.allowSlashing = optAllowSlashing_[0]->isChecked();
    p.zBenefit = optZBenefit_[0]->isChecked();
    p.allowSecondCR = optAllowSecondCR_[0]->isChecked();
    // Settled before the save, since it chooses both the version sent and the wording of the
    // message.
    const bool adding = strPackageID_.isEmpty();
    try {
        // An update sends the version read with the package; an addition sends 0, whatever package
        // was loaded before.
        data::packages::savePackage(data::connection(), strPackageID_, p,
                                    adding ? 0 : loadedVersion_, data::employeeCode());
    } catch (const std::exception& e) {
        // The entries stay, to be saved again once corrected (or reloaded).
        ui::showSaveFailure(e);
        return;
    }
    // Must come before ClearEntry, which empties the name box that this message is built from.
    lblMessage_->setText(txtCaseRate_->text() + (adding ? QStringLiteral(" has been added.")
                                                        : QStringLiteral(" has been updated.")));
    ClearEntry();
    // Reads the list again so that the added or changed package appears in it.
    LoadPackageList();
}

// Looks for the first package whose name begins with the typed text, ignoring case, colours its
// cells from column 1 on and scrolls it to the top. Typing "app" finds "Appendectomy" but not "Lap
// appendectomy", as only the beginning is compared.
void frmBuildCaseRate::txtSearch_Change() {
    const QString text = txtSearch_->text().trimmed().toUpper();
    const int lastCol = flxPackage_->Cols() - 1;
    for (int r = 1; r < flxPackage_->Rows(); ++r) {
        const QString name = flxPackage_->TextMatrix(r, 1).toUpper();
        if (name.left(text.size()) == text) {
            for (int c = 1; c <= lastCol; ++c) {
                flxPackage_->setCellBackColor(r, c, kFoundColour);
            }
            flxPackage_->setTopRow(r);
            break;
        }
    }
    // Has to follow the search above: an empty text matches row 1, which is coloured and brought
    // to the top, and this loop then removes the colour from all rows.
    if (txtSearch_->text().isEmpty()) {
        for (int r = 1; r < flxPackage_->Rows(); ++r) {
            for (int c = 1; c <= lastCol; ++c) {
                flxPackage_->setCellBackColor(r, c, kPackageWindowColour);
            }
        }
    }
}

// In the two amount boxes both Enter keys move on to the next control, and returning true keeps
// the key from going any further. For a watched object that isn't a line edit the cast gives null,
// which matches neither box, so its events go to the base class.
bool frmBuildCaseRate::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if ((box == txtHospital_ || box == txtPF_) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return ui::LoadedWindow::eventFilter(watched, event);
}

DAVRELON_WINDOW(frmBuildCaseRate) {
    return ui::loadedWindow<frmBuildCaseRate>();
}

}  // namespace masters
