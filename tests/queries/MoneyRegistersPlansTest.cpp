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

// The doctors' aging prints its stored month with each doctor's name looked up once, one seek
// of the index of the doctors' codes and names (the name as the claims write it), never by
// reading every claim of the doctor.
TEST_F(MoneyRegistersPlans, DoctorAgingNamesEachDoctorByOneSeek) {
    const QString month = lastDay("SELECT MAX(DcrDate) FROM Davrelon.tbMedPatient");
    const QVariantList args{"MONTH", month, "EMP1"};
    demo_.db().call("Davrelon..DavreRep_DoctorAgingReport", args);  // the month stored
    const std::vector<queries_testing::Statement> print =
        demo_.statementsOf([&] { demo_.db().call("Davrelon..DavreRep_DoctorAgingReport", args); });
    bool named = false;
    queries_testing::forEachStatistics(demo_.db(), [&](queries_testing::Statistics) {
        for (const queries_testing::Statement& s : print) {
            if (!queries_testing::isQuery(s.sql) || !s.sql.contains("tbMedDoctors")) {
                continue;
            }
            named = true;
            for (const QString& detail : queries_testing::planOf(demo_.db(), s)) {
                if (detail.contains(QLatin1String(" D "))) {
                    EXPECT_TRUE(detail.startsWith(
                        "SEARCH D USING COVERING INDEX ix_tbMedDoctors_DocCode_DoctorName"))
                        << detail.toStdString();
                }
            }
        }
    });
    EXPECT_TRUE(named);
    demo_.db().call("Davrelon..DavreRep_DeleteDoctorAgingReport", {month, 1, "EMP1"});
}

}  // namespace
