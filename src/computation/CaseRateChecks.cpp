#include "computation/CaseRateChecks.h"

#include "data/Db.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computation {

bool hasOtherComputedConfinement(data::Db& db, const QString& hospNum, const QDate& admitted) {
    if (!admitted.isValid()) {
        return false;
    }
    const QDate yearStart(admitted.year(), 1, 1);
    const data::RecordSet rs = db.open(
        QStringLiteral(
            "SELECT COUNT(A.HospNum) AS AdmList FROM Patient_Data.tbPatient A JOIN "
            "Davrelon.tbMedActual C ON C.IDNum = A.IDNum WHERE A.HospNum = ? AND "
            "A.DcrDate IS NOT NULL AND COALESCE(C.MedRoomBoard, 0) + COALESCE(C.MedDrug, 0) + "
            "COALESCE(C.MedOthers, 0) + COALESCE(C.MedOR, 0) > 0 AND ((A.AdmDate >= ? AND "
            "A.AdmDate < ?) OR A.AdmDate >= ?)"),
        {hospNum.trimmed(), QDateTime(yearStart, QTime(0, 0)),
         QDateTime(yearStart.addYears(1), QTime(0, 0)),
         QDateTime(admitted.addDays(-90), QTime(0, 0))});
    return rs.recordCount() > 0 && rs.toInt(QStringLiteral("AdmList")) > 0;
}

QString lateBillMessage(const QVariant& billingDate, const QDateTime& serverDate) {
    if (!billingDate.isValid() || billingDate.isNull() ||
        billingDate.toString().trimmed().isEmpty()) {
        return {};
    }
    const QDate closed = ui::DateValue(billingDate);
    if (!(closed < serverDate.date())) {
        return {};
    }
    return QStringLiteral("Patient's bill was closed last ") + ui::DateText(billingDate) +
           QStringLiteral(". Please make sure that LATE SUBMISSION option is checked.");
}

}  // namespace computation

namespace computation {

ReportChoice choosePart34Report(bool allowDistributeSlashing, bool distributed,
                                const QString& siteCode, bool packageTicked,
                                const QString& firstPackageId) {
    if (!allowDistributeSlashing) {
        return {2, 0};
    }
    const bool pruv = siteCode == QLatin1String("PRUV");
    const bool newborn = pruv && firstPackageId.trimmed() == QLatin1String("4");
    if (pruv && distributed) {
        return newborn ? ReportChoice{2, 1} : ReportChoice{61, 0};
    }
    if (packageTicked) {
        return {72, 0};
    }
    return newborn ? ReportChoice{2, 1} : ReportChoice{2, 0};
}

}  // namespace computation
