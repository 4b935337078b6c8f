// The user's rows of the payment-status reports (unpaid, under-paid, fully paid, over-paid
// claims), prepared by the report dialog before the viewer opens and removed after it closes.
// Each preparation replaces the user's rows of Davre_Underpaid in one transaction.

#include <QDate>

#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/PlanHints.h"
#include "data/Procedures.h"
#include "server/PaymentStatus.h"

namespace {

// Which claims a preparation chooses.
enum class PaymentStatusChoice {
    Discharged,          // discharged in the period, of the member type given
    DischargedAnyType,   // discharged in the period, of every member type
    PaymentInThePeriod,  // with a payment (hospital or doctors' fee) posted in the period
};

// Every member type for these codes.
bool paymentStatusEveryType(const QString& code) {
    return code.isEmpty() || code.contains(QLatin1String("ALL"), Qt::CaseInsensitive);
}

// ('start', 'end', 'membership code', 'EmployeeCode'), dates "mm/dd/yyyy", both days included.
data::RecordSet preparePaymentStatus(data::Db& db, const QVariantList& args,
                                     server::PaymentStatus status, PaymentStatusChoice choice,
                                     const char* reportKind) {
    const QDate from = data::args::date(args, 0);
    const QDate last = data::args::date(args, 1);
    const QString memberType = data::args::trimmed(args, 2);
    const QString user = data::args::trimmed(args, 3);
    QString sql = server::underpaidFillSql(db);
    QVariantList values{user, QString::fromLatin1(reportKind), memberType, QStringLiteral(""),
                        server::paymentStatusCode(status)};
    if (!from.isValid() || !last.isValid()) {
        sql += QStringLiteral(" AND 1 = 0");  // no period, no rows
    } else if (choice == PaymentStatusChoice::PaymentInThePeriod) {
        sql += QStringLiteral(
                   " AND (C.IDNum IN (SELECT Y.IDNum FROM Davrelon.tbMedPayment Y WHERE "
                   "Y.DatePaid >= ? AND Y.DatePaid < ?) OR C.IDNum IN (%1))")
                   .arg(data::claimMoney::claimsWithDoctorPaymentSql());
        for (int i = 0; i < 3; ++i) {
            values << from << last.addDays(1);
        }
    } else {
        sql += QStringLiteral(" AND C.DcrDate >= ? AND C.DcrDate < ?");
        values << from << last.addDays(1);
    }
    if (choice != PaymentStatusChoice::DischargedAnyType && !paymentStatusEveryType(memberType)) {
        sql += QStringLiteral(" AND ") + data::plans::filterOnly("C.MemberType") +
               QStringLiteral(" = ?");
        values << memberType;
    }
    data::Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_Underpaid WHERE UserID = ?"), {user});
    db.execute(sql, values);
    transaction.commit();
    return data::RecordSet();
}

using server::PaymentStatus;
constexpr auto byType = PaymentStatusChoice::Discharged;
constexpr auto anyType = PaymentStatusChoice::DischargedAnyType;
constexpr auto posted = PaymentStatusChoice::PaymentInThePeriod;

}  // namespace

// ('start', 'end', 'membership code', 'EmployeeCode'): the claims discharged in the period of
// that member type ("" or "ALL": every type) that the insurer has paid nothing.
DAVRELON_PROCEDURE(DavreRep_GetUnPaid) {
    return preparePaymentStatus(db, args, PaymentStatus::Unpaid, byType, "UNPAID");
}
DAVRELON_PROCEDURE(DavreRep_GetUnderPaid) {
    return preparePaymentStatus(db, args, PaymentStatus::UnderPaid, byType, "UNDERPAID");
}
DAVRELON_PROCEDURE(DavreRep_GetFullyPaid) {
    return preparePaymentStatus(db, args, PaymentStatus::FullyPaid, byType, "FULLYPAID");
}
DAVRELON_PROCEDURE(DavreRep_GetOverPaid) {
    return preparePaymentStatus(db, args, PaymentStatus::OverPaid, byType, "OVERPAID");
}

// The same of every member type; the code given is recorded only.
DAVRELON_PROCEDURE(DavreRep_GetUnPaidAll) {
    return preparePaymentStatus(db, args, PaymentStatus::Unpaid, anyType, "UNPAIDALL");
}
DAVRELON_PROCEDURE(DavreRep_GetUnderPaidAll) {
    return preparePaymentStatus(db, args, PaymentStatus::UnderPaid, anyType, "UNDERPAIDALL");
}
DAVRELON_PROCEDURE(DavreRep_GetFullyPaidAll) {
    return preparePaymentStatus(db, args, PaymentStatus::FullyPaid, anyType, "FULLYPAIDALL");
}
DAVRELON_PROCEDURE(DavreRep_GetOverPaidAll) {
    return preparePaymentStatus(db, args, PaymentStatus::OverPaid, anyType, "OVERPAIDALL");
}

// The claims of that member type with a payment to the hospital or a doctor posted in the
// period (whenever discharged), by their standing after all their payments.
DAVRELON_PROCEDURE(DavreRep_GetUnPaidUpdated) {
    return preparePaymentStatus(db, args, PaymentStatus::Unpaid, posted, "UNPAIDUPDATED");
}
DAVRELON_PROCEDURE(DavreRep_GetUnderPaidUpdated) {
    return preparePaymentStatus(db, args, PaymentStatus::UnderPaid, posted, "UNDERPAIDUPDATED");
}
DAVRELON_PROCEDURE(DavreRep_GetFullyPaidUpdated) {
    return preparePaymentStatus(db, args, PaymentStatus::FullyPaid, posted, "FULLYPAIDUPDATED");
}
DAVRELON_PROCEDURE(DavreRep_GetOverPaidUpdated) {
    return preparePaymentStatus(db, args, PaymentStatus::OverPaid, posted, "OVERPAIDUPDATED");
}

// ('EmployeeCode'): removes the user's rows.
DAVRELON_PROCEDURE(DavreRep_DeleteUnderPaid) {
    db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_Underpaid WHERE UserID = ?"),
               {data::args::trimmed(args, 0)});
    return data::RecordSet();
}
