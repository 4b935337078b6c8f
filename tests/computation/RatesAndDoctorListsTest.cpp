/*
 * Loads rates, doctor lists and late-submission marks through the computation classes from rows
 * each test inserts itself, and compares what the getters then return. The rate and doctor classes
 * work in two steps: a load fills the object, and indexed getters read from it, so a second load
 * on the same object shows what is kept and what is cleared. The late-submission class is asked
 * with an id on every call. The tests run once for each backend the fixtures are instantiated
 * with, and the failure cases check the source carried by the raised error.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "LookupDb.h"
#include "computation/DoctorFeeList.h"
#include "computation/LateSubmission.h"
#include "computation/clsNewRates.h"
#include "data/RaisedError.h"
#include "outside/SharedClasses.h"

namespace {

using computation::clsNewRates;

// Rates are keyed by type, category and applied date, and O.R. amounts also by a RUV range. Each
// test stores only the rows it needs, so a missing combination is as much part of the case as a
// stored one.
class RatesTest : public testing_support::BackendTest {
  protected:
    void rate(const char* type, const char* cat, QDate applied, double rb, double drugs,
              double others) {
        insert("Davrelon.tbMedNewRates", {{"Type", type},
                                          {"Category", cat},
                                          {"AppliedDate", applied},
                                          {"RoomAndBoard", rb},
                                          {"Drugs", drugs},
                                          {"Others", others}});
    }
    // Stores one band: the amount that applies from one RUV value to another under a type and
    // date. The band number read back through ORRates is not stored; it corresponds to the range,
    // so 0 to 30 is read as band 1 and 31 to 80 as band 2.
    void orRate(const char* type, int from, int to, double amount, QDate applied) {
        insert("Davrelon.tbMedNewORRates", {{"Type", type},
                                            {"FromRUV", from},
                                            {"ToRUV", to},
                                            {"RUVRate", amount},
                                            {"AppliedDate", applied}});
    }
    // The tests ask for this date as "04/05/2009", month first. Read day first it would be 4 May,
    // and no stored row would match.
    const QDate d2009{2009, 4, 5};
    const QDate d2011{2011, 1, 1};
};

// Type 2 has a row only under "I", so a load for "O" falls back to type 1 and writes "1" into the
// caller's variable. The argument is therefore both input and output.
TEST_P(RatesTest, CategoryWithoutRowsReadsAsCategoryOne) {
    rate("1", "O", d2009, 300, 2700, 1600);
    rate("2", "I", d2009, 400, 3000, 2000);  // another case type only
    orRate("1", 0, 30, 1200, d2009);
    orRate("1", 31, 80, 2400, d2009);
    orRate("1", 81, 200, 4800, d2009);
    orRate("1", 201, 500, 9600, d2011);  // another schedule: this date has none for band 4
    orRate("1", 0, 30, 1500, d2011);
    clsNewRates rates;
    QString member = "2";
    EXPECT_TRUE(rates.LoadNewRates("O", member, "04/05/2009"));
    EXPECT_EQ(member, "1");
    EXPECT_DOUBLE_EQ(rates.RoomandBoardRates(), 300);
    EXPECT_DOUBLE_EQ(rates.DrugRates(), 2700);
    EXPECT_DOUBLE_EQ(rates.OtherRates(), 1600);
    // Three rows of 2009 and two of 2011: the count ignores the date, while the bands below are
    // those of the date asked for.
    EXPECT_EQ(rates.ORRatesCount(), 5);  // every date of the category
    EXPECT_DOUBLE_EQ(rates.ORRates(0), 0);
    EXPECT_DOUBLE_EQ(rates.ORRates(1), 1200);
    EXPECT_DOUBLE_EQ(rates.ORRates(2), 2400);
    EXPECT_DOUBLE_EQ(rates.ORRates(3), 4800);
    // Only the 2011 schedule has the 201 to 500 range, so band 4 reads 0 for 2009 instead of
    // borrowing 9600. Indexes 0 to 5 can be read, with 0 for an unfilled one; 6 and -1 throw.
    EXPECT_DOUBLE_EQ(rates.ORRates(4), 0);
    EXPECT_DOUBLE_EQ(rates.ORRates(5), 0);
    EXPECT_THROW(rates.ORRates(6), std::out_of_range);
    EXPECT_THROW(rates.ORRates(-1), std::out_of_range);
}

// Type 2 does have a row under "O", but of 2011. That is enough to stop the fallback to type 1:
// the load returns false and the caller's "2" stays.
TEST_P(RatesTest, CategoryWithOtherDatesStaysAndAMissingDateKeepsTheRates) {
    rate("1", "O", d2009, 300, 2700, 1600);
    rate("2", "O", d2011, 500, 3500, 2500);
    orRate("2", 0, 30, 1000, d2011);
    orRate("1", 0, 30, 1200, d2009);
    clsNewRates rates;
    QString member = "1";
    // The spaces around the date do not keep it from matching.
    ASSERT_TRUE(rates.LoadNewRates("O", member, " 04/05/2009 "));
    EXPECT_DOUBLE_EQ(rates.ORRates(1), 1200);
    member = "2";
    EXPECT_FALSE(rates.LoadNewRates("O", member, "04/05/2009"));
    EXPECT_EQ(member, "2");
    EXPECT_DOUBLE_EQ(rates.RoomandBoardRates(), 300);  // kept from the load before
    EXPECT_EQ(rates.ORRatesCount(), 1);                // category 2's own rows
    EXPECT_DOUBLE_EQ(rates.ORRates(1), 1200);          // bands always of category 1
    // An empty date fails too, but unlike a date without rates it leaves the bands at 0.
    EXPECT_FALSE(rates.LoadNewRates("O", member, ""));
    EXPECT_DOUBLE_EQ(rates.ORRates(1), 0);
    // A category without O.R. rows counts none, whatever an earlier load counted.
    rate("3", "O", d2009, 1, 1, 1);
    member = "3";
    EXPECT_TRUE(rates.LoadNewRates("O", member, "04/05/2009"));
    EXPECT_EQ(rates.ORRatesCount(), 0);
    EXPECT_DOUBLE_EQ(rates.RoomandBoardRates(), 1);
}

INSTANTIATE_BACKENDS(RatesTest);

class DoctorListsTest : public testing_support::BackendTest {
  protected:
    // The actual fee is split in halves between the two other amounts, and the TIN and PHIC
    // numbers are built from the doctor's code, so each value can be traced to its row.
    void slot(const char* id, const char* docType, const char* code, const QVariant& name,
              const QVariant& performed, double actual) {
        insert("Davrelon.tbMedDoctors", {{"IDNum", id},
                                         {"DocType", docType},
                                         {"DocCode", code},
                                         {"DoctorName", name},
                                         {"ServicePerformed", "ECHO"},
                                         {"DatePerformed", performed},
                                         {"ActualPF", actual},
                                         {"DavrelonPF", actual / 2},
                                         {"PatientPF", actual / 2},
                                         {"TinNumber", "TIN-" + QString(code)},
                                         {"PHICNumber", "PH-" + QString(code)}});
    }
};

TEST_P(DoctorListsTest, FiveCardiologistsInTheirOrder) {
    insert("Build_File.tbcoDoctor", {{"DoctorID", "C9"},
                                     {"LastName", "Ñato"},
                                     {"FirstName", "Jose"},
                                     {"MiddleName", ""},
                                     {"TIN", "T9"},
                                     {"PhilHealthNum", "P9"}});
    // Stored out of order on purpose for the check below: the place comes from DocType, where "C"
    // is the first and "C2" to "C5" follow, not from the order of insertion.
    slot("1001", "C3", "C3", "DR C3", QDate(2024, 3, 3), 300);
    slot("1001", "C", "C1", "DR C1", QDate(2024, 3, 1), 1250.1234);
    slot("1001", "C5", "C5", "DR C5", QDate(2024, 3, 5), 500);
    slot("1001", "C2", "C2", "DR C2", QVariant(), 200);
    // Has no name, numbers or amounts of its own, so name, TIN and PHIC number must come from the
    // master row of C9, and the missing amount reads as zero.
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"}, {"DocType", "C4"}, {"DocCode", "C9"}});
    // This row and the next must stay out of the list: one has another role, the other belongs to
    // another admission.
    slot("1001", "P", "P1", "DR P1", QDate(2024, 3, 1), 100);
    slot("1002", "C", "X1", "OTHER", QDate(2024, 3, 1), 100);

    computation::clsCardiologist& c = computation::objCardiologist();
    EXPECT_EQ(&c, &computation::objCardiologist());  // one shared instance
    // The id has to be set before the load, which takes its admission from it. The instance is
    // shared, so the id and the loaded list outlast this block.
    c.setIdNum("1001");
    ASSERT_TRUE(c.LoadCardioInfo());
    ASSERT_EQ(c.count(), 5);
    // Places count from 1. Index 0 reads as empty rather than throwing, while 6 and -1 are out of
    // range.
    EXPECT_EQ(c.DocName(0), "");
    const QStringList codes{c.DocCode(1), c.DocCode(2), c.DocCode(3), c.DocCode(4), c.DocCode(5)};
    EXPECT_EQ(codes, QStringList({"C1", "C2", "C3", "C9", "C5"}));
    EXPECT_EQ(c.ActualPF(1), ui::Money::fromRaw(12501234));  // four decimals kept
    EXPECT_EQ(c.DatePeformed(2), QDate(1900, 1, 1));         // no date
    EXPECT_EQ(c.DocName(4), "Ñato, Jose");                   // from the doctor master
    EXPECT_EQ(c.TinNumber(4), "T9");
    EXPECT_EQ(c.PHICNumber(4), "P9");
    EXPECT_EQ(c.DavrelonPF(4), ui::Money(0));
    EXPECT_EQ(c.ServicePerformed(1), "ECHO");
    EXPECT_THROW(c.DocName(6), std::out_of_range);
    EXPECT_THROW(c.DocName(-1), std::out_of_range);

    // An admission without cardiologists: False, and nothing of the last load stays.
    c.setIdNum("1003");
    EXPECT_FALSE(c.LoadCardioInfo());
    EXPECT_EQ(c.count(), 0);
    EXPECT_EQ(c.DocCode(1), "");

    computation::clsPhysician& p = computation::objPhysician();
    p.setIdNum("1001");
    ASSERT_TRUE(p.LoadPhysicianInfo());
    EXPECT_EQ(p.count(), 1);
    EXPECT_EQ(p.DocName(1), "DR P1");
    // Admission 1001 has no row of an anesthesiologist's type, so the load returns false although
    // other doctors are stored for it.
    computation::objAnesthesiologist().setIdNum("1001");
    EXPECT_FALSE(computation::objAnesthesiologist().LoadAnesInfo());
}

// The list holds five places, so a sixth row raises an error instead of being dropped, and the
// count afterwards is 0, not five.
TEST_P(DoctorListsTest, ASixthDoctorFailsTheLoadWithTheClassSource) {
    for (const char* t : {"A", "A2", "A3", "A4", "A5", "A6"}) {
        slot("1001", t, t, t, QDate(2024, 1, 1), 10);
    }
    computation::clsAnesthesiologist a;
    a.setIdNum("1001");
    try {
        a.LoadAnesInfo();
        // Without this, a load that returned normally would pass over the catch block and its
        // checks.
        FAIL() << "a sixth anesthesiologist must fail the load";
    } catch (const data::RaisedError& e) {
        EXPECT_EQ(e.source(), "Anesthesiologist");
        EXPECT_EQ(e.description(), "Subscript out of range");
    }
    EXPECT_EQ(a.count(), 0);
}

// Only a mark of 1 counts as late: 0, 2, NULL and an id without a row all read as false. Ids are
// matched without their surrounding spaces, in updates as well as in reads.
TEST_P(DoctorListsTest, LateSubmissionMarkAndBilling) {
    const auto claim = [&](const char* id, const QVariant& mark) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id}, {"LateSubmission", mark}});
    };
    claim("1001", 1);
    claim("1002", 0);
    claim("1003", 2);
    claim("1004", QVariant());
    const computation::LateSubmission& late = computation::objLateSubmission();
    struct Case {
        const char* id;
        bool late;
    };
    for (const Case& c : {Case{"1001", true}, Case{" 1001 ", true}, Case{"1002", false},
                          Case{"1003", false}, Case{"1004", false}, Case{"9999", false}}) {
        EXPECT_EQ(late.IsLateSubmission(c.id), c.late) << c.id;
    }
    late.UpdateLateSubmission(" 1002", true);
    EXPECT_TRUE(late.IsLateSubmission("1002"));
    late.UpdateLateSubmission("1001 ", false);
    EXPECT_FALSE(late.IsLateSubmission("1001"));
    // Reads the column itself, so the cleared mark is checked in the table and not only through
    // the class that wrote it.
    EXPECT_EQ(db().scalar("SELECT LateSubmission FROM Davrelon.tbMedPatient WHERE IDNum = '1001'")
                  .toInt(),
              0);

    // An id counts as billed when its row has an invoice number, in either the patient or the
    // outpatient table. An empty number (1002) and an id in neither table (1009) give false.
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}, {"InvoiceNumber", "INV-1"}});
    insert("Patient_Data.tbPatient", {{"IDNum", "1002"}, {"InvoiceNumber", ""}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "55B"}, {"InvoiceNumber", "INV-2"}});
    EXPECT_TRUE(late.ComputationInBilling(" 1001 "));
    EXPECT_FALSE(late.ComputationInBilling("1002"));
    EXPECT_TRUE(late.ComputationInBilling("55B"));
    EXPECT_FALSE(late.ComputationInBilling("1009"));

    // Failures reach the caller with the operation's source.
    db().execute("DROP TABLE Patient_Data.tbPatient");
    try {
        late.ComputationInBilling("1001");
        FAIL() << "the failing procedure must raise";
    } catch (const data::RaisedError& e) {
        EXPECT_EQ(e.source(), "LateSubmission");
    }
    // The tables are dropped last, since the checks above need them. Each operation reports its
    // own source, so the two expected texts differ.
    db().execute("DROP TABLE Davrelon.tbMedPatient");
    try {
        late.IsLateSubmission("1001");
        FAIL() << "the failing procedure must raise";
    } catch (const data::RaisedError& e) {
        EXPECT_EQ(e.source(), "LateSubmission.LateSubmission");
    }
}

INSTANTIATE_BACKENDS(DoctorListsTest);

}  // namespace
