/*
 * Checks on each backend that the doctor aging snapshots are looked up by period alone. The test
 * inserts snapshots for a month and a year, then calls the two lookup procedures and compares row
 * counts.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/Db.h"

namespace {

class DoctorAgingSnapshots : public testing_support::BackendTest {};

// A month's or a year's snapshot is found by month name and year, whoever made it.
TEST_P(DoctorAgingSnapshots, AreFoundByMonthNameAndYear) {
    insert("Davrelon.tbMed_DoctorsReceivable_AgingReport_byMonth",
           {{"For_Month", "February"}, {"For_Year", 2008}, {"UserID", "E200"}});
    // A second snapshot of the same month by another user; the lookup still has to give one row,
    // as the first case below expects.
    insert("Davrelon.tbMed_DoctorsReceivable_AgingReport_byMonth",
           {{"For_Month", "February"}, {"For_Year", 2008}, {"UserID", "E100"}});
    insert("Davrelon.tbMed_DoctorsReceivable_AgingReport_byYear",
           {{"For_Year", 2019}, {"UserID", "E200"}});
    const struct {
        const char* month;
        int year;
        int rows;
    } monthCases[] = {
        {"February", 2008, 1},
        {"February", 2009, 0},
        {"March", 2008, 0},
        {"February' OR '1'='1", 2008, 0},
    };
    for (const auto& c : monthCases) {
        EXPECT_EQ(db().call("DavreRep_DoctorAgingSnapshotOfMonth", {c.month, c.year}).recordCount(),
                  c.rows)
            << c.month << " " << c.year;
    }
    EXPECT_EQ(db().call("DavreRep_DoctorAgingSnapshotOfYear", {2019}).recordCount(), 1);
    // The year may come as text as well as a number.
    EXPECT_EQ(db().call("DavreRep_DoctorAgingSnapshotOfYear", {"2019"}).recordCount(), 1);
    EXPECT_EQ(db().call("DavreRep_DoctorAgingSnapshotOfYear", {2020}).recordCount(), 0);
}

INSTANTIATE_BACKENDS(DoctorAgingSnapshots);

}  // namespace
