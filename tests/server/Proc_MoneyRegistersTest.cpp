// The data of the payment registers, refund, underpayment and unpaid-charges lists and the
// doctors' receivable aging on SQLite and PostgreSQL, over the claims and payments of June 2016
// of tests/common/MoneyRegistersData.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <QDate>

#include "LookupDb.h"
#include "MoneyRegistersData.h"
#include "data/Db.h"
#include "ui/values/Money.h"

namespace {

// An amount as its text with two decimals: "1234567.90".
QString registersAmount(const QVariant& v) {
    // Amounts are compared as fixed two-decimal text, so a whole number such as 500 reads "500.00"
    // like any other amount. The 'f' format matters: QString::number's default format keeps six
    // significant digits and would turn 1234567.90 into an exponent form.
    return QString::number(ui::Money::fromVariant(v).toDouble(), 'f', 2);
}

// Shared fixture of the register tests. Its helpers reduce a procedure's rows to a QStringList in
// the order returned, so comparing with an expected list checks which rows come, how often and in
// what order.
class MoneyRegistersProcs : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip raised in the base SetUp() returns from that function alone, so this one would
        // carry on and fill a database for a test that is not going to run.
        if (IsSkipped()) {
            return;
        }
        testing_support::fillMoneyRegisters(db());
    }

    // "IDNum/PayeeKind" of each payment row, in the rows' order.
    QStringList payments(const QVariantList& args) {
        // The arguments are positional and go to the procedure as given. Callers may stop early,
        // as {"PERIOD", s, e} does, but an earlier filter that is not wanted must still hold its
        // place with an empty string.
        const data::RecordSet rs = db().call("DavreRep_MoneyPayments", args);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            out << rs.at(r, "IDNum").toString() + "/" + rs.at(r, "PayeeKind").toString();
        }
        return out;
    }

    // The IDNum of each claim the report lists, in the rows' order. Its first argument picks the
    // report, such as "UNDERPAID" or "PAID".
    QStringList claims(const QVariantList& args) {
        const data::RecordSet rs = db().call("DavreRep_MoneyReport", args);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            out << rs.at(r, "IDNum").toString();
        }
        return out;
    }
};

// One call of payments() and the rows it must give. A value's place in args decides which filter
// it is: "D" in the seventh place chooses the doctors' payments, while "D7" in the tenth chooses
// one doctor.
struct PaymentsCase {
    const char* what;
    QVariantList args;  // scope, start, end, member type, title, number, payee, patient type,
                        // status, doctor, deduction, order
    QStringList rows;
};

// Runs each scope and filter over the fixture's payments without changing them, so the cases do
// not depend on each other's order.
TEST_P(MoneyRegistersProcs, EachScopeListsItsPayments) {
    const QString s = "06/01/2016";
    const QString e = "06/30/2016";
    // Some filters override or empty others. The title "ALL - " lists all six payments of the
    // period although member type "2" alone gives two. A period without its start gives no rows
    // instead of an open range. A number holding an apostrophe is matched as plain text, so it
    // finds nothing.
    const PaymentsCase cases[] = {
        {"receipt", {"OR", "", "", "", "", "OR-7001"}, {"4601/H", "4601/D", "4602/H"}},
        {"voucher", {"APV", "", "", "", "", "APV-7001"}, {"4601/H", "4601/D", "4602/H"}},
        {"receipt of its day", {"ORDATE", s, "", "", "", "OR-7001"}, {"4601/H", "4601/D"}},
        {"admission", {"ADMISSION", "", "", "", "", "4601"}, {"4601/H", "4601/D"}},
        {"period: first and last day in, the days around out",
         {"PERIOD", s, e},
         {"4601/H", "4601/D", "4607/H", "4607/D", "4602/H", "4606B/D"}},
        {"one member type", {"PERIOD", s, e, "2"}, {"4602/H", "4606B/D"}},
        {"every type by title",
         {"PERIOD", s, e, "2", "ALL - "},
         {"4601/H", "4601/D", "4607/H", "4607/D", "4602/H", "4606B/D"}},
        {"hospital only", {"PERIOD", s, e, "", "", "", "H"}, {"4601/H", "4607/H", "4602/H"}},
        {"doctors only", {"PERIOD", s, e, "", "", "", "D"}, {"4601/D", "4607/D", "4606B/D"}},
        {"in-patients", {"PERIOD", s, e, "", "", "", "D", "Inpatient"}, {"4601/D"}},
        {"out-patients", {"PERIOD", s, e, "", "", "", "D", "Outpatient"}, {"4606B/D"}},
        {"dialysis", {"PERIOD", s, e, "", "", "", "D", "Dialysis"}, {"4607/D"}},
        {"all", {"PERIOD", s, e, "", "", "", "D", "All"}, {"4601/D", "4607/D", "4606B/D"}},
        {"under-paid claims of a receipt",
         {"OR", "", "", "", "", "OR-7001", "", "", "UNDERPAID"},
         {"4601/H", "4601/D"}},
        {"over-paid claims of a receipt",
         {"OR", "", "", "", "", "OR-7001", "", "", "OVERPAID"},
         {"4602/H"}},
        {"one doctor", {"PERIOD", s, e, "", "", "", "", "", "", "D7"}, {"4601/D", "4607/D"}},
        {"with the tax deducted",
         {"PERIOD", s, e, "", "", "", "", "", "", "", "1"},
         {"4601/D", "4607/D"}},
        {"without", {"PERIOD", s, e, "", "", "", "", "", "", "", "2"}, {"4606B/D"}},
        {"by doctor",
         {"PERIOD", s, e, "", "", "", "D", "", "", "", "", "DOCTOR"},
         {"4606B/D", "4601/D", "4607/D"}},
        {"no period", {"PERIOD", "", e}, {}},
        {"an apostrophe in the number", {"OR", "", "", "", "", "OR-7001' OR '1'='1"}, {}},
    };
    // The expectation stands on one line for the whole table, so the trace is what tells which
    // case failed. EXPECT_EQ lets the remaining cases run after a failure.
    for (const PaymentsCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(payments(c.args), c.rows);
    }
    // An unknown scope must raise an error, not return an empty list that would read as "no
    // payments". The scope for receipts is "OR", so "RECEIPT" is refused even with a valid period.
    EXPECT_THROW(db().call("DavreRep_MoneyPayments", {"RECEIPT", s, e}), data::DbError);
}

// Under the older doctors' payment rule a fee is paid on the claim's doctor row: 4605's doctor
// D8 paid 500.00 (tax 50.00) under OR-7006 on 06/20, and a payment on the row of a claim whose
// fees are in the payments register (4601, the same payment recorded twice) that the register
// replaces. Every register, list and claim list of payments made in a period reads both rules,
// each payment once.
TEST_P(MoneyRegistersProcs, FeesPaidOnTheClaimsDoctorRowsAreListedOnce) {
    // Both updates choose rows by IDNum alone, so they write to whatever doctor rows the claim
    // has. The amounts agree with each other: 500 less the tax of 50 is the net of 450.
    db().execute(
        "UPDATE Davrelon.tbMedDoctors SET ORNumber = 'OR-7006', Payment = 500, DatePaid = ?, "
        "WTax = 50, Net = 450, WithDeduction = 1 WHERE IDNum = '4605'",
        {QDate(2016, 6, 20)});
    // The same receipt and amount as the payment of 4601 in the register. If both sources were
    // simply joined, 4601/D would come twice in the lists below.
    db().execute(
        "UPDATE Davrelon.tbMedDoctors SET ORNumber = 'OR-7001', Payment = 999.99, DatePaid = ? "
        "WHERE IDNum = '4601'",
        {QDate(2016, 6, 1)});
    const QString s = "06/01/2016";
    const QString e = "06/30/2016";
    // 4605/D must now appear wherever its date, doctor, tax or receipt fits. The receipt of its
    // day needs both number and date to match: OR-7006 is found on 06/20 and not on 06/21. For
    // OR-7001 the doctor of 4601 still comes once.
    const PaymentsCase cases[] = {
        {"the period's doctors' fees",
         {"PERIOD", s, e, "", "", "", "D"},
         {"4601/D", "4607/D", "4605/D", "4606B/D"}},
        {"by doctor", {"PERIOD", s, e, "", "", "", "", "", "", "D8"}, {"4605/D", "4606B/D"}},
        {"with the tax deducted",
         {"PERIOD", s, e, "", "", "", "", "", "", "", "1"},
         {"4601/D", "4607/D", "4605/D"}},
        {"the receipt", {"OR", "", "", "", "", "OR-7006"}, {"4605/D"}},
        {"the receipt of its day", {"ORDATE", "06/20/2016", "", "", "", "OR-7006"}, {"4605/D"}},
        {"the receipt of another day", {"ORDATE", "06/21/2016", "", "", "", "OR-7006"}, {}},
        {"the admission", {"ADMISSION", "", "", "", "", "4605"}, {"4605/D"}},
        {"a receipt of the register: its payments once",
         {"OR", "", "", "", "", "OR-7001"},
         {"4601/H", "4601/D", "4602/H"}},
        {"a voucher: the older rule keeps none",
         {"APV", "", "", "", "", "APV-7001"},
         {"4601/H", "4601/D", "4602/H"}},
    };
    for (const PaymentsCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(payments(c.args), c.rows);
    }
    const data::RecordSet row =
        db().call("DavreRep_MoneyPayments", {"ADMISSION", "", "", "", "", "4605"});
    // ASSERT stops the test here if the row is absent, since the checks below read row 0. They
    // show that a fee paid on the doctor's row fills the same columns as a payment from the
    // register.
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.at(0, "Payee").toString(), QString("DR. <LUNA> SANTOS"));
    EXPECT_EQ(row.at(0, "DocType").toString(), QString("P"));
    EXPECT_EQ(row.at(0, "ORNumber").toString(), QString("OR-7006"));
    EXPECT_EQ(registersAmount(row.at(0, "Amount")), "500.00");
    EXPECT_EQ(registersAmount(row.at(0, "Tax")), "50.00");
    EXPECT_EQ(registersAmount(row.at(0, "Net")), "450.00");
    EXPECT_EQ(registersAmount(row.at(0, "PFPaid")), "500.00");

    // The report viewers' list of the doctors' fees paid in a period.
    const data::RecordSet listed = db().call("DavreRep_ViewerPayments", {"DOCTORS", s, e, ""});
    // Each fee becomes "IDNum amount tax", so one comparison covers rows, amounts and order.
    QStringList fees;
    for (int r = 0; r < listed.recordCount(); ++r) {
        fees << listed.at(r, "IDNum").toString() + " " + registersAmount(listed.at(r, "Amount")) +
                    " " + registersAmount(listed.at(r, "Tax"));
    }
    // This list runs by doctor, unlike the period's payments above: the two claims of D8 (4605 and
    // 4606B) come before the two of D7 (4601 and 4607). 4601 is here once with 999.99, though the
    // amount is now stored in both places.
    EXPECT_EQ(fees, QStringList({"4605 500.00 50.00", "4606B 1350.50 0.00", "4601 999.99 99.99",
                                 "4607 1000.00 100.00"}));
    // The claims with a payment made in the period.
    EXPECT_EQ(claims({"PAID", "06/20/2016", "06/20/2016"}), QStringList({"4605"}));
}

// Checks the columns that a payment row takes from its claim and payee. The names hold Ñ, &, angle
// brackets and an apostrophe, and must come back as stored, with no markup escaping at this level.
TEST_P(MoneyRegistersProcs, PaymentRowsCarryTheClaimsStanding) {
    const data::RecordSet rs =
        db().call("DavreRep_MoneyPayments", {"OR", "", "", "", "", "OR-7001"});
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.at(0, "PatientName").toString(), QString("DELA CRUZ-PEÑA, MARIA & <ROSE> L."));
    EXPECT_EQ(rs.at(0, "Payee").toString(), QString("HOSPITAL"));
    EXPECT_EQ(rs.at(1, "Payee").toString(), QString("DR. PEÑA & O'HARA"));
    // Status and balance are those of the claim, not of the single payment. One cent still owed is
    // enough for UNDERPAID, so no rounding tolerance may hide it.
    EXPECT_EQ(rs.at(0, "Status").toString(), QString("UNDERPAID"));
    EXPECT_EQ(registersAmount(rs.at(0, "Balance")), "0.01");
    // Tax and net split the doctor's payment exactly: 99.99 + 900.00 = 999.99.
    EXPECT_EQ(registersAmount(rs.at(1, "Tax")), "99.99");
    EXPECT_EQ(registersAmount(rs.at(1, "Net")), "900.00");
    EXPECT_EQ(rs.at(2, "Status").toString(), QString("OVERPAID"));
    EXPECT_EQ(registersAmount(rs.at(2, "Amount")), "1234567.90");
}

// One call of claims() and the claims it must list. The account is the ninth argument, so a case
// that filters by it fills the five places between the period and the account with empty strings.
struct ClaimsCase {
    const char* what;
    QVariantList args;  // report, start, end, member type, title, option, format, year, account
    QStringList ids;
};

// The account filter accepts a company's or a patient's number: C-100 and H-4602 both find the
// refundable claim 4602, and an unknown company finds none.
TEST_P(MoneyRegistersProcs, TheClaimListsOfRefundsUnderpaymentsAndUnpaidCharges) {
    const QString s = "06/01/2016";
    const QString e = "06/30/2016";
    // For UNPAIDCHARGES the sixth argument decides whether the member type counts. Options 0, 1
    // and 2 keep to the given type: all, in-patients and out-patients. Options 4, 5 and 6 are the
    // same three over every type and ignore it: option 4 with type "1" still lists 4605, which
    // option 1 finds under type 2. Option 3 asks for direct filers, and none are here.
    const ClaimsCase cases[] = {
        {"under-paid", {"UNDERPAID", s, e}, {"4606B", "4601"}},
        {"refundable", {"REFUNDABLE", s, e}, {"4602"}},
        {"refundable of a company", {"REFUNDABLE", s, e, "", "", "", "", "", "C-100"}, {"4602"}},
        {"refundable of a patient", {"REFUNDABLE", s, e, "", "", "", "", "", "H-4602"}, {"4602"}},
        {"refundable of another company", {"REFUNDABLE", s, e, "", "", "", "", "", "C-999"}, {}},
        {"refunded of a company", {"REFUNDED", s, e, "", "", "", "", "", "C-100"}, {"4604"}},
        {"under-paid of a patient", {"UNDERPAID", s, e, "", "", "", "", "", "H-4601"}, {"4601"}},
        {"unpaid, every type", {"UNPAIDCHARGES", s, e, "1", "", "4"}, {"4605", "4603B"}},
        {"unpaid of type 1", {"UNPAIDCHARGES", s, e, "1", "", "0"}, {"4603B"}},
        {"unpaid in-patients of type 2", {"UNPAIDCHARGES", s, e, "2", "", "1"}, {"4605"}},
        {"unpaid out-patients of type 1", {"UNPAIDCHARGES", s, e, "1", "", "2"}, {"4603B"}},
        {"unpaid direct filers", {"UNPAIDCHARGES", s, e, "1", "", "3"}, {}},
        {"unpaid in-patients of every type", {"UNPAIDCHARGES", s, e, "1", "", "5"}, {"4605"}},
        {"unpaid out-patients of every type", {"UNPAIDCHARGES", s, e, "2", "", "6"}, {"4603B"}},
        {"filed: first and last day in", {"FILED", s, e}, {"4601", "4602"}},
    };
    for (const ClaimsCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(claims(c.args), c.ids);
    }
}

TEST_P(MoneyRegistersProcs, AgeAndBracketCountTheDaysFromDischargeToThePeriodsLastDay) {
    // Claims discharged in 2015 (the fixture's are of 2016), each a number of days before the
    // period's last day, 31 December 2015; the time of day does not count.
    const QDate last(2015, 12, 31);
    // The discharge is given as whole days before the period's last day plus a time of day, so
    // that a case can put an awkward hour on either side of a bracket's limit.
    struct AgeCase {
        const char* id;
        int daysBefore;
        QTime at;
        const char* bracket;
    };
    // The ages sit on both sides of each limit: 30 and 31, 60 and 61, 90 and 91, 120 and 121. The
    // 31-day case at 23:59 is only 30 days and a minute before the last day's midnight, so
    // counting elapsed time would put it a bracket too low. 364 days back is 1 January 2015, the
    // first day of the period.
    const AgeCase cases[] = {
        {"9100", 0, QTime(23, 59), "0 - 30 DAYS"},   {"9101", 30, QTime(0, 0), "0 - 30 DAYS"},
        {"9102", 31, QTime(23, 59), "31 - 60 DAYS"}, {"9103", 60, QTime(8, 0), "31 - 60 DAYS"},
        {"9104", 61, QTime(0, 0), "61 - 90 DAYS"},   {"9105", 90, QTime(0, 0), "61 - 90 DAYS"},
        {"9106", 91, QTime(12, 0), "91 - 120 DAYS"}, {"9107", 120, QTime(0, 0), "91 - 120 DAYS"},
        {"9108", 121, QTime(0, 0), "OVER 120 DAYS"}, {"9109", 364, QTime(0, 0), "OVER 120 DAYS"},
    };
    for (const AgeCase& c : cases) {
        db().execute(
            "INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum, LastName, FirstName, MemberType, "
            "DcrDate) VALUES (?, ?, ?, ?, ?, ?)",
            {QString::fromLatin1(c.id), QStringLiteral("H-") + QString::fromLatin1(c.id),
             QStringLiteral("AGED"), QString::fromLatin1(c.id), QStringLiteral("1"),
             QDateTime(last.addDays(-c.daysBefore), c.at)});
    }
    // A period written out and a year alone must give the same claims and ages, so the year form
    // has to count to 31 December as well.
    const QVariantList forms[] = {
        {"LEDGER", "01/01/2015", "12/31/2015"},
        {"LEDGER", "", "", "", "", "", "", 2015},  // the year's form
    };
    for (const QVariantList& args : forms) {
        // value(7) is the year, and gives an invalid QVariant when the list is shorter. The trace
        // is therefore empty for the period form and "2015" for the year form.
        SCOPED_TRACE(args.value(7).toString().toStdString());
        const data::RecordSet rs = db().call("DavreRep_MoneyReport", args);
        ASSERT_EQ(rs.recordCount(), std::size(cases));
        // Age and Bracket must be the last two columns, in this order. Letter case is dropped
        // because PostgreSQL folds unquoted names to lower case.
        EXPECT_EQ(rs.columns().mid(rs.fieldCount() - 2).join(',').toLower(), "age,bracket");
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QString id = rs.at(r, "IDNum").toString();
            // Looks the case up by claim number, so this test does not depend on the report's row
            // order. The ASSERT_NE after it must come before c is used, because an unknown claim
            // leaves c at the end of the array.
            const AgeCase* c = std::find_if(std::begin(cases), std::end(cases),
                                            [&id](const AgeCase& a) { return id == a.id; });
            ASSERT_NE(c, std::end(cases)) << id.toStdString();
            SCOPED_TRACE(c->id);
            const QVariant age = rs.at(r, "Age");
            // toLongLong() would also accept a number held as text or as a double, so the value
            // check alone would miss a wrong column type. Either integer width will do.
            EXPECT_TRUE(age.metaType().id() == QMetaType::LongLong ||
                        age.metaType().id() == QMetaType::Int)
                << age.typeName();
            EXPECT_EQ(age.toLongLong(), c->daysBefore);
            EXPECT_EQ(rs.at(r, "Bracket").toString(), QLatin1String(c->bracket));
        }
    }
    // Claims listed for a payment posted in the period: one without a discharge has no age;
    // one discharged after the period's last day has a negative age.
    db().execute(
        "INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum, LastName, FirstName, MemberType, "
        "DcrDate) VALUES ('9110', 'H-9110', 'AGED', 'NONE', '1', NULL), ('9111', 'H-9111', "
        "'AGED', 'ZLATER', '1', ?)",
        {QDateTime(QDate(2015, 7, 9), QTime(10, 0))});
    // Both payments fall on 1 June 2015, the first day of the period asked for below. That is what
    // brings these claims into the PAID list, since neither was discharged in June.
    for (const char* id : {"9110", "9111"}) {
        db().execute(
            "INSERT INTO Davrelon.tbMedPayment (IDNum, PaymentOrder, ORNumber, Amount, DatePaid) "
            "VALUES (?, '1', ?, 100, ?)",
            {QString::fromLatin1(id), QStringLiteral("OR-") + QString::fromLatin1(id),
             QDateTime(QDate(2015, 6, 1), QTime(9, 0))});
    }
    const data::RecordSet paid =
        db().call("DavreRep_MoneyReport", {"PAID", "06/01/2015", "06/30/2015"});
    ASSERT_EQ(paid.recordCount(), 2);
    EXPECT_EQ(paid.at(0, "IDNum").toString(), "9110");
    // A claim without a discharge must give a null age, not 0, which would read as discharged on
    // the last day. Its bracket is empty too.
    EXPECT_FALSE(paid.at(0, "Age").isValid());
    EXPECT_EQ(paid.at(0, "Bracket").toString(), QString());
    // From the discharge on 9 July back to the period's end on 30 June is -9 days. A negative age
    // falls into the first bracket, which therefore has no lower limit at 0.
    EXPECT_EQ(paid.at(1, "Age").toLongLong(), -9);
    EXPECT_EQ(paid.at(1, "Bracket").toString(), "0 - 30 DAYS");
}

// One doctor's row of the aging: code, then the five buckets and the total as money texts.
QStringList agingRow(const data::RecordSet& rs, int r) {
    // The expected rows in the tests follow this column order, with the total last.
    QStringList row{rs.at(r, "DoctorID").toString()};
    for (const char* column :
         {"Days0To30", "Days31To60", "Days61To90", "Days91To120", "Over120", "Total"}) {
        row << registersAmount(rs.at(r, column));
    }
    return row;
}

// The first request for a month works the aging out and stores it, and later requests print what
// was stored until it is deleted. The steps build on each other: store, add a payment, print
// again, delete, work out anew.
TEST_P(MoneyRegistersProcs, TheDoctorsAgingIsStoredOnceAndPrintedAsStored) {
    const data::RecordSet month =
        db().call("DavreRep_DoctorAgingReport", {"MONTH", "06/30/2016", "EMP1"});
    ASSERT_EQ(month.recordCount(), 2);
    EXPECT_EQ(month.at(0, "DoctorName").toString(), QString("DR. <LUNA> SANTOS"));
    // The total is the sum of the buckets: 1234917.89 + 1000.00 = 1235917.89.
    EXPECT_EQ(agingRow(month, 0),
              QStringList({"D8", "1234917.89", "0.00", "0.00", "0.00", "1000.00", "1235917.89"}));
    EXPECT_EQ(agingRow(month, 1),
              QStringList({"D7", "1350.51", "0.00", "0.00", "0.00", "0.00", "1350.51"}));
    EXPECT_EQ(testing_support::firstColumn(
                  db(),
                  "SELECT DISTINCT For_Month FROM "
                  "Davrelon.tbMed_DoctorsReceivable_AgingReport_byMonth WHERE For_Year = 2016"),
              QStringList({"June"}));

    // A payment posted later leaves the stored month as it is, until it is deleted.
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, Amount, DocCode, DatePaid) "
        "VALUES ('4608', 1350.50, 'D7', ?)",
        {QDate(2016, 6, 20)});
    // Another day of June and another employee still get the stored report, so neither is part of
    // what identifies it; the month is. D7 keeps 1350.51 although 1350.50 has just been paid.
    EXPECT_EQ(agingRow(db().call("DavreRep_DoctorAgingReport", {"MONTH", "06/15/2016", "EMP2"}), 1),
              agingRow(month, 1));
    // The second argument chooses what to delete: 1 the month, 2 the year. Other values such as 3
    // must raise an error.
    EXPECT_THROW(db().call("DavreRep_DeleteDoctorAgingReport", {"06/15/2016", 3, "EMP1"}),
                 data::DbError);
    db().call("DavreRep_DeleteDoctorAgingReport", {"06/15/2016", 1, "EMP1"});
    const data::RecordSet again =
        db().call("DavreRep_DoctorAgingReport", {"MONTH", "06/30/2016", "EMP1"});
    // Once the stored month is gone, the new payment counts: 1350.51 - 1350.50 = 0.01.
    EXPECT_EQ(agingRow(again, 1),
              QStringList({"D7", "0.01", "0.00", "0.00", "0.00", "0.00", "0.01"}));

    const data::RecordSet year = db().call("DavreRep_DoctorAgingReport", {"YEAR", 2016, "EMP1"});
    ASSERT_EQ(year.recordCount(), 2);
    // The year's report counts age to a later day than the June one, so the 1234917.89 that stood
    // in the first bucket has moved to the last. The total is unchanged.
    EXPECT_EQ(agingRow(year, 0),
              QStringList({"D8", "0.00", "0.00", "0.00", "0.00", "1235917.89", "1235917.89"}));
    // Any day of 2016 names the year to delete. The two checks after it show that the stored years
    // go while the stored months stay.
    db().call("DavreRep_DeleteDoctorAgingReport", {"01/31/2016", 2, "EMP1"});
    EXPECT_TRUE(
        testing_support::firstColumn(
            db(), "SELECT For_Year FROM Davrelon.tbMed_DoctorsReceivable_AgingReport_byYear")
            .isEmpty());
    EXPECT_FALSE(
        testing_support::firstColumn(
            db(), "SELECT For_Year FROM Davrelon.tbMed_DoctorsReceivable_AgingReport_byMonth")
            .isEmpty());
    EXPECT_THROW(db().call("DavreRep_DoctorAgingReport", {"WEEK", "06/30/2016", "EMP1"}),
                 data::DbError);
}

// A doctor who is a claim's physician and its surgeon is owed each role's fee: a payment of the
// surgeon's fee leaves the physician's owed, in the unpaid fees and in the aging.
TEST_P(MoneyRegistersProcs, ADoctorInTwoRolesIsOwedForEachRole) {
    // The claim is discharged on 5 June, 25 days before the aging's day, so what is owed belongs
    // in the 0 to 30 day bucket.
    insert("Davrelon.tbMedPatient", {{"IDNum", "4700"},
                                     {"LastName", "ROLE"},
                                     {"AdmDate", QDateTime(QDate(2016, 6, 1), QTime(8, 0))},
                                     {"DcrDate", QDateTime(QDate(2016, 6, 5), QTime(8, 0))}});
    for (const auto& [role, fee] : {std::pair{"P", 1240}, std::pair{"S", 7440}}) {
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", "4700"}, {"DocType", role}, {"DocCode", "D9"}, {"DavrelonPF", fee}});
    }
    // The payment names its role, S, and covers that fee in full. Matching payments by claim and
    // doctor alone would set it against the physician's fee of 1240 as well and hide what is still
    // owed.
    insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "4700"},
                                           {"DocCode", "D9"},
                                           {"DocType", "S"},
                                           {"Amount", 7440},
                                           {"DatePaid", QDate(2016, 6, 20)}});
    const data::RecordSet owed =
        db().call("DavreRep_MoneyDoctors", {"06/01/2016", "06/30/2016", "", "", ""});
    QStringList rows;
    for (int r = 0; r < owed.recordCount(); ++r) {
        // The fixture's own claims come in the same list, so the rows are narrowed to this claim.
        if (owed.at(r, "IDNum").toString() == "4700") {
            rows << registersAmount(owed.at(r, "PFClaim")) + "/" +
                        registersAmount(owed.at(r, "PFPaid"));
        }
    }
    // The fully paid surgeon's fee has no row at all, because the list holds unpaid fees only.
    EXPECT_EQ(rows, QStringList({"1240.00/0.00"}));
    const data::RecordSet aging =
        db().call("DavreRep_DoctorAgingReport", {"MONTH", "06/30/2016", "EMP1"});
    QStringList d9;
    for (int r = 0; r < aging.recordCount(); ++r) {
        if (aging.at(r, "DoctorID").toString() == "D9") {
            d9 = agingRow(aging, r);
        }
    }
    EXPECT_EQ(d9, QStringList({"D9", "1240.00", "0.00", "0.00", "0.00", "0.00", "1240.00"}));
}

// What is paid of each role's fee, by either payment rule: the doctors' payment register when
// the claim has rows there (a payment recorded without its role counts once, whole: on the role
// its recorded fee tells, else spread over the doctor's roles in role order, each up to what is
// left of its fee, the last role the rest), else the payment on the doctor's row of the claim;
// the aging counts what was paid before its day.
TEST_P(MoneyRegistersProcs, EachRolesFeeIsPaidByEitherPaymentRule) {
    // One payment of a case. A fee of 0 is stored as NULL, meaning that the payment tells nothing
    // about which role it was for.
    struct Payment {
        const char* table;  // "register" or "row"
        const char* role;   // the role paid ("" for a payment recorded without it)
        int amount;
        QDate paid;
        int fee = 0;  // recorded with a register's payment (0: none)
    };
    const QDate june(2016, 6, 20);
    const QDate july(2016, 7, 15);
    // In each case D9 is owed 1240 as P and 7440 as S, 8680 together. A payment of 1300 recorded
    // with the fee 1240 goes to P first; the 60 left over goes to S, leaving 7440 - 60 = 7380. The
    // unpaid and patients' lists count payments of July too, but the aging of 30 June does not:
    // 8680 paid in July leaves no unpaid rows and still ages at 8680.
    const struct {
        const char* what;
        std::vector<Payment> payments;  // stored in this order
        QStringList owed;               // the unpaid fees' rows: fee/paid
        QStringList listed;             // the doctors' patients' rows: fee/paid
        const char* aged;               // the aging's total of the doctor at the end of June
    } cases[] = {
        {"the register, the surgeon's row first",
         {{"register", "S", 3000, june}, {"register", "P", 1240, june}},
         {"7440.00/3000.00"},
         {"1240.00/1240.00", "7440.00/3000.00"},
         "4440.00"},
        {"the register, two payments without their role, each with its role's fee",
         {{"register", "", 7440, june, 7440}, {"register", "", 1240, june, 1240}},
         {},
         {"1240.00/1240.00", "7440.00/7440.00"},
         ""},
        {"the register, one payment of the whole without its role",
         {{"register", "", 8680, june}},
         {},
         {"1240.00/1240.00", "7440.00/7440.00"},
         ""},
        {"the register, one payment without its role above the physician's fee",
         {{"register", "", 1300, june, 1240}},
         {"7440.00/60.00"},
         {"1240.00/1240.00", "7440.00/60.00"},
         "7380.00"},
        {"the register, the surgeon's fee alone without its role, recorded with his fee",
         {{"register", "", 7440, june, 7440}},
         {"1240.00/0.00"},
         {"1240.00/0.00", "7440.00/7440.00"},
         "1240.00"},
        {"the register, one payment of the whole paid after the aging's day",
         {{"register", "", 8680, july}},
         {},
         {"1240.00/1240.00", "7440.00/7440.00"},
         "8680.00"},
        {"the register, a payment recorded without its role: the physician's fee first",
         {{"register", "", 500, june}},
         {"1240.00/500.00", "7440.00/0.00"},
         {"1240.00/500.00", "7440.00/0.00"},
         "8180.00"},
        {"the register, the surgeon's and one without its role: the physician's fee first",
         {{"register", "S", 3000, june}, {"register", "", 500, june}},
         {"1240.00/500.00", "7440.00/3000.00"},
         {"1240.00/500.00", "7440.00/3000.00"},
         "5180.00"},
        {"the doctor's rows, the surgeon's first",
         {{"row", "S", 3000, june}, {"row", "P", 1240, june}},
         {"7440.00/3000.00"},
         {"1240.00/1240.00", "7440.00/3000.00"},
         "4440.00"},
        {"the doctor's row, paid after the aging's day",
         {{"row", "S", 3000, july}},
         {"1240.00/0.00", "7440.00/3000.00"},
         {"1240.00/0.00", "7440.00/3000.00"},
         "8680.00"},
        {"the register and the row of one payment count once",
         {{"row", "S", 3000, june}, {"register", "S", 3000, june}},
         {"1240.00/0.00", "7440.00/3000.00"},
         {"1240.00/0.00", "7440.00/3000.00"},
         "5680.00"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new claim number for each case keeps the payments of earlier cases out of this one's
        // rows.
        const QString id = QString::number(4710 + n++);
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"LastName", "ROLES"},
                                         {"AdmDate", QDateTime(QDate(2016, 6, 1), QTime(8, 0))},
                                         {"DcrDate", QDateTime(QDate(2016, 6, 5), QTime(8, 0))}});
        // S is stored before P on purpose of the table: a payment without its role must still fill
        // P first, which then cannot come from the order of insertion.
        for (const auto& [role, fee] : {std::pair{"S", 7440}, std::pair{"P", 1240}}) {
            insert("Davrelon.tbMedDoctors",
                   {{"IDNum", id}, {"DocType", role}, {"DocCode", "D9"}, {"DavrelonPF", fee}});
        }
        for (const Payment& p : c.payments) {
            if (QLatin1String(p.table) == QLatin1String("register")) {
                insert("Davrelon.tbMedDoctorPayment",
                       {{"IDNum", id},
                        {"DocCode", "D9"},
                        {"DocType", p.role},
                        {"Amount", p.amount},
                        {"DavrelonPF", p.fee != 0 ? QVariant(p.fee) : QVariant()},
                        {"DatePaid", p.paid}});
            } else {
                // The older rule has no payment row of its own, so this writes on the doctor row
                // inserted above. DocType is needed in the condition because the doctor has two
                // rows on the claim.
                db().execute(
                    "UPDATE Davrelon.tbMedDoctors SET Payment = ?, DatePaid = ?, "
                    "ORNumber = 'OR-4710' WHERE IDNum = ? AND DocType = ?",
                    {p.amount, p.paid, id, p.role});
            }
        }
        // Gives this claim's rows as "fee/paid", sorted as text because the order of the roles is
        // not under test. The expected lists must be written in that order, "1240..." before
        // "7440...".
        const auto rowsOf = [&id](const data::RecordSet& rs) {
            QStringList rows;
            for (int r = 0; r < rs.recordCount(); ++r) {
                if (rs.at(r, "IDNum").toString() == id) {
                    rows << registersAmount(rs.at(r, "PFClaim")) + "/" +
                                registersAmount(rs.at(r, "PFPaid"));
                }
            }
            rows.sort();
            return rows;
        };
        EXPECT_EQ(
            rowsOf(db().call("DavreRep_MoneyDoctors", {"06/01/2016", "06/30/2016", "", "", ""})),
            c.owed);
        EXPECT_EQ(rowsOf(db().call("DavreRep_ClaimListing",
                                   {"DOCTORPATIENTS", "06/01/2016", "06/30/2016", "D9"})),
                  c.listed);
        // The previous case left June's aging stored, and without this the next call would print
        // that one again. In the first case nothing need be stored, and the call must still
        // succeed.
        db().call("DavreRep_DeleteDoctorAgingReport", {"06/30/2016", 1, "EMP1"});
        const data::RecordSet aging =
            db().call("DavreRep_DoctorAgingReport", {"MONTH", "06/30/2016", "EMP1"});
        // Stays empty when D9 has no row in the aging, which is what the cases with "" expect once
        // both fees are paid.
        QString aged;
        for (int r = 0; r < aging.recordCount(); ++r) {
            if (aging.at(r, "DoctorID").toString() == "D9") {
                aged = registersAmount(aging.at(r, "Total"));
            }
        }
        EXPECT_EQ(aged, QLatin1String(c.aged));
        // Each claim of the table stands alone.
        db().execute("DELETE FROM Davrelon.tbMedDoctors WHERE IDNum = ?", {id});
    }
}

// A TEST_P body runs only for the parameters instantiated for its fixture, so without this line
// none of the tests above would run on a backend.
INSTANTIATE_BACKENDS(MoneyRegistersProcs);

}  // namespace
