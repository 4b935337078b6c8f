// The payment-status lists by patient: the claims the insurer paid in a period, short, in full
// or too much, for every account, the personal accounts or the company accounts. Each call
// empties Davre_Underpaid and refills it in one transaction (the list window shows every row
// of the table, so the table holds the list of whoever asked last).
//
// Form B ('start', 'end', 'memberType', 'EmployeeCode', 'patientType') for one member type,
// form C ('start', 'end', 'patientType', 'EmployeeCode') for every type. Dates "mm/dd/yyyy",
// both days whole; the member type as the claim holds it ("1", "2", ...); the patient type "1"
// every admission, "2" in-patients, "3" out-patient visits, "4" the direct filers' claims
// (ours: the fourth kind of admission number); any other code every admission.
//
// Inferred: a claim paid in the period is one with a payment to the hospital or to a doctor
// dated in it; its standing counts all its payments (server::paymentStatusSql). A company
// account is an admission whose company is one of the hospital's company accounts
// (Patient_Data.tbCompany); every other admission is a personal account.

#include <QDate>

#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/PlanHints.h"
#include "data/Procedures.h"
#include "server/ListSearch.h"
#include "server/PaymentStatus.h"

namespace {

enum class PaymentByPatientAccount { Any, Personal, Company };

struct PaymentByPatientList {
    server::PaymentStatus status;
    PaymentByPatientAccount account;
    bool everyType;
    const char* kind;  // recorded in ReportKind
};

// The company-account test of the claim row C.
const char* const kPaymentByPatientCompany =
    "(EXISTS (SELECT 1 FROM Patient_Data.tbPatient A JOIN Patient_Data.tbCompany K "
    "ON K.AccountNum = A.Company WHERE A.IDNum = C.IDNum) OR EXISTS (SELECT 1 FROM "
    "Patient_Data.tbOutPatient A JOIN Patient_Data.tbCompany K ON K.AccountNum = A.Company "
    "WHERE A.IDNum = C.IDNum))";

data::RecordSet preparePaymentByPatient(data::Db& db, const QVariantList& args,
                                        const PaymentByPatientList& list) {
    const QDate from = data::args::date(args, 0);
    const QDate last = data::args::date(args, 1);
    const QString memberType = list.everyType ? QString() : data::args::trimmed(args, 2);
    const QString user = data::args::trimmed(args, 3);
    const QString patientType = data::args::trimmed(args, list.everyType ? 2 : 4);
    QString sql = server::underpaidFillSql(db);
    QVariantList values{user, QString::fromLatin1(list.kind), memberType, patientType,
                        server::paymentStatusCode(list.status)};
    if (!from.isValid() || !last.isValid()) {
        sql += QStringLiteral(" AND 1 = 0");  // no period, no rows
    } else {
        sql += QStringLiteral(
                   " AND C.IDNum IN (SELECT Y.IDNum FROM Davrelon.tbMedPayment Y WHERE "
                   "Y.DatePaid >= ? AND Y.DatePaid < ? UNION %1)")
                   .arg(data::claimMoney::claimsWithDoctorPaymentSql());
        for (int i = 0; i < 3; ++i) {
            values << from << last.addDays(1);
        }
    }
    if (!list.everyType) {
        sql += QStringLiteral(" AND ") + data::plans::filterOnly("C.MemberType") +
               QStringLiteral(" = ?");
        values << memberType;
    }
    bool number = false;
    const int kind = patientType.toInt(&number) - 1;
    const server::lists::Condition admission =
        server::lists::admissionKind(QStringLiteral("C.IDNum"), number ? kind : 0);
    if (!admission.sql.isEmpty()) {
        sql += QStringLiteral(" AND ") + admission.sql;
        values << admission.params;
    }
    if (list.account == PaymentByPatientAccount::Company) {
        sql += QStringLiteral(" AND ") + QLatin1String(kPaymentByPatientCompany);
    } else if (list.account == PaymentByPatientAccount::Personal) {
        sql += QStringLiteral(" AND NOT ") + QLatin1String(kPaymentByPatientCompany);
    }
    data::Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_Underpaid"));
    db.execute(sql, values);
    transaction.commit();
    return data::RecordSet();
}

using server::PaymentStatus;
constexpr auto kByPatientAny = PaymentByPatientAccount::Any;
constexpr auto kByPatientPersonal = PaymentByPatientAccount::Personal;
constexpr auto kByPatientCompany = PaymentByPatientAccount::Company;

}  // namespace

// Form B: one member type.
DAVRELON_PROCEDURE(DavreRep_GetPaymentUnderPaid) {
    return preparePaymentByPatient(
        db, args, {PaymentStatus::UnderPaid, kByPatientAny, false, "PAYMENTUNDERPAID"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentOverPaid) {
    return preparePaymentByPatient(
        db, args, {PaymentStatus::OverPaid, kByPatientAny, false, "PAYMENTOVERPAID"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentFullyPaid) {
    return preparePaymentByPatient(
        db, args, {PaymentStatus::FullyPaid, kByPatientAny, false, "PAYMENTFULLYPAID"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentUnderPaidByIndividual) {
    return preparePaymentByPatient(
        db, args,
        {PaymentStatus::UnderPaid, kByPatientPersonal, false, "PAYMENTUNDERPAIDINDIVIDUAL"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentOverPaidByIndividual) {
    return preparePaymentByPatient(
        db, args,
        {PaymentStatus::OverPaid, kByPatientPersonal, false, "PAYMENTOVERPAIDINDIVIDUAL"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentFullyPaidByIndividual) {
    return preparePaymentByPatient(
        db, args,
        {PaymentStatus::FullyPaid, kByPatientPersonal, false, "PAYMENTFULLYPAIDINDIVIDUAL"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentUnderPaidByCompany) {
    return preparePaymentByPatient(
        db, args, {PaymentStatus::UnderPaid, kByPatientCompany, false, "PAYMENTUNDERPAIDCOMPANY"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentOverPaidByCompany) {
    return preparePaymentByPatient(
        db, args, {PaymentStatus::OverPaid, kByPatientCompany, false, "PAYMENTOVERPAIDCOMPANY"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentFullyPaidByCompany) {
    return preparePaymentByPatient(
        db, args, {PaymentStatus::FullyPaid, kByPatientCompany, false, "PAYMENTFULLYPAIDCOMPANY"});
}

// Form C: every member type.
DAVRELON_PROCEDURE(DavreRep_GetPaymentUnderPaidAll) {
    return preparePaymentByPatient(
        db, args, {PaymentStatus::UnderPaid, kByPatientAny, true, "PAYMENTUNDERPAIDALL"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentOverPaidAll) {
    return preparePaymentByPatient(
        db, args, {PaymentStatus::OverPaid, kByPatientAny, true, "PAYMENTOVERPAIDALL"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentFullyPaidAll) {
    return preparePaymentByPatient(
        db, args, {PaymentStatus::FullyPaid, kByPatientAny, true, "PAYMENTFULLYPAIDALL"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentUnderPaidAllByIndividual) {
    return preparePaymentByPatient(
        db, args,
        {PaymentStatus::UnderPaid, kByPatientPersonal, true, "PAYMENTUNDERPAIDALLINDIVIDUAL"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentOverPaidAllByIndividual) {
    return preparePaymentByPatient(
        db, args,
        {PaymentStatus::OverPaid, kByPatientPersonal, true, "PAYMENTOVERPAIDALLINDIVIDUAL"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentFullyPaidAllByIndividual) {
    return preparePaymentByPatient(
        db, args,
        {PaymentStatus::FullyPaid, kByPatientPersonal, true, "PAYMENTFULLYPAIDALLINDIVIDUAL"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentUnderPaidAllByCompany) {
    return preparePaymentByPatient(
        db, args,
        {PaymentStatus::UnderPaid, kByPatientCompany, true, "PAYMENTUNDERPAIDALLCOMPANY"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentOverPaidAllByCompany) {
    return preparePaymentByPatient(
        db, args, {PaymentStatus::OverPaid, kByPatientCompany, true, "PAYMENTOVERPAIDALLCOMPANY"});
}
DAVRELON_PROCEDURE(DavreRep_GetPaymentFullyPaidAllByCompany) {
    return preparePaymentByPatient(
        db, args,
        {PaymentStatus::FullyPaid, kByPatientCompany, true, "PAYMENTFULLYPAIDALLCOMPANY"});
}
