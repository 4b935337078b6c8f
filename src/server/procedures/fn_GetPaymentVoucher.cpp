#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum', 'OR', 'kind'[, 'doctorCode']) -> Voucher: the voucher posted for a payment, ""
// when none. Kind 1: the hospital-share payment under that receipt; kind 2: the doctor's fee
// payment under that receipt (its row of the doctors' payments table when there is one, else
// the doctor's row on the claim).
DAVRELON_PROCEDURE(fn_GetPaymentVoucher) {
    using data::args::text;
    const QString id = text(args, 0);
    const QString receipt = text(args, 1);
    const QString kind = data::args::text(args, 2);
    data::RecordSet rs;
    if (kind == QLatin1String("2")) {
        const QString doctor = text(args, 3);
        rs = db.open(QStringLiteral("SELECT COALESCE(Voucher, '') AS Voucher "
                                    "FROM Davrelon.tbMedDoctorPayment "
                                    "WHERE IDNum = ? AND ORNumber = ? AND DocCode = ?"),
                     {id, receipt, doctor});
        if (rs.recordCount() < 1) {
            rs = db.open(QStringLiteral("SELECT COALESCE(Voucher, '') AS Voucher "
                                        "FROM Davrelon.tbMedDoctors "
                                        "WHERE IDNum = ? AND ORNumber = ? AND DocCode = ?"),
                         {id, receipt, doctor});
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
