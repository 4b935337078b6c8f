#include "data/widgets/SaveFailure.h"

#include "data/DbError.h"
#include "data/FieldChecks.h"
#include "data/RaisedError.h"
#include "data/RowVersions.h"
#include "ui/Messages.h"

namespace ui {

bool isClerkMessage(const std::exception& e) {
    return dynamic_cast<const data::RowChanged*>(&e) != nullptr ||
           dynamic_cast<const data::ValueRefused*>(&e) != nullptr ||
           dynamic_cast<const data::DuplicateKey*>(&e) != nullptr ||
           dynamic_cast<const data::StorageRefused*>(&e) != nullptr ||
           dynamic_cast<const data::ConnectionLost*>(&e) != nullptr;
}

QString saveFailureText(const std::exception& e) {
    if (isClerkMessage(e)) {
        return static_cast<const data::DbError&>(e).description();
    }
    return QStringLiteral("Unable to save. Please check ") + data::errorDescription(e);
}

void showSaveFailure(const std::exception& e, const QString& title) {
    MsgBox(saveFailureText(e), isClerkMessage(e) ? vbExclamation : vbCritical, title);
}

}  // namespace ui
