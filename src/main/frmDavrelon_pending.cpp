#include "main/frmDavrelon.h"

namespace mainwin {

// Items whose windows come later: each says so in the status bar.
#define DAVRELON_DEFINE_PENDING_CLICK(name)             \
    void frmDavrelon::name##_Click() {                  \
        notAvailable(captionOf(QStringLiteral(#name))); \
    }
DAVRELON_MAIN_MENU_PENDING(DAVRELON_DEFINE_PENDING_CLICK)
#undef DAVRELON_DEFINE_PENDING_CLICK

void frmDavrelon::mnuCF4_Click() {
    notAvailable(captionOf(QStringLiteral("mnuCF4")));
}

void frmDavrelon::PrintChargesStatement() {
    notAvailable(QStringLiteral("Statement of Accounts"));
}

}  // namespace mainwin
