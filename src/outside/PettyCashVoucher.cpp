#include "outside/PettyCashVoucher.h"

#include "data/Db.h"
#include "data/RecordSet.h"

namespace outside {

QString pettyCashMemberName(const QString& memberType) {
    static const char* const names[] = {"SSS", "GSIS", "OWWA", "INDIGENT"};
    bool ok = false;
    const int code = memberType.trimmed().toInt(&ok);
    if (!ok || code < 1 || code > 4 || memberType.trimmed() != QString::number(code)) {
        return {};
    }
    return QString::fromLatin1(names[code - 1]);
}

std::optional<SavedPettyCash> savedPettyCash(data::Db& db, const QString& idNum) {
    const data::RecordSet rs =
        db.call(QStringLiteral("Davrelon.dbo.Davre_GetPettycash"), {idNum.trimmed()});
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    return SavedPettyCash{rs.toDate(QStringLiteral("DatePaid")),
                          rs.text(QStringLiteral("ORNumber")),
                          rs.text(QStringLiteral("paymentfor")), rs.text(QStringLiteral("Entry"))};
}

}  // namespace outside
