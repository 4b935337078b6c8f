#include "data/modTemp_Fees.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "state/ClaimInWork.h"

namespace modTemp {

using data::connection;

ui::Money GetDoctorPF(const QString& IdNum, const QString& DocCode, long Mode) {
    const data::RecordSet rs = connection().call(
        Mode == 1 ? QStringLiteral("Davre_GetPF") : QStringLiteral("Davre_GetDavrelonPF"),
        {IdNum, DocCode});
    if (rs.recordCount() < 1) {
        return ui::Money();
    }
    if (rs.isNull(QStringLiteral("Amount"))) {
        data::lookup::invalidUseOfNull();
    }
    return ui::Money::fromVariant(rs.value(QStringLiteral("Amount")));
}

QVariant GetTempActualTotal(const QString& IdNum, const QString& Group) {
    data::RecordSet rs;
    if (Group == QLatin1String("5")) {
        mdlMembers::GetEncoderUserID(IdNum);
        rs = connection().call(QStringLiteral("Davrelon..Davre_GetTempActualAmounts"),
                               {Group, IdNum, state::claimInWork().strEncoderUserID});
    } else {
        rs = connection().call(QStringLiteral("Davrelon..Davre_GetTempActualMedAmounts"),
                               {Group, IdNum, data::employeeCode()});
    }
    if (rs.recordCount() < 1) {
        return {};
    }
    // A null total reads as 0.
    return data::lookup::amountText(rs.value(QStringLiteral("Total")),
                                    QStringLiteral("###,##0.00"));
}

double GetAmountPaid(const QString& IdNum, const QString& Kind) {
    const QString id = IdNum.trimmed();
    data::Db& db = connection();
    if (Kind == QLatin1String("HCI")) {
        return db
            .open(QStringLiteral("SELECT COALESCE(SUM(COALESCE(Amount, 0)), 0) + "
                                 "COALESCE(SUM(COALESCE(Tax, 0)), 0) AS Amount "
                                 "FROM Davrelon.tbMedPayment WHERE IDNum = ?"),
                  {id})
            .toDouble(QStringLiteral("Amount"));
    }
    if (Kind == QLatin1String("PF")) {
        // The doctors' payments table counts alone as soon as the claim has a row there.
        const data::RecordSet rs = db.open(
            QStringLiteral("SELECT COUNT(*) AS N, COALESCE(SUM(COALESCE(Amount, 0)), 0) AS Amount "
                           "FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ?"),
            {id});
        if (rs.toInt(QStringLiteral("N")) > 0) {
            return rs.toDouble(QStringLiteral("Amount"));
        }
        return db
            .open(QStringLiteral("SELECT COALESCE(SUM(COALESCE(Payment, 0)), 0) AS Amount "
                                 "FROM Davrelon.tbMedDoctors WHERE IDNum = ?"),
                  {id})
            .toDouble(QStringLiteral("Amount"));
    }
    return 0.0;
}

void SavePaymentSplit(const QString& IdNum, const QString& ORNumber, double RoomBoard, double Drugs,
                      double Others, double OperatingRoom, double Tax, const QString& DatePaid,
                      const QString& UserID, const QString& PaymentOrder,
                      const QString& APVNumber) {
    connection().call(QStringLiteral("Davrelon..Davre_UpdatePaymentRoomDrugOthers"),
                      {IdNum, ORNumber, RoomBoard, Drugs, Others, OperatingRoom, Tax, DatePaid,
                       UserID, PaymentOrder, APVNumber});
}

}  // namespace modTemp
