// How the rights editor is reached: by name, and from the main window's "&User Setting".
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "rights/frmPassword.h"
#include "rights/frmUserSetting.h"
#include "state/SiteProfile.h"
#include "ui/Commands.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace rights {

DAVRELON_WINDOW(frmUserSetting) {
    return ui::modalWindow<frmUserSetting>();
}

// Some hospitals guard the editor with the department's password; the others let an account
// of the rights editor's departments in when it holds right "A".
DAVRELON_COMMAND(frmDavrelon, mnuUserSetting) {
    if (state::site().rightsEditorAsksDepartmentPassword) {
        frmPassword& prompt = ui::Instances::fresh<frmPassword>();
        ui::Dialogs::exec(prompt);
        if (prompt.OKCharge()) {
            ui::Windows::open(QStringLiteral("frmUserSetting"));
        } else {
            ui::MsgBox(QStringLiteral("Access Denied"), ui::vbInformation,
                       QStringLiteral("Message"));
        }
        return;
    }
    const outside::UserSession* session = outside::components().objUserSession.get();
    if (session == nullptr || !session->CheckUserSettings()) {
        ui::MsgBox(QStringLiteral("Access Denied!"), ui::vbExclamation, QStringLiteral("Message"));
        return;
    }
    if (session->Have_Rights(QStringLiteral("A"))) {
        ui::Windows::open(QStringLiteral("frmUserSetting"));
    } else {
        ui::MsgBox(QStringLiteral("Access Denied!"), ui::vbExclamation, QStringLiteral("Message"));
    }
}

}  // namespace rights
