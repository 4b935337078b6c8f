/*
 * Asks claims::statementNotice about the claim over the session's connection and shows the text in
 * a message box unless it is empty.
 */
#include "printing/StatementNoticeShown.h"

#include "claims/StatementNotice.h"
#include "data/Session.h"
#include "ui/Messages.h"

namespace printing {

void tellStatementBillChanges(const QString& idNum) {
    const QString notice = claims::statementNotice(data::connection(), idNum);
    if (!notice.isEmpty()) {
        ui::MsgBox(notice, ui::vbInformation, QStringLiteral("Statement of Accounts"));
    }
}

}  // namespace printing
