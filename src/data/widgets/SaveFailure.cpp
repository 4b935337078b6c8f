#include "data/widgets/SaveFailure.h"

#include "data/EntryChecks.h"
#include "data/RaisedError.h"
#include "data/RowVersions.h"
#include "ui/Messages.h"

namespace ui {

bool isClerkMessage(const std::exception& e) {
    return dynamic_cast<const data::RowChanged*>(&e) != nullptr ||
           dynamic_cast<const data::EntryRefused*>(&e) != nullptr ||
           dynamic_cast<const data::DuplicateKey*>(&e) != nullptr;
}

void showSaveFailure(const std::exception& e, const QString& prefix, const QString& title) {
    if (isClerkMessage(e)) {
        MsgBox(static_cast<const data::DbError&>(e).description(), vbExclamation, title);
        return;
    }
    MsgBox(prefix + data::errorDescription(e), vbCritical, title);
}

}  // namespace ui
