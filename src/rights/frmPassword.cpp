/*
 * Passes the PasswordPrompt base a name and one department code.
 */
#include "rights/frmPassword.h"

namespace rights {

frmPassword::frmPassword(QWidget* parent)
    : PasswordPrompt(QStringLiteral("frmPassword"), {QStringLiteral("46")}, parent) {}

}  // namespace rights
