/*
 * Fetches fees, category totals and payments of a claim through stored procedures or SQL built by
 * data::claimMoney, and records the split of a payment. The choice of procedure or SQL text
 * follows from a mode, group or kind argument. Nothing is trapped here, so a failing call reaches
 * the caller.
 */
#include "data/modTemp_Fees.h"

#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"

namespace modTemp {

using data::connection;

ui::Money GetDoctorPF(const QString& IdNum, const QString& DocCode, long Mode,
                      const QString& Role) {
    QVariantList args{IdNum, DocCode};
    // A blank role is left out of the arguments altogether, not sent as an empty text.
    if (!Role.trimmed().isEmpty()) {
        args << Role.trimmed();
    }
    const data::RecordSet rs = connection().call(
        Mode == 1 ? QStringLiteral("Davre_GetPF") : QStringLiteral("Davre_GetDavrelonPF"), args);
    if (rs.recordCount() < 1) {
        return ui::Money();
    }
    // A row with a null amount is treated as an error, unlike a missing row, which means a fee of
    // 0.
    if (rs.isNull(QStringLiteral("Amount"))) {
        data::lookup::invalidUseOfNull();
    }
    return ui::Money::fromVariant(rs.value(QStringLiteral("Amount")));
}

QVariant GetTempActualTotal(const QString& IdNum, const QString& Group) {
    data::RecordSet rs;
    // Group "5" is looked up under the claim's encoder, so its total does not depend on who is
    // logged in; the other groups do.
    if (Group == QLatin1String("5")) {
        rs = connection().call(QStringLiteral("Davrelon..Davre_GetTempActualAmounts"),
                               {Group, IdNum, mdlMembers::GetEncoderUserID(IdNum)});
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
    return GetAmountPaid(connection(), IdNum, Kind);
}

double GetAmountPaid(data::Db& db, const QString& IdNum, const QString& Kind) {
    const bool hospital = Kind == QLatin1String("HCI");
    // The kind is matched exactly, case included; an unknown one returns before any query runs.
    if (!hospital && Kind != QLatin1String("PF")) {
        return 0.0;
    }
    // The placeholder stands where the SQL builders expect a name for the admission, so the number
    // is bound and not written into the text.
    const data::SqlName id("?");
    const QVariantList key{IdNum.trimmed()};
    // The doctors' SQL holds the placeholder twice, so the number is bound twice; the hospital's
    // needs it once.
    return db
        .scalar(QStringLiteral("SELECT ") + (hospital ? data::claimMoney::hospitalPaidSql(id)
                                                      : data::claimMoney::doctorsPaidSql(id)),
                hospital ? key : key + key)
        .toDouble();
}

void SavePaymentSplit(const QString& IdNum, const QString& ORNumber, double RoomBoard, double Drugs,
                      double Others, double OperatingRoom, double Tax, const QString& DatePaid,
                      const QString& UserID, const QString& PaymentOrder,
                      const QString& APVNumber) {
    // The values are matched by position. Five neighbouring amounts share the type double, so a
    // swapped pair would compile and be stored under the wrong category.
    connection().call(QStringLiteral("Davrelon..Davre_UpdatePaymentRoomDrugOthers"),
                      {IdNum, ORNumber, RoomBoard, Drugs, Others, OperatingRoom, Tax, DatePaid,
                       UserID, PaymentOrder, APVNumber});
}

}  // namespace modTemp
