// The main window's way into the rights editor and the report list.
#include "app/Globals.h"
#include "main/frmDavrelon.h"
#include "outside/UserSession.h"
#include "reports/frmReportList.h"
#include "rights/frmPassword.h"
#include "rights/frmUserSetting.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Messages.h"

namespace mainwin {

// A site code in passwordSites takes the password route and returns before the session is looked
// at; for any other code the session alone decides.
void frmDavrelon::mnuUserSetting_Click() {
    const app::Globals& g = app::globals();
    static const QStringList passwordSites = {QStringLiteral("DAQ"), QStringLiteral("ZANTOQ"),
                                              QStringLiteral("PRUV"), QStringLiteral("ZOPH")};
    if (passwordSites.contains(g.strSiteCode)) {
        rights::frmPassword& prompt = ui::Instances::get<rights::frmPassword>();
        ui::Dialogs::exec(prompt);
        // The prompt's result is read after exec returns, through the same reference that was
        // shown, so fetching and running the prompt must stay ahead of this test.
        if (prompt.OKCharge()) {
            ui::Dialogs::exec(ui::Instances::get<rights::frmUserSetting>());
        } else {
            ui::MsgBox(QStringLiteral("Access Denied"), ui::vbInformation,
                       QStringLiteral("Message"));
        }
        return;
    }
    const outside::UserSession* session = g.objUserSession.get();
    // The null test comes first because the call after it dereferences the session; having no
    // session ends in the same denial as a failed check.
    if (session == nullptr || !session->CheckUserSettings()) {
        ui::MsgBox(QStringLiteral("Access Denied!"), ui::vbExclamation, QStringLiteral("Message"));
        return;
    }
    // Passing CheckUserSettings is not enough: the editor opens only if right "A" is held as well.
    if (session->Have_Rights(QStringLiteral("A"))) {
        ui::Dialogs::exec(ui::Instances::get<rights::frmUserSetting>());
    } else {
        ui::MsgBox(QStringLiteral("Access Denied!"), ui::vbExclamation, QStringLiteral("Message"));
    }
}

void frmDavrelon::mnuReportAndLogBooks_Click() {
    ui::Dialogs::exec(ui::Instances::get<reports::frmReportList>());
}

}  // namespace mainwin
