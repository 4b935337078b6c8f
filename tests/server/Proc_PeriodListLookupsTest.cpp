// The census, the untagged admissions, the admission logbook and the operating-room logbook
// look up each row's patient, claim, package and surgeon by the row's keys: the rows and their
// names are those of the lists' joins when a patient has no master row, an admission no claim
// or an operation no surgeon; and the connection's JIT setting is off only while such a list is
// read.
#include <gtest/gtest.h>

#include <QDateTime>

#include "LookupDb.h"
#include "data/DbError.h"
#include "server/WithoutJit.h"

namespace {

// Sets up four admissions on one day, each lacking something different, so that a list which drops
// or misnames a row for want of a related one gives a different result.
class PeriodListLookupsTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the inserts below would still run.
        if (IsSkipped()) {
            return;
        }
        const QDateTime at(QDate(2024, 6, 10), QTime(8, 30));
        // The census takes its category from here: 7001's tbMedActual row points to package 71,
        // whose PatientCategory is COVID.
        insert("Davrelon.tbMedPackage",
               {{"PackageID", 71}, {"Package", "COVID moderate"}, {"PatientCategory", "COVID"}});
        // 7001: master row, claim with a COVID package, surgeon and operating-room claim.
        // 7002: no master row, a claim and its name, no member number at admission.
        // 7003: no master row, no claim, a member number: untagged.
        // 7004: no member number, no claim: not the insurer's patient.
        struct Stay {
            const char* id;
            const char* hospNum;
            // Member number used at admission; empty means the column is left unset.
            const char* used;
            // Offset from 08:30, which gives the admissions distinct times in the order of their
            // numbers.
            int minutes;
        };
        for (const Stay& s :
             {Stay{"7001", "H-7001", "19-0001", 0}, Stay{"7002", "H-7002", "", 1},
              Stay{"7003", "H-7003", "19-0003", 2}, Stay{"7004", "H-7004", "", 3}}) {
            insert("Patient_Data.tbPatient", {{"IDNum", s.id},
                                              {"HospNum", s.hospNum},
                                              {"AdmDate", at.addSecs(60 * s.minutes)},
                                              {"RoomID", "R-1"}});
            if (*s.used != '\0') {
                db().execute(
                    "UPDATE Patient_Data.tbPatient SET Used_PHICMemberNumber = ? WHERE "
                    "IDNum = ?",
                    {s.used, s.id});
            }
        }
        // Only 7001 gets a master row.
        insert("Patient_Data.tbMaster", {{"HospNum", "H-7001"},
                                         {"LastName", "SANTOS"},
                                         {"FirstName", "ANA"},
                                         {"MiddleName", "B."}});
        // The last name differs from the master row's SANTOS on purpose: the name a list shows
        // tells which of the two tables it was read from.
        insert("Davrelon.tbMedPatient", {{"IDNum", "7001"},
                                         {"HospNum", "H-7001"},
                                         {"LastName", "SANTOS-CLAIM"},
                                         {"FirstName", "ANA"},
                                         {"MemberNumber", "M-7001"},
                                         {"RVS", "44950"},
                                         {"AdmDate", at}});
        // This claim is the only source of a name for 7002, which has no master row.
        insert("Davrelon.tbMedPatient", {{"IDNum", "7002"},
                                         {"HospNum", "H-7002"},
                                         {"LastName", "REYES"},
                                         {"FirstName", "LUZ"},
                                         {"MiddleName", "M."},
                                         {"MemberNumber", "M-7002"},
                                         {"RVS", "47562"},
                                         {"AdmDate", at}});
        insert("Davrelon.tbMedActual", {{"IDNum", "7001"}, {"PackageID", 71}, {"MedOR", 2500.5}});
        // Only 7001 has a surgeon row, so 7002 shows what the operating-room logbook writes
        // without one.
        insert("Davrelon.tbMedDoctors", {{"IDNum", "7001"},
                                         {"DocType", "S"},
                                         {"DocCode", "D1"},
                                         {"DoctorName", "DR. LUNA"},
                                         {"ServicePerformed", "Appendectomy"}});
        // 7003 has an operation but no claim, which the logbook must leave out; 7004 has no
        // operation.
        for (const char* id : {"7001", "7002", "7003"}) {
            insert("Station.tbORMasterFile", {{"IdNum", id}, {"OperationDate", at}});
        }
    }

    // "IDNum|column|column..." of each row.
    QStringList rowsOf(const data::RecordSet& rs, const QStringList& columns) {
        // A null column becomes empty text, so a missing category shows as a trailing bar, as in
        // "7002|,|M-7002|".
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList values{rs.at(r, QStringLiteral("IDNum")).toString()};
            for (const QString& c : columns) {
                values << rs.at(r, c).toString();
            }
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_P(PeriodListLookupsTest, EachListNamesItsRowsAsBeforeWhateverTheyLack) {
    // The lists differ in how they fill gaps. For 7002 the census shows just "," as the name,
    // though it takes M-7002 from the claim, while the admission logbook takes REYES, LUZ M. from
    // the claim too. With neither source, 7003 gives "," in the census and a comma with two blanks
    // in the logbook. In the logbook case the last argument is 4 and the case numbers start at 5.
    // 7004 appears in none of the lists.
    const struct {
        const char* what;
        const char* procedure;
        QVariantList args;
        QStringList columns;
        QStringList rows;
    } cases[] = {
        {"census of in-patients",
         "DavreRep_Census",
         {"CENSUS", "06/10/2024", "06/10/2024", 1},
         {"PatientName", "MemberNumber", "Category"},
         {"7001|SANTOS, ANA B.|19-0001|COVID", "7002|,|M-7002|", "7003|,|19-0003|"}},
        {"census of the COVID patients",
         "DavreRep_Census",
         {"CENSUS", "06/10/2024", "06/10/2024", 4},
         {"PatientName", "Category"},
         {"7001|SANTOS, ANA B.|COVID"}},
        {"census of RT-PCR patients", "DavreRep_Census", {"CENSUS", "06/10/2024", "", 5}, {}, {}},
        {"untagged admissions",
         "DavreRep_ClaimListing",
         {"UNTAGGED", "06/10/2024", "06/10/2024", ""},
         {"PatientName", "MemberNumber"},
         {"7003|,|19-0003"}},
        {"admission logbook",
         "DavreRep_AdmissionLogBook",
         {"ADMISSION", "06/10/2024", "06/10/2024", 4},
         {"PatientName", "MemberNumber", "CaseNo"},
         {"7001|SANTOS, ANA B.|19-0001|5", "7002|REYES, LUZ M.|M-7002|6", "7003|,  |19-0003|7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing whole lists also checks order and row count, so a row doubled or lost by a
        // lookup fails the case.
        EXPECT_EQ(rowsOf(db().call(QLatin1String(c.procedure), c.args), c.columns), c.rows);
    }
}

TEST_P(PeriodListLookupsTest, TheOperatingRoomLogbookTakesTheSurgeonAndAmountOfEachClaim) {
    // The procedure's result is not returned here but stored in tbMedRepLogBook under the user
    // given, so the query below filters by EMP1 and book type OR.
    db().call("Davrelon.dbo.DavreRep_OrLogBook", {"06/10/2024", "06/10/2024", "EMP1"});
    const data::RecordSet rs = db().open(
        "SELECT IDNum, PatientName, ExamName, Doctor, Amount, SeqNo FROM Davrelon.tbMedRepLogBook "
        "WHERE UserID = 'EMP1' AND BookType = 'OR' ORDER BY SeqNo");
    QStringList rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        // Two fixed decimals make 2500.5 read "2500.50" and a missing amount "0.00". Passing all
        // the texts to one arg call keeps a percent sign in a name from being taken as a
        // placeholder.
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(rs.at(r, "IDNum").toString(), rs.at(r, "PatientName").toString(),
                         rs.at(r, "ExamName").toString(), rs.at(r, "Doctor").toString(),
                         QString::number(rs.at(r, "Amount").toDouble(), 'f', 2),
                         rs.at(r, "SeqNo").toString());
    }
    // The operation without a claim is none of the insurer's.
    EXPECT_EQ(rows, QStringList({"7001|SANTOS-CLAIM, ANA |Appendectomy|DR. LUNA|2500.50|1",
                                 "7002|REYES, LUZ M.|47562||0.00|2"}));
}

TEST_P(PeriodListLookupsTest, TheListsReadWithoutJitAndLeaveTheSettingAsItWas) {
    if (!db().isPostgres()) {
        // The jit setting belongs to PostgreSQL; on the other backend the helper just has to run
        // the query and return its row.
        EXPECT_EQ(server::openWithoutJit(db(), "SELECT 1 AS one", {}).at(0, "one").toInt(), 1);
        return;
    }
    // The server may have JIT on or off by default, so the test compares with the value found, not
    // with a fixed one.
    const QString before = db().scalar("SELECT current_setting('jit')").toString();
    // The query reads the setting while it runs under the helper, which is the only moment it must
    // be off.
    EXPECT_EQ(server::openWithoutJit(db(), "SELECT current_setting('jit') AS jit", {})
                  .at(0, "jit")
                  .toString(),
              "off");
    EXPECT_EQ(db().scalar("SELECT current_setting('jit')").toString(), before);
    // The table does not exist, so the statement fails: the error must reach the caller and the
    // setting must still be put back.
    EXPECT_THROW(server::executeWithoutJit(db(), "UPDATE Davrelon.tbNoSuchTable SET x = 1", {}),
                 data::DbError);
    // This read also needs a usable connection, since PostgreSQL refuses further queries in a
    // transaction that has failed until it is rolled back.
    EXPECT_EQ(db().scalar("SELECT current_setting('jit')").toString(), before);
}

INSTANTIATE_BACKENDS(PeriodListLookupsTest);

}  // namespace
