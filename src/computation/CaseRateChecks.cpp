/*
 * Decides what a computation is warned about and which report prints it: earlier confinements, the
 * layout of the in-patient notices, a bill closed before today, and the report for Parts 3 and 4.
 * Only the confinement check is handed a database; the others work from their arguments alone. The
 * confinement answer is of the kind inPatientNotices takes as otherConfinement, so it has to be
 * known before the layout is chosen.
 */
#include "computation/CaseRateChecks.h"

#include "computation/OutPatientComputation.h"
#include "data/Db.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computation {

bool hasOtherComputedConfinement(data::Db& db, const QString& hospNum, const QDate& admitted,
                                 ConfinementSpan span) {
    if (!admitted.isValid()) {
        return false;
    }
    const QDate yearStart(admitted.year(), 1, 1);
    if (span == ConfinementSpan::OtherAdmissionSameYear) {
        // The count includes the admission being computed, hence more than 1 below. The upper
        // bound is exclusive, so an admission late on 31 December still falls in its year.
        const data::RecordSet rs = db.open(
            QStringLiteral("SELECT COUNT(HospNum) AS AdmList FROM Patient_Data.tbPatient WHERE "
                           "HospNum = ? AND AdmDate >= ? AND AdmDate < ?"),
            {hospNum.trimmed(), QDateTime(yearStart, QTime(0, 0)),
             QDateTime(yearStart.addYears(1), QTime(0, 0))});
        return rs.recordCount() > 0 && rs.toInt(QStringLiteral("AdmList")) > 1;
    }
    // Either date range is enough, and the second has no upper end. For an admission on 2024-02-10
    // the 90 days reach back to 2023-11-12, so a December 2023 stay counts although its year
    // differs. COALESCE keeps one null amount from turning the whole sum null and dropping the
    // row.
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

InPatientNotices inPatientNotices(bool otherHospital, bool otherConfinement, int daysDiffer,
                                  bool within90Days) {
    // The same choice of bands as the out-patient window's; the in-patient window tells the
    // other-hospital notice after a distant confinement (A) from the notice alone (D).
    const NoticeBands bands =
        noticeBands(otherHospital, otherConfinement, daysDiffer, within90Days);
    switch (bands.layout) {
        case NoticeLayout::OtherHospital:
            return otherConfinement
                       ? InPatientNotices{InPatientLayout::A, false, true, false, 9060}
                       : InPatientNotices{InPatientLayout::D, false, true, false, 9720};
        case NoticeLayout::Both:
            return {InPatientLayout::B, true, true, true, 10020};
        case NoticeLayout::Within90Days:
            return {InPatientLayout::C, true, false, true, 9645};
        case NoticeLayout::None:
            break;
    }
    return {};
}

QString layoutName(InPatientLayout layout) {
    // Indexed by the enum's value, so the names must stay in the order InPatientLayout declares
    // them.
    static const char* const names[] = {"", "A", "B", "C", "D"};
    return QString::fromLatin1(names[static_cast<int>(layout)]);
}

QString lateBillMessage(const QVariant& billingDate, const QDateTime& serverDate) {
    if (!billingDate.isValid() || billingDate.isNull() ||
        billingDate.toString().trimmed().isEmpty()) {
        return {};
    }
    const QDate closed = ui::DateValue(billingDate);
    // Whole days are compared: a bill closed earlier on the server's current day is not late, one
    // closed the evening before is.
    if (!(closed < serverDate.date())) {
        return {};
    }
    return QStringLiteral("Patient's bill was closed last ") +
           closed.toString(QStringLiteral("MM/dd/yyyy")) +
           QStringLiteral(". Please make sure that LATE SUBMISSION option is checked.");
}

}  // namespace computation

namespace computation {

ReportChoice choosePart34Report(bool allowDistributeSlashing, bool distributed,
                                const state::SiteProfile& site, bool packageTicked,
                                const QString& firstPackageId) {
    if (!allowDistributeSlashing) {
        return {2, 0};
    }
    const bool pruv = site.part34ByNewbornAndDistribution;
    const bool newborn = pruv && firstPackageId.trimmed() == QLatin1String("4");
    // Tested before the package box, so at such a hospital a distributed claim with the box ticked
    // gives kind 61, or the new-born kind 2 for package 4, and not 72.
    if (pruv && distributed) {
        return newborn ? ReportChoice{2, 1} : ReportChoice{61, 0};
    }
    if (packageTicked) {
        return {72, 0};
    }
    return newborn ? ReportChoice{2, 1} : ReportChoice{2, 0};
}

}  // namespace computation
