#include <QDateTime>

#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/ProcedureArgs.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// The claims the batch denial may convert to self-pay: not yet denied, discharged in the year two
// before the server's or earlier, of one class: "1" nothing paid; "2" paid less than claimed with
// the payment's split recorded; "0" paid less than claimed without a split. Any other class has
// no claim.

namespace {

// The claims of the class, as a sub-query with its parameters: IDNum, the claim and what is paid
// of it (data::claimMoney: a claim never computed claims what its claim form holds; a payment
// counts with the tax the insurer withheld), the four split amounts.
QString deniedClaims(data::Db& db, const QString& type, QVariantList& params) {
    const int year = db.serverNow().date().year() - 2;
    params << QDateTime(QDate(year + 1, 1, 1), QTime(0, 0));
    // The claim and what is paid of it as every payment window counts them (data::claimMoney).
    const data::SqlName claim("p.IDNum");
    QString having;
    if (type == QLatin1String("1")) {
        having = QStringLiteral("Payments = 0");
    } else if (type == QLatin1String("2")) {
        having = QStringLiteral("Payments > 0 AND Payments < Claim AND Split <> 0");
    } else if (type == QLatin1String("0")) {
        having = QStringLiteral("Payments > 0 AND Payments < Claim AND Split = 0");
    } else {
        having = QStringLiteral("1 = 0");
    }
    return QStringLiteral(
               "SELECT * FROM (SELECT p.IDNum, p.HospNum, p.LastName, p.FirstName, "
               "p.MiddleName, p.MemberNumber, p.DcrDate, %1 AS Claim, %2 AS Payments, "
               "COALESCE((SELECT SUM(y.RoomBoardAmt) FROM Davrelon.tbMedPayment y "
               "WHERE y.IDNum = p.IDNum), 0) AS RoomBoard, "
               "COALESCE((SELECT SUM(y.DrugAmt) FROM Davrelon.tbMedPayment y "
               "WHERE y.IDNum = p.IDNum), 0) AS Drugs, "
               "COALESCE((SELECT SUM(y.OthersAmt) FROM Davrelon.tbMedPayment y "
               "WHERE y.IDNum = p.IDNum), 0) AS Others, "
               "COALESCE((SELECT SUM(y.ORAmt) FROM Davrelon.tbMedPayment y "
               "WHERE y.IDNum = p.IDNum), 0) AS ORShare, "
               "COALESCE((SELECT SUM(ABS(COALESCE(y.RoomBoardAmt, 0)) + "
               "ABS(COALESCE(y.DrugAmt, 0)) + ABS(COALESCE(y.OthersAmt, 0)) + "
               "ABS(COALESCE(y.ORAmt, 0))) FROM Davrelon.tbMedPayment y "
               "WHERE y.IDNum = p.IDNum), 0) AS Split "
               "FROM Davrelon.tbMedPatient p "
               "WHERE p.DcrDate < ? AND COALESCE(p.IsDenied, 0) = 0 "
               "AND p.TransDate IS NOT NULL) c WHERE ")
               .arg(data::claimMoney::hospitalClaimSql(claim),
                    data::claimMoney::hospitalPaidSql(claim)) +
           having;
}

}  // namespace

// Rows: patient name, member number, hospital number, admission number, discharge date,
// claim, payments, their room-and-board, drugs, others and operating-room shares, balance, and
// an empty column for the window's selection. At most 2,000 claims, oldest discharge first.
DAVRELON_PROCEDURE(DavreRep_GetListofDeniedClaims) {
    QVariantList params;
    const QString sql = deniedClaims(db, data::args::trimmed(args, 0), params) +
                        QStringLiteral(" ORDER BY DcrDate, IDNum LIMIT 2000");
    data::RecordSet rows = db.open(sql, params);
    data::RecordSet result({QStringLiteral("Patient Name"), QStringLiteral("Member #"),
                            QStringLiteral("Hosp. #"), QStringLiteral("Adm. #"),
                            QStringLiteral("Discharged"), QStringLiteral("Claim"),
                            QStringLiteral("Payments"), QStringLiteral("R&B"),
                            QStringLiteral("Drugs"), QStringLiteral("Others"), QStringLiteral("OR"),
                            QStringLiteral("Balance"), QStringLiteral("")});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString name = server::proc::listName(rows);
        const double claim = rows.toDouble(QStringLiteral("Claim"));
        const double paid = rows.toDouble(QStringLiteral("Payments"));
        result.addRow(
            {name, rows.text(QStringLiteral("MemberNumber")), rows.text(QStringLiteral("HospNum")),
             rows.text(QStringLiteral("IDNum")),
             rows.toDateTime(QStringLiteral("DcrDate")).toString(QStringLiteral("MM/dd/yyyy")),
             claim, paid, rows.toDouble(QStringLiteral("RoomBoard")),
             rows.toDouble(QStringLiteral("Drugs")), rows.toDouble(QStringLiteral("Others")),
             rows.toDouble(QStringLiteral("ORShare")), claim - paid, QString()});
    }
    return result;
}

// The totals of the same claims: ctr (their number), Claim, Payments, Balance.
DAVRELON_PROCEDURE(DavreRep_GetTotalOfDeniedClaims) {
    QVariantList params;
    const QString sql = QStringLiteral(
                            "SELECT COUNT(*) AS ctr, COALESCE(SUM(Claim), 0) AS Claim, "
                            "COALESCE(SUM(Payments), 0) AS Payments FROM (") +
                        deniedClaims(db, data::args::trimmed(args, 0), params) +
                        QStringLiteral(") t");
    data::RecordSet rows = db.open(sql, params);
    rows.moveFirst();
    const double claim = rows.toDouble(QStringLiteral("Claim"));
    const double paid = rows.toDouble(QStringLiteral("Payments"));
    data::RecordSet result({QStringLiteral("ctr"), QStringLiteral("Claim"),
                            QStringLiteral("Payments"), QStringLiteral("Balance")});
    result.addRow({rows.toInt(QStringLiteral("ctr")), claim, paid, claim - paid});
    return result;
}

namespace {

// Marks a claim denied by the insurer (the flag, 1 or 0) with the remark and the user who did.
data::RecordSet markDenied(data::Db& db, const QVariantList& args) {
    const QString remark = data::args::text(args, 2);
    const int flag = static_cast<int>(data::args::number(args, 1));
    if (remark.isEmpty()) {
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET IsDenied = ? WHERE IDNum = ?"),
                   {flag, data::args::trimmed(args, 0)});
    } else {
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET IsDenied = ?, "
                                  "DeniedRemarks = ?, DeniedBy = ? WHERE IDNum = ?"),
                   {flag, remark, data::args::trimmed(args, 3), data::args::trimmed(args, 0)});
    }
    return data::RecordSet();
}

}  // namespace

// (admission number, flag, remark, employee code): the claim's denied mark; a remark, when
// given, is stored with the user.
DAVRELON_PROCEDURE(Davre_UpdatePaymentDenied) {
    return markDenied(db, args);
}

// The same for an under-paid claim without a payment split.
DAVRELON_PROCEDURE(Davre_UpdatePDWithoutBreakDown) {
    return markDenied(db, args);
}
