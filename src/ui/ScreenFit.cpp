#include "ui/ScreenFit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

namespace ui {

namespace {

// What a title bar and a window frame take around a window's client area.
constexpr int kTitleBar = 32;

// The controls of a scrolled body keep the height they ask for: a window shorter than they
// are scrolls them rather than squeezing their grids.
class BodyControls : public QWidget {
  public:
    using QWidget::QWidget;
    QSize minimumSizeHint() const override {
        return {QWidget::minimumSizeHint().width(), sizeHint().height()};
    }

  protected:
    // A control shown or hidden changes the height the controls ask for: the scroll area
    // gives it to them at once, before their layout is drawn squeezed.
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::LayoutRequest && parentWidget() != nullptr) {
            if (auto* area = qobject_cast<QScrollArea*>(parentWidget()->parentWidget())) {
                QEvent request(QEvent::LayoutRequest);
                QCoreApplication::sendEvent(area, &request);
            }
        }
        return handled;
    }
};

}  // namespace

ScrolledBody::ScrolledBody(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("scrBody"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
}

QSize ScrolledBody::sizeHint() const {
    const int frame = 2 * frameWidth();
    QSize size(frame, frame);
    if (widget() != nullptr) {
        size += widget()->sizeHint();
    }
    // Room for a vertical scroll bar, should the window be shorter than its controls.
    size.rwidth() += verticalScrollBar()->sizeHint().width();
    return size;
}

ScrolledLayout scrolledLayout(QWidget& window) {
    auto* root = new QVBoxLayout(&window);
    auto* scroll = new ScrolledBody(&window);
    auto* inner = new BodyControls(scroll);
    inner->setObjectName(QStringLiteral("scrBodyControls"));
    auto* body = new QVBoxLayout(inner);
    body->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(inner);
    root->addWidget(scroll, 1);
    auto* footer = new QVBoxLayout;
    root->addLayout(footer);
    return {body, footer};
}

namespace {

// The working area of the screen a window opens on, less a title bar; empty without a screen.
QRect screenFitArea(const QWidget& window) {
    const QScreen* screen =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const QRect area = screen->availableGeometry();
    return {area.left(), area.top() + kTitleBar, area.width(), area.height() - kTitleBar};
}

}  // namespace

void fitToScreen(QWidget& window) {
    fitToScreen(window,
                window.layout() != nullptr ? window.layout()->sizeHint() : window.sizeHint());
}

void fitToScreen(QWidget& window, QSize wanted) {
    QSize limit = SmallScreenArea;
    if (const QRect area = screenFitArea(window); !area.isEmpty()) {
        limit = limit.boundedTo(area.size());
    }
    wanted = wanted.boundedTo(limit).expandedTo(window.minimumSizeHint().boundedTo(limit));
    window.resize(wanted);
}

void fillScreen(QWidget& window) {
    if (const QRect area = screenFitArea(window); !area.isEmpty()) {
        window.setGeometry(area);
    }
}

}  // namespace ui
