#include "rights/SupervisorCheck.h"

#include "data/Db.h"
#include "data/Session.h"
#include "data/UserRights.h"
#include "data/modEncryption.h"

namespace rights {

bool supervisorAccountExists(const QStringList& departments, const QString& userId,
                             const QString& password) {
    const QString enciphered =
        modEncryption::EncryptString(QStringLiteral("E"), modEncryption::CipherKey(), password);
    return data::userrights::supervisorAccountExists(data::connection(), departments, userId,
                                                     enciphered);
}

}  // namespace rights
