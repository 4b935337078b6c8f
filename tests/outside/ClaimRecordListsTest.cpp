// The patient lists of the main window: which rows, in which order, and the values at the
// column positions the window reads.
#include "ClaimRecordTestFixture.h"

using claim_testing::ClaimRecordTest;
using claim_testing::money;

namespace {

// Checks the four patient lists of the claim object against one shared set of persons, admissions
// and visits. seed places the recent rows relative to the server's clock, since two of the lists
// look back one week or ask for today, and gives the older rows fixed dates. The tests then call a
// list with different searches and filters, and use column to take one position out of the result
// as text, so that a single comparison covers both which rows came back and their order.
QStringList column(const data::RecordSet& rs, int c) {
    QStringList values;
    for (int r = 0; r < rs.recordCount(); ++r) {
        values << data::variantText(rs.at(r, c));
    }
    return values;
}

}  // namespace

class ClaimRecordLists : public ClaimRecordTest {
  protected:
    void seed() override {
        // Read once and kept, so that the rows and the dates expected later are worked out from
        // the same moment.
        now_ = db().serverNow();
        addPerson("H1", "SANTOS", "ANA", "B", "F", QDate(1980, 5, 6));
        addPerson("H2", "SANTIAGO", "BEN", "C", "M", QDate(1975, 1, 2));
        addPerson("H3", "REYES", "CARL", "D", "M", QDate(1990, 12, 31));
        addPerson("H4", "O'NEIL", "DINA", "", "F", QDate(2000, 7, 8));
        // The apostrophe and the underscore are deliberate: the first would end a text literal in
        // SQL, the second is a wildcard in LIKE.
        addPerson("H5", "ZAN_TOS", "EVA", "", "F", QDate(2001, 1, 1));
        const QDateTime old(QDate(2010, 1, 1), QTime(8, 0));
        // Confined.
        addAdmission("1001", "H1", QDateTime(QDate(2014, 3, 2), QTime(10, 0)), {}, "ACC1");
        // Admission numbers run against the names: the list must give 1007, 1002, 1001 for O'NEIL,
        // REYES, SANTOS, so sorting by number would fail.
        addAdmission("1002", "H3", QDateTime(QDate(2014, 3, 1), QTime(9, 0)), {}, "ACC2");
        addAdmission("1007", "H4", QDateTime(QDate(2014, 3, 1), QTime(9, 0)), {}, "ACC7");
        // Discharged: H1 twice (an old one and one this week), H2 long ago, H3 last week (and
        // confined again), H5 this week.
        addAdmission("0901", "H1", old, old.addDays(3), "ACC3");
        addAdmission("0950", "H1", now_.addDays(-6), now_.addDays(-3), "ACC4");
        // Discharged eight days ago, just outside the week, while 0950 and 0960 lie inside it.
        addAdmission("0940", "H3", now_.addDays(-12), now_.addDays(-8), "ACC8");
        addAdmission("0800", "H2", old, old.addDays(2), "ACC5");
        addAdmission("0960", "H5", now_.addDays(-5), now_.addDays(-1), "ACC6");
        // Out-patient visits: today and earlier.
        addVisit("5001B", "H1", QDateTime(now_.date(), QTime(12, 0)), "OP1");
        addVisit("5002B", "H2", now_.addDays(-3), "OP2");
        // One second past midnight tests the start of today. The noon visit 5001B may be before or
        // after the moment the test runs, and both have to count as today's.
        addVisit("5003B", "H3", QDateTime(now_.date(), QTime(0, 0, 1)), "OP3");
    }
    QDateTime now_;
};

TEST_P(ClaimRecordLists, ConfinedPatientsWithTheAdmissionNumberInColumnFour) {
    data::RecordSet all = claim_->ListConfined("");
    EXPECT_EQ(all.columns(),
              QStringList({"Patient Name", "Admitted", "Discharged", "Account #", "Admission #"}));
    // O'NEIL has no middle initial, and the name must then end without a trailing blank.
    EXPECT_EQ(column(all, 0), QStringList({"O'NEIL, DINA", "REYES, CARL D", "SANTOS, ANA B"}));
    EXPECT_EQ(column(all, 1), QStringList({"03/01/2014", "03/01/2014", "03/02/2014"}));
    EXPECT_EQ(column(all, 2), QStringList({"", "", ""}));
    EXPECT_EQ(column(all, 3), QStringList({"ACC7", "ACC2", "ACC1"}));
    EXPECT_EQ(column(all, 4), QStringList({"1007", "1002", "1001"}));

    struct Case {
        const char* search;
        QStringList admissions;
    };
    // Upper and lower case are equal, the admission number is searched too, and blanks alone count
    // as no search. "%" is taken literally and finds nobody; 0901 is a discharged stay and does
    // not belong here.
    const Case cases[] = {
        {"san", {"1001"}},
        {"SANTOS", {"1001"}},
        {"1002", {"1002"}},
        {"O'NEIL", {"1007"}},
        {"%", {}},
        {"0901", {}},
        {"  ", {"1007", "1002", "1001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(column(claim_->ListConfined(c.search), 4), c.admissions);
    }
}

TEST_P(ClaimRecordLists, OutPatientsByRegistrationSexAndSearch) {
    struct Case {
        const char* search;
        // 0 takes all visits, 1 those of today, 2 the earlier ones.
        int registration;
        // 0 and 1 both take everybody, 2 men only, 3 women only.
        int sex;
        QStringList visits;
    };
    // A search does not lift the filters: 5002B is three days old, so it is not found among
    // today's visits.
    const Case cases[] = {
        {"", 0, 0, {"5003B", "5002B", "5001B"}},
        {"", 1, 1, {"5003B", "5001B"}},
        {"", 2, 1, {"5002B"}},
        {"", 0, 2, {"5003B", "5002B"}},
        {"", 0, 3, {"5001B"}},
        {"5002B", 0, 1, {"5002B"}},
        {"5002B", 1, 1, {}},
        {"SANT", 0, 1, {"5002B", "5001B"}},
        {"s", 1, 3, {"5001B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1/%2/%3").arg(c.search).arg(c.registration).arg(c.sex).toStdString());
        data::RecordSet rs = claim_->ListOutPatients(c.search, c.registration, c.sex);
        EXPECT_EQ(column(rs, 1), c.visits);
    }
    data::RecordSet rs = claim_->ListOutPatients("5001B", 0, 0);
    EXPECT_EQ(rs.columns(),
              QStringList({"Patient Name", "OPD Number", "Account Number", "Birth Date"}));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(data::variantText(rs.at(0, 0)), "SANTOS, ANA B");
    EXPECT_EQ(data::variantText(rs.at(0, 2)), "OP1");
    EXPECT_EQ(data::variantText(rs.at(0, 3)), "05/06/1980");
}

TEST_P(ClaimRecordLists, OutPatientsWithoutSearchTextAreThoseOfTheLastWeek) {
    // Thirty days old, so it may appear only when there is a search text.
    addVisit("5009B", "H2", now_.addDays(-30), "OP9");
    addVisit("5008B", "H4", now_.addDays(-6), "OP8");
    struct Case {
        const char* search;
        int registration;
        QStringList visits;
    };
    // Registration 2 without a search still stops at one week (5008B and 5002B); with SANTIAGO it
    // also reaches 5009B.
    const Case cases[] = {
        {"", 0, {"5008B", "5003B", "5002B", "5001B"}}, {"", 2, {"5008B", "5002B"}},
        {"SANTIAGO", 0, {"5002B", "5009B"}},  // older visits are found by a search
        {"SANTIAGO", 2, {"5002B", "5009B"}},           {"5009B", 0, {"5009B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.search).arg(c.registration).toStdString());
        EXPECT_EQ(column(claim_->ListOutPatients(c.search, c.registration, 1), 1), c.visits);
    }
}

TEST_P(ClaimRecordLists, DischargedPatientsOncePerPersonWithTheLatestAdmission) {
    data::RecordSet recent = claim_->ListDischarged("", 1);
    EXPECT_EQ(recent.columns(),
              QStringList({"Patient Name", "Birth Date", "Hospital Number", "Admission Number"}));
    // H1 has two discharges but appears once, with 0950 and not the stay of 2010. H2 and H3 are
    // missing because their discharges are older than a week.
    EXPECT_EQ(column(recent, 2), QStringList({"H1", "H5"}));
    EXPECT_EQ(column(recent, 3), QStringList({"0950", "0960"}));
    EXPECT_EQ(column(recent, 1), QStringList({"05/06/1980", "01/01/2001"}));

    struct Case {
        const char* search;
        int sex;
        QStringList hospNums;
    };
    // Read as a wildcard, "SAN_" would match SANTOS and SANTIAGO. The sex codes work as in the
    // out-patient list.
    const Case cases[] = {
        {"SANT", 1, {"H2", "H1"}},  // long-ago discharges are found by a search
        {"SANT", 3, {"H1"}},
        {"SANT", 2, {"H2"}},
        {"SAN_", 0, {}},  // "_" is a letter here, not a wildcard
        {"zan_", 0, {"H5"}},
        {"H2", 0, {"H2"}},
        {"REYES", 1, {"H3"}},  // confined now, discharged before
        {"O'NEIL", 1, {}},     // confined, never discharged
        {"", 2, {}},           // H3's discharge is older than a week
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(column(claim_->ListDischarged(c.search, c.sex), 2), c.hospNums);
    }
}

TEST_P(ClaimRecordLists, ConfinementsLatestFirstWithTheAdmissionNumberInColumnThree) {
    data::RecordSet rs = claim_->ListConfinements("H1");
    EXPECT_EQ(rs.columns(),
              QStringList({"Patient Name", "Discharged", "Account Number", "Admission Number"}));
    // The open admission 1001 of the same person is left out; only finished stays are listed.
    EXPECT_EQ(column(rs, 3), QStringList({"0950", "0901"}));
    // The older stay began on 1 January 2010 and lasted three days, hence 01/04/2010.
    EXPECT_EQ(column(rs, 1),
              QStringList({now_.addDays(-3).date().toString("MM/dd/yyyy"), "01/04/2010"}));
    EXPECT_EQ(column(rs, 2), QStringList({"ACC4", "ACC3"}));
    EXPECT_EQ(column(rs, 0), QStringList({"SANTOS, ANA B", "SANTOS, ANA B"}));
    // H4 has only an open admission. An empty hospital number must give no rows rather than
    // everybody's.
    EXPECT_EQ(claim_->ListConfinements("H4").recordCount(), 0);
    EXPECT_EQ(claim_->ListConfinements("").recordCount(), 0);
}

CLAIM_RECORD_BACKENDS(ClaimRecordLists);
