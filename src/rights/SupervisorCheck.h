#pragma once

#include <QString>
#include <QStringList>

// The check behind the supervisor prompts: a user ID and a password typed at a prompt,
// compared with the hospital's accounts in Password.tbPasswordMain.
namespace rights {

// True when an account of one of the departments, holding the right codes "A" and "S", has the
// user ID and, enciphered, the password. The user ID is compared without trailing blanks, as
// the account store compares it. A database failure passes to the caller (data::DbError).
bool supervisorAccountExists(const QStringList& departments, const QString& userId,
                             const QString& password);

}  // namespace rights
