/*
 * Lists transmitted and untransmitted claims for viewing, or lets the clerk tick claims and stamp
 * them with a date and time of receipt. viewType_ decides which: Form_Load shows the first two
 * tabs for "View" and only the third for another value. Each list comes through request(), whose
 * code argument selects the kind of list, and the headings and widths are laid over the grid after
 * the data is bound. On the third tab a hidden column holds "0" or "1" for each claim; markRow
 * writes it and cmdSave_Click reads it. A successful save runs the search again, which also resets
 * the ticks.
 */
#include "transmittal/frmViewTransmittal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "claims/TransmittalCore.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/TransmittalStore.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "transmittal/TransmittalGrid.h"
#include "transmittal/TransmittalWindows.h"
#include "ui/BoxDates.h"
#include "ui/Commands.h"
#include "ui/DateBox.h"
#include "ui/DateBoxesAccept.h"
#include "ui/DateTimeBox.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace transmittal {

namespace {

constexpr quint32 kSelected = 0x9DD8F7u;  // red 247, green 216, blue 157
constexpr quint32 kWindow = 0x80000005u;  // the system window colour
// The height of a row that is shown. A hidden row has height 0, and chkSelectAll_Click relies on
// that to tell the two apart.
constexpr int kVisibleRow = 225;
const QString kViewMarked = QStringLiteral("\u2714");

// Columns of the receipt grid that the code reads or writes. The numbers must agree with the
// format and the widths in Grid_Init. ReceiptReceived holds "1" for a claim already received and
// ReceiptSelection "1" for a ticked one; both columns have no width.
enum ReceiptColumn {
    ReceiptMarker = 0,
    ReceiptAdmNum = 1,
    ReceiptPatientName = 2,
    ReceiptReceived = 8,
    ReceiptSelection = 9
};

// Called again after each search, because the binding may replace headings and widths. The array
// needs one width for each of the six columns in the format.
void layoutClaimsGrid(ui::FlexGrid& g) {
    applyFormat(g,
                QStringLiteral("<Adm. # |<Patient Name |< Member Name |< Member Number "
                               "|<Date Transmitted |< Member Type"),
                6);
    const int widths[] = {800, 2500, 2500, 1500, 1500, 1500};
    for (int c = 0; c < 6; ++c) {
        g.setColWidth(c, widths[c]);
    }
}

// Typed letters turn to capitals.
void upperCaseTyping(QLineEdit* box) {
    // textEdited is emitted for typing but not for setText, so the setText below does not bring
    // the handler back into itself. textChanged still fires, and the name search gets the
    // capitals.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        if (text != text.toUpper()) {
            // setText moves the cursor to the end. With an "a" typed after the S of "SNTOS" the
            // cursor is at 2, would jump to 6, and is put back to 2.
            const int at = box->cursorPosition();
            box->setText(text.toUpper());
            box->setCursorPosition(at);
        }
    });
}

}  // namespace

frmViewTransmittal::frmViewTransmittal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmViewTransmittal"));
    setWindowTitle(QStringLiteral("Un/Transmitted Claims"));
    tabTransmittal_ = new QTabWidget(this);
    tabTransmittal_->setObjectName(QStringLiteral("tabTransmittal"));
    // The tabs must be added in this order, since Form_Load shows and hides them by the indexes 0,
    // 1 and 2.
    tabTransmittal_->addTab(buildTab(0), QStringLiteral("Transmitted Claims"));
    tabTransmittal_->addTab(buildTab(1), QStringLiteral("Untransmitted Claims"));
    tabTransmittal_->addTab(buildTab(2), QStringLiteral("PHIC Received"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabTransmittal_);
    resize(ui::twipsSize(11800, 7200));
}

// Builds one page and stores its widgets in the members for that tab. Tabs 0 and 1 share the
// branch with a date range and differ only in which members, names and slots they get; tab 2 has a
// single date and the controls for saving receipts.
QWidget* frmViewTransmittal::buildTab(int tab) {
    auto* page = new QWidget(tabTransmittal_);
    auto* v = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    // The first tab's names carry no number and the others carry their position: cmbMedType,
    // cmbMedType2, cmbMedType3.
    const QString n = tab == 0 ? QString() : QString::number(tab + 1);
    auto* list = new QComboBox(page);
    list->setObjectName(QStringLiteral("cmbMedType") + n);
    auto* search = new QLineEdit(page);
    search->setObjectName(QStringLiteral("txtSearch") + n);
    auto* grid = new ui::FlexGrid(page);
    grid->setObjectName(tab == 0   ? QStringLiteral("grdTransmit")
                        : tab == 1 ? QStringLiteral("grdUntransmit")
                                   : QStringLiteral("grdPHICReceived"));
    auto picker = [page](const QString& name) {
        auto* d = new ui::DateBox(page);
        d->setObjectName(name);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    auto button = [page](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, page);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    top->addWidget(new QLabel(QStringLiteral("Member Type:"), page));
    top->addWidget(list);
    QPushButton* find = nullptr;
    if (tab < 2) {
        // The numbers of the date boxes do not follow the tabs. dtpDate1 and dtpDate5 are the
        // range of tab 0, dtpDate2 and dtpDate4 that of tab 1.
        QDateEdit* from =
            picker(tab == 0 ? QStringLiteral("dtpDate1") : QStringLiteral("dtpDate2"));
        QDateEdit* to = picker(tab == 0 ? QStringLiteral("dtpDate5") : QStringLiteral("dtpDate4"));
        top->addWidget(new QLabel(QStringLiteral("From:"), page));
        top->addWidget(from);
        top->addWidget(new QLabel(QStringLiteral("To:"), page));
        top->addWidget(to);
        find = button(QStringLiteral("Search"), QStringLiteral("cmdSearch") + n);
        (tab == 0 ? dtpDate1_ : dtpDate2_) = from;
        (tab == 0 ? dtpDate5_ : dtpDate4_) = to;
        (tab == 0 ? cmbMedType_ : cmbMedType2_) = list;
        (tab == 0 ? txtSearch_ : txtSearch2_) = search;
        (tab == 0 ? grdTransmit_ : grdUntransmit_) = grid;
        upperCaseTyping(search);
        connect(find, &QPushButton::clicked, this,
                tab == 0 ? &frmViewTransmittal::cmdSearch_Click
                         : &frmViewTransmittal::cmdSearch2_Click);
        // The patient name is in column 1 here but in column 2 of the receipt grid, which starts
        // with the marker column.
        connect(search, &QLineEdit::textChanged, this,
                [this, grid](const QString& text) { searchByName(*grid, 1, text); });
    } else {
        dtpDate3_ = picker(QStringLiteral("dtpDate3"));
        top->addWidget(new QLabel(QStringLiteral("Date:"), page));
        top->addWidget(dtpDate3_);
        find = button(QStringLiteral("..."), QStringLiteral("cmdSearch3"));
        cmbMedType3_ = list;
        txtSearch3_ = search;
        grdPHICReceived_ = grid;
        connect(find, &QPushButton::clicked, this, &frmViewTransmittal::cmdSearch3_Click);
        connect(search, &QLineEdit::textChanged, this,
                [this](const QString& text) { searchByName(*grdPHICReceived_, 2, text); });
        connect(grid, &ui::FlexGrid::Click, this, &frmViewTransmittal::grdPHICReceived_Click);
    }
    top->addWidget(find);
    top->addStretch(1);
    v->addLayout(top);
    v->addWidget(grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Search:"), page));
    bottom->addWidget(search, 1);
    if (tab == 2) {
        chkSelectAll_ = new QCheckBox(QStringLiteral("Select All"), page);
        chkSelectAll_->setObjectName(QStringLiteral("chkSelectAll"));
        chkShow_ = new QCheckBox(QStringLiteral("Show Already Received"), page);
        chkShow_->setObjectName(QStringLiteral("chkShow"));
        dtpReceived_ = new ui::DateTimeBox(page);
        dtpReceived_->setObjectName(QStringLiteral("dtpReceived"));
        dtpReceived_->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
        dtpReceived_->setCalendarPopup(true);
        bottom->addWidget(chkSelectAll_);
        bottom->addWidget(chkShow_);
        bottom->addWidget(new QLabel(QStringLiteral("Date Received:"), page));
        bottom->addWidget(dtpReceived_);
        QPushButton* save = button(QStringLiteral("Save"), QStringLiteral("cmdSave"));
        bottom->addWidget(save);
        connect(save, &QPushButton::clicked, this, &frmViewTransmittal::cmdSave_Click);
        connect(chkSelectAll_, &QCheckBox::toggled, this, &frmViewTransmittal::chkSelectAll_Click);
        connect(chkShow_, &QCheckBox::toggled, this, &frmViewTransmittal::chkShow_Click);
    }
    QPushButton* exit = button(QStringLiteral("Exit"), QStringLiteral("cmdExit") + n);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(exit);
    v->addLayout(bottom);
    return page;
}

// The argument is the position in the list counted from 1: the first entry gives "1", the third
// "3", and a list with nothing selected gives "0". It therefore depends on GetMemberType keeping
// the order of the record set.
QString frmViewTransmittal::memberTypeArgument(const QComboBox* list) {
    return QString::number(list->currentIndex() + 1);
}

// Asks for one kind of list and binds it to the grid. Form_Load uses the codes 1 and 2, the first
// two searches 3 and 4, and the receipt tab 5. bindEmpty settles what an empty result does: if
// true it replaces the rows shown, if false the grid stays as it was.
void frmViewTransmittal::request(ui::FlexGrid& grid, const QString& code, const QDate& from,
                                 const QDate& to, const QString& memberType, bool bindEmpty) {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetClaimsTransmitted"),
                                {callDate(from), callDate(to), code, memberType});
    if (rs.recordCount() > 0) {
        grid.setEnabled(true);
    }
    if (rs.recordCount() > 0 || bindEmpty) {
        data::setDataSource(grid, rs);
    }
}

// viewType_ has to be set before this runs, as it decides which tabs are visible and which lists
// are requested.
void frmViewTransmittal::Form_Load() {
    const QDate today = QDate::currentDate();
    const bool view = viewType_ == QLatin1String("View");
    grdPHICReceived_->setFixedCols(1);
    for (ui::FlexGrid* g : {grdTransmit_, grdUntransmit_}) {
        g->setFixedCols(0);
    }
    tabTransmittal_->setTabVisible(2, view ? false : true);
    tabTransmittal_->setTabEnabled(2, !view);
    tabTransmittal_->setTabVisible(0, view);
    tabTransmittal_->setTabEnabled(0, view);
    tabTransmittal_->setTabVisible(1, view);
    tabTransmittal_->setTabEnabled(1, view);
    tabTransmittal_->setCurrentIndex(view ? 0 : 2);
    // The lists must be filled before an entry can be selected in them below.
    GetMemberType();
    if (view) {
        cmbMedType_->setCurrentIndex(0);
        cmbMedType2_->setCurrentIndex(0);
        request(*grdTransmit_, QStringLiteral("1"), today, today, QString(), false);
        request(*grdUntransmit_, QStringLiteral("2"), today, today, QString(), false);
        txtSearch_->setFocus();
    } else {
        cmbMedType3_->setCurrentIndex(0);
        // An unchanged row count is taken to mean that nothing was bound; the grid then gets its
        // heading and one blank line.
        const int before = grdPHICReceived_->Rows();
        request(*grdPHICReceived_, QStringLiteral("5"), today, today, QStringLiteral(" 0"), false);
        if (grdPHICReceived_->Rows() == before) {
            grdPHICReceived_->setRows(2);
        }
        txtSearch3_->setFocus();
    }
    // Comes last, so that headings, widths and hidden rows are applied to the data just bound.
    Grid_Init();
}

void frmViewTransmittal::GetMemberType() {
    const data::RecordSet rs = data::transmittals::memberTypeNames(data::connection());
    // All three lists get the same names in the same order, because memberTypeArgument turns a
    // position into the argument.
    for (QComboBox* list : {cmbMedType2_, cmbMedType_, cmbMedType3_}) {
        list->clear();
        for (const QVariantList& row : rs.rows()) {
            list->addItem(row.value(0).toString());
        }
    }
    // Read once, so that the date boxes and the receipt time start from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    for (QDateEdit* d : {dtpDate2_, dtpDate1_, dtpDate4_, dtpDate5_, dtpDate3_}) {
        d->setDate(now.date());
    }
    ui::setBoxDateTime(*dtpReceived_, now);
}

// Lays out all three grids and puts the receipt grid back to its starting state: no claim ticked,
// and received claims hidden unless Show Already Received is checked. Ticks not yet saved are lost
// here.
void frmViewTransmittal::Grid_Init() {
    layoutClaimsGrid(*grdTransmit_);
    layoutClaimsGrid(*grdUntransmit_);
    ui::FlexGrid& g = *grdPHICReceived_;
    applyFormat(g,
                QStringLiteral(" |<Adm. # |<Patient Name |< Member Name |< Member Number "
                               "|<Date Transmitted |< Member Type |< PHIC Received"),
                10);
    // The last two columns, the received flag and the selection, are kept at no width because they
    // serve only the code.
    const int widths[] = {300, 800, 2500, 2500, 1500, 1500, 1500, 1500, 0, 0};
    for (int c = 0; c < 10; ++c) {
        g.setColWidth(c, widths[c]);
    }
    for (int r = 1; r < g.Rows(); ++r) {
        g.setTextMatrix(r, ReceiptSelection, QStringLiteral("0"));
        g.setTextMatrix(r, ReceiptMarker, QString());
        if (!chkShow_->isChecked()) {
            g.setRowHeight(
                r, g.TextMatrix(r, ReceiptReceived) == QLatin1String("1") ? 0 : kVisibleRow);
        }
    }
    // If the last claim is a received one, a blank visible row is added below it. With claims in
    // rows 1 to 3 and row 3 received, row 4 is added. CompleteRow is false for such a row, so it
    // cannot be ticked.
    if (g.Rows() > 1 && g.TextMatrix(g.Rows() - 1, ReceiptReceived) == QLatin1String("1")) {
        g.setRows(g.Rows() + 1);
        g.setRowHeight(g.Rows() - 1, kVisibleRow);
    }
}

// True as soon as either the admission number or the patient name is present; only a row without
// both is turned away.
bool frmViewTransmittal::CompleteRow(int row) const {
    return !(grdPHICReceived_->TextMatrix(row, ReceiptAdmNum).isEmpty() &&
             grdPHICReceived_->TextMatrix(row, ReceiptPatientName).isEmpty());
}

void frmViewTransmittal::cmdSearch_Click() {
    // An empty result is bound as well, so claims from an earlier search do not stay on screen.
    request(*grdTransmit_, QStringLiteral("3"), dtpDate1_->date(), dtpDate5_->date(),
            memberTypeArgument(cmbMedType_), true);
    layoutClaimsGrid(*grdTransmit_);
}

void frmViewTransmittal::cmdSearch2_Click() {
    request(*grdUntransmit_, QStringLiteral("4"), dtpDate2_->date(), dtpDate4_->date(),
            memberTypeArgument(cmbMedType2_), true);
    layoutClaimsGrid(*grdUntransmit_);
}

void frmViewTransmittal::cmdSearch3_Click() {
    // The one date serves as both ends of the range. An empty result is not bound, so the earlier
    // rows remain, but Grid_Init still clears their ticks.
    request(*grdPHICReceived_, QStringLiteral("5"), dtpDate3_->date(), dtpDate3_->date(),
            memberTypeArgument(cmbMedType3_), false);
    grdPHICReceived_->setRedraw(false);
    Grid_Init();
    grdPHICReceived_->setRedraw(true);
}

// Goes to the first row whose name begins with the text, with upper and lower case told apart.
// "CRU" stops at the first name starting with those letters. An empty text matches row 1, and a
// text without a match leaves the current row alone.
void frmViewTransmittal::searchByName(ui::FlexGrid& grid, int nameColumn, const QString& text) {
    grid.setRedraw(false);
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, nameColumn).left(text.size()) == text) {
            grid.setRow(r);
            grid.setTopRow(r);
            break;
        }
    }
    grid.setRedraw(true);
}

// Keeps the hidden flag, the tick and the row colour in step. cmdSave_Click looks at the flag
// alone, so a selection must be changed through here.
void frmViewTransmittal::markRow(int row, bool selected) {
    ui::FlexGrid& g = *grdPHICReceived_;
    g.setTextMatrix(row, ReceiptSelection, selected ? QStringLiteral("1") : QStringLiteral("0"));
    g.setTextMatrix(row, ReceiptMarker, selected ? kViewMarked : QString());
    for (int c = 0; c < g.Cols(); ++c) {
        g.setCellBackColor(row, c, selected ? kSelected : kWindow);
    }
}

void frmViewTransmittal::grdPHICReceived_Click() {
    const int row = grdPHICReceived_->Row();
    if (row > 0 && CompleteRow(row)) {
        // A click toggles: "0" becomes ticked and another value unticked. Grid_Init has set "0" in
        // the rows it found.
        markRow(row, grdPHICReceived_->TextMatrix(row, ReceiptSelection) == QLatin1String("0"));
    }
}

void frmViewTransmittal::chkSelectAll_Click() {
    ui::FlexGrid& g = *grdPHICReceived_;
    g.setRedraw(false);
    // Ticking takes in only visible rows, but unticking clears hidden ones too, including a claim
    // that was ticked while shown and hidden afterwards.
    const bool all = chkSelectAll_->isChecked();
    for (int r = 1; r < g.Rows(); ++r) {
        // Only the rows shown: a hidden, already received claim keeps its receipt.
        if (CompleteRow(r) && (!all || g.RowHeight(r) > 0)) {
            markRow(r, all);
        }
    }
    g.setRedraw(true);
}

// Changes only the row heights of received claims; their selection flags are left as they are.
void frmViewTransmittal::chkShow_Click() {
    ui::FlexGrid& g = *grdPHICReceived_;
    g.setRedraw(false);
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, ReceiptReceived) == QLatin1String("1")) {
            g.setRowHeight(r, chkShow_->isChecked() ? kVisibleRow : 0);
        }
    }
    g.setRedraw(true);
}

void frmViewTransmittal::cmdSave_Click() {
    // A date and time typed counts first; while Date Received says why it refused one, nothing
    // is stamped with the date it kept, and the clerk is told why.
    if (!ui::dateBoxAccepts(dtpReceived_)) {
        return;
    }
    ui::FlexGrid& g = *grdPHICReceived_;
    // Read once before the loop, so the whole batch gets the same time of receipt.
    const QDateTime received = dtpReceived_->dateTime();
    try {
        data::Db& db = data::connection();
        // An exception leaves the block before the commit, so the batch is stored as a whole or
        // not at all.
        data::Transaction tx(db);
        for (int r = 1; r < g.Rows(); ++r) {
            // Also passes over the blank row that Grid_Init may have added, whose selection cell
            // was never set.
            if (g.TextMatrix(r, ReceiptSelection) != QLatin1String("1")) {
                continue;
            }
            const QString id = g.TextMatrix(r, ReceiptAdmNum);
            data::transmittals::markReceived(db, id, received);
        }
        tx.commit();
    } catch (const std::exception& e) {
        // Returning before the new search keeps the ticks, so the clerk can try the same batch
        // again.
        ui::showSaveFailure(e, QStringLiteral("Unable to save. Please check "));
        return;
    }
    // Reads the list again with the date and member type now chosen, so that it reflects the new
    // receipts.
    cmdSearch3_Click();
}

DAVRELON_WINDOW(frmViewTransmittal) {
    return modalEntry<frmViewTransmittal>();
}

DAVRELON_COMMAND(frmDavrelon, mnuTransmittedClaims) {
    openModal<frmViewTransmittal>({{QStringLiteral("ViewType"), QStringLiteral("View")}});
}

DAVRELON_COMMAND(frmDavrelon, mnuPHICBatchReceived) {
    // Form_Load compares only with "View", so this value, being different, leads to the receipt
    // tab.
    openModal<frmViewTransmittal>({{QStringLiteral("ViewType"), QStringLiteral("Tagging")}});
}

}  // namespace transmittal
