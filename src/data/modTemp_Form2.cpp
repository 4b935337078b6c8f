/*
 * Derives the short texts, tags and yes-or-no answers of one admission from its billing, stock,
 * out-patient and diagnosis rows. Session and bag counts are summed in SQL and share countText for
 * their wording; tags turn the existence of a row into a fixed text or "". Where in-patient and
 * out-patient bills are separate tables, data::lookup::billTable picks one from the admission
 * number, except for the blood component tag, which searches both.
 */
#include "data/modTemp_Form2.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"

namespace modTemp {

using data::connection;
using data::lookup::key;

namespace {

// "(<sum> <unit>)", or "0" when nothing was summed.
QString countText(const data::RecordSet& rs, const QString& unit) {
    // SUM over no rows still returns one row, holding null, so the null test is what catches an
    // admission with nothing to sum. A sum of 3 sessions gives "(3 session/s)".
    if (rs.recordCount() < 1 || rs.isNull(QStringLiteral("Quantity"))) {
        return QStringLiteral("0");
    }
    return QStringLiteral("(") + data::lookup::numberText(rs.value(QStringLiteral("Quantity"))) +
           QStringLiteral(" ") + unit + QStringLiteral(")");
}

}  // namespace

QString GetRoomClass(const QString& IdNum) {
    const data::RecordSet rs = connection().call(QStringLiteral("dbo.Fn_GetRoomClass"), {IdNum});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("RoomClass")) : QStringLiteral("");
}

qint16 GetPatientDays(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT COALESCE(PatientDays, 0) AS PatientDays FROM Davrelon.tbMedPatient "
                       "WHERE IDNum = ?"),
        {IdNum.trimmed()});
    return rs.recordCount() > 0 ? static_cast<qint16>(rs.toInt(QStringLiteral("PatientDays"))) : 0;
}

// COALESCE makes a null number and an empty one count alike as no hemodialysis.
bool IsHemodialysisOutPatient(const QString& IdNum) {
    return data::lookup::hasRows(QStringLiteral("SELECT IDNum FROM Patient_Data.tbOutPatient "
                                                "WHERE IDNum = ? AND COALESCE(HemoNum, '') <> ''"),
                                 {key(IdNum)});
}

QString GetERTag(const QString& IdNum) {
    const bool er =
        data::lookup::hasRows(QStringLiteral("SELECT IDNum FROM Patient_Data.tbOutPatient "
                                             "WHERE IDNum = ? AND COALESCE(ERNum, '') <> ''"),
                              {key(IdNum)});
    return er ? QStringLiteral("W/ ER") : QStringLiteral("");
}

// A stock line belongs to the revenue code of its location, or to its own code when it has no
// location; the outer join keeps the lines without one. Lines of a package, with a status or with
// one of the four reference prefixes are left out, and so is a line with a null reference, since
// NOT IN is not true for null.
QString GetDialysisSessions(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral(
            "SELECT SUM(S.Quantity) AS Quantity FROM Inventory.TBINVSTOCKCARD S "
            "LEFT OUTER JOIN Build_File.tbcoRevenueCode R ON S.LocationID = R.LocationID "
            "WHERE S.IDNUM = ? AND S.PackageID IS NULL AND COALESCE(S.Status, '') = '' "
            "AND substr(S.RefNum, 1, 2) NOT IN ('OR', 'AS', 'CC', 'AC') "
            "AND (CASE WHEN COALESCE(S.LocationID, '') = '' THEN S.RevenueID "
            "ELSE R.RevenueID END) = 'KS'"),
        {key(IdNum)});
    return countText(rs, QStringLiteral("session/s"));
}

// The table name is joined into the text because a name cannot be bound as a parameter. The test
// on B.DavrelonType also drops bill lines without a matching examination, although the join is an
// outer one.
QString GetBloodBags(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT SUM(COALESCE(A.Quantity, 0)) AS Quantity FROM ") +
            data::lookup::billTable(IdNum) +
            QStringLiteral(" A LEFT OUTER JOIN Build_File.tbCoLabExam B ON A.ItemID = B.LabExamID "
                           "WHERE A.RevenueID = 'LB' AND A.IDNum = ? AND B.DavrelonType = '2'"),
        {key(IdNum)});
    return countText(rs, QStringLiteral("bag/s"));
}

bool HasEAECCharges(const QString& IdNum) {
    return data::lookup::hasRows(
        QStringLiteral("SELECT IDNum FROM ") + data::lookup::billTable(IdNum) +
            QStringLiteral(" WHERE RevenueID IN ('EA', 'EC') AND IDNum = ?"),
        {key(IdNum)});
}

QString GetBloodComponentTag(const QString& IdNum) {
    // One condition serves both halves of the union, so the two tables are always searched for the
    // same items.
    static const QString items = QStringLiteral(
        "ItemID IN ('1938', '1939', '1937', '1936', '1935', '228', '229', '230', '234', '235') "
        "AND RevenueID = 'LB'");
    const bool found = data::lookup::hasRows(
        QStringLiteral("SELECT IDNum FROM Billing.tbBillDailyBill WHERE IDNum = ? AND ") + items +
            QStringLiteral(" UNION ALL SELECT IDNum FROM Billing.tbBillOPDailyOut "
                           "WHERE IDNum = ? AND ") +
            items,
        {key(IdNum), key(IdNum)});
    return found ? QStringLiteral("BLOOD COMPONENT") : QStringLiteral("");
}

// Four diagnoses give "1", five to eight give "2", nine give "3"; none at all also gives "1".
QString GetDiagnosisPageCode(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral(
            "SELECT COUNT(DiagID) AS Total FROM Davrelon.tbMedDiagnosis WHERE IDNum = ?"),
        {key(IdNum)});
    if (rs.recordCount() < 1) {
        return QStringLiteral("1");
    }
    const int count = rs.toInt(QStringLiteral("Total"));
    if (count > 8) {
        // Nine diagnoses or more fill every page the form has.
        return QStringLiteral("3");
    }
    if (count > 4) {
        return QStringLiteral("2");
    }
    return QStringLiteral("1");
}

}  // namespace modTemp
