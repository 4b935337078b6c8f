/*
 * Checks lookups about doctors on both engines: their tax terms, a hospital's first payment,
 * receipts that pay a claim's doctors, and the dates of daily services. Each test inserts its own
 * rows and then asks the lookup functions, often with padded keys, missing rows or columns left
 * out. Rows are often stored in the reverse of the expected order, so a lookup that relied on
 * storage order would fail.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/DoctorDailyServices.h"
#include "data/DoctorPayments.h"
#include "data/Shared.h"

namespace {

using testing_support::at;
namespace payments = data::doctorpayments;
namespace services = data::dailyservices;

class DoctorLookupsTest : public testing_support::BackendTest {};

TEST_P(DoctorLookupsTest, DoctorsTaxTermsAndTheHospitalsFirstPayment) {
    insert("Build_File.tbcoDoctor", {{"DoctorID", "D1"}, {"taxwithheld", 0.1}, {"vat", 1}});
    insert("Build_File.tbcoDoctor", {{"DoctorID", "D2"}});
    struct Case {
        const char* doctor;
        double tax;
        int vat;
    };
    // "D1  " must find D1 in spite of its trailing blanks. D2 has a row without tax terms and D9
    // has no row, and both read as 0.
    for (const Case& c :
         {Case{"D1", 0.1, 1}, Case{"D1  ", 0.1, 1}, Case{"D2", 0, 0}, Case{"D9", 0, 0}}) {
        SCOPED_TRACE(c.doctor);
        EXPECT_DOUBLE_EQ(payments::taxWithheldOf(db(), c.doctor), c.tax);
        EXPECT_EQ(payments::vatOf(db(), c.doctor), c.vat);
    }
    // The second payment is stored first, so the 900 expected below shows that PaymentOrder
    // decides and not the order of storage.
    insert("Davrelon.tbMedPayment",
           {{"IDNum", "1001"}, {"PaymentOrder", "2"}, {"Amount", 500}, {"Tax", 50}});
    insert("Davrelon.tbMedPayment", {{"IDNum", "1001"}, {"PaymentOrder", "1"}, {"Amount", 900}});
    EXPECT_DOUBLE_EQ(payments::firstHospitalPaymentOf(db(), "1001 "), 900);
    EXPECT_DOUBLE_EQ(payments::firstHospitalPaymentOf(db(), "1002"), 0);
}

TEST_P(DoctorLookupsTest, AReceiptOnTheClaimsDoctorsInEitherPaymentsTable) {
    // OR1 stands in the payments table with its posting time; OR2 stands only on the doctor's own
    // row, which has none. A receipt from the second table therefore pays, but its posted date is
    // invalid.
    insert("Davrelon.tbMedDoctorPayment",
           {{"IDNum", "1001"}, {"ORNumber", "OR1"}, {"DatePosted", at(2024, 4, 5, 9, 15)}});
    insert("Davrelon.tbMedDoctors",
           {{"IDNum", "1002"}, {"DocType", "P"}, {"DocCode", "D1"}, {"ORNumber", "OR2"}});
    struct Case {
        const char* admission;
        const char* receipt;
        bool pays;
        QDateTime posted;
    };
    // The last case asks for OR2 under claim 1001. The receipt exists, but on claim 1002, so it
    // must not count.
    for (const Case& c :
         {Case{"1001", "OR1", true, at(2024, 4, 5, 9, 15)},
          Case{" 1001 ", " OR1 ", true, at(2024, 4, 5, 9, 15)},
          Case{"1002", "OR2", true, QDateTime()}, Case{"1001", "OR2", false, QDateTime()}}) {
        SCOPED_TRACE(std::string(c.admission) + "/" + c.receipt);
        EXPECT_EQ(payments::receiptPaysDoctorsOf(db(), c.admission, c.receipt), c.pays);
        EXPECT_EQ(payments::datePostedOf(c.admission, c.receipt), c.posted);
    }
    EXPECT_EQ(data::shared().recShared4, nullptr);
}

TEST_P(DoctorLookupsTest, DailyServiceDatesOfTheVisitsDoctors) {
    insert("Davrelon.tbMedActualDoctor", {{"IDNum", "77B"}, {"DoctorID", "D1"}});
    EXPECT_TRUE(services::isDoctorOfComputation(db(), "77B ", "D1 "));
    EXPECT_FALSE(services::isDoctorOfComputation(db(), "77B", "D2"));
    // No dates are stored for 77B yet, so there is no group at all, unlike the 1 given below for a
    // row stored without one.
    EXPECT_FALSE(services::patientGroupOf(db(), "77B").has_value());

    // D1's second date goes in before the first; datesOf() must still list them by OrderNum.
    for (const auto& [doctor, order, date] :
         {std::tuple{"D1", 2, QDate(2024, 5, 3)}, std::tuple{"D1", 1, QDate(2024, 5, 2)},
          std::tuple{"D2", 1, QDate(2024, 5, 4)}}) {
        insert("Davrelon.tbDavreOutDischarges", {{"IDNum", "77B"},
                                                 {"DocID", doctor},
                                                 {"OrderNum", order},
                                                 {"DateDischarges", date},
                                                 {"GroupNum", 3}});
    }
    insert("Davrelon.tbDavreOutDischarges", {{"IDNum", "78B"}, {"DocID", "D1"}, {"OrderNum", 1}});
    EXPECT_EQ(services::patientGroupOf(db(), "77B"), 3);
    EXPECT_EQ(services::patientGroupOf(db(), "78B"), 1);  // stored without a group

    const QList<services::ServiceDate> dates = services::datesOf(db(), "77B", "D1");
    ASSERT_EQ(dates.size(), 2);
    EXPECT_EQ(dates[0].orderNum, 1);
    EXPECT_EQ(dates[0].date, QDate(2024, 5, 2));
    EXPECT_EQ(dates[1].orderNum, 2);
    EXPECT_EQ(dates[1].date, QDate(2024, 5, 3));
    // A row stored without its date is still listed, with an invalid QDate.
    EXPECT_FALSE(services::datesOf(db(), "78B", "D1")[0].date.isValid());

    // Takes away only the date with order number 2; removeDates() below takes the rest of this
    // doctor's dates on the visit.
    services::removeDate(db(), "77B", "D1", 2);
    EXPECT_EQ(services::datesOf(db(), "77B", "D1").size(), 1);
    services::removeDates(db(), "77B ", "D1");
    EXPECT_TRUE(services::datesOf(db(), "77B", "D1").isEmpty());
    // The other doctor on the same visit and the same doctor on another visit keep their dates, so
    // both keys limit the removal.
    EXPECT_EQ(services::datesOf(db(), "77B", "D2").size(), 1);
    EXPECT_EQ(services::datesOf(db(), "78B", "D1").size(), 1);
}

INSTANTIATE_BACKENDS(DoctorLookupsTest);

}  // namespace
