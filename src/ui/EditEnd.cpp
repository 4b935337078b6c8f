#include "ui/EditEnd.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

#include "ui/CancelButton.h"
#include "ui/Messages.h"

namespace ui {

bool focusOutEndsEdit(const QEvent* event) {
    if (event->type() != QEvent::FocusOut) {
        return false;
    }
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           !isCancelButton(QApplication::focusWidget());
}

void sayRefusalOnce(QLineEdit* box, const QString& refusal, QString& said) {
    const QString typed = box->text();
    if (said == typed && box->hasFocus()) {
        return;  // just said, the focus back in the box: once is enough
    }
    said = typed;
    const QPointer<QLineEdit> kept(box);
    MsgBox(refusal, vbExclamation);
    if (kept != nullptr) {
        kept->setFocus(Qt::OtherFocusReason);
        kept->selectAll();
    }
}

}  // namespace ui
