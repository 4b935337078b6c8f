/*
 * Builds the SQL for what a claim asks and what was paid on it, for the hospital and for the
 * doctors, and reads the four figures of one claim. The functions ending in Sql return text to be
 * placed in a larger query; idColumn is the column or placeholder that names the claim. Doctors'
 * payments are held in a payment register and on the doctor rows, and paidDoctorRowSql decides
 * when a doctor row counts, so that no payment is taken twice.
 */
#include "data/ClaimMoney.h"

#include <algorithm>

#include "data/Db.h"
#include "data/DoctorMoney.h"
#include "data/RecordSet.h"

namespace data::claimMoney {

// The entered claim is used only when the claim has no tbMedActual row. A row whose amounts are
// all null or 0 still gives 0, because its inner sum is never null. The id stands in the text
// twice, so a placeholder has to be bound twice.
QString hospitalClaimSql(SqlName idColumn) {
    return QStringLiteral(
               "COALESCE((SELECT COALESCE(MA.MedRoomBoard, 0) + COALESCE(MA.MedDrug, 0) + "
               "COALESCE(MA.MedOthers, 0) + COALESCE(MA.MedOR, 0) FROM Davrelon.tbMedActual MA "
               "WHERE MA.IDNum = %1), (SELECT COALESCE(MC.ClaimRoomBoard, 0) + "
               "COALESCE(MC.ClaimDrug, 0) + COALESCE(MC.ClaimOthers, 0) + COALESCE(MC.ClaimOR, 0) "
               "+ COALESCE(MC.ClaimOutside, 0) FROM Davrelon.tbMedClaim MC WHERE MC.IDNum = %1), "
               "0)")
        .arg(idColumn.text());
}

QString hospitalClaimOfCategorySql(SqlName idColumn, int category) {
    static const char* const computed[] = {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"};
    static const char* const entered[] = {"ClaimRoomBoard", "ClaimDrug", "ClaimOthers", "ClaimOR"};
    // Keeps the index inside both arrays: category 0 is read as 1, and 9 as 4. ClaimOutside
    // belongs to no category, so the four categories of an entered claim can add up to less than
    // hospitalClaimSql gives.
    const int c = std::clamp(category, 1, 4) - 1;
    return QStringLiteral(
               "COALESCE((SELECT COALESCE(MA.%2, 0) FROM Davrelon.tbMedActual MA WHERE MA.IDNum = "
               "%1), (SELECT COALESCE(MC.%3, 0) FROM Davrelon.tbMedClaim MC WHERE MC.IDNum = %1), "
               "0)")
        .arg(idColumn.text(), QLatin1String(computed[c]), QLatin1String(entered[c]));
}

QString doctorsClaimSql(SqlName idColumn) {
    return QStringLiteral(
               "COALESCE((SELECT SUM(MD.DavrelonPF) FROM Davrelon.tbMedDoctors MD WHERE MD.IDNum "
               "= %1), 0)")
        .arg(idColumn.text());
}

// Tax is added back to the amount: 900 paid with 100 tax counts as 1,000.
QString hospitalPaidSql(SqlName idColumn) {
    return QStringLiteral(
               "COALESCE((SELECT SUM(COALESCE(MY.Amount, 0) + COALESCE(MY.Tax, 0)) FROM "
               "Davrelon.tbMedPayment MY WHERE MY.IDNum = %1), 0)")
        .arg(idColumn.text());
}

QString doctorsPaidSql(SqlName idColumn) {
    return doctorMoney::claimPaidSql(idColumn);
}

// The test is per claim, not per doctor: one register entry for the claim rules out the payments
// on all its doctor rows.
QString paidDoctorRowSql(SqlName doctorRow) {
    return QStringLiteral(
               "COALESCE(%1.Payment, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM "
               "Davrelon.tbMedDoctorPayment RX WHERE RX.IDNum = %1.IDNum)")
        .arg(doctorRow.text());
}

// An empty rowWhere leaves the doctor rows out altogether. Otherwise placeholders in registerWhere
// must be bound before those in rowWhere, following their order in the text.
QString doctorPaymentsSql(const QString& registerWhere, const QString& rowWhere) {
    QString sql =
        QStringLiteral(
            "SELECT Z.IDNum, COALESCE(Z.DocCode, '') AS DocCode, COALESCE(Z.DocType, '') AS "
            "DocType, COALESCE(Z.ORNumber, '') AS ORNumber, COALESCE(Z.APV, '') AS APV, "
            "Z.DatePaid, COALESCE(Z.Amount, 0) AS Amount, COALESCE(Z.WTax, 0) AS WTax, "
            "COALESCE(Z.Net, COALESCE(Z.Amount, 0) - COALESCE(Z.WTax, 0)) AS Net, "
            "COALESCE(Z.WithDeduction, 0) AS WithDeduction "
            "FROM Davrelon.tbMedDoctorPayment Z WHERE %1")
            .arg(registerWhere);
    if (rowWhere.isEmpty()) {
        return sql;
    }
    // UNION ALL matches columns by position and takes their names from the first SELECT, so both
    // lists must keep the same order. D.Payment needs no COALESCE, as paidDoctorRowSql admits no
    // null payment. A missing Net is worked out: 1,000 with WTax 100 gives 900.
    return sql + QStringLiteral(
                     " UNION ALL SELECT D.IDNum, COALESCE(D.DocCode, ''), "
                     "COALESCE(D.DocType, ''), COALESCE(D.ORNumber, ''), '', D.DatePaid, "
                     "D.Payment, COALESCE(D.WTax, 0), COALESCE(D.Net, D.Payment - "
                     "COALESCE(D.WTax, 0)), COALESCE(D.WithDeduction, 0) "
                     "FROM Davrelon.tbMedDoctors D WHERE %1 AND %2")
                     .arg(rowWhere, paidDoctorRowSql("D"));
}

// Takes four values: the first day and the day after the last, then the same two again. UNION
// lists a claim once however many payments it has.
QString claimsWithDoctorPaymentSql() {
    return QStringLiteral(
               "SELECT Z.IDNum FROM Davrelon.tbMedDoctorPayment Z WHERE Z.DatePaid >= ? AND "
               "Z.DatePaid < ? UNION SELECT D.IDNum FROM Davrelon.tbMedDoctors D WHERE "
               "D.DatePaid >= ? AND D.DatePaid < ? AND %1")
        .arg(paidDoctorRowSql("D"));
}

Figures read(Db& db, const QString& idNum) {
    const SqlName id("?");
    const QString key = idNum.trimmed();
    // Six keys for four figures: hospitalClaimSql takes two, doctorsClaimSql and hospitalPaidSql
    // one each, which leaves two for doctorsPaidSql. A change in the number of ids in one of these
    // texts has to be matched here.
    const RecordSet rs = db.open(QStringLiteral("SELECT %1 AS HospitalClaim, %2 AS DoctorsClaim, "
                                                "%3 AS HospitalPaid, %4 AS DoctorsPaid")
                                     .arg(hospitalClaimSql(id), doctorsClaimSql(id),
                                          hospitalPaidSql(id), doctorsPaidSql(id)),
                                 {key, key, key, key, key, key});
    return {ui::Money::fromVariant(rs.value(QStringLiteral("HospitalClaim"))),
            ui::Money::fromVariant(rs.value(QStringLiteral("DoctorsClaim"))),
            ui::Money::fromVariant(rs.value(QStringLiteral("HospitalPaid"))),
            ui::Money::fromVariant(rs.value(QStringLiteral("DoctorsPaid")))};
}

}  // namespace data::claimMoney
