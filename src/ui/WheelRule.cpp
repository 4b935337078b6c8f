#include "ui/WheelRule.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

namespace ui {

namespace {

bool isWheelBox(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

// The box a widget is or lies in (a spin box's or an editable list's own editor), within its
// window; none for any other widget.
QWidget* wheelBoxOf(QObject* object) {
    for (auto* w = qobject_cast<QWidget*>(object); w != nullptr; w = w->parentWidget()) {
        if (isWheelBox(w)) {
            return w;
        }
        if (w->isWindow()) {
            break;
        }
    }
    return nullptr;
}

// The wheel handed to the box's holders, nearest first, as Qt hands on a wheel a widget leaves:
// to the first that takes it (a scroll area's page), none past the box's window.
void passWheelOn(QWidget& box, const QWheelEvent& wheel) {
    if (box.isWindow()) {
        return;
    }
    const QPointF global = wheel.globalPosition();
    for (QWidget* w = box.parentWidget(); w != nullptr; w = w->parentWidget()) {
        QWheelEvent passed(w->mapFromGlobal(global), global, wheel.pixelDelta(), wheel.angleDelta(),
                           wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(),
                           wheel.source(), wheel.pointingDevice());
        passed.setAccepted(true);
        if (QCoreApplication::sendEvent(w, &passed) && passed.isAccepted()) {
            return;
        }
        if (w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation)) {
            return;
        }
    }
}

class WheelRuleHook : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            // The wheel gives a box no focus: it would then take the wheel it only passes on.
            auto* w = qobject_cast<QWidget*>(watched);
            if (isWheelBox(w) && w->focusPolicy() == Qt::WheelFocus) {
                w->setFocusPolicy(Qt::StrongFocus);
            }
        } else if (event->type() == QEvent::Wheel) {
            QWidget* box = wheelBoxOf(watched);
            if (box != nullptr && !takesWheel(*box)) {
                passWheelOn(*box, *static_cast<QWheelEvent*>(event));
                event->accept();
                return true;
            }
        }
        return false;
    }
};

void installWheelRuleHook() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new WheelRuleHook(application));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installWheelRuleHook)

bool takesWheel(const QWidget& box) {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == &box || box.isAncestorOf(focus));
}

}  // namespace ui
