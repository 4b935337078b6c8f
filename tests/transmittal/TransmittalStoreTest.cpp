/*
 * Runs the transmittal store functions against a real test database and compares what they return
 * or leave stored with rows seeded by hand. A test fills the tables it needs with insert, calls
 * the data::transmittals functions on db(), then checks either their result or the columns read
 * back by plain SQL. Record sets are compared one column at a time as lists of text, so both the
 * choice of rows and their order are under test. Seeded rows often differ from the wanted ones in
 * a single value, which shows which filter dropped them.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/Db.h"
#include "data/TransmittalLists.h"
#include "data/TransmittalStore.h"

namespace {

namespace tx = data::transmittals;
using testing_support::at;

class TransmittalStore : public testing_support::BackendTest {
  protected:
    // Fills the six fields the tests vary; the others keep the defaults of WorkListRow, and a test
    // that needs pbef, userId, hemo or voluntary sets them on the returned row.
    static tx::WorkListRow row(const QString& id, const QString& name, int package,
                               const QString& tracking, bool refiled, const QString& type) {
        tx::WorkListRow r;
        r.idNum = id;
        r.patientName = name;
        r.packageId = package;
        r.tracking = tracking;
        r.refiled = refiled;
        r.memberType = type;
        return r;
    }
    // Turns column c into text in row order. A NULL comes out as an empty string, so an expected
    // "" does not tell NULL from empty text; where that matters the tests ask isNull instead.
    QStringList column(const data::RecordSet& rs, int c) {
        QStringList out;
        for (const QVariantList& row : rs.rows()) {
            out << row.value(c).toString();
        }
        return out;
    }
};

TEST_P(TransmittalStore, NumbersOfAClaimAreReadWrittenAndCleared) {
    insert("Davrelon.tbMedPatient",
           {{"IDNum", "1001"}, {"TransmittalNum", "41"}, {"IndexNumber", "IX-7"}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}});
    struct Case {
        const char* id;
        bool refiled;
        const char* number;
    };
    // The id is matched without its surrounding spaces. Asking for the refiled number of 1001
    // gives "" although 41 is stored, because the two numbers are kept apart, and 9999, which has
    // no row, gives "" just like 1002, whose number is NULL.
    for (const Case& c :
         {Case{"1001", false, "41"}, Case{" 1001 ", false, "41"}, Case{"1001", true, ""},
          Case{"1002", false, ""}, Case{"9999", false, ""}}) {
        EXPECT_EQ(tx::numberOf(db(), c.id, c.refiled), c.number) << c.id << c.refiled;
    }
    tx::writeNumber(db(), "1002", true, "8");
    EXPECT_EQ(tx::numberOf(db(), "1002", true), "8");
    // Writing the refiled number 8 must leave the ordinary number of the same claim empty.
    EXPECT_EQ(tx::numberOf(db(), "1002", false), "");
    tx::clearNumber(db(), "1001", false);
    // Read straight from the column, since numberOf would give "" for an empty text too; clearing
    // has to leave NULL.
    EXPECT_TRUE(
        db().scalar("SELECT TransmittalNum FROM Davrelon.tbMedPatient WHERE IDNum = ?", {"1001"})
            .isNull());
    EXPECT_EQ(tx::indexNumberOf(db(), " 1001"), "IX-7");
    EXPECT_EQ(tx::indexNumberOf(db(), "1002"), "");
    tx::writeIndexNumber(db(), "1002", "IX-8");
    EXPECT_EQ(tx::indexNumberOf(db(), "1002"), "IX-8");
}

TEST_P(TransmittalStore, WhatSortsAClaimIntoTheLists) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"},
                                     {"TrackingNumber", "T-1"},
                                     {"MemberType", "5"},
                                     {"isForm2Printed", 1},
                                     {"isTBDotsPatient", 1}});
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"PackageID", 7}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}});
    // A tbMedActual row without a PackageID, while 1003 below has no such row at all. Both have to
    // come out as package 1 and member type "1".
    insert("Davrelon.tbMedActual", {{"IDNum", "1002"}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1003"}});
    struct Case {
        const char* id;
        bool found;
        int package;
        const char* tracking;
        const char* memberType;
    };
    // The defaults hold only for a claim that exists: 1002 and 1003 get package 1, but the unknown
    // 9999 gets found false, package 0 and empty texts, so callers can tell the two apart by
    // found.
    for (const Case& c : {Case{"1001", true, 7, "T-1", "5"}, Case{"1002", true, 1, "", "1"},
                          Case{"1003", true, 1, "", "1"}, Case{"9999", false, 0, "", ""}}) {
        const tx::ClaimSort s = tx::claimSort(db(), c.id);
        EXPECT_EQ(s.found, c.found) << c.id;
        EXPECT_EQ(s.packageId, c.package) << c.id;
        EXPECT_EQ(s.tracking, c.tracking) << c.id;
        EXPECT_EQ(s.memberType, c.memberType) << c.id;
    }
    EXPECT_TRUE(tx::form2Printed(db(), "1001 "));
    EXPECT_FALSE(tx::form2Printed(db(), "1002"));
    EXPECT_TRUE(tx::isTBDotsPatient(db(), "1001"));
    EXPECT_FALSE(tx::isTBDotsPatient(db(), "1002"));
    EXPECT_FALSE(tx::isTBDotsPatient(db(), "9999"));
}

TEST_P(TransmittalStore, TheWorkListKeepsTheMarksAndCodeOfEachWay) {
    // Leaves pbef, userId, hemo and voluntary unset, to show what is stored for a row without
    // marks.
    const tx::WorkListRow plain = row("1001", "DELA CRUZ, JUAN", 1, "", false, "2");
    tx::addToWorkList(db(), plain);
    tx::WorkListRow pbef = row("1002", "SANTOS, ANA", 4, "T-2", true, "2");
    pbef.pbef = "1";
    pbef.userId = "E100";
    tx::addToWorkList(db(), pbef);
    tx::WorkListRow marked = row("1003", "REYES, LEA", 1, "", false, "3");
    marked.hemo = true;
    marked.voluntary = true;
    marked.pbef = "3";
    marked.userId = "E101";
    tx::addToWorkList(db(), marked);
    // COALESCE puts '-' and -1 in place of NULL, so that an unset mark shows up differently from
    // an empty text or a 0. The order by IdNum lines the rows up with expected below.
    const data::RecordSet rs = db().open(
        "SELECT IdNum, isRefiled, MemberType, COALESCE(isPBEF, '-'), COALESCE(UserID, '-'), "
        "COALESCE(ishemo, -1), COALESCE(isVoluntary, -1) FROM Davrelon.Davre_DumpTransmittal "
        "ORDER BY IdNum");
    // Has to stop the test on a mismatch, as the loop below indexes three rows directly.
    ASSERT_EQ(rs.recordCount(), 3);
    // Unset marks are stored as NULL, not as 0 or "": 1002 has a pbef and a user but still shows
    // -1 for ishemo and isVoluntary, which only 1003 set.
    const QStringList expected[] = {{"1001", "0", "2", "-", "-", "-1", "-1"},
                                    {"1002", "1", "2", "1", "E100", "-1", "-1"},
                                    {"1003", "0", "3", "3", "E101", "1", "1"}};
    for (int r = 0; r < 3; ++r) {
        QStringList got;
        for (int c = 0; c < 7; ++c) {
            got << rs.rows()[r].value(c).toString();
        }
        EXPECT_EQ(got, expected[r]) << r;
    }
    EXPECT_TRUE(tx::onWorkList(db(), " 1002"));
    EXPECT_FALSE(tx::onWorkList(db(), "1004"));

    tx::WorkListQuery q;
    q.memberType = "2";
    // 1001 and 1002 are both of member type 2; 1002 is missing here because it was added as
    // refiled.
    EXPECT_EQ(column(tx::workList(db(), q), 0), QStringList({"1001"}));
    q.refiled = true;
    q.kind = tx::WorkListQuery::Kind::CaseRate;
    // 1002 carries tracking number T-2 and package 4. It is listed with eClaims set and drops out
    // once that is cleared, with the rest of the query unchanged.
    q.eClaims = true;
    EXPECT_EQ(column(tx::workList(db(), q), 0), QStringList({"1002"}));
    q.eClaims = false;
    EXPECT_TRUE(column(tx::workList(db(), q), 0).isEmpty());
    tx::WorkListQuery hemo;
    hemo.memberType = "3";
    hemo.pbef = "3";
    hemo.kind = tx::WorkListQuery::Kind::FeeForService;
    hemo.hemo = true;
    EXPECT_EQ(column(tx::workList(db(), hemo), 0), QStringList({"1003"}));
    // 1003 was stored with the hemo mark, so the same query without it must find nothing.
    hemo.hemo = false;
    EXPECT_TRUE(column(tx::workList(db(), hemo), 0).isEmpty());
}

TEST_P(TransmittalStore, TheWorkListIsSortedByNameAndCutToTenWhereAsked) {
    // The ids fall from 1020 to 1009 while the names rise from PATIENT A to PATIENT L, so a list
    // sorted by id would come out backwards and fail.
    for (int i = 0; i < 12; ++i) {
        tx::addToWorkList(
            db(), row(QString::number(1020 - i), QStringLiteral("PATIENT %1").arg(QChar('A' + i)),
                      1, "", false, "1"));
    }
    tx::WorkListQuery q;
    q.memberType = "1";
    q.alphabetical = true;
    const QStringList all = column(tx::workList(db(), q), 1);
    // Guards first() and last(), which must not be called on an empty list.
    ASSERT_EQ(all.size(), 12);
    EXPECT_EQ(all.first(), "PATIENT A");
    EXPECT_EQ(all.last(), "PATIENT L");
    q.firstTen = true;
    // The cut comes after the sorting: the ten rows are PATIENT A to PATIENT J, and K and L fall
    // away.
    EXPECT_EQ(column(tx::workList(db(), q), 1), all.mid(0, 10));
}

TEST_P(TransmittalStore, TheNumbersOfADateAreCountedForTheChosenList) {
    // Seeds a claim whose admission date, batch and tag are fixed, so that the counts below depend
    // on number, transmittal time, member type and category.
    const auto claim = [&](const char* id, const char* number, const QDateTime& trans,
                           const char* memberType, const char* category) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"TransmittalNum", number},
                                         {"TransDate", trans},
                                         {"AdmDate", at(2024, 2, 1)},
                                         {"MemberType", memberType},
                                         {"TransMemberType", category},
                                         {"TransBatch", 1},
                                         {"BatchType", "O"},
                                         {"TagTransmittal", 1}});
    };
    claim("1001", "41", at(2024, 3, 5, 9), "1", "E");
    claim("1002", "41", at(2024, 3, 5, 10), "1", "E");
    claim("1003", "42", at(2024, 3, 5, 23, 59), "1", "P");
    claim("1004", "43", at(2024, 3, 6), "1", "E");  // the next day
    claim("1005", "44", at(2024, 3, 5), "2", "E");  // another membership type
    tx::NumberCount q;
    q.transDate = QDate(2024, 3, 5);
    q.memberType = "1";
    q.batchType = "O";
    // Numbers are counted, not claims: 1001 and 1002 share 41, and 1003 adds 42 at 23:59, still
    // within the day. 43 starts at midnight of the next day and 44 has member type 2, which leaves
    // two.
    EXPECT_EQ(tx::transmittalNumbersOfDate(db(), q), 2);
    q.category = "E";
    // 42 belongs to category P, so only 41 remains.
    EXPECT_EQ(tx::transmittalNumbersOfDate(db(), q), 1);
    q.admDate = QDate(2024, 2, 1);
    EXPECT_EQ(tx::transmittalNumbersOfDate(db(), q), 1);
    q.admDate = QDate(2024, 2, 2);
    EXPECT_EQ(tx::transmittalNumbersOfDate(db(), q), 0);
    // Cleared first, because 2 February already gives 0 by itself and would hide the effect of
    // refiled.
    q.admDate.reset();
    q.refiled = true;  // counted by the refiled date and tag
    EXPECT_EQ(tx::transmittalNumbersOfDate(db(), q), 0);
}

TEST_P(TransmittalStore, TheBatchesOfADateFollowTheListChosen) {
    // A claim is spread over two tables: the package sits in tbMedActual and the rest in
    // tbMedPatient.
    const auto claim = [&](const char* id, const char* number, int package, const char* type,
                           const QVariant& pbef, const QDateTime& adm) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"TransmittalNum", number},
                                         {"TransDate", at(2024, 3, 5, 9)},
                                         {"AdmDate", adm},
                                         {"MemberType", type},
                                         {"isPBEF", pbef},
                                         {"TransMemberType", "E"}});
        insert("Davrelon.tbMedActual", {{"IDNum", id}, {"PackageID", package}});
    };
    claim("1001", "41", 1, "1", 1, at(2024, 2, 29));
    claim("1002", "41", 1, "1", 1, at(2024, 2, 3));
    claim("1003", "42", 1, "1", 2, at(2024, 1, 31));
    claim("1004", "43", 7, "1", 1, at(2024, 2, 3));
    claim("1005", "44", 1, "2", 1, at(2024, 2, 3));
    tx::BatchQuery q;
    q.transDate = QDate(2024, 3, 5);
    q.memberType = "1";
    // 41 is listed once though two claims hold it. 43 is left out for its package 7 and 44 for its
    // member type 2.
    EXPECT_EQ(column(tx::batchesOfDate(db(), q), 1), QStringList({"41", "42"}));
    q.package = true;
    EXPECT_EQ(column(tx::batchesOfDate(db(), q), 1), QStringList({"43"}));
    q.package = false;
    // Any day stands for its whole month: 17 February finds the claims of 41, admitted on 3 and 29
    // February, and not that of 42, admitted on 31 January.
    q.admissionMonth = QDate(2024, 2, 17);
    EXPECT_EQ(column(tx::batchesOfDate(db(), q), 1), QStringList({"41"}));
    q.admissionMonth.reset();
    // isPBEF 2 is held by claim 1003 alone, hence the single batch 42.
    q.pbef = QVariant(2);
    q.category = "E";
    EXPECT_EQ(column(tx::batchesOfDate(db(), q), 1), QStringList({"42"}));
    EXPECT_EQ(column(tx::batchesOfDate(db(), q), 0), QStringList({""}));
    q.refiled = true;
    // No refiled numbers or dates were seeded, so the refiled list of the same day is empty.
    EXPECT_TRUE(column(tx::batchesOfDate(db(), q), 1).isEmpty());

    // Unlike batchesOfDate this takes no package choice, so 43 with package 7 stands beside 41 and
    // 42. With nullopt isPBEF is not looked at; with 1 the claim of 42, which has 2, drops out.
    EXPECT_EQ(column(tx::transmittalsOfDate(db(), QDate(2024, 3, 5), "1", std::nullopt), 1),
              QStringList({"41", "42", "43"}));
    EXPECT_EQ(column(tx::transmittalsOfDate(db(), QDate(2024, 3, 5), "1", QVariant(1)), 1),
              QStringList({"41", "43"}));
    EXPECT_TRUE(
        column(tx::transmittalsOfDate(db(), QDate(2024, 3, 6), "1", std::nullopt), 1).isEmpty());
}

TEST_P(TransmittalStore, ThePatientsOfATransmittalAndTheLists) {
    // Inserted before 1001, so that the expected order 1001, 1002 does not simply follow
    // insertion.
    insert("Davrelon.tbMedPatient",
           {{"IDNum", "1002"}, {"HospNum", "H2"}, {"TransmittalNum", "41"}});
    insert("Davrelon.tbMedPatient",
           {{"IDNum", "1001"}, {"HospNum", "H1"}, {"TransmittalNum", "41"}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1003"}, {"TransmittalNum", "42"}});
    insert("Patient_Data.tbMaster", {{"HospNum", "H1"},
                                     {"LastName", "DELA CRUZ"},
                                     {"FirstName", "JUAN"},
                                     {"MiddleName", "SANTOS"}});
    const data::RecordSet rs = tx::patientsOfTransmittal(db(), "41");
    EXPECT_EQ(column(rs, 0), QStringList({"1001", "1002"}));
    // The middle name is cut to its initial, SANTOS to S. H2 has no tbMaster row, yet its claim
    // stays on the list with an empty name.
    EXPECT_EQ(column(rs, 1), QStringList({"DELA CRUZ, JUAN S", ""}));
    EXPECT_EQ(tx::patientsOfTransmittal(db(), "").recordCount(), 0);

    insert("Davrelon.tbCaseType", {{"Code", 1}, {"Name", "Medical"}});
    insert("Davrelon.tbCaseType", {{"Code", 2}, {"Name", "Surgical"}});
    EXPECT_EQ(column(tx::caseTypes(db()), 1), QStringList({"Medical", "Surgical"}));
    // Codes go in as 2, 1 and the names come out by code, SSS before GSIS. The name is column 0
    // here but column 1 in caseTypes.
    insert("Davrelon.tbMedType", {{"code", 2}, {"Name", "GSIS"}});
    insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});
    EXPECT_EQ(column(tx::memberTypeNames(db()), 0), QStringList({"SSS", "GSIS"}));
    // With no tbMedHospital row the address is an empty text rather than an error.
    EXPECT_EQ(tx::eClaimsDocumentUrl(db()), "");
    insert("Davrelon.tbMedHospital", {{"EClaimsDocumentURL", "https://docs.example/"}});
    EXPECT_EQ(tx::eClaimsDocumentUrl(db()), "https://docs.example/");
}

TEST_P(TransmittalStore, TheReceiptOfARefiledClaimIsItsOwn) {
    // TagRefiled decides which column takes the receipt: 1001 must fill PHICRefiledReceived and
    // 1002 PHICReceived, with the other column left NULL.
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"TagRefiled", 1}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}, {"TagRefiled", 0}});
    // The extra 250 ms must not survive: the time read back for 1002 is compared with 14:30:15
    // exactly.
    const QDateTime received = at(2024, 3, 5, 14, 30, 15).addMSecs(250);
    tx::markReceived(db(), "1001", received);
    tx::markReceived(db(), "1002", received);
    const data::RecordSet rs = db().open(
        "SELECT IDNum, PHICReceived, PHICRefiledReceived FROM Davrelon.tbMedPatient ORDER BY "
        "IDNum");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_TRUE(rs.rows()[0].value(1).isNull());
    EXPECT_EQ(rs.rows()[0].value(2).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(rs.rows()[1].value(1).toDateTime(), at(2024, 3, 5, 14, 30, 15));
    EXPECT_TRUE(rs.rows()[1].value(2).isNull());
}

// The tests above are parameterized, so gtest has nothing to run for them until the suite is given
// its backends.
INSTANTIATE_BACKENDS(TransmittalStore);

}  // namespace
