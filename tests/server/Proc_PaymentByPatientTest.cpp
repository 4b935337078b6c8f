// The payment-status lists by patient on SQLite and PostgreSQL: the claims paid in a period,
// short, in full or too much, by member type, patient type and kind of account; each list
// replaces the whole work table in one transaction.
#include <gtest/gtest.h>

#include <QDate>

#include "LookupDb.h"
#include "SaveChecks.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "ui/values/Formats.h"
#include "ui/values/Money.h"

using testing_support::at;

namespace {

// Claims of 1,000.00 each (hospital 600.00, doctor 400.00), paid in March 2024 unless said:
//   1001 type 1 in-patient, 500.00 on 03/10: under-paid
//   2001B type 1 out-patient of company C01, 999.99 on 03/31: under-paid
//   1006 type 1, 100.00 on 02/01 and a doctor's 100.00 on 03/05: under-paid
//   1002 type 2 in-patient of company C01, 600.00 + a doctor's 400.00 on 03/01: fully paid
//   1008 type 1, company ZZ (no company account), 1,000.00 on 03/02: fully paid
//   1003 type 1, 1,000.01 on 03/15: over-paid
//   3001D type 1 direct filer, 1,200.00 on 03/20: over-paid
//   1004 and 1005 type 1, 500.00 on 04/01 and 02/29 (outside); 1007 type 1 paid nothing.
class PaymentByPatientProcs : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip raised in the base returns only from the base's SetUp, so this one has to stop by
        // itself before it inserts anything.
        if (IsSkipped()) {
            return;
        }
        // C01 is the one company with a row here. 1008 names ZZ, which has none, and is therefore
        // expected among the individuals, as are claims without any patient row, such as 1001.
        insert("Patient_Data.tbCompany", {{"AccountNum", "C01"}, {"CompanyName", "ACME"}});
        claim("1001", "1", {{QDate(2024, 3, 10), 500}});
        claim("2001B", "1", {{QDate(2024, 3, 31), 999.99}});
        // The February payment lies outside March, so 1006 enters the March lists through the
        // doctor's payment alone. With 200.00 paid of 1,000.00 it is under-paid.
        claim("1006", "1", {{QDate(2024, 2, 1), 100}});
        doctorPaid("1006", QDate(2024, 3, 5), 100);
        // Fully paid only when hospital and doctor payments are added: 600.00 + 400.00 = 1,000.00.
        // A sum that missed either table would move 1002 to the under-paid lists.
        claim("1002", "2", {{QDate(2024, 3, 1), 600}});
        doctorPaid("1002", QDate(2024, 3, 1), 400);
        claim("1008", "1", {{QDate(2024, 3, 2), 1000}});
        claim("1003", "1", {{QDate(2024, 3, 15), 1000.01}});
        claim("3001D", "1", {{QDate(2024, 3, 20), 1200}});
        claim("1004", "1", {{QDate(2024, 4, 1), 500}});
        claim("1005", "1", {{QDate(2024, 2, 29), 500}});
        // An empty list writes no payment row, so 1007 has no day that could fall in a period, and
        // no case below expects it.
        claim("1007", "1", {});
        insert("Patient_Data.tbPatient", {{"IDNum", "1002"}, {"Company", "C01"}});
        insert("Patient_Data.tbPatient", {{"IDNum", "1008"}, {"Company", "ZZ"}});
        insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"}, {"Company", "C01"}});
    }
    // Every claim comes to the same amount, 350 + 250 for the hospital and 400 for the doctor, so
    // the payments alone decide its standing.
    void claim(const char* id, const char* type,
               std::initializer_list<std::pair<QDate, double>> paid) {
        // All claims share one discharge day, 03/01, so a list that went by discharge instead of
        // payment would wrongly take 1005, paid on 02/29, into March. The apostrophe and the Ñ
        // must come through the procedures unharmed.
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"LastName", "O'NEIL"},
                                         {"FirstName", id},
                                         {"MiddleName", "Ñ."},
                                         {"MemberType", type},
                                         {"MemberNumber", "19-0001"},
                                         {"AdmDate", at(2024, 2, 27, 8)},
                                         {"DcrDate", at(2024, 3, 1, 10)}});
        insert("Davrelon.tbMedActual", {{"IDNum", id}, {"MedRoomBoard", 350}, {"MedDrug", 250}});
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", id}, {"DocType", "P"}, {"DocCode", "D1"}, {"DavrelonPF", 400}});
        int order = 0;
        for (const auto& [day, amount] : paid) {
            insert("Davrelon.tbMedPayment", {{"IDNum", id},
                                             {"PaymentOrder", QString::number(++order)},
                                             {"Amount", amount},
                                             {"DatePaid", day}});
        }
    }
    // The payment goes to D1, the doctor that claim() gives each claim.
    void doctorPaid(const char* id, const QDate& day, double amount) {
        insert("Davrelon.tbMedDoctorPayment",
               {{"IDNum", id}, {"DocCode", "D1"}, {"Amount", amount}, {"DatePaid", day}});
    }
    // Reads the table without a filter on the user, so a row left behind by any earlier call or
    // other user shows up in the comparison. The order is that of text: 1006 comes before 2001B.
    QStringList listed() {
        return testing_support::firstColumn(
            db(), "SELECT IDnum FROM Davrelon.Davre_Underpaid ORDER BY IDnum");
    }
};

// The arguments are positional: first day, last day, member type, user, patient type. The
// procedures with "All" in their name take no member type, so their third argument is the patient
// type.
struct ByPatientCase {
    const char* procedure;
    QVariantList args;
    QStringList ids;
};

TEST_P(PaymentByPatientProcs, EachListHoldsItsClaimsPaidInThePeriod) {
    const QString s = "03/01/2024";
    const QString e = "03/31/2024";
    // The patient types can be read off the results: 1 takes everyone, 2 the in-patients, 3 the
    // out-patients, 4 the direct filers. So GetPaymentOverPaidAll with "2" gives 1003 and drops
    // 3001D, while GetPaymentFullyPaidAll with "1" joins 1002 of member type 2 with 1008 of type
    // 1.
    const ByPatientCase cases[] = {
        {"DavreRep_GetPaymentUnderPaid", {s, e, "1", "EMP1", "1"}, {"1001", "1006", "2001B"}},
        {"DavreRep_GetPaymentUnderPaid", {s, e, "1", "EMP1", "2"}, {"1001", "1006"}},
        {"DavreRep_GetPaymentUnderPaid", {s, e, "1", "EMP1", "3"}, {"2001B"}},
        {"DavreRep_GetPaymentUnderPaid", {s, e, "1", "EMP1", "4"}, {}},
        {"DavreRep_GetPaymentUnderPaid", {s, e, "2", "EMP1", "1"}, {}},
        {"DavreRep_GetPaymentUnderPaidAll", {s, e, "1", "EMP1"}, {"1001", "1006", "2001B"}},
        {"DavreRep_GetPaymentOverPaid", {s, e, "1", "EMP1", "1"}, {"1003", "3001D"}},
        {"DavreRep_GetPaymentOverPaid", {s, e, "1", "EMP1", "4"}, {"3001D"}},
        {"DavreRep_GetPaymentOverPaidAll", {s, e, "2", "EMP1"}, {"1003"}},
        {"DavreRep_GetPaymentFullyPaid", {s, e, "2", "EMP1", "1"}, {"1002"}},
        {"DavreRep_GetPaymentFullyPaid", {s, e, "1", "EMP1", "1"}, {"1008"}},
        {"DavreRep_GetPaymentFullyPaidAll", {s, e, "1", "EMP1"}, {"1002", "1008"}},
        {"DavreRep_GetPaymentUnderPaidByIndividual", {s, e, "1", "EMP1", "1"}, {"1001", "1006"}},
        {"DavreRep_GetPaymentUnderPaidByCompany", {s, e, "1", "EMP1", "1"}, {"2001B"}},
        {"DavreRep_GetPaymentOverPaidByIndividual", {s, e, "1", "EMP1", "1"}, {"1003", "3001D"}},
        {"DavreRep_GetPaymentOverPaidByCompany", {s, e, "1", "EMP1", "1"}, {}},
        {"DavreRep_GetPaymentFullyPaidByIndividual", {s, e, "2", "EMP1", "1"}, {}},
        {"DavreRep_GetPaymentFullyPaidByCompany", {s, e, "2", "EMP1", "1"}, {"1002"}},
        {"DavreRep_GetPaymentUnderPaidAllByIndividual", {s, e, "1", "EMP1"}, {"1001", "1006"}},
        {"DavreRep_GetPaymentUnderPaidAllByCompany", {s, e, "3", "EMP1"}, {"2001B"}},
        {"DavreRep_GetPaymentOverPaidAllByIndividual", {s, e, "2", "EMP1"}, {"1003"}},
        {"DavreRep_GetPaymentOverPaidAllByCompany", {s, e, "1", "EMP1"}, {}},
        {"DavreRep_GetPaymentFullyPaidAllByIndividual", {s, e, "1", "EMP1"}, {"1008"}},
        {"DavreRep_GetPaymentFullyPaidAllByCompany", {s, e, "1", "EMP1"}, {"1002"}},
        // The period's first and last days whole, the days around it left out.
        {"DavreRep_GetPaymentUnderPaidAll", {"03/31/2024", "03/31/2024", "1", "EMP1"}, {"2001B"}},
        {"DavreRep_GetPaymentUnderPaidAll", {"04/01/2024", "04/01/2024", "1", "EMP1"}, {"1004"}},
        {"DavreRep_GetPaymentUnderPaidAll", {"02/29/2024", "02/29/2024", "1", "EMP1"}, {"1005"}},
        {"DavreRep_GetPaymentUnderPaidAll", {"", e, "1", "EMP1"}, {}},
    };
    // The cases run on one table without clearing it between them, so an expected empty list also
    // proves that the call removed the rows of the case before. The last case, without a first
    // day, must clear away 1005.
    for (const ByPatientCase& c : cases) {
        db().call(c.procedure, c.args);
        EXPECT_EQ(listed(), c.ids)
            << c.procedure << " " << QVariant(c.args).toStringList().join(",").toStdString();
    }
}

TEST_P(PaymentByPatientProcs, TheRowsCarryTheAmountsAndReplaceEveryEarlierRow) {
    // A row of another user, which the next call has to remove although it runs for EMP1.
    insert("Davrelon.Davre_Underpaid", {{"IDnum", "OLD"}, {"UserID", "OTHER"}});
    db().call("DavreRep_GetPaymentUnderPaidByIndividual",
              {"03/01/2024", "03/31/2024", "1", "EMP1", "2"});
    const data::RecordSet rs =
        db().open("SELECT * FROM Davrelon.Davre_Underpaid WHERE IDnum = '1001'");
    ASSERT_EQ(rs.recordCount(), 1);
    // claim() stores the admission number as the first name, hence "1001" in the middle of the
    // name.
    EXPECT_EQ(rs.text("PatientName"), "O'NEIL, 1001 Ñ.");
    EXPECT_EQ(rs.text("MemberNumber"), "19-0001");
    EXPECT_EQ(rs.text("Confinement"), "02/27/2024 - 03/01/2024");
    const auto money = [&](const char* column) {
        return ui::Format(ui::Money::fromVariant(rs.value(column)), ui::AmountTextFormat);
    };
    EXPECT_EQ(money("HospitalClaim"), "1000.00");
    EXPECT_EQ(money("Payments"), "500.00");
    // The balance is claimed less paid: 1,000.00 - 500.00.
    EXPECT_EQ(money("Balance"), "500.00");
    // The user and the patient type are those given in the call, not data of the claim.
    EXPECT_EQ(rs.text("UserID"), "EMP1");
    EXPECT_EQ(rs.text("MemberType"), "1");
    EXPECT_EQ(rs.text("PatientType"), "2");
    EXPECT_EQ(listed(), QStringList({"1001", "1006"}));  // the other user's row is gone
    db().call("DavreRep_GetPaymentOverPaidAll", {"03/01/2024", "03/31/2024", "1", "EMP2"});
    const data::RecordSet over =
        db().open("SELECT * FROM Davrelon.Davre_Underpaid WHERE IDnum = '3001D'");
    ASSERT_EQ(over.recordCount(), 1);
    // An overpayment keeps its sign: 1,000.00 - 1,200.00 = -200.00.
    EXPECT_EQ(ui::Format(ui::Money::fromVariant(over.value("Balance")), ui::AmountTextFormat),
              "-200.00");
    EXPECT_EQ(over.text("UserID"), "EMP2");
    EXPECT_EQ(over.text("PatientType"), "1");
}

TEST_P(PaymentByPatientProcs, AFailingListLeavesTheTableAsItWas) {
    // Fills the table with rows that the failing call would replace by quite different ones, so a
    // removal that was not rolled back cannot go unnoticed.
    db().call("DavreRep_GetPaymentOverPaid", {"03/01/2024", "03/31/2024", "1", "EMP1", "1"});
    const int statements =
        testing_support::expectEachFailureLeavesTables(db(), {"Davrelon.Davre_Underpaid"}, [this] {
            db().call("DavreRep_GetPaymentUnderPaidAll", {"03/01/2024", "03/31/2024", "1", "EMP1"});
        });
    // Removing and filling are separate statements. With fewer than two there would be no
    // half-done state for the check to catch.
    EXPECT_GE(statements, 2);
    EXPECT_EQ(listed(), QStringList({"1003", "3001D"}));
}

INSTANTIATE_BACKENDS(PaymentByPatientProcs);

}  // namespace
