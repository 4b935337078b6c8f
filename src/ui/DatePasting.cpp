/*
 * Handles what surrounds a paste into a spin box: telling which mouse events carry text, running
 * the context menu, and placing the label that shows a refusal. None of it reads a date: text goes
 * back through an out parameter or a callback, and the caller decides what it means. The menu and
 * the label are held by QPointer, because their parents can destroy them first.
 */
#include "ui/DatePasting.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>

namespace ui {

bool mousePastedText(const QEvent& event, QString* text) {
    if (event.type() == QEvent::MouseButtonRelease &&
        static_cast<const QMouseEvent&>(event).button() == Qt::MiddleButton) {
        *text = QApplication::clipboard()->text(QClipboard::Selection);
        // True even when the text is empty, so that the caller still keeps the event from the line
        // edit.
        return true;
    }
    if (event.type() == QEvent::Drop) {
        const QMimeData* data = static_cast<const QDropEvent&>(event).mimeData();
        *text = data != nullptr && data->hasText() ? data->text() : QString();
        return true;
    }
    return false;
}

void execDateBoxMenu(QAbstractSpinBox& box, QLineEdit& edit, const QContextMenuEvent& event,
                     QAbstractSpinBox::StepEnabled steps,
                     const std::function<void(const QString&)>& paste) {
    QPointer<QMenu> menu = edit.createStandardContextMenu();
    if (menu == nullptr) {
        return;
    }
    // The disconnect succeeds just for the action wired to paste(), which finds Paste without
    // relying on its translated label.
    for (QAction* action : menu->actions()) {
        // (the line edit connects its Paste by the slot's name)
        if (QObject::disconnect(action, SIGNAL(triggered()), &edit, SLOT(paste()))) {
            QObject::connect(action, &QAction::triggered, &box,
                             [paste] { paste(QApplication::clipboard()->text()); });
        }
    }
    menu->addSeparator();
    QAction* up = menu->addAction(QAbstractSpinBox::tr("&Step up"));
    up->setEnabled(steps.testFlag(QAbstractSpinBox::StepUpEnabled));
    QAction* down = menu->addAction(QAbstractSpinBox::tr("Step &down"));
    down->setEnabled(steps.testFlag(QAbstractSpinBox::StepDownEnabled));
    const QPointer<QAbstractSpinBox> self = &box;
    // A menu opened from the keyboard has no mouse position to use, so it opens at the middle of
    // the box.
    const QPoint at = event.reason() == QContextMenuEvent::Mouse
                          ? event.globalPos()
                          : box.mapToGlobal(QPoint(box.width() / 2, box.height() / 2));
    // exec runs its own event loop, in which the box can be destroyed; hence the check of self
    // before a step. The chosen action is gone with the menu by then, so it is only compared,
    // never dereferenced.
    const QAction* chosen = menu->exec(at);
    delete menu.data();
    if (self != nullptr && chosen != nullptr) {
        if (chosen == up) {
            box.stepBy(1);
        } else if (chosen == down) {
            box.stepBy(-1);
        }
    }
}

// A label of the box's window, not a tool tip: a tool tip goes as soon as the focus moves on,
// so a date refused by Tab would be refused without a word.
void showDateRefusal(QWidget& box, QPointer<QLabel>& note, const QString& refusal) {
    if (!box.isVisible()) {
        return;
    }
    QWidget* top = box.window();
    // A box moved to another window needs a new label, since the old one belongs to the former
    // window.
    if (note == nullptr || note->parentWidget() != top) {
        delete note;
        note = new QLabel(top);
        note->setObjectName(box.objectName() + QStringLiteral("Refusal"));
        note->setFrameShape(QFrame::Box);
        note->setAutoFillBackground(true);
        note->setForegroundRole(QPalette::ToolTipText);
        note->setBackgroundRole(QPalette::ToolTipBase);
        note->setMargin(2);
    }
    note->setText(refusal);
    note->adjustSize();
    if (top != &box) {
        QPoint at = box.mapTo(top, QPoint(0, box.height()));
        // Kept inside the window, so that a box near its edge still shows the whole note.
        at.setX(std::clamp(at.x(), 0, std::max(0, top->width() - note->width())));
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // allow. With a window 200 high and a note 20 high, a note due at 195 goes to 180.
        at.setY(std::clamp(at.y(), 0, std::max(0, top->height() - note->height())));
        note->move(at);
    }
    note->raise();
    note->show();
}

}  // namespace ui
