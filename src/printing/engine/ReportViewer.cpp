/*
 * Shows a laid-out report one page at a time and sends it to the printer. ViewReport runs the
 * paginator through the whole report once and stores its state before each page; renderCurrent
 * later restores one of these states and lays out just that page again to draw it. The toolbar,
 * the zoom box and resizing all end in renderCurrent, and updateControls brings the buttons in
 * line with the current page. Setting a source shows nothing until ViewReport is called. Page
 * numbers count from 1, and 0 means that there is no page.
 */
#include "printing/engine/ReportViewer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "printing/engine/Output.h"
#include "printing/engine/PagePainter.h"
#include "printing/engine/Report.h"
#include "printing/engine/ReportError.h"
#include "ui/Messages.h"
#include "ui/StandardIcons.h"

namespace engine {

namespace {

QToolButton* toolButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon,
                        const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(ui::standardIcon(icon));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent) {
    toolbar_ = new QWidget(this);
    toolbar_->setObjectName(QStringLiteral("tbViewer"));
    auto* bar = new QHBoxLayout(toolbar_);
    bar->setContentsMargins(4, 2, 4, 2);
    cmdViewerPrint_ = toolButton(toolbar_, QStringLiteral("cmdViewerPrint"),
                                 QStyle::SP_FileDialogDetailedView, tr("Print Report"));
    cmdViewerPrint_->setText(tr("Print"));
    cmdViewerPrint_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    cmdFirstPage_ = toolButton(toolbar_, QStringLiteral("cmdFirstPage"),
                               QStyle::SP_MediaSkipBackward, tr("First Page"));
    cmdPreviousPage_ = toolButton(toolbar_, QStringLiteral("cmdPreviousPage"),
                                  QStyle::SP_MediaSeekBackward, tr("Previous Page"));
    cmdNextPage_ = toolButton(toolbar_, QStringLiteral("cmdNextPage"), QStyle::SP_MediaSeekForward,
                              tr("Next Page"));
    cmdLastPage_ = toolButton(toolbar_, QStringLiteral("cmdLastPage"), QStyle::SP_MediaSkipForward,
                              tr("Last Page"));
    lblPage_ = new QLabel(toolbar_);
    lblPage_->setObjectName(QStringLiteral("lblPage"));
    cboZoom_ = new QComboBox(toolbar_);
    cboZoom_->setObjectName(QStringLiteral("cboZoom"));
    cboZoom_->addItem(tr("Page Width"), 0);
    for (int z : {50, 75, 100, 125, 150, 200}) {
        cboZoom_->addItem(QStringLiteral("%1%").arg(z), z);
    }
    // Chosen before the signal is connected below, so setZoom does not run on a half-built viewer;
    // it matches the starting value of zoom_.
    cboZoom_->setCurrentIndex(cboZoom_->findData(100));
    bar->addWidget(cmdViewerPrint_);
    bar->addSpacing(12);
    bar->addWidget(cmdFirstPage_);
    bar->addWidget(cmdPreviousPage_);
    bar->addWidget(lblPage_);
    bar->addWidget(cmdNextPage_);
    bar->addWidget(cmdLastPage_);
    bar->addSpacing(12);
    bar->addWidget(cboZoom_);
    bar->addStretch(1);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPage"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // Made without a parent because setWidget hands it to the scroll area, which then owns it.
    lblPageImage_ = new QLabel;
    lblPageImage_->setObjectName(QStringLiteral("lblPageImage"));
    scroll_->setWidget(lblPageImage_);
    scroll_->setWidgetResizable(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(scroll_, 1);

    connect(cmdViewerPrint_, &QToolButton::clicked, this, &ReportViewer::cmdViewerPrint_Click);
    connect(cmdFirstPage_, &QToolButton::clicked, this, [this] { showPage(1); });
    // The page asked for may lie outside the report; showPage brings it back into range.
    connect(cmdPreviousPage_, &QToolButton::clicked, this, [this] { showPage(current_ - 1); });
    connect(cmdNextPage_, &QToolButton::clicked, this, [this] { showPage(current_ + 1); });
    connect(cmdLastPage_, &QToolButton::clicked, this, [this] { showPage(pageCount()); });
    connect(cboZoom_, &QComboBox::currentIndexChanged, this,
            [this](int i) { setZoom(cboZoom_->itemData(i).toInt()); });
    updateControls();
}

ReportViewer::~ReportViewer() = default;

// The pointer is taken by value, so passing the viewer its own ReportSource() is fine: clear()
// drops the member but not this copy.
void ReportViewer::setReportSource(std::shared_ptr<Report> report) {
    clear();
    report_ = std::move(report);
}

void ReportViewer::setDisplayToolbar(bool on) {
    toolbar_->setVisible(on);
}

void ReportViewer::addToolbarButton(QWidget* button) {
    toolbar_->layout()->addWidget(button);
}

int ReportViewer::toolbarHeight() const {
    // bottom() is the last pixel row inside the toolbar, hence the 1: a toolbar 30 pixels high at
    // the top has its bottom at 29. isHidden() asks only whether the toolbar itself was hidden, so
    // the answer does not depend on the window being shown yet.
    return toolbar_->isHidden() ? 0 : toolbar_->geometry().bottom() + 1;
}

bool ReportViewer::DisplayToolbar() const {
    return !toolbar_->isHidden();
}

void ReportViewer::setDisplayBorder(bool on) {
    scroll_->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

void ReportViewer::ViewReport() {
    // The paginator is built on the session and the session on the report, so they are let go in
    // the opposite order.
    starts_.clear();
    paginator_.reset();
    session_.reset();
    current_ = 0;
    if (report_) {
        session_ = std::make_unique<Session>(*report_);
        paginator_ = std::make_unique<Paginator>(*session_);
        Page page;
        for (;;) {
            // The state is taken before the page is laid out, because restoring it must produce
            // that same page. The state taken before the call that finds no further page is
            // dropped.
            const Paginator::State s = paginator_->state();
            if (!paginator_->next(page)) {
                break;
            }
            starts_.push_back(s);
        }
        // The layout is done reading; renderCurrent reads again what it needs for a page.
        session_->closeRows();
        current_ = starts_.empty() ? 0 : 1;
    }
    renderCurrent();
    updateControls();
}

// Hands over the report itself, not the pages laid out here, so it needs a source but no earlier
// ViewReport.
bool ReportViewer::PrintReport() {
    if (!report_) {
        return false;
    }
    return Printing::print(*report_, this, true);
}

void ReportViewer::PrintOut() {
    if (report_) {
        Printing::print(*report_, this, false);
    }
}

void ReportViewer::clear() {
    starts_.clear();
    paginator_.reset();
    session_.reset();
    report_.reset();
    current_ = 0;
    image_ = QImage();
    lblPageImage_->clear();
    lblPageImage_->resize(0, 0);
    updateControls();
}

void ReportViewer::showPage(int page) {
    if (starts_.empty()) {
        return;
    }
    // Asking for page 0 shows page 1, and asking for page 9 of 7 shows page 7.
    current_ = std::clamp(page, 1, pageCount());
    renderCurrent();
    updateControls();
}

void ReportViewer::setZoom(int percent) {
    zoom_ = std::max(percent, 0);
    // Changing the box emits its signal, which calls setZoom again with the same value; that inner
    // call finds the index already current, so it goes no deeper. A percentage without an entry,
    // such as 110, is still applied while the box keeps its former choice.
    const int index = cboZoom_->findData(zoom_);
    if (index >= 0 && index != cboZoom_->currentIndex()) {
        cboZoom_->setCurrentIndex(index);
    }
    renderCurrent();
}

void ReportViewer::cmdViewerPrint_Click() {
    bool useDefault = true;
    // Handlers change the local variable through the reference, so they must be connected directly
    // and have finished when emit returns.
    emit PrintButtonClicked(useDefault);
    if (!useDefault) {
        return;
    }
    // Caught here because an exception must not leave a slot into Qt's event loop.
    try {
        PrintReport();
    } catch (const ReportError& e) {
        ui::MsgBox(e.description(), ui::vbExclamation);
    }
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the page-width zoom depends on the size of the viewer; at a fixed percentage the image
    // stays as it is.
    if (zoom_ == 0) {
        renderCurrent();
    }
}

void ReportViewer::renderCurrent() {
    if (!paginator_ || current_ < 1 || current_ > pageCount()) {
        image_ = QImage();
        lblPageImage_->clear();
        return;
    }
    const QSizeF pagePoints = session_->page().sizePoints();
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    double scale = zoom_ / 100.0;
    if (zoom_ == 0) {
        const int available = scroll_->viewport()->width() - 16;
        // Points are 1/72 inch. A page 612 points wide takes 816 pixels at 96 dpi; with 612 pixels
        // available the scale is 0.75. The lower bound keeps the scale positive in a very narrow
        // window.
        scale = std::max(0.1, available / (pagePoints.width() * screenDpi / 72.0));
    }
    const qreal ratio = devicePixelRatioF();
    // The image is made in physical pixels so that text stays sharp on scaled screens: at 96 dpi,
    // 100% and a ratio of 2, the 612-point page becomes 1632 pixels wide.
    const double dpi = screenDpi * scale * ratio;
    QImage img(std::max(1, static_cast<int>(pagePoints.width() * dpi / 72.0)),
               std::max(1, static_cast<int>(pagePoints.height() * dpi / 72.0)),
               QImage::Format_ARGB32_Premultiplied);
    // Dots per metre from dots per inch: 96 dpi gives 3780. Set before the painter opens, so that
    // it finds the image's true resolution.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage has undefined contents, so it must be filled before anything is drawn.
    img.fill(Qt::white);
    // Pages count from 1, the stored states from 0.
    paginator_->restore(starts_[static_cast<size_t>(current_ - 1)]);
    Page page;
    if (paginator_->next(page)) {
        QPainter p(&img);
        const PagePainter painter(*session_);
        const double deviceDpi = PagePainter::begin(p);
        painter.paint(p, page, deviceDpi);
    }
    session_->closeRows();
    // Set only after painting: a painter opened on an image with a ratio would scale its drawing
    // by it a second time.
    img.setDevicePixelRatio(ratio);
    image_ = img;
    lblPageImage_->setPixmap(QPixmap::fromImage(img));
    // The scroll area does not resize its widget, so the label takes the page's size in logical
    // pixels, 816 for the 1632 above.
    lblPageImage_->resize(lblPageImage_->pixmap().deviceIndependentSize().toSize());
}

void ReportViewer::updateControls() {
    const int n = pageCount();
    // Without pages both numbers are 0, so the text is empty and all four navigation buttons are
    // disabled. Printing depends on the report alone.
    lblPage_->setText(n == 0 ? QString() : tr("Page %1 of %2").arg(current_).arg(n));
    cmdFirstPage_->setEnabled(current_ > 1);
    cmdPreviousPage_->setEnabled(current_ > 1);
    cmdNextPage_->setEnabled(current_ < n);
    cmdLastPage_->setEnabled(current_ < n);
    cmdViewerPrint_->setEnabled(report_ != nullptr);
}

}  // namespace engine
