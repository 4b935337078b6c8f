#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum') -> MemberType: the claim's membership code as a whole number; when the
// claim has none, the membership of its Claim Form 1 member; 1 when neither is known. Never
// null. Inferred.
DAVRELON_PROCEDURE(Davre_GetMemberType) {
    // Trimmed at both ends: one of its callers pastes the admission number from a caption that
    // begins with a blank, and still expects the claim's membership.
    const QString id = data::args::trimmed(args, 0);
    const auto code = [](const data::RecordSet& rs) -> QVariant {
        if (rs.recordCount() < 1) {
            return {};
        }
        bool ok = false;
        const int value = rs.text(QStringLiteral("MemberType")).trimmed().toInt(&ok);
        return ok ? QVariant(value) : QVariant();
    };
    QVariant type = code(db.open(
        QStringLiteral("SELECT MemberType FROM Davrelon.tbMedPatient WHERE IDNum = ?"), {id}));
    if (!type.isValid()) {
        type = code(db.open(QStringLiteral("SELECT M.MemberType FROM Davrelon.tbMedForm1 F "
                                           "JOIN Davrelon.tbMedMember M ON REPLACE(M.MemberNumber, "
                                           "'-', '') = REPLACE(F.MemberNumber, '-', '') "
                                           "WHERE F.IDNum = ?"),
                            {id}));
    }
    return server::proc::oneRow({QStringLiteral("MemberType")},
                                {type.isValid() ? type.toInt() : 1});
}
