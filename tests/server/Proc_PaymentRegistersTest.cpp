// The receipts and vouchers of the insurer's payments and the claims each one paid, as the
// payment registers' window lists them, on SQLite and PostgreSQL: member type, search by the
// number's start, the period's first and last days, and the breakdowns.
#include <gtest/gtest.h>

#include <QDate>

#include "LookupDb.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "ui/values/Formats.h"
#include "ui/values/Money.h"

using testing_support::at;

namespace {

// Claims of member types 1 and 2 paid under receipts and vouchers around March 2024:
//   OR-100 pays 101 (type 1, 400.00 + 200.00 on 03/05) and 102 (type 2, 300.50 on 03/10);
//   OR-200 pays 103 (type 1, 100.00 on 03/31, the period's last day); OR-300 pays 104 on 04/01,
//   OR-050 pays 105 on 02/29 (the days around March); XR-1 pays 106 on 03/15; OR'Ñ 7 pays 102
//   5.00 on 03/12; a payment without a receipt number is in no list.
class PaymentRegisterProcs : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        claim("101", "1", "DELA CRUZ", "ANA", "IX-1");
        claim("102", "2", "O'NEIL", "NIÑA", "");
        claim("103", "1", "REYES", "BEN", "IX-3");
        claim("104", "1", "SANTOS", "CARLO", "");
        claim("105", "1", "TAN", "DINA", "");
        claim("106", "1", "UY", "ELI", "");
        pay("101", "1", "OR-100", "APV-1", QDate(2024, 3, 5), "400");
        pay("101", "2", "OR-100", "APV-1", QDate(2024, 3, 5), "200");
        pay("102", "1", "OR-100", "APV-1", QDate(2024, 3, 10), "300.50");
        pay("102", "2", "OR'Ñ 7", "", QDate(2024, 3, 12), "5");
        pay("103", "1", "OR-200", "APV-2", QDate(2024, 3, 31), "100");
        pay("104", "1", "OR-300", "APV-3", QDate(2024, 4, 1), "50");
        pay("105", "1", "OR-050", "APV-0", QDate(2024, 2, 29), "70");
        pay("106", "1", "XR-1", "", QDate(2024, 3, 15), "10");
        pay("106", "2", "", "", QDate(2024, 3, 15), "1");
    }
    void claim(const char* id, const char* type, const char* last, const char* first,
               const char* index) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"MemberType", type},
                                         {"LastName", last},
                                         {"FirstName", first},
                                         {"MiddleName", "B."},
                                         {"IndexNumber", index},
                                         {"AdmDate", at(2024, 2, 27, 8)},
                                         {"DcrDate", at(2024, 3, 2, 10)}});
    }
    void pay(const char* id, const char* order, const char* receipt, const char* voucher,
             const QDate& paid, const char* amount) {
        insert("Davrelon.tbMedPayment", {{"IDNum", id},
                                         {"PaymentOrder", order},
                                         {"ORNumber", receipt},
                                         {"APVNum", voucher},
                                         {"DatePaid", paid},
                                         {"Amount", QString::fromLatin1(amount)}});
    }
    // The list's rows as "number|mm/dd/yyyy|amount".
    QStringList listed(const char* procedure, const QVariantList& args) {
        const data::RecordSet rs = db().call(procedure, args);
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r) {
            rows << rs.at(r, 0).toString() + "|" + rs.at(r, 1).toDate().toString("MM/dd/yyyy") +
                        "|" + ui::Format(ui::Money::fromVariant(rs.at(r, 2)), ui::AmountTextFormat);
        }
        return rows;
    }
    // The breakdown's rows as "admission|name|amount|confinement|index".
    QStringList breakdown(const char* procedure, const QVariantList& args) {
        const data::RecordSet rs = db().call(procedure, args);
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r) {
            rows << rs.at(r, 0).toString() + "|" + rs.at(r, 1).toString() + "|" +
                        ui::Format(ui::Money::fromVariant(rs.at(r, 2)), ui::AmountTextFormat) +
                        "|" + rs.at(r, 3).toString() + "|" + rs.at(r, 4).toString();
        }
        return rows;
    }
};

struct RegisterListCase {
    const char* procedure;
    QVariantList args;
    QStringList rows;
};

TEST_P(PaymentRegisterProcs, ReceiptAndVoucherListsByTypeSearchAndPeriod) {
    const RegisterListCase cases[] = {
        {"Davre_ORList",
         {"1", ""},
         {"OR-300|04/01/2024|50.00", "OR-200|03/31/2024|100.00", "XR-1|03/15/2024|10.00",
          "OR-100|03/05/2024|600.00", "OR-050|02/29/2024|70.00"}},
        {"Davrelon.dbo.Davre_ORList",
         {"2", ""},
         {"OR'Ñ 7|03/12/2024|5.00", "OR-100|03/10/2024|300.50"}},
        {"Davre_ORList",
         {"1", "OR-"},
         {"OR-300|04/01/2024|50.00", "OR-200|03/31/2024|100.00", "OR-100|03/05/2024|600.00",
          "OR-050|02/29/2024|70.00"}},
        {"Davre_ORListAll", {"OR-1"}, {"OR-100|03/10/2024|900.50"}},
        {"Davre_ORListAll", {"OR'Ñ"}, {"OR'Ñ 7|03/12/2024|5.00"}},
        {"Davre_ORListAll", {"ZZ"}, {}},
        {"Davre_ORListByDateRange",
         {"1", "OR", "03/01/2024", "03/31/2024"},
         {"OR-200|03/31/2024|100.00", "OR-100|03/05/2024|600.00"}},
        {"Davre_ORListAllByDateRange",
         {"", "03/01/2024", "03/31/2024"},
         {"OR-200|03/31/2024|100.00", "XR-1|03/15/2024|10.00", "OR'Ñ 7|03/12/2024|5.00",
          "OR-100|03/10/2024|900.50"}},
        // An empty period text leaves that side open.
        {"Davre_ORListAllByDateRange",
         {"OR-", "", "03/05/2024"},
         {"OR-100|03/05/2024|600.00", "OR-050|02/29/2024|70.00"}},
        {"Davre_ORListAllByDateRange", {"OR-", "04/01/2024", ""}, {"OR-300|04/01/2024|50.00"}},
        {"Davre_APVListAll",
         {""},
         {"APV-3|04/01/2024|50.00", "APV-2|03/31/2024|100.00", "APV-1|03/10/2024|900.50",
          "APV-0|02/29/2024|70.00"}},
        {"Davre_APVList", {"2", ""}, {"APV-1|03/10/2024|300.50"}},
        {"Davre_APVListByDateRange",
         {"1", "APV", "03/01/2024", "03/30/2024"},
         {"APV-1|03/05/2024|600.00"}},
        {"Davre_APVListAllByDateRange",
         {"APV-", "03/31/2024", "04/01/2024"},
         {"APV-3|04/01/2024|50.00", "APV-2|03/31/2024|100.00"}},
    };
    for (const RegisterListCase& c : cases) {
        EXPECT_EQ(listed(c.procedure, c.args), c.rows)
            << c.procedure << " " << QVariant(c.args).toStringList().join(",").toStdString();
    }
}

// A list shows the 1,000 numbers paid last: a number counts once, by its latest day, whatever
// the number of days it was paid on, and its sum holds all its payments.
TEST_P(PaymentRegisterProcs, ListsTheThousandNumbersPaidLast) {
    const QDate base(2019, 1, 1);
    // Each payment of a claim has its own order number, past the fixture's.
    const auto order = [](int i) { return QByteArray::number(i + 10); };
    {
        data::Transaction batch(db());
        // N0001 .. N1003, one payment each on its own day; N0001 paid again after all of them.
        for (int i = 1; i <= 1003; ++i) {
            const QByteArray number =
                QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')).toLatin1();
            pay("101", order(i).constData(), number.constData(), "", base.addDays(i), "10");
        }
        pay("103", order(0).constData(), "N0001", "", base.addDays(2000), "5");
        // M-1 paid on 2,100 days, the latest of them after the other M numbers' days.
        for (int i = 0; i < 2100; ++i) {
            pay("104", order(i).constData(), "M-1", "", base.addDays(3000 + i), "1");
        }
        for (int i = 2; i <= 11; ++i) {
            const QByteArray number = QStringLiteral("M-%1").arg(i).toLatin1();
            pay("105", order(i).constData(), number.constData(), "", base.addDays(2000 + i), "2");
        }
        batch.commit();
    }
    const QStringList n = listed("Davre_ORListAll", {"N"});
    ASSERT_EQ(n.size(), 1000);
    EXPECT_EQ(n.first(), "N0001|" + base.addDays(2000).toString("MM/dd/yyyy") + "|15.00");
    EXPECT_EQ(n.at(1), "N1003|" + base.addDays(1003).toString("MM/dd/yyyy") + "|10.00");
    EXPECT_EQ(n.last(), "N0005|" + base.addDays(5).toString("MM/dd/yyyy") + "|10.00");
    EXPECT_EQ(listed("Davre_ORList", {"1", "N"}), n)
        << "the member type's list, every claim type 1";

    const QStringList m = listed("Davre_ORListAll", {"M-"});
    ASSERT_EQ(m.size(), 11) << m.join(", ").toStdString();
    EXPECT_EQ(m.first(), "M-1|" + base.addDays(5099).toString("MM/dd/yyyy") + "|2100.00");
    EXPECT_EQ(m.last(), "M-2|" + base.addDays(2002).toString("MM/dd/yyyy") + "|2.00");
}

// A payment without a day counts in its number's sum, and a number paid only without a day comes
// after every number paid on a day, by number, on both engines: when the list has room for it
// and when the numbers paid on a day fill the list.
TEST_P(PaymentRegisterProcs, PaymentsWithoutADayCountInTheSumsAndTheirNumbersComeLast) {
    const auto payUndated = [this](const char* id, const char* order, const char* receipt,
                                   const char* amount) {
        insert("Davrelon.tbMedPayment", {{"IDNum", id},
                                         {"PaymentOrder", order},
                                         {"ORNumber", receipt},
                                         {"DatePaid", QVariant()},
                                         {"Amount", QString::fromLatin1(amount)}});
    };
    payUndated("101", "3", "OR-100", "7");
    payUndated("103", "2", "OR-000", "3");
    payUndated("102", "3", "OR-001", "4");
    const RegisterListCase roomy[] = {
        {"Davre_ORListAll",
         {"OR-"},
         {"OR-300|04/01/2024|50.00", "OR-200|03/31/2024|100.00", "OR-100|03/10/2024|907.50",
          "OR-050|02/29/2024|70.00", "OR-000||3.00", "OR-001||4.00"}},
        {"Davre_ORList",
         {"1", "OR-"},
         {"OR-300|04/01/2024|50.00", "OR-200|03/31/2024|100.00", "OR-100|03/05/2024|607.00",
          "OR-050|02/29/2024|70.00", "OR-000||3.00"}},
        // A period holds no payment without a day.
        {"Davre_ORListAllByDateRange",
         {"OR-", "", "03/05/2024"},
         {"OR-100|03/05/2024|600.00", "OR-050|02/29/2024|70.00"}},
    };
    for (const RegisterListCase& c : roomy) {
        EXPECT_EQ(listed(c.procedure, c.args), c.rows)
            << c.procedure << " " << QVariant(c.args).toStringList().join(",").toStdString();
    }
    {
        // 1,000 numbers paid on a day of their own fill the list; the latest is also paid
        // without a day, another number only without one.
        data::Transaction batch(db());
        const QDate base(2019, 1, 1);
        for (int i = 1; i <= 1000; ++i) {
            const QByteArray number =
                QStringLiteral("F%1").arg(i, 4, 10, QLatin1Char('0')).toLatin1();
            pay("101", QByteArray::number(i + 10).constData(), number.constData(), "",
                base.addDays(i), "10");
        }
        payUndated("104", "2", "F1000", "2.5");
        payUndated("105", "2", "F0000", "1");
        batch.commit();
    }
    const QStringList full = listed("Davre_ORListAll", {"F"});
    ASSERT_EQ(full.size(), 1000);
    EXPECT_EQ(full.first(),
              "F1000|" + QDate(2019, 1, 1).addDays(1000).toString("MM/dd/yyyy") + "|12.50");
    EXPECT_EQ(full.last(),
              "F0001|" + QDate(2019, 1, 1).addDays(1).toString("MM/dd/yyyy") + "|10.00");
    EXPECT_EQ(listed("Davre_ORList", {"1", "F"}), full) << "every claim of type 1";
}

TEST_P(PaymentRegisterProcs, BreakdownsListTheClaimsPaidUnderOneNumber) {
    const QString ana = "101|DELA CRUZ, ANA B.|600.00|02/27/2024 - 03/02/2024|IX-1";
    const QString nina = "102|O'NEIL, NIÑA B.|300.50|02/27/2024 - 03/02/2024|";
    const RegisterListCase cases[] = {
        {"Davre_ORBreakDownListAll", {"OR-100"}, {ana, nina}},
        {"Davre_ORBreakDownList", {" OR-100 ", "2"}, {nina}},
        {"Davrelon.dbo.Davre_ORBreakDownList", {"OR-100", "1"}, {ana}},
        {"Davre_ORBreakDownList",
         {"OR'Ñ 7", "2"},
         {"102|O'NEIL, NIÑA B.|5.00|02/27/2024 - 03/02/2024|"}},
        {"Davre_APVBreakDownListAll", {"APV-1"}, {ana, nina}},
        {"Davre_APVBreakDownList", {"APV-1", "1"}, {ana}},
        {"Davre_APVBreakDownList", {"APV-2", "2"}, {}},
        // While every receipt is ticked the window sends the member-type code as the number.
        {"Davre_ORBreakDownList", {"1", "1"}, {}},
    };
    for (const RegisterListCase& c : cases) {
        EXPECT_EQ(breakdown(c.procedure, c.args), c.rows)
            << c.procedure << " " << QVariant(c.args).toStringList().join(",").toStdString();
    }
}

// The payments of one receipt stored under its cashier's form and, as an older version stored
// them, under its bare number, in either letter case: the register lists the receipt once with
// all of its payments, its breakdown and the reports of the receipt read them all.
//   OR5000039: 103 20,348.00 on 03/20 as "OR5000039"; 104 5,000.00 and 105 2,486.60 on 03/18
//   as "5000039" and "or5000039". OR5000040N (a receipt with the "N"): 106 10.00 on 03/21 as
//   "OR5000040N", 101 20.00 on 03/19 as "5000040".
TEST_P(PaymentRegisterProcs, AReceiptStoredUnderSeveralFormsIsOneReceipt) {
    pay("103", "5", "OR5000039", "APV-9", QDate(2024, 3, 20), "20348");
    pay("104", "5", "5000039", "", QDate(2024, 3, 18), "5000");
    pay("105", "5", "or5000039", "", QDate(2024, 3, 18), "2486.60");
    pay("106", "5", "OR5000040N", "", QDate(2024, 3, 21), "10");
    pay("101", "5", "5000040", "", QDate(2024, 3, 19), "20");
    const RegisterListCase lists[] = {
        {"Davre_ORListAll", {"5000039"}, {"OR5000039|03/20/2024|27834.60"}},
        {"Davre_ORListAll", {"OR5000039"}, {"OR5000039|03/20/2024|27834.60"}},
        {"Davre_ORList",
         {"1", "or50000"},
         {"OR5000040N|03/21/2024|30.00", "OR5000039|03/20/2024|27834.60"}},
        {"Davre_ORListAllByDateRange",
         {"50000", "03/18/2024", "03/19/2024"},
         {"5000040|03/19/2024|20.00", "OR5000039|03/18/2024|7486.60"}},
    };
    for (const RegisterListCase& c : lists) {
        EXPECT_EQ(listed(c.procedure, c.args), c.rows)
            << c.procedure << " " << QVariant(c.args).toStringList().join(",").toStdString();
    }
    const QString reyes = "103|REYES, BEN B.|20348.00|02/27/2024 - 03/02/2024|IX-3";
    const QString santos = "104|SANTOS, CARLO B.|5000.00|02/27/2024 - 03/02/2024|";
    const QString tan = "105|TAN, DINA B.|2486.60|02/27/2024 - 03/02/2024|";
    const RegisterListCase breakdowns[] = {
        {"Davre_ORBreakDownListAll", {"OR5000039"}, {reyes, santos, tan}},
        {"Davre_ORBreakDownList", {"5000039", "1"}, {reyes, santos, tan}},
        {"Davre_ORBreakDownListAll",
         {"OR5000040N"},
         {"101|DELA CRUZ, ANA B.|20.00|02/27/2024 - 03/02/2024|IX-1",
          "106|UY, ELI B.|10.00|02/27/2024 - 03/02/2024|"}},
    };
    for (const RegisterListCase& c : breakdowns) {
        EXPECT_EQ(breakdown(c.procedure, c.args), c.rows)
            << c.procedure << " " << QVariant(c.args).toStringList().join(",").toStdString();
    }
    // The reports of one receipt, and of one receipt on one day.
    const auto claimsOf = [this](const char* procedure, const QVariantList& args) {
        const data::RecordSet rs = db().call(procedure, args);
        QStringList claims;
        for (int r = 0; r < rs.recordCount(); ++r) {
            claims << rs.at(r, "IDNum").toString() + "|" +
                          ui::Format(ui::Money::fromVariant(rs.at(r, "Amount")),
                                     ui::AmountTextFormat);
        }
        claims.sort();
        return claims;
    };
    const struct {
        const char* procedure;
        QVariantList args;
        QStringList claims;
    } reports[] = {
        {"DavreRep_ViewerPayments",
         {"OR", "", "", "5000039"},
         {"103|20348.00", "104|5000.00", "105|2486.60"}},
        {"DavreRep_ViewerPayments",
         {"ORDATE", "03/18/2024", "03/18/2024", "or5000039"},
         {"104|5000.00", "105|2486.60"}},
        {"DavreRep_MoneyPayments",
         {"OR", "", "", "", "", "OR5000039"},
         {"103|20348.00", "104|5000.00", "105|2486.60"}},
        {"DavreRep_MoneyPayments",
         {"ORDATE", "03/18/2024", "", "", "", "OR5000039"},
         {"104|5000.00", "105|2486.60"}},
        {"DavreRep_MoneyPayments",
         {"OR", "", "", "", "", "OR5000040N"},
         {"101|20.00", "106|10.00"}},
    };
    for (const auto& c : reports) {
        EXPECT_EQ(claimsOf(c.procedure, c.args), c.claims)
            << c.procedure << " " << QVariant(c.args).toStringList().join(",").toStdString();
    }
}

INSTANTIATE_BACKENDS(PaymentRegisterProcs);

}  // namespace
