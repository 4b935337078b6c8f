/*
 * Lists Form 1 records in a grid and lets the clerk cancel one with a reason or restore a
 * cancelled one. Loading a list takes three steps in order: LoadGridInfo fills the rows, SetGrid
 * draws their status icons and ChkHideShow_Click hides or shows the cancelled ones. A double click
 * or Space goes to toggle, which either marks a row on screen, to be written by cmdOK_Click, or
 * restores a stored cancellation at once. The hidden flag column holds each row's state,
 * markedRow_ the row awaiting its reason (-1 for none), and dataRows_ the number of rows that hold
 * data.
 */
#include "entry/frmCancellation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "claims/ClaimDialogsData.h"
#include "data/Db.h"
#include "data/NameListBound.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "entry/ClaimDialog.h"
#include "state/SiteProfile.h"
#include "ui/Commands.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/StandardIcons.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace entry {

namespace {

// Column numbers follow the format string in FormatCancelGrid, where column 0 carries the status
// icon; a change there must be made here too.
constexpr int kColMember = 1;
constexpr int kColAdmission = 2;
constexpr int kColPatient = 3;
constexpr int kColRemarks = 6;
constexpr int kColFlag = 7;
constexpr int kShownHeight = 240;
constexpr quint32 kBaseColour = 0xD7D0CC;
constexpr quint32 kFoundColour = 0x9DD8F7;

}  // namespace

frmCancellation::frmCancellation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCancellation"));
    setWindowTitle(QStringLiteral("CANCELLATION OF PHILHEALTH"));
    setModal(true);
    ChkHideShow_ = new QCheckBox(QStringLiteral("Show Cancelled Form 1"), this);
    ChkHideShow_->setObjectName(QStringLiteral("ChkHideShow"));
    cmbSearch_ = new QComboBox(this);
    cmbSearch_->setObjectName(QStringLiteral("cmbSearch"));
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    typedUpper(*txtSearch_, true);
    auto* dots = new QPushButton(QStringLiteral("..."), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit
    // would then press one of them.
    dots->setAutoDefault(false);
    grdCancel_ = new ui::FlexGrid(this);
    grdCancel_->setObjectName(QStringLiteral("grdCancel"));
    grdCancel_->setSelectionMode(1);
    // Keys go to the inner table, so the filter for Space has to sit there and not on the grid
    // around it.
    grdCancel_->table()->installEventFilter(this);

    // The reason panel stays hidden until toggle marks a row; cmdOK_Click and unmark hide it
    // again.
    pc1_ = new QWidget(this);
    pc1_->setObjectName(QStringLiteral("pc1"));
    txtRemarks_ = new QLineEdit(pc1_);
    txtRemarks_->setObjectName(QStringLiteral("txtRemarks"));
    typedUpper(*txtRemarks_, false);
    txtRemarks_->installEventFilter(this);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), pc1_);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setAutoDefault(false);
    auto* panel = new QHBoxLayout(pc1_);
    panel->addWidget(new QLabel(QStringLiteral("Reason to Cancel"), pc1_));
    panel->addWidget(txtRemarks_, 1);
    panel->addWidget(cmdOK_);

    cmdClose_ = new QPushButton(QStringLiteral("&CLOSE"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    cmdClose_->setAutoDefault(false);

    auto* legend = new QHBoxLayout;
    const QIcon cancelled = ui::standardIcon(QStyle::SP_DialogCancelButton);
    const QIcon accepted = ui::standardIcon(QStyle::SP_DialogApplyButton);
    auto* ImgCancelled = new QLabel(this);
    ImgCancelled->setPixmap(cancelled.pixmap(16, 16));
    auto* ImgAccept = new QLabel(this);
    ImgAccept->setPixmap(accepted.pixmap(16, 16));
    legend->addWidget(ImgCancelled);
    legend->addWidget(new QLabel(QStringLiteral("CANCELLED"), this));
    legend->addWidget(ImgAccept);
    legend->addWidget(new QLabel(QStringLiteral("ACCEPT"), this));
    legend->addStretch(1);
    lblMore_ = new QLabel(this);
    lblMore_->setObjectName(QStringLiteral("lblMore"));
    legend->addWidget(lblMore_);
    legend->addStretch(1);
    legend->addWidget(
        new QLabel(QStringLiteral("Double Click to Cancel Patient PhilHealth "), this));

    auto* top = new QHBoxLayout;
    top->addWidget(ChkHideShow_);
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("SEARCH BY:"), this));
    top->addWidget(cmbSearch_);
    top->addWidget(txtSearch_, 1);
    top->addWidget(dots);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(legend, 1);
    bottom->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdCancel_, 1);
    layout->addWidget(pc1_);
    layout->addLayout(bottom);
    resize(ui::twipsSize(15000, 8000));

    connect(ChkHideShow_, &QCheckBox::clicked, this, &frmCancellation::ChkHideShow_Click);
    connect(grdCancel_, &ui::FlexGrid::DblClick, this, &frmCancellation::toggle);
    connect(cmdOK_, &QPushButton::clicked, this, &frmCancellation::cmdOK_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtSearch_, &QLineEdit::textChanged, this, &frmCancellation::search);
}

// Resets the window, loads the unfiltered list and only then opens. If the load fails, the error
// is shown and Rejected returned without the window appearing.
int frmCancellation::showModal() {
    cmbSearch_->clear();
    cmbSearch_->addItems(
        {QStringLiteral("LastName"), QStringLiteral("Adm. #"), QStringLiteral("Member #")});
    cmbSearch_->setCurrentIndex(0);
    {
        // Clearing leftover text would emit textChanged and run search, reading the list once more
        // than needed.
        const QSignalBlocker quiet(txtSearch_);
        txtSearch_->clear();
    }
    ChkHideShow_->setChecked(false);
    pc1_->hide();
    markedRow_ = -1;
    try {
        LoadGridInfo(QString());
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
        return QDialog::Rejected;
    }
    SetGrid();
    // The check box is connected through clicked, which setChecked does not emit, so the cancelled
    // rows have to be hidden by this direct call.
    ChkHideShow_Click();
    return ui::Dialogs::exec(*this);
}

// Reads the forms matching the text, or the unfiltered list for an empty one, and rebuilds the
// grid. The call comes before any change to the grid, so a failed read leaves the previous rows
// standing. Callers must run SetGrid and ChkHideShow_Click afterwards, for the new rows' icons and
// heights.
void frmCancellation::LoadGridInfo(const QString& text) {
    data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_SearchListWithPHIC"), {text});
    // The procedure reads one row more than the list shows when there are more.
    const bool more = rs.recordCount() > data::lists::kNameListBound;
    if (more) {
        rs = data::RecordSet(rs.columns(), rs.rows().first(data::lists::kNameListBound));
    }
    // Both conditions matter: a search that returns five rows is complete for its text but not the
    // whole list, so the next keystroke must read again.
    listWhole_ = !more && text.trimmed().isEmpty();
    lblMore_->setText(more ? QString::fromLatin1(data::lists::kNameListMore) : QString());
    // Counted after the cut, so it matches what the grid shows. Data rows run from 1 to this
    // number, and the loops go by it because the grid keeps a row even when there is no data.
    dataRows_ = rs.recordCount();
    grdCancel_->setEnabled(dataRows_ > 0);
    grdCancel_->setRedraw(false);
    // The layout is made while the grid holds one row: each change of its column count moves
    // every row, which on a list of thousands costs seconds. The data then keeps the columns,
    // and the heads the layout gave are written back over the field names.
    grdCancel_->setRows(grdCancel_->FixedRows() + 1);
    FormatCancelGrid();
    QStringList heads;
    for (int c = 0; c < kColFlag; ++c) {
        heads << grdCancel_->TextMatrix(0, c);
    }
    data::setDataSource(*grdCancel_, rs);
    for (int c = 0; c < kColFlag; ++c) {
        grdCancel_->setTextMatrix(0, c, heads.at(c));
    }
    grdCancel_->setRedraw(true);
}

void frmCancellation::FormatCancelGrid() {
    // The format string heads seven columns; the eighth, hidden, keeps the cancellation flags.
    QStringList flags;
    // A grid that has no flag column yet gives no flags, and the loop that writes them back then
    // does nothing.
    for (int r = 0; r < grdCancel_->Rows() && grdCancel_->Cols() > kColFlag; ++r) {
        flags << grdCancel_->TextMatrix(r, kColFlag);
    }
    grdCancel_->setFormatString(QStringLiteral(
        "|<Member Number |^Adm. # |<Patient Name |<Member Name |<Submitted Date |^Remarks"));
    // Adds the flag column back after the seven headed ones; its width of 0 below keeps it out of
    // sight.
    grdCancel_->setCols(8);
    for (int r = 0; r < flags.size(); ++r) {
        grdCancel_->setTextMatrix(r, kColFlag, flags.at(r));
    }
    const int widths[] = {300, 1200, 1200, 3000, 3000, 1200, 4000, 0};
    for (int c = 0; c < 8; ++c) {
        grdCancel_->setColWidth(c, widths[c]);
    }
}

void frmCancellation::drawStatus(int row) {
    QTableWidget* table = grdCancel_->table();
    QTableWidgetItem* item = table->item(row, 0);
    // The icon needs a table item to sit on, and a cell may not have one yet.
    if (item == nullptr) {
        item = new QTableWidgetItem;
        table->setItem(row, 0, item);
    }
    // An empty or non-numeric flag converts to 0 and so draws as accepted.
    const bool cancelled = grdCancel_->TextMatrix(row, kColFlag).toDouble() != 0;
    // Both icons are made together on first use, so testing one is enough; later rows reuse them.
    if (cancelledMark_.isNull()) {
        cancelledMark_ = ui::standardIcon(QStyle::SP_DialogCancelButton);
        activeMark_ = ui::standardIcon(QStyle::SP_DialogApplyButton);
    }
    item->setIcon(cancelled ? cancelledMark_ : activeMark_);
}

void frmCancellation::SetGrid() {
    for (int r = 1; r <= dataRows_; ++r) {
        drawStatus(r);
    }
}

// Hidden rows get height 0 and are not removed, so row numbers, markedRow_ among them, stay valid.
void frmCancellation::ChkHideShow_Click() {
    grdCancel_->setRedraw(false);
    for (int r = 1; r <= dataRows_; ++r) {
        if (grdCancel_->TextMatrix(r, kColFlag) == QStringLiteral("1")) {
            grdCancel_->setRowHeight(r, ChkHideShow_->isChecked() ? kShownHeight : 0);
        }
    }
    grdCancel_->setRedraw(true);
}

// Three cases: a row not flagged "1" is marked and its reason asked for; the marked row is
// unmarked; another flagged row is restored in the database. So a second double click on a freshly
// marked row takes the mark back without a write.
void frmCancellation::toggle() {
    const int row = grdCancel_->Row();
    if (dataRows_ == 0 || row < 1 || row > dataRows_) {
        return;
    }
    if (grdCancel_->TextMatrix(row, kColFlag) != QStringLiteral("1")) {
        markedRow_ = row;
        // The flag is set before drawStatus, which reads it to choose the icon. This changes the
        // grid alone; the database is written on OK.
        grdCancel_->setTextMatrix(row, kColFlag, QStringLiteral("1"));
        drawStatus(row);
        txtRemarks_->setText(grdCancel_->TextMatrix(row, kColRemarks));
        pc1_->show();
        txtRemarks_->setFocus();
        return;
    }
    if (row == markedRow_) {
        // Marked but never committed: nothing was written, so nothing is restored.
        unmark();
        return;
    }
    restore(row);
}

// Also reached by Escape in the reason box. The flag must go back to "0", or the next toggle would
// take the row for a stored cancellation.
void frmCancellation::unmark() {
    if (markedRow_ > 0) {
        grdCancel_->setTextMatrix(markedRow_, kColFlag, QStringLiteral("0"));
        drawStatus(markedRow_);
    }
    markedRow_ = -1;
    pc1_->hide();
    grdCancel_->setFocus();
}

void frmCancellation::restore(int row) {
    // The database comes first: if the write fails, the row keeps its flag and remarks, still
    // matching what is stored.
    if (!write(row, false, QString())) {
        return;
    }
    grdCancel_->setTextMatrix(row, kColFlag, QStringLiteral("0"));
    grdCancel_->setTextMatrix(row, kColRemarks, QString());
    drawStatus(row);
}

// Cancelling and restoring both go through here, with the admission number from the grid as the
// key. A failure is shown here and returned as false, so callers change the grid only after true
// and need no message of their own.
bool frmCancellation::write(int row, bool cancel, const QString& remarks) {
    const QString id = grdCancel_->TextMatrix(row, kColAdmission);
    const QString user = data::employeeCode();
    try {
        claims::setForm1Cancelled(data::connection(), id, cancel, remarks, user,
                                  state::site().tracksQualityObjective);
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
        return false;
    }
    return true;
}

void frmCancellation::cmdOK_Click() {
    const int row = markedRow_;
    if (row < 1) {
        return;
    }
    const QString remarks = txtRemarks_->text().trimmed();
    // On failure the mark, the panel and the typed reason all stay, so the clerk can press OK
    // again.
    if (!write(row, true, remarks)) {
        return;
    }
    grdCancel_->setTextMatrix(row, kColRemarks, remarks);
    // The flag is already "1" from toggle, so what remains is to hide the row, as
    // ChkHideShow_Click does with cancelled rows while the box is off.
    grdCancel_->setRowHeight(row, 0);
    // With the mark gone, a later toggle on this row takes the restore path and writes.
    markedRow_ = -1;
    pc1_->hide();
}

bool frmCancellation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == txtRemarks_) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                cmdOK_Click();
                // Returning true stops the key here. For Escape below this matters most: QDialog
                // would otherwise close the whole window instead of just dropping the mark.
                return true;
            }
            if (key == Qt::Key_Escape) {
                unmark();
                return true;
            }
        } else if (watched == grdCancel_->table() && key == Qt::Key_Space) {
            toggle();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs on each change of the search text and moves to the first row whose chosen column starts
// with it, comparing case. Emptying the box after a filtered read loads the unfiltered list again,
// and since every text starts with an empty one, row 1 is then the match.
void frmCancellation::search(const QString& text) {
    // A list that holds every form is searched as it stands. Otherwise the search reads the
    // forms that match it first (unless a row is marked: the clerk's mark stays on screen).
    if (!listWhole_ && markedRow_ < 0) {
        try {
            LoadGridInfo(text);
        } catch (const std::exception& e) {
            ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
            return;
        }
        SetGrid();
        ChkHideShow_Click();
    }
    const int mode = cmbSearch_->currentIndex();
    // The combo's order decides: 0 searches patient names, 1 admission numbers, anything else
    // member numbers.
    const int column = mode == 0 ? kColPatient : mode == 1 ? kColAdmission : kColMember;
    grdCancel_->setRedraw(false);
    // Only the name search paints its match, so only it has to clear the colour of the previous
    // one.
    if (mode == 0) {
        for (int r = 1; r <= dataRows_; ++r) {
            for (int c = 0; c < 8; ++c) {
                grdCancel_->setCellBackColor(r, c, kBaseColour);
            }
        }
    }
    for (int r = 1; r <= dataRows_; ++r) {
        if (grdCancel_->TextMatrix(r, column).startsWith(text)) {
            grdCancel_->setRow(r);
            if (mode == 0) {
                for (int c = 0; c < 8; ++c) {
                    grdCancel_->setCellBackColor(r, c, kFoundColour);
                }
            }
            grdCancel_->setTopRow(r);
            break;
        }
    }
    grdCancel_->setRedraw(true);
}

// Opening takes no arguments and returns an empty QVariant however the dialog was closed, so a
// caller learns nothing from the result.
DAVRELON_WINDOW(frmCancellation) {
    return ui::WindowEntry{
        [](const ui::WindowArgs&) {
            ui::Instances::fresh<frmCancellation>().showModal();
            return QVariant();
        },
        [] { return static_cast<QWidget*>(&ui::Instances::get<frmCancellation>()); }};
}

DAVRELON_COMMAND(frmDavrelon, mnuF1Cancellation) {
    ui::Windows::open(QStringLiteral("frmCancellation"));
}

}  // namespace entry
