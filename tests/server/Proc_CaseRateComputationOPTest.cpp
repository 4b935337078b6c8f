/*
 * Checks the look-ups an out-patient computation makes about a patient's visits, run through
 * db().call against visits stored under one hospital number. visit stores them; the second test
 * then adds computations, since the benefits list stays empty until the visits have them. For the
 * days between visits, the visit asked about is the reference, and later ones do not count.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"

namespace {

// The look-ups of the out-patient computation: billing date, days since the previous visit and
// the benefits list.
class OutPatientCaseRateProcTest : public testing_support::BackendTest {
  protected:
    // A null discharged or billing leaves that date unset, as on a visit still open.
    void visit(const char* id, const QDateTime& registered, const QVariant& discharged,
               int hemo = 0, const QVariant& billing = QVariant()) {
        insert("Patient_Data.tbOutPatient", {{"IDNum", id},
                                             {"HospNum", "H1"},
                                             {"AdmDate", registered},
                                             {"DcrDate", discharged},
                                             {"ishemodialysis", hemo},
                                             {"BillingDate", billing}});
    }
};

TEST_P(OutPatientCaseRateProcTest, BillingDateOfTheVisit) {
    using testing_support::at;
    visit("0001B", at(2024, 6, 1), QVariant(), 0, at(2024, 6, 1, 15));
    visit("0002B", at(2024, 6, 2), QVariant());
    const data::RecordSet closed = db().call("Davre_GetBillingDateAndSysDateOP", {" 0001B "});
    ASSERT_EQ(closed.recordCount(), 1);
    EXPECT_EQ(closed.toDateTime("BillingDate"), at(2024, 6, 1, 15));
    // Compared with a past date, as the server's clock gives no fixed value.
    EXPECT_GT(closed.toDateTime("ServerDate"), at(2024, 6, 1, 15));
    const data::RecordSet open = db().call("Davre_GetBillingDateAndSysDateOP", {"0002B"});
    ASSERT_EQ(open.recordCount(), 1);
    // An open visit is found with an empty date; an unknown one gives no row.
    EXPECT_TRUE(open.value("BillingDate").isNull());
    EXPECT_EQ(db().call("Davre_GetBillingDateAndSysDateOP", {"9999B"}).recordCount(), 0);
}

TEST_P(OutPatientCaseRateProcTest, DaysSincePreviousVisitAndBenefitsOfTheYear) {
    using testing_support::at;
    visit("0001B", at(2023, 12, 20), at(2023, 12, 20), 1);
    visit("0002B", at(2024, 1, 5), at(2024, 1, 6), 1);
    visit("0003B", at(2024, 2, 1), at(2024, 2, 1));
    visit("0004B", at(2024, 3, 10), QVariant());  // this visit
    visit("0005B", at(2024, 4, 1), at(2024, 4, 1));
    struct Case {
        const char* id;
        int days;
    };
    // From 0003B on 02/01 to 03/10 is 28 + 10 = 38 days in a leap year, and from 12/20 to 01/05 is
    // 16, across the year's end. The first visit and an unknown one give 0.
    for (const Case c : {Case{"0004B", 38}, Case{"0002B", 16}, Case{"0001B", 0}, {"zzz", 0}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(db().call("Davre_GetOPConfinedDaysDiffer", {"H1", c.id}).toInt("DaysDiffer"),
                  c.days);
    }

    EXPECT_EQ(db().call("Davre_GetBenefitsListOP", {"H1", "0004B"}).recordCount(), 0);
    for (const char* id : {"0001B", "0002B", "0003B", "0004B"}) {
        insert("Davrelon.tbMedActual", {{"IDNum", id}, {"MedDrug", 1250.5}, {"MedOR", 100}});
    }
    insert("Davrelon.tbMedPatient", {{"IDNum", "0002B"}, {"PatientDays", 1}});
    data::RecordSet list = db().call("Davre_GetBenefitsListOP", {" H1 ", "0004B"});
    EXPECT_EQ(list.columns(), QStringList({"IDNum", "Confinement", "Room", "Drugs", "Others", "OR",
                                           "Days", "Type"}));
    // 0001B falls out for its year, 2023, though computed, and 0005B has no computation.
    ASSERT_EQ(list.recordCount(), 2);  // the same year, this visit left out
    EXPECT_EQ(list.text("IDNum"), "0002B");
    EXPECT_EQ(list.text("Confinement"), "01/05/2024-01/06/2024");
    EXPECT_DOUBLE_EQ(list.toDouble("Drugs"), 1250.5);
    EXPECT_EQ(list.toInt("Days"), 1);
    // HEMO comes from the ishemodialysis mark set on 0002B; without it the type is OPD.
    EXPECT_EQ(list.text("Type"), "HEMO");
    list.moveNext();
    EXPECT_EQ(list.text("IDNum"), "0003B");
    EXPECT_DOUBLE_EQ(list.toDouble("OR"), 100);
    EXPECT_EQ(list.text("Type"), "OPD");
    EXPECT_EQ(db().call("Davre_GetBenefitsListOP", {"H1", "nope"}).recordCount(), 0);
}

INSTANTIATE_BACKENDS(OutPatientCaseRateProcTest);

}  // namespace
