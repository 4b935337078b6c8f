#include "payments/ViewDoctor.h"

#include <QVariant>

#include "ui/Windows.h"

namespace payments {

std::optional<data::rowVersions::Opened> viewDoctors(
    const QString& idNum, const QDate& datePaid, const QString& receipt, const QString& apvNumber,
    const std::optional<data::rowVersions::Opened>& opened) {
    const QString admission = idNum.trimmed();
    const bool ofThisClaim = opened && opened->idNum.trimmed() == admission;
    // Every argument the window reads, so that nothing of an earlier opening stands. It hands
    // back the claim's version the caller then holds.
    const QVariant held = ui::Windows::open(
        QStringLiteral("frmDoctorListPatient"),
        {{QStringLiteral("IDNumber"), admission},
         {QStringLiteral("DatePaid"), datePaid},
         {QStringLiteral("ORNumber"), receipt},
         {QStringLiteral("APVNumber"), apvNumber},
         {QStringLiteral("Voucher"), QString()},
         {QStringLiteral("EntryMode"), QString()},
         {QStringLiteral("ClaimVersion"), ofThisClaim ? opened->number : qlonglong(-1)}});
    if (!ofThisClaim || !held.isValid()) {
        return opened;
    }
    return data::rowVersions::Opened{opened->idNum, held.toLongLong()};
}

}  // namespace payments
