/*
 * Lists members or employers by a typed text and deletes one of them; the members flag must be the
 * same in both calls, since it picks the table in which the number is looked up.
 */
#include "claims/MemberDeletion.h"

#include "data/Db.h"
#include "data/RecordSet.h"

namespace claims::memberDeletion {

data::RecordSet candidates(data::Db& db, bool members, const QString& text) {
    return db.call(members ? QStringLiteral("Davrelon..Davre_MembersList")
                           : QStringLiteral("Davrelon..Davre_EmployersList"),
                   {text});
}

void remove(data::Db& db, bool members, const QString& number) {
    db.execute(members ? QStringLiteral("DELETE FROM Davrelon.tbMedMember WHERE MemberNumber = ?")
                       : QStringLiteral("DELETE FROM Davrelon.tbMedEmployer WHERE EmployerNum = ?"),
               {number});
}

}  // namespace claims::memberDeletion
