/*
 * Builds the SQL text that sorts claims by whether they had an operation, then by member type and
 * package.
 */
#include "data/CaseKinds.h"

#include "data/PlanHints.h"

namespace data {

QString caseKindCondition(const QString& kind, SqlName alias) {
    const QLatin1String a = alias.text();
    const QString operation =
        QStringLiteral(
            "(EXISTS (SELECT 1 FROM Station.tbORMasterFile o WHERE o.IdNum = %1.IDNum) "
            "OR COALESCE((SELECT c.ActualOR FROM Davrelon.tbMedClaim c WHERE c.IDNum = "
            "%1.IDNum LIMIT 1), 0) > 0)")
            .arg(a);
    // A claim without a tbMedActual row, or with a null PackageID, reads as 1 and so counts as
    // without a package.
    const QString withoutPackage =
        QStringLiteral(
            "COALESCE((SELECT x.PackageID FROM Davrelon.tbMedActual x WHERE x.IDNum = "
            "%1.IDNum LIMIT 1), 1) = 1")
            .arg(a);
    if (kind == QLatin1String("1")) {
        return QStringLiteral("NOT ") + operation;
    }
    if (kind == QLatin1String("2")) {
        return operation +
               QStringLiteral(" AND (COALESCE(%1.MemberType, '') <> '5' OR NOT ").arg(a) +
               withoutPackage + QLatin1Char(')');
    }
    // This mirrors the bracket of kind "2", which negates the same two tests; change both
    // together.
    return operation + QStringLiteral(" AND ") + withoutPackage + QStringLiteral(" AND ") +
           plans::filterOnlyColumnOf(alias, "MemberType") + QStringLiteral(" = '5'");
}

}  // namespace data
