/*
 * Settles the typing in one box, or in each box of a window up to the first refusal, so that the
 * caller knows whether the values can be read.
 */
#include "ui/DateBoxesAccept.h"

#include <QDateTimeEdit>

#include "ui/DateTyping.h"
#include "ui/EditEnd.h"
#include "ui/Messages.h"

namespace ui {

bool dateBoxAccepts(QDateTimeEdit* box) {
    auto* typing = dynamic_cast<DateTyping*>(box);
    if (typing == nullptr || !box->isEnabled() || box->isReadOnly()) {
        return true;
    }
    // finishTyping also answers true when nothing is being typed, so a refusal still standing from
    // earlier has to be asked for separately.
    if (typing->finishTyping() && typing->refusal().isEmpty()) {
        return true;
    }
    showItsPages(*box);
    box->setFocus();
    MsgBox(typing->refusal(), vbExclamation);
    return false;
}

bool dateBoxesAccept(QWidget* window) {
    for (QDateTimeEdit* box : window->findChildren<QDateTimeEdit*>()) {
        if (!dateBoxAccepts(box)) {
            return false;
        }
    }
    return true;
}

}  // namespace ui
