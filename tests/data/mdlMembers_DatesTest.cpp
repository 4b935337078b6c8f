/*
 * Checks the admission, discharge, operation and service dates that mdlMembers returns, mostly as
 * text. The last letter of an id decides which table is read, so the tests put rows in the
 * expected table and decoys in others. Two text forms occur, 01/10/2024 with leading zeros and
 * 1/12/2024 without, and callers depend on which function gives which. Missing rows and missing
 * dates mostly give "", but the first service date falls back to the server's current time.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "WallTimes.h"
#include "data/Shared.h"
#include "data/mdlMembers.h"
#include "ui/values/Conversions.h"

using testing_support::at;

namespace {

class DatesTest : public testing_support::BackendTest {
  protected:
    // The dates are variants so that a test can pass QVariant() and store NULL.
    void admission(const char* table, const char* id, const QVariant& adm, const QVariant& dcr) {
        insert(table, {{"IDNum", id}, {"AdmDate", adm}, {"DcrDate", dcr}});
    }
};

TEST_P(DatesTest, AdmissionDateByTheThreeWayKind) {
    // A capital B at the end selects the out-patient table and a capital D the claim table; other
    // ids, including lower case, another letter or an empty text, are looked up among the
    // in-patients.
    admission("Patient_Data.tbPatient", "1001", at(2024, 1, 10, 8), QVariant());
    admission("Patient_Data.tbPatient", "1001b", at(2024, 2, 1), QVariant());
    admission("Patient_Data.tbPatient", "1001X", at(2024, 2, 2), QVariant());
    admission("Patient_Data.tbPatient", "", at(2024, 2, 3), QVariant());
    admission("Patient_Data.tbOutPatient", "2001B", at(2024, 3, 4, 14), QVariant());
    admission("Davrelon.tbMedPatient", "3001D", at(2024, 5, 6), QVariant());
    // A decoy: if the D were not recognised, GetAdmDate would find this row and answer 01/01/2020.
    admission("Patient_Data.tbOutPatient", "3001D", at(2020, 1, 1), QVariant());
    admission("Patient_Data.tbPatient", "1002", QVariant(), QVariant());
    EXPECT_EQ(mdlMembers::GetAdmDate("1001"), "01/10/2024");
    EXPECT_EQ(mdlMembers::GetAdmDate("2001B"), "03/04/2024");
    EXPECT_EQ(mdlMembers::GetAdmDate("3001D"), "05/06/2024");  // the claim, not the visit table
    EXPECT_EQ(mdlMembers::GetAdmDate("1001b"), "02/01/2024");  // lower case: in-patient
    EXPECT_EQ(mdlMembers::GetAdmDate("1001X"), "02/02/2024");
    EXPECT_EQ(mdlMembers::GetAdmDate(""), "02/03/2024");
    EXPECT_EQ(mdlMembers::GetAdmDate("1002"), "");
    EXPECT_EQ(mdlMembers::GetAdmDate("9999"), "");
    // The shared record must be released again after the lookups, also after those that found
    // nothing.
    EXPECT_EQ(data::shared().recShared4, nullptr);
}

// One discharge to judge; the flag tells whether GetValidDischargeDate should return the date or
// "".
struct DischargeCase {
    const char* id;
    QDateTime admitted;
    QVariant discharged;
    bool valid;
};

TEST_P(DatesTest, DischargeIsValidAfterTheAdmissionForAnInPatientAndOnItsDayOtherwise) {
    // An in-patient's discharge must be later than the admission to the minute: 8:00 against 8:00
    // fails and 8:01 passes. For an out-patient the days are compared, so a 9:00 discharge on the
    // day of a 14:00 admission is valid, but 23:59 the day before is not.
    const DischargeCase cases[] = {
        {"1001", at(2024, 1, 10, 8), at(2024, 1, 10, 8), false},
        {"1002", at(2024, 1, 10, 8), at(2024, 1, 10, 8, 1), true},
        {"1003", at(2024, 1, 10, 8), QVariant(), false},
        {"2001B", at(2024, 1, 10, 14), at(2024, 1, 10, 9), true},
        {"2002B", at(2024, 1, 10, 14), at(2024, 1, 9, 23, 59), false},
        {"2003B", at(2024, 1, 10, 14), QVariant(), false},
    };
    for (const DischargeCase& c : cases) {
        // The fifth character decides the table. For a four-character id, index 4 is the
        // terminating zero, so the test is still within the string; a shorter id would read past
        // its end.
        admission(c.id[4] == 'B' ? "Patient_Data.tbOutPatient" : "Patient_Data.tbPatient", c.id,
                  c.admitted, c.discharged);
        const QString text = mdlMembers::GetValidDischargeDate(c.id);
        if (c.valid) {
            // The text is converted back before comparing, so this test fixes the moment and not
            // its format.
            EXPECT_EQ(ui::CDate(text), c.discharged.toDateTime()) << c.id;
        } else {
            EXPECT_EQ(text, "") << c.id;
        }
    }
    // Without an admission date nothing is valid, for both kinds.
    admission("Patient_Data.tbPatient", "1004", QVariant(), at(2024, 1, 12));
    admission("Patient_Data.tbOutPatient", "2004B", QVariant(), at(2024, 1, 12));
    EXPECT_EQ(mdlMembers::GetValidDischargeDate("1004"), "");
    EXPECT_EQ(mdlMembers::GetValidDischargeDate("2004B"), "");
    // A direct-filer number is looked for among the visits.
    admission("Davrelon.tbMedPatient", "3001D", at(2024, 1, 1), at(2024, 1, 3));
    // The stored dates are in order, so "" here means the claim row was not read, unlike in
    // GetAdmDate, which does look there.
    EXPECT_EQ(mdlMembers::GetValidDischargeDate("3001D"), "");
    EXPECT_EQ(data::shared().recShared3, nullptr);
}

TEST_P(DatesTest, DischargeDateIsLeftForTheEntryWindows) {
    admission("Patient_Data.tbPatient", "1001", at(2024, 1, 10), at(2024, 1, 12, 15, 30));
    admission("Patient_Data.tbPatient", "1002", at(2024, 1, 10), at(2024, 1, 14));
    admission("Patient_Data.tbPatient", "1003", at(2024, 1, 10), QVariant());
    admission("Davrelon.tbMedPatient", "3001D", at(2024, 1, 1), at(2024, 1, 3));
    // The time follows in 12-hour form when there is one; at midnight, as for 1002, the text is
    // the date alone.
    EXPECT_EQ(mdlMembers::GetDischargeDate("1001"), "1/12/2024 3:30:00 PM");
    EXPECT_EQ(mdlMembers::GetDischargeDate("1002"), "1/14/2024");
    EXPECT_EQ(mdlMembers::GetDischargeDate("1003"), "");
    EXPECT_EQ(mdlMembers::GetDischargeDate("3001D"), "");
}

TEST_P(DatesTest, OperationDateIgnoresItsSecondArgument) {
    insert("Station.tbNurseDischargeNotice",
           {{"IDNum", "1001"}, {"OperationDate", QDate(2024, 3, 5)}});
    insert("Station.tbNurseDischargeNotice", {{"IDNum", "1002"}});
    EXPECT_EQ(mdlMembers::GetOperationDate("1001", "D1"), "03/05/2024");
    EXPECT_EQ(mdlMembers::GetOperationDate("1001", "anything"), "03/05/2024");
    EXPECT_EQ(mdlMembers::GetOperationDate("1002", "D1"), "");
    EXPECT_EQ(mdlMembers::GetOperationDate("9999", "D1"), "");
}

TEST_P(DatesTest, DoctorsServiceDates) {
    const auto service = [&](const char* id, int order, const QVariant& date) {
        insert("Davrelon.tbDavreOutDischarges",
               {{"IDNum", id}, {"DocID", "D1"}, {"OrderNum", order}, {"DateDischarges", date}});
    };
    // The dates do not follow the order numbers: the earliest, March 1, has order 2. An answer
    // taken from order 1 would be 3/5/2024.
    service("1001", 1, QDate(2024, 3, 5));
    service("1001", 2, QDate(2024, 3, 1));
    service("1001", 3, QDate(2024, 3, 9));
    service("1002", 1, QVariant());
    EXPECT_TRUE(mdlMembers::HasOutDischargeRecords("1001"));
    EXPECT_FALSE(mdlMembers::HasOutDischargeRecords("9999"));
    EXPECT_EQ(mdlMembers::GetFirstOutDischargeDate("1001"), "3/1/2024");
    EXPECT_EQ(mdlMembers::GetLastOutDischargeDate("1001"), "3/9/2024");
    EXPECT_EQ(mdlMembers::GetFirstOutDischargeDate("9999"), "");
    EXPECT_EQ(mdlMembers::GetLastOutDischargeDate("9999"), "");
    // Rows without a date: the first counts the server's now, the last gives "".
    // A local time, compared with the server's moments as one (WallTimes.h): in the hour a
    // summer-time zone repeats it stands for two.
    const QDateTime before = db().serverNow();
    // The server's clock is read before and after this call, because the expected value is a
    // moment that passes while the test runs.
    const QDateTime first = ui::CDate(mdlMembers::GetFirstOutDischargeDate("1002"));
    const QDateTime after = db().serverNow();
    // The allowed distance is the time between the two clock readings plus one second, since the
    // text carries no fraction of a second.
    EXPECT_TRUE(testing_support::wallTimeNear(first, before, before.secsTo(after) + 1))
        << first.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(mdlMembers::GetLastOutDischargeDate("1002"), "");
}

TEST_P(DatesTest, AnApostropheAndAFailure) {
    // The apostrophe must reach the server as part of the value. If it ended the SQL text, the
    // call would fail instead of finding no row.
    EXPECT_EQ(mdlMembers::GetAdmDate("10'01"), "");
    EXPECT_EQ(mdlMembers::GetDischargeDate("10'01B"), "");
    db().execute("DROP TABLE Patient_Data.tbPatient");
    EXPECT_THROW(mdlMembers::GetDischargeDate("1001"), data::DbError);
}

INSTANTIATE_BACKENDS(DatesTest);

}  // namespace
