#include "server/HospitalBalance.h"

#include <QStringList>

namespace server {

namespace {

// The revenue codes of the bill lines that are no part of the hospital's balance.
const char* const kNotHospitalBalance[] = {"SS", "MF", "MD", "FD"};

}  // namespace

bool isHospitalBalanceLine(const QString& revenueId) {
    const QString code = revenueId.trimmed();
    for (const char* other : kNotHospitalBalance) {
        if (code == QLatin1String(other)) {
            return false;
        }
    }
    return true;
}

QString hospitalBalanceLines(QVariantList& params) {
    QStringList marks;
    for (const char* other : kNotHospitalBalance) {
        marks << QStringLiteral("?");
        params << QString::fromLatin1(other);
    }
    return QStringLiteral("COALESCE(TRIM(RevenueID), '') NOT IN (") +
           marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

}  // namespace server
