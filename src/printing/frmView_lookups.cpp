// The look-ups of a claim that the viewer's kinds read (admission date, package, cash
// medicines, purchases outside, the active signatory).
#include "app/Globals.h"
#include "data/Db.h"
#include "printing/frmView.h"
#include "ui/Formats.h"

namespace printing {

QString frmView::admissionDateText(const QString& idNum) {
    // The admission date: in-patient admissions end in a digit, out-patient visits in "B",
    // direct-filer claims (kept only in the claims database) in "D".
    const QString last = idNum.right(1).toUpper();
    QString table = QStringLiteral("Patient_Data.tbPatient");
    if (last == QLatin1String("B")) {
        table = QStringLiteral("Patient_Data.tbOutPatient");
    } else if (last == QLatin1String("D")) {
        table = QStringLiteral("Davrelon.tbMedPatient");
    }
    const data::RecordSet rs = app::sqlConnection().open(
        QStringLiteral("SELECT AdmDate FROM %1 WHERE IDNum = ?").arg(table), {idNum});
    if (rs.recordCount() == 0 || rs.isNull(QStringLiteral("AdmDate"))) {
        return QString();
    }
    const QDateTime dt = rs.toDateTime(QStringLiteral("AdmDate"));
    return dt.isValid() ? ui::Format(dt, QStringLiteral("mm/dd/yyyy")) : QString();
}

bool frmView::isPackagePatient(const QString& idNum) {
    const data::RecordSet rs = app::sqlConnection().open(
        QStringLiteral("SELECT COALESCE(PackageID, 1) AS PackageID FROM Davrelon.tbMedActual "
                       "WHERE IDNum = ?"),
        {idNum});
    return rs.recordCount() > 0 && rs.toInt(QStringLiteral("PackageID"), 1) > 1;
}

bool frmView::isCashMeds(const QString& idNum) {
    const data::RecordSet rs = app::sqlConnection().open(
        QStringLiteral("SELECT isCashMeds FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
        {idNum.trimmed()});
    return rs.recordCount() > 0 && rs.toBool(QStringLiteral("isCashMeds"));
}

QString frmView::actualOutsideText(const QString& idNum) {
    const data::RecordSet rs = app::sqlConnection().open(
        QStringLiteral("SELECT ActualOutside FROM Davrelon.tbMedClaim WHERE IDNum = ?"), {idNum});
    if (rs.recordCount() == 0) {
        return QStringLiteral("0");
    }
    return ui::Format(rs.toDouble(QStringLiteral("ActualOutside")), QStringLiteral("#######.00"));
}

QPair<QString, QString> frmView::activeSignatory() {
    const data::RecordSet rs = app::sqlConnection().open(QStringLiteral(
        "SELECT SignatoryName, OfficialCapacity FROM Davrelon.tbMedSignatory WHERE isActive = 1 "
        "ORDER BY Code"));
    if (rs.recordCount() == 0) {
        return {};
    }
    return {rs.text(QStringLiteral("SignatoryName")), rs.text(QStringLiteral("OfficialCapacity"))};
}

}  // namespace printing
