/*
 * Looks up one company account by number, ignoring trailing blanks on both sides of the
 * comparison.
 */
#include "outside/Companies.h"

#include "data/Db.h"
#include "outside/Lookup.h"

namespace outside {

Company findCompany(data::Db& db, const QString& accountNumber) {
    const QString key = rtrimmed(accountNumber);
    // A blank number is answered without a query, so it cannot match a row whose stored number is
    // blank.
    if (key.isEmpty()) {
        return {};
    }
    data::RecordSet rs =
        db.open(QStringLiteral("SELECT AccountNum, CompanyName FROM "
                               "Patient_Data.tbCompany WHERE RTRIM(AccountNum) = ?"),
                {key});
    if (rs.eof()) {
        return {};
    }
    return {rtrimmed(rs.text(QStringLiteral("AccountNum"))),
            rtrimmed(rs.text(QStringLiteral("CompanyName")))};
}

}  // namespace outside
