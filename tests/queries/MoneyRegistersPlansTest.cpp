// The plans of the statements behind the payment registers, refund and underpayment lists and
// the unpaid charges: each reads its receipt, voucher, admission or period through an index,
// never the whole history.
#include <gtest/gtest.h>

#include <QDate>

#include "PlanCheck.h"

namespace {

using queries_testing::QueryPlans;

class MoneyRegistersPlans : public QueryPlans {
  protected:
    QVariant lastOf(const char* sql) { return demo_.db().scalar(QString::fromLatin1(sql)); }

    QString lastDay(const char* sql) {
        const QDate d = lastOf(sql).toDate();
        return (d.isValid() ? d : QDate::currentDate()).toString(QStringLiteral("MM/dd/yyyy"));
    }
};

TEST_F(MoneyRegistersPlans, PaymentRegistersReadTheirReceiptVoucherOrAdmission) {
    const QString paid = lastDay("SELECT MAX(DatePaid) FROM Davrelon.tbMedPayment");
    const QString receipt = lastOf("SELECT MAX(ORNumber) FROM Davrelon.tbMedPayment").toString();
    const QString voucher = lastOf("SELECT MAX(APVNum) FROM Davrelon.tbMedPayment").toString();
    const QString admission = lastOf("SELECT MAX(IDNum) FROM Davrelon.tbMedPayment").toString();
    const QVariantList cases[] = {
        {"OR", "", "", "", "", receipt, "", "", "UNDERPAID", "", "", "TYPE"},
        {"APV", "", "", "1", "", voucher},
        {"ORDATE", paid, "", "", "", receipt},
        {"ADMISSION", "", "", "", "", admission},
    };
    for (const QVariantList& args : cases) {
        expectNoFullRead(args.value(0).toString().toLatin1().constData(),
                         [&] { demo_.db().call("Davrelon..DavreRep_MoneyPayments", args); });
    }
}

TEST_F(MoneyRegistersPlans, ClaimListsOfAPeriodReadTheirPeriod) {
    const QString from = lastDay("SELECT MAX(DcrDate) FROM Davrelon.tbMedPatient");
    for (const char* report : {"UNDERPAID", "REFUNDABLE", "UNPAIDCHARGES", "FILED"}) {
        expectNoFullRead(report, [&] {
            demo_.db().call("Davrelon..DavreRep_MoneyReport",
                            {QLatin1String(report), from, from, "1", "", "5", "", "", "C-100"});
        });
    }
}

}  // namespace
