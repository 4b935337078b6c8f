/*
 * Checks two stored procedures on each database backend: one lists discharged claims whose time is
 * nearly up, the other admitted patients still waiting for a notice. Each test fills the tables
 * through db(), calls the procedure by name and compares the rows it gets. All dates are offsets
 * from the server's day read in SetUp, so the day limits hold whenever the tests run.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "TestDb.h"
#include "data/Db.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

class NoticeProceduresTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        today_ = db().serverNow().date();
    }
    data::Db& db() { return tdb_->db(); }

    // Admission is three days before discharge: 59 gives a stay from 62 to 59 days ago. A negative
    // number leaves the discharge date null, and -1 puts the admission two days ago.
    void addClaim(const QString& id, int daysSinceDischarge, const QString& memberType,
                  bool transmitted = false) {
        db().execute(
            "INSERT INTO Davrelon.tbMedPatient (IDNum, AdmDate, DcrDate, MemberType, LastName, "
            "FirstName, MemberNumber, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {id, QDateTime(today_.addDays(-daysSinceDischarge - 3), QTime(8, 0)),
             daysSinceDischarge < 0
                 ? QVariant()
                 : QVariant(QDateTime(today_.addDays(-daysSinceDischarge), QTime(23, 30))),
             memberType, "Santos", "Ana", "1234",
             transmitted ? QVariant(QDateTime::currentDateTime()) : QVariant()});
    }

    std::unique_ptr<TestDb> tdb_;
    QDate today_;
};

// Claims 44 and 60 lie one day outside the limits, 45 and 59 on them. 50T is within the range but
// transmitted, and NOTOUT has no discharge date.
TEST_P(NoticeProceduresTest, NearlyElapsedAreUntransmittedClaimsDischarged45To59DaysAgo) {
    addClaim("44", 44, "1");
    addClaim("45", 45, "1");
    addClaim("59", 59, "2");
    addClaim("60", 60, "1");
    addClaim("50T", 50, "1", true);
    addClaim("NOTOUT", -1, "1");
    db().execute("INSERT INTO Davrelon.tbMedActual (IDNum, MedRoomBoard, MedDrug) VALUES (?, ?, ?)",
                 {"45", 1000.5, 200});

    data::RecordSet all = db().call("Davrelon..Davre_CheckNearlyElapsedClaims", {"0"});
    // Member type "0" does not filter: the claims of types 1 and 2 both come back.
    ASSERT_EQ(all.recordCount(), 2);
    ASSERT_EQ(all.fieldCount(), 6);
    all.moveFirst();
    EXPECT_EQ(all.value(0).toString(), "59") << "oldest discharge first";
    EXPECT_EQ(all.value(1).toString(), "Santos, Ana");
    EXPECT_EQ(all.value(2).toString(), "1234");
    // Calendar days are counted, not full 24-hour spans: the discharge was at 23:30, so for most
    // of today fewer than 59 full days have passed.
    EXPECT_EQ(all.value(5).toInt(), 59);
    EXPECT_EQ(all.value(3).toString(), today_.addDays(-62).toString("MM/dd/yyyy") + " - " +
                                           today_.addDays(-59).toString("MM/dd/yyyy"));
    all.moveNext();
    EXPECT_EQ(all.value(0).toString(), "45");
    // Room and drugs of the claim's tbMedActual row added up: 1000.5 + 200. Claim 59 has no such
    // row and is listed all the same.
    EXPECT_DOUBLE_EQ(all.value(4).toDouble(), 1200.5);
    EXPECT_EQ(all.value(5).toInt(), 45);

    struct Case {
        QString type;
        int rows;
    };
    for (const Case& c : {Case{"", 2}, Case{"1", 1}, Case{"2", 1}, Case{"3", 0}}) {
        EXPECT_EQ(db().call("Davre_CheckNearlyElapsedClaims", {c.type}).recordCount(), c.rows)
            << c.type.toStdString();
    }
}

TEST_P(NoticeProceduresTest, AdmittedMembersAwaitingTheNotice) {
    db().execute("INSERT INTO Davrelon.tbAdmPHICTable (PHICCode) VALUES (?)", {"P1"});
    db().execute("INSERT INTO Davrelon.tbAdmPHICTable (PHICCode) VALUES (?)", {"P2"});
    db().execute(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, ?)",
        {"H1", "Reyes", "Jose"});
    struct Row {
        const char* id;
        const char* category;
        int admittedDaysAgo;
        bool discharged;
    };
    const Row rows[] = {
        {"101", "P1", 3, false},    // waiting
        {"102", "CASH", 3, false},  // not an insurer category
        {"103", "P2", 3, true},     // discharged
        {"104", "P2", 1, false},    // waiting, notice printed below
        {"105", "P1", 40, false},   // admitted before the notice's start date (set below)
    };
    for (const Row& r : rows) {
        db().execute(
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, DavrelonType) "
            "VALUES (?, ?, ?, ?, ?)",
            {r.id, "H1", QDateTime(today_.addDays(-r.admittedDaysAgo), QTime(7, 0)),
             r.discharged ? QVariant(QDateTime(today_, QTime(6, 0))) : QVariant(), r.category});
    }
    // Without this row 104 would be listed too, being in category P2 and not discharged.
    db().execute("INSERT INTO Davrelon.tbmed_PBEF (idnum, userid) VALUES (?, ?)", {"104", "EMP1"});

    // No start date in the settings: every admission counts.
    data::RecordSet rs = db().call("Davrelon..Davre_CheckAdmittedPhicPatients");
    QStringList ids;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ids << rs.value(0).toString();
    }
    // The longest stay comes first: 105 was admitted 40 days ago, 101 three days ago.
    EXPECT_EQ(ids, QStringList({"105", "101"}));
    rs.moveFirst();
    EXPECT_EQ(rs.value(1).toString(), "Reyes, Jose");

    db().execute(
        "INSERT INTO Davrelon.tbMedHospital (isAllowShowAdmittedPHICPx_ImplementationDate) "
        "VALUES (?)",
        {today_.addDays(-10)});
    // A start date ten days back drops 105 and keeps 101.
    EXPECT_EQ(db().call("Davre_CheckAdmittedPhicPatients").recordCount(), 1);
    db().execute("DELETE FROM Patient_Data.tbPatient WHERE IDNum = ?", {"101"});
    EXPECT_EQ(db().call("Davre_CheckAdmittedPhicPatients").recordCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, NoticeProceduresTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const ::testing::TestParamInfo<Backend>& p) {
                             return testing_support::backendName(p.param);
                         });

}  // namespace
