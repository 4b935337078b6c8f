#pragma once

#include <QString>
#include <QStringList>

#include "data/LoginFailures.h"

// The check behind the supervisor prompts: a user ID and a password typed at a prompt,
// compared with the hospital's accounts in Password.tbPasswordMain.
namespace rights {

// One try at a prompt: Passed when an account of one of the departments, holding the right
// codes "A" and "S", has the user ID and, enciphered, the password. The user ID is compared
// without trailing blanks, as the account store compares it. Wrong tries are counted for the
// account and slowed as at the login (data::loginFailures): while the account waits, nothing
// is checked (Wait). A database failure passes to the caller (data::DbError).
data::loginFailures::PasswordTry checkSupervisorPassword(const QStringList& departments,
                                                         const QString& userId,
                                                         const QString& password);

// True when that try passed.
bool supervisorAccountExists(const QStringList& departments, const QString& userId,
                             const QString& password);

}  // namespace rights
