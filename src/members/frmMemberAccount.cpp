/*
 * Sets up the member's side of the shared availments window, passing Whose::Member to the base and
 * adding a title.
 */
#include "members/frmMemberAccount.h"

#include "ui/Windows.h"

namespace members {

frmMemberAccount::frmMemberAccount(QWidget* parent)
    : AvailmentWindow(claims::availments::Whose::Member, parent) {
    setObjectName(QStringLiteral("frmMemberAccount"));
    setWindowTitle(QStringLiteral("Member Account"));
}

DAVRELON_WINDOW(frmMemberAccount) {
    return ui::loadedWindow<frmMemberAccount>();
}

}  // namespace members
