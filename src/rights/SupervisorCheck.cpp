/*
 * Enciphers the password typed by a supervisor and tries it against the accounts, with the account
 * lookup handed over as a callback so that the failure counting decides whether it runs.
 */
#include "rights/SupervisorCheck.h"

#include "data/Db.h"
#include "data/Session.h"
#include "data/UserRights.h"
#include "data/modEncryption.h"

namespace rights {

data::loginFailures::PasswordTry checkSupervisorPassword(const QStringList& departments,
                                                         const QString& userId,
                                                         const QString& password) {
    // Done before the try because the lookup compares this form; the plain password is not passed
    // on to it.
    const QString enciphered =
        modEncryption::EncryptString(QStringLiteral("E"), modEncryption::CipherKey(), password);
    data::Db& db = data::connection();
    return data::loginFailures::tryPassword(db, userId, [&] {
        return data::userrights::supervisorAccountExists(db, departments, userId, enciphered);
    });
}

bool supervisorAccountExists(const QStringList& departments, const QString& userId,
                             const QString& password) {
    return checkSupervisorPassword(departments, userId, password).result ==
           data::loginFailures::PasswordTry::Result::Passed;
}

}  // namespace rights
