/*
 * Sorts a bill line's revenue code into a kind, either for a code in hand or as an SQL condition
 * on a column. Both ways read one table, kCodes, so a code added there changes both. A code the
 * table does not list counts as a hospital charge.
 */
#include "data/BillCodes.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

namespace data::billCodes {

namespace {

struct Code {
    const char* code;
    Kind kind;
};

const Code kCodes[] = {{"SS", Kind::InsurerShare},
                       {"MF", Kind::InsurerShare},
                       {"MD", Kind::DoctorFee},
                       {"FD", Kind::DoctorDiscount},
                       {"CF", Kind::HospitalDiscount}};

bool listed(std::initializer_list<Kind> kinds, Kind kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

Kind kindOf(const QString& revenueId) {
    const QString code = revenueId.trimmed().toUpper();
    for (const Code& c : kCodes) {
        if (code == QLatin1String(c.code)) {
            return c.kind;
        }
    }
    return Kind::HospitalCharge;
}

bool isHospitalBalanceLine(const QString& revenueId) {
    const Kind kind = kindOf(revenueId);
    return kind == Kind::HospitalCharge || kind == Kind::HospitalDiscount;
}

QString ofKindsSql(SqlName column, std::initializer_list<Kind> kinds, QVariantList& params) {
    // Every other code is a hospital charge: with it, the codes of the kinds not given are left
    // out; without it, the codes of the kinds given are taken.
    const bool charges = listed(kinds, Kind::HospitalCharge);
    QStringList marks;
    for (const Code& c : kCodes) {
        // For HospitalCharge and HospitalDiscount this picks SS, MF, MD and FD, giving NOT IN with
        // four marks; for DoctorFee alone it picks MD, giving IN with one.
        if (listed(kinds, c.kind) != charges) {
            marks << QStringLiteral("?");
            params << QString::fromLatin1(c.code);
        }
    }
    if (charges) {
        // COALESCE keeps a line with a null code, since NULL NOT IN (...) is not true and would
        // drop it.
        return marks.isEmpty() ? QStringLiteral("1 = 1")
                               : QStringLiteral("COALESCE(TRIM(%1), '') NOT IN (%2)")
                                     .arg(column.text(), marks.join(QStringLiteral(", ")));
    }
    // An empty IN list is no valid SQL, so no kinds at all becomes a condition no row meets.
    return marks.isEmpty()
               ? QStringLiteral("1 = 0")
               : QStringLiteral("%1 IN (%2)").arg(column.text(), marks.join(QStringLiteral(", ")));
}

}  // namespace data::billCodes
