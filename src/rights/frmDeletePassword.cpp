/*
 * Passes the PasswordPrompt base a name and the two departments it accepts.
 */
#include "rights/frmDeletePassword.h"

namespace rights {

frmDeletePassword::frmDeletePassword(QWidget* parent)
    : PasswordPrompt(QStringLiteral("frmDeletePassword"),
                     {QStringLiteral("8"), QStringLiteral("00")}, parent) {}

}  // namespace rights
