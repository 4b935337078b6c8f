#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum', 'OR', 'kind'[, 'doctorCode'[, 'role']]) -> Voucher: the voucher posted for a
// payment, "" when none. Kind 1: the hospital-share payment under that receipt; kind 2: the
// doctor's fee payment under that receipt (its rows of the doctors' payments table when there
// are any, else the doctor's rows on the claim). A doctor is paid for each role: with the role
// (the DocType of the doctor's row) the payment of that role's fee, a payment recorded without
// its role counting for each role of the doctor; without it, any of the doctor's payments under
// the receipt. A posted voucher is found whatever order the rows are stored in.
DAVRELON_PROCEDURE(fn_GetPaymentVoucher) {
    using data::args::text;
    const QString id = text(args, 0);
    const QString receipt = text(args, 1);
    const QString kind = data::args::text(args, 2);
    data::RecordSet rs;
    if (kind == QLatin1String("2")) {
        const QString doctor = text(args, 3);
        const QString role = data::args::trimmed(args, 4);
        QVariantList values{id, receipt, doctor};
        QString registerRole;
        QString rowRole;
        if (!role.isEmpty()) {
            registerRole = QStringLiteral(" AND COALESCE(NULLIF(TRIM(DocType), ''), ?) = ?");
            rowRole = QStringLiteral(" AND TRIM(DocType) = ?");
        }
        const QVariantList registerValues =
            role.isEmpty() ? values : values + QVariantList{role, role};
        rs = db.open(QStringLiteral("SELECT COALESCE(MAX(Voucher), '') AS Voucher, COUNT(*) AS N "
                                    "FROM Davrelon.tbMedDoctorPayment "
                                    "WHERE IDNum = ? AND ORNumber = ? AND DocCode = ?") +
                         registerRole,
                     registerValues);
        if (rs.toInt(QStringLiteral("N")) < 1) {
            rs = db.open(QStringLiteral("SELECT COALESCE(MAX(Voucher), '') AS Voucher "
                                        "FROM Davrelon.tbMedDoctors "
                                        "WHERE IDNum = ? AND ORNumber = ? AND DocCode = ?") +
                             rowRole,
                         role.isEmpty() ? values : values + QVariantList{role});
        }
    } else {
        rs = db.open(QStringLiteral("SELECT COALESCE(Voucher, '') AS Voucher "
                                    "FROM Davrelon.tbMedPayment WHERE IDNum = ? AND ORNumber = ? "
                                    "ORDER BY Voucher DESC"),
                     {id, receipt});
    }
    QString voucher;
    if (rs.recordCount() > 0) {
        voucher = rs.text(QStringLiteral("Voucher"));
    }
    return server::proc::oneRow({QStringLiteral("Voucher")}, {voucher});
}
