#include "server/LineVersionsUpgrade.h"

#include "data/Db.h"

namespace server {

int carryLineVersions(data::Db& db) {
    struct Lines {
        const char* table;
        const char* kind;
    };
    constexpr Lines kLines[] = {{"Davrelon.Davre_Compensable", "compensable"},
                                {"Davrelon.Davre_DumpCompensable", "work"}};
    int carried = 0;
    for (const Lines& l : kLines) {
        // The rows at a claim's highest version were stamped by one save: one user, time and
        // change. The table is one of the two above, fixed text of the program.
        carried += db.execute(
            QStringLiteral(
                "INSERT INTO Davrelon.Davre_LinesVersion (IDNum, LineKind, RowVersion, "
                "RowVersionUser, RowVersionAt, RowVersionChange) SELECT R.IDNum, ?, "
                "MAX(R.RowVersion), MAX(R.RowVersionUser), MAX(R.RowVersionAt), "
                "MAX(R.RowVersionChange) FROM %1 R WHERE R.IDNum IS NOT NULL AND R.RowVersion = "
                "(SELECT MAX(S.RowVersion) FROM %1 S WHERE S.IDNum = R.IDNum) GROUP BY R.IDNum")
                .arg(QLatin1String(l.table)),
            {QString::fromLatin1(l.kind)});
    }
    return carried;
}

}  // namespace server
