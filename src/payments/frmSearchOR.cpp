/*
 * Shows the receipts of a chosen period in a grid and keeps the one picked for the caller to read
 * once the window has closed. Loading sets both pickers to today and fills the grid; a later
 * change of either date is checked and, if the period is valid, fills it again. A pick copies the
 * grid's text into the result fields, sets ok_ and accepts. The side panel is built from plain
 * labels, so an event filter turns their mouse events into clicks and underlining.
 */
#include "payments/frmSearchOR.h"

#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "data/Session.h"
#include "outside/ReceiptSearch.h"
#include "payments/PaymentWidgets.h"
#include "state/SiteProfile.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace payments {

namespace {

// In twips, like the other panel measures. The left edge of 300 leaves room for the arrow, which
// moveMarker draws from 0 to 300.
constexpr int kSearchORLabelLeft = 300;
constexpr int kSearchORLabelWidth = 1500;
constexpr int kSearchORLabelHeight = 300;

// Places a caption at a fixed spot on the panel, which has no layout of its own. moveMarker later
// reads that position back from the label, so a new caption needs no table of marker positions.
QLabel* searchORPanelLabel(QWidget* panel, const char* name, const char* caption, int top) {
    auto* label = new QLabel(QString::fromLatin1(caption), panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(
        ui::twipsRect(kSearchORLabelLeft, top, kSearchORLabelWidth, kSearchORLabelHeight));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

}  // namespace

frmSearchOR::frmSearchOR(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmSearchOR"));
    setWindowTitle(QStringLiteral("OR List"));

    auto* title = new QLabel(QStringLiteral("OR List"), this);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    title->setFont(big);
    auto* period = new QLabel(QStringLiteral("OR Period :"), this);
    dpStart_ = paymentDatePicker(this, "dpStart");
    dpEnd_ = paymentDatePicker(this, "dpEnd");

    grdOR_ = new ui::FlexGrid(this);
    grdOR_->setObjectName(QStringLiteral("grdOR"));
    grdOR_->setSelectionMode(ui::FlexGrid::flexSelectionByRow);

    picButton_ = new QWidget(this);
    picButton_->setObjectName(QStringLiteral("picButton"));
    // With no layout inside, the panel has no size of its own to offer the outer layout, so it is
    // fixed. The lowest marker frame runs from 900 to 1400 twips and fits in the 1500.
    picButton_->setFixedSize(ui::twipsSize(2000, 1500));
    // Moving from a caption back to the panel sends the panel no new Enter event; tracked moves
    // let eventFilter remove the underline then.
    picButton_->setMouseTracking(true);
    // The frame and arrow are created before the captions because later siblings stack on top; the
    // other way round, the frame would cover the captions and take their mouse events.
    shapeSwitch_ = new QFrame(picButton_);
    shapeSwitch_->setObjectName(QStringLiteral("shapeSwitch"));
    shapeSwitch_->setFrameShape(QFrame::Box);
    imgArrow_ = new QLabel(QStringLiteral("\u25B6"), picButton_);
    imgArrow_->setObjectName(QStringLiteral("imgArrow"));
    lblSelect_ = searchORPanelLabel(picButton_, "lblSelect", "Select Item", 200);
    lblSearch_ = searchORPanelLabel(picButton_, "lblSearch", "Search Item", 600);
    lblCancel_ = searchORPanelLabel(picButton_, "lblCancel", "Cancel", 1000);
    // The filter compares against all three label pointers, so it is installed only once they are
    // all set.
    for (QLabel* label : {lblSelect_, lblSearch_, lblCancel_}) {
        label->installEventFilter(this);
    }
    picButton_->installEventFilter(this);
    moveMarker(lblSelect_);

    cmdExit_ = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));

    auto* top = new QHBoxLayout;
    top->addWidget(period);
    top->addWidget(dpStart_);
    top->addWidget(dpEnd_);
    top->addStretch(1);
    auto* side = new QVBoxLayout;
    side->addWidget(picButton_);
    side->addStretch(1);
    side->addWidget(cmdExit_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(grdOR_, 1);
    middle->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    resize(ui::twipsSize(8800, 5200));

    connect(dpStart_, &QDateEdit::dateChanged, this, [this] { periodChanged(dpStart_); });
    connect(dpEnd_, &QDateEdit::dateChanged, this, [this] { periodChanged(dpEnd_); });
    connect(grdOR_, &ui::FlexGrid::DblClick, this, &frmSearchOR::grdOR_DblClick);
    connect(cmdExit_, &QPushButton::clicked, this, &frmSearchOR::cmdExit_Click);
}

// Clears ok_ so that an earlier pick is not taken for a new one. The number, amount and date keep
// their old values, so they count only while OK is true.
void frmSearchOR::Form_Load() {
    ok_ = false;
    const QDate today = QDate::currentDate();
    {
        // Without the blockers, setting the start to today while the end still held an older date
        // would raise the invalid-period message, and the list would load more than once.
        const QSignalBlocker startQuiet(dpStart_);
        const QSignalBlocker endQuiet(dpEnd_);
        dpStart_->setDate(today);
        dpEnd_->setDate(today);
    }
    LoadReceipts();
}

void frmSearchOR::LoadReceipts() {
    QList<outside::CashierReceipt> receipts;
    try {
        receipts = outside::cashierReceipts(data::connection(), dpStart_->date(), dpEnd_->date(),
                                            state::site().insurerReceipts);
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical, QStringLiteral("OR LIST"));
        return;
    }
    // Rows of an earlier period are never left to be picked.
    grdOR_->Clear();
    // One row is the heading, and at least one row follows it: 3 receipts give 4 rows, none gives
    // 2 with row 1 blank. Row 1 can therefore be selected below in either case, and grdOR_DblClick
    // ignores the blank one.
    grdOR_->setRows(std::max(2, static_cast<int>(receipts.size()) + 1));
    grdOR_->setCols(4);
    grdOR_->setFixedRows(1);
    grdOR_->setFixedCols(1);
    for (int i = 0; i < receipts.size(); ++i) {
        const outside::CashierReceipt& r = receipts[i];
        grdOR_->setTextMatrix(i + 1, 1, r.number);
        grdOR_->setTextMatrix(i + 1, 2, r.date.toString(QStringLiteral("MM/dd/yyyy")));
        grdOR_->setTextMatrix(i + 1, 3, ui::Format(r.amount, ui::AmountTextFormat));
    }
    grdOR_->setEnabled(true);
    FormatReceiptGrid();
    grdOR_->setRow(1);
}

// The headings follow the column order LoadReceipts fills and grdOR_DblClick reads: 1 number, 2
// date, 3 amount, with 0 as the narrow fixed column. Change all three places together.
void frmSearchOR::FormatReceiptGrid() {
    grdOR_->setCols(4);
    grdOR_->setFormatString(QStringLiteral(" |<OR NUMBER |<OR DATE |>OR AMOUNT"));
    const int widths[] = {300, 1800, 1800, 1800};
    for (int c = 0; c < 4; ++c) {
        grdOR_->setColWidth(c, widths[c]);
    }
}

// Equal dates pass, so a period of one day is allowed. The argument tells which picker was
// changed, which decides the message and the picker that is reset.
void frmSearchOR::periodChanged(QDateEdit* changed) {
    if (dpStart_->date() > dpEnd_->date()) {
        ui::MsgBox(
            changed == dpStart_
                ? QStringLiteral("Invalid Date! Start date must be lower than the end date.")
                : QStringLiteral("Invalid Date! End date must be higher than the start date."),
            ui::vbInformation, QStringLiteral("OR LIST"));
        // Keeps the reset to today from calling this method again through dateChanged.
        const QSignalBlocker quiet(changed);
        changed->setDate(QDate::currentDate());
        changed->setFocus();
        return;
    }
    LoadReceipts();
}

void frmSearchOR::grdOR_DblClick() {
    const int row = grdOR_->Row();
    if (row < 1 || grdOR_->TextMatrix(row, 1).isEmpty()) {
        return;
    }
    // The amount is read back from the displayed text, so it has no more decimals than the grid
    // shows; text that does not parse gives 0.
    const std::optional<ui::Money> amount = ui::Money::parse(grdOR_->TextMatrix(row, 3));
    orNumber_ = grdOR_->TextMatrix(row, 1);
    orAmount_ = amount ? amount->toDouble() : 0.0;
    // The pattern must stay the same as the one LoadReceipts writes with, or the date comes back
    // invalid.
    orDate_ = QDate::fromString(grdOR_->TextMatrix(row, 2), QStringLiteral("MM/dd/yyyy"));
    ok_ = true;
    accept();
}

void frmSearchOR::lblSelect_Click() {
    moveMarker(lblSelect_);
    grdOR_DblClick();
}

void frmSearchOR::lblSearch_Click() {
    // The search runs as the period changes.
    moveMarker(lblSearch_);
}

void frmSearchOR::lblCancel_Click() {
    moveMarker(lblCancel_);
    ok_ = false;
    reject();
}

void frmSearchOR::cmdExit_Click() {
    reject();
}

// Centres the frame on the caption: a label at 200, 300 high, gets a frame from 100 to 600,
// leaving 100 above and below, and an arrow starting at 250.
void frmSearchOR::moveMarker(const QLabel* label) {
    const int top = ui::pixelsToTwips(label->y()) - 100;
    shapeSwitch_->setGeometry(ui::twipsRect(100, top, 1800, 500));
    imgArrow_->setGeometry(ui::twipsRect(0, top + 150, 300, 300));
}

// Underlines the given caption and clears the others; nullptr matches none and so clears all
// three.
void frmSearchOR::underline(const QLabel* over) {
    for (QLabel* label : {lblSelect_, lblSearch_, lblCancel_}) {
        QFont f = label->font();
        f.setUnderline(label == over);
        label->setFont(f);
    }
}

bool frmSearchOR::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    const bool panelLabel = label == lblSelect_ || label == lblSearch_ || label == lblCancel_;
    if (panelLabel && event->type() == QEvent::Enter) {
        underline(label);
    } else if (watched == picButton_ &&
               (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
        underline(nullptr);
    } else if (panelLabel && event->type() == QEvent::MouseButtonRelease) {
        // A QLabel has no clicked signal, so the release of the mouse button over it serves as the
        // click.
        if (label == lblSelect_) {
            lblSelect_Click();
        } else if (label == lblSearch_) {
            lblSearch_Click();
        } else {
            lblCancel_Click();
        }
        return true;
    }
    return ui::LoadedWindow::eventFilter(watched, event);
}

DAVRELON_WINDOW(frmSearchOR) {
    return ui::loadedWindow<frmSearchOR>();
}

}  // namespace payments
