// The server side of the mandatory monthly hospital report, on both engines: the computed
// sections of a month built by hand, the stored lines and their store.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "LookupDb.h"
#include "SaveChecks.h"
#include "claims/MandatoryReport.h"
#include "data/DbError.h"
#include "data/EntryChecks.h"
#include "server/procedures/MandatoryCounts.h"

using testing_support::at;

namespace {

using mandatory_counts::CountedLine;
using mandatory_counts::Occurrence;

// Each occurrence is a patient, a line name and an NHIP flag, and each expected line is a name
// with its NHIP and non-NHIP counts. PNEUMONIA totals two patients, 1 (named twice, counted once)
// and 2, so it leads. ASTHMA and DENGUE tie at one patient each and fall in name order. The limit
// applies after sorting: with 2, DENGUE is the line dropped.
TEST(MandatoryCounts, TopLinesCountEachPatientOncePerLineMostFirstTiesByName) {
    const QList<Occurrence> occurrences = {
        {"1", "PNEUMONIA", true},  {"1", "PNEUMONIA", true},  // one patient, named twice
        {"2", "PNEUMONIA", false}, {"3", "DENGUE", true},    {"4", "ASTHMA", false},
        {"5", "", true},           {"6", "  ", false},  // no line
    };
    const struct {
        int limit;
        QList<CountedLine> expected;
    } cases[] = {
        {10, {{"PNEUMONIA", 1, 1}, {"ASTHMA", 0, 1}, {"DENGUE", 1, 0}}},
        {2, {{"PNEUMONIA", 1, 1}, {"ASTHMA", 0, 1}}},
        {0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mandatory_counts::topLines(occurrences, c.limit), c.expected) << c.limit;
    }
    // Unlike topLines, the caller's names decide which lines appear and in what order. VASECTOMY
    // has no patient and still gets a line of zeros, while PNEUMONIA and ASTHMA are left out
    // because they were not asked for.
    EXPECT_EQ(mandatory_counts::fixedLines(occurrences, {"DENGUE", "VASECTOMY"}),
              (QList<CountedLine>{{"DENGUE", 1, 0}, {"VASECTOMY", 0, 0}}));
}

// countOf reads the leading whole number, so "12abc" is 12, and text without one is 0. No value
// means the figure cannot be stored as a count: a fraction, or a number past the int range such as
// 2147483648. Callers must keep that case apart from 0.
TEST(MandatoryFigures, TypedFiguresAndStoredOnes) {
    const struct {
        const char* typed;
        std::optional<int> count;
    } cases[] = {
        {"7", 7},
        {"", 0},
        {"  12 ", 12},
        {"abc", 0},
        {"12abc", 12},
        {"-3", -3},
        {"12.5", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(claims::mandatory::countOf(QString::fromUtf8(c.typed)), c.count) << c.typed;
    }
    // Zero and null both come back as a blank cell, so after a reload a stored 0 looks the same as
    // a figure that was not typed.
    EXPECT_EQ(claims::mandatory::storedFigureText(0), "");
    EXPECT_EQ(claims::mandatory::storedFigureText(QVariant()), "");
    EXPECT_EQ(claims::mandatory::storedFigureText(7), "7");
    // The section letter decides how an apostrophe is stored: A turns it into a backtick and C
    // keeps it. withApostrophes reverses the swap for each backtick in the text, not just the
    // first.
    EXPECT_EQ(claims::mandatory::storedDescription('A', "O'BRIEN"), "O`BRIEN");
    EXPECT_EQ(claims::mandatory::storedDescription('C', "O'BRIEN"), "O'BRIEN");
    EXPECT_EQ(claims::mandatory::withApostrophes("O`BRIEN`S"), "O'BRIEN'S");
}

// March 2024 built by hand: the first and the last day included, one patient a day outside on
// each side. Claims (tbMedPatient) make the NHIP patients.
class MandatoryProceduresTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip raised inside the base SetUp only returns from that function, so this one has to
        // check for itself before it inserts into a database that may not be there.
        if (IsSkipped()) {
            return;
        }
        patient("1000", at(2024, 2, 29, 23, 59, 59), "", true);    // the day before
        patient("1001", at(2024, 3, 1), "", true);                 // first day, midnight
        // Discharged in the last second of the month. A query that compared the discharge with
        // midnight of 03/31 would lose this patient, and with it the non-NHIP pneumonia and one of
        // the two deaths.
        patient("1002", at(2024, 3, 31, 23, 59, 59), "E", false);  // last day, died
        patient("1003", at(2024, 3, 15, 10), "", true);
        patient("1004", at(2024, 3, 10, 9), "", false);
        patient("1005", at(2024, 3, 12, 14), "E", true);  // died
        patient("1006", at(2024, 4, 1), "", false);       // the day after
        diagnosis("1000", "J18.9", "PNEUMONIA");
        diagnosis("1001", "J18.9", "PNEUMONIA");
        diagnosis("1002", "J18.9", "PNEUMONIA");
        diagnosis("1002", "J18.9", "PNEUMONIA");  // twice: counted once
        // Patient 1003 has both the caesarean itself and the reason for it. The section on
        // indications must list only BREECH PRESENTATION, while the causes of confinement list
        // both lines.
        diagnosis("1003", "O82", "DELIVERY BY CAESAREAN SECTION");
        diagnosis("1003", "O32.1", "BREECH PRESENTATION");
        diagnosis("1004", "O80", "NORMAL SPONTANEOUS DELIVERY");
        diagnosis("1005", "I21.9", "ACUTE MYOCARDIAL INFARCTION");
        diagnosis("1006", "O80", "NORMAL SPONTANEOUS DELIVERY");
        procedure("1003", "59514", "LOW TRANSVERSE CAESAREAN SECTION");
        procedure("1004", "59400", "ROUTINE OBSTETRIC CARE");
        procedure("1004", "58600", "TUBAL LIGATION, POSTPARTUM");
        // The only vasectomy belongs to a patient discharged after the month, so the sterilization
        // section must still show the VASECTOMY line, with 0/0.
        procedure("1006", "55250", "VASECTOMY");
        codes("H", 1, "BILATERAL TUBAL LIGATION", "RVS", {"58600"});
        codes("H", 2, "VASECTOMY", "RVS", {"55250"});
        // This line matches by diagnosis code or by procedure code. Patient 1003 fits through O82
        // and 59514, and 1004 through O80 and 59400, yet the expected figure is 1/1: a patient who
        // matches both ways counts once.
        codes("I", 1, "TOTAL NUMBER OF DELIVERIES", "ICD", {"O80", "O82"});
        codes("I", 1, "TOTAL NUMBER OF DELIVERIES", "RVS", {"59400", "59514"});
        codes("I", 2, "TOTAL NUMBER OF CEASARIAN CASES", "RVS", {"59514"});
    }
    // Admission is set three days before discharge, which puts some stays across a month's edge.
    // Patient 1001 was admitted on 27 February and belongs to March, while 1006 was admitted on 29
    // March and does not: the discharge date alone decides the month.
    void patient(const char* id, const QDateTime& discharged, const char* condition, bool claim) {
        insert("Patient_Data.tbPatient", {{"IDNum", id},
                                          {"HospNum", QStringLiteral("H") + id},
                                          {"AdmDate", discharged.addDays(-3)},
                                          {"DcrDate", discharged},
                                          {"Condition", condition}});
        // The claim row alone makes a patient NHIP, and it repeats the discharge date so that both
        // tables place the patient in the same month.
        if (claim) {
            insert("Davrelon.tbMedPatient",
                   {{"IDNum", id}, {"HospNum", QStringLiteral("H") + id}, {"DcrDate", discharged}});
        }
    }
    void diagnosis(const char* id, const char* code, const char* text) {
        // Diagnoses and procedures draw on one counter, so even the repeated diagnosis of 1002 is
        // a separate row with its own SeqNo.
        insert("Patient_Data.tbPatientDiagnosis",
               {{"IDNum", id}, {"ICDCode", code}, {"ICDDescription", text}, {"SeqNo", ++seq_}});
    }
    void procedure(const char* id, const char* code, const char* text) {
        insert("Patient_Data.tbPatientProcedure",
               {{"IDNum", id}, {"RVSCode", code}, {"Description", text}, {"SeqNo", ++seq_}});
    }
    void codes(const char* type, int line, const char* text, const char* kind,
               const QStringList& list) {
        // One row is written per code, each repeating the line's number and text. A line with both
        // kinds of code takes two calls with the same type, number and text.
        for (const QString& code : list) {
            insert("Davrelon.tbMedMandatoryCodes", {{"TransType", type},
                                                    {"LineNo", line},
                                                    {"Description", text},
                                                    {"CodeKind", kind},
                                                    {"Code", code}});
        }
    }
    // Each row as "description nhip/non-nhip".
    QStringList lines(const char* procedure, const char* start = "03/01/2024",
                      const char* end = "03/31/2024") {
        // The first column is read by position because its name differs between procedures,
        // ICDDiagnosis in one and SurgicalDesc in another. The two figures have the same names in
        // all of them.
        const data::RecordSet rs = db().call(procedure, {start, end});
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            out << QStringLiteral("%1 %2/%3")
                       .arg(rs.at(r, 0).toString(), rs.at(r, QStringLiteral("PHIC")).toString(),
                            rs.at(r, QStringLiteral("NONPHIC")).toString());
        }
        return out;
    }
    int seq_ = 0;
};

// The confinement, surgical and mortality lines come with the largest total first and ties by
// name. The sterilization and obstetrical lines keep the order of their line numbers, zeros
// included. Mortality looks only at 1002 and 1005, so pneumonia is 0/1 there against 1/1 among the
// causes of confinement.
TEST_P(MandatoryProceduresTest, TheMonthsSectionsCountItsPatients) {
    const struct {
        const char* procedure;
        const char* column;
        QStringList expected;
    } cases[] = {
        {"Davre_GetCausesOfConfinement",
         "ICDDiagnosis",
         {"PNEUMONIA 1/1", "ACUTE MYOCARDIAL INFARCTION 1/0", "BREECH PRESENTATION 1/0",
          "DELIVERY BY CAESAREAN SECTION 1/0", "NORMAL SPONTANEOUS DELIVERY 0/1"}},
        {"Davre_GetSurgicalOutput",
         "SurgicalDesc",
         {"LOW TRANSVERSE CAESAREAN SECTION 1/0", "ROUTINE OBSTETRIC CARE 0/1",
          "TUBAL LIGATION, POSTPARTUM 0/1"}},
        {"Davre_GetMortalityCensus",
         "ICDDiagnosis",
         {"ACUTE MYOCARDIAL INFARCTION 1/0", "PNEUMONIA 0/1"}},
        {"Davre_GetSurgicalSterilization",
         "Description",
         {"BILATERAL TUBAL LIGATION 0/1", "VASECTOMY 0/0"}},
        {"Davre_GetObstetricalProcedures",
         "Description",
         {"TOTAL NUMBER OF DELIVERIES 1/1", "TOTAL NUMBER OF CEASARIAN CASES 1/0"}},
        {"Davre_GetCesarianCasesIndications", "Description", {"BREECH PRESENTATION 1/0"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lines(c.procedure), c.expected) << c.procedure;
        // lines() reads this column by position and would not notice a changed name, so the name
        // is checked separately.
        EXPECT_EQ(db().call(c.procedure, {"03/01/2024", "03/31/2024"}).fieldName(0),
                  QLatin1String(c.column))
            << c.procedure;
        // A period that ends before it starts gives no lines at all, not even the zero lines that
        // the fixed sections otherwise show.
        EXPECT_EQ(lines(c.procedure, "03/31/2024", "03/01/2024"), QStringList()) << c.procedure;
    }
    // One day: only the patient of that day.
    EXPECT_EQ(lines("Davre_GetCausesOfConfinement", "03/01/2024", "03/01/2024"),
              QStringList({"PNEUMONIA 1/0"}));
}

TEST_P(MandatoryProceduresTest, TheFiguresAgreeWithThePatientsOfTheMonth) {
    // Confinement lines add up to each patient's distinct diagnoses: 1001, 1002 pneumonia;
    // 1003 two lines; 1004 and 1005 one each.
    int confinement = 0;
    int nhip = 0;
    const data::RecordSet causes =
        db().call("Davre_GetCausesOfConfinement", {"03/01/2024", "03/31/2024"});
    // The five lines add up as pneumonia 2 and one for each of the other four, which makes 6. A
    // limit that cut off a line, or the repeated diagnosis of 1002 counted twice, would break the
    // sum.
    for (int r = 0; r < causes.recordCount(); ++r) {
        confinement += causes.at(r, "PHIC").toInt() + causes.at(r, "NONPHIC").toInt();
        nhip += causes.at(r, "PHIC").toInt();
    }
    EXPECT_EQ(confinement, 6);
    EXPECT_EQ(nhip, 4);  // 1001, 1003 twice, 1005: the claims of the month
    const data::RecordSet obstetrical =
        db().call("Davre_GetObstetricalProcedures", {"03/01/2024", "03/31/2024"});
    const auto total = [](const data::RecordSet& rs, int r) {
        return rs.at(r, "PHIC").toInt() + rs.at(r, "NONPHIC").toInt();
    };
    EXPECT_GE(total(obstetrical, 0), total(obstetrical, 1));  // deliveries >= caesareans
    const data::RecordSet deaths =
        db().call("Davre_GetMortalityCensus", {"03/01/2024", "03/31/2024"});
    int died = 0;
    for (int r = 0; r < deaths.recordCount(); ++r) {
        died += total(deaths, r);
    }
    // The sum counts diagnoses of the dead rather than patients. It stays within two because each
    // has one distinct diagnosis; counting the repeated one of 1002 twice would give 3.
    EXPECT_LE(died, 2);  // 1002 and 1005
}

// The NHIP patients of the month are exactly those the register of patients with claims
// (daily discharges) lists for it; the monthly summary's insurer discharges count the same
// patients, and the NHIP deaths are the register's patients who died.
TEST_P(MandatoryProceduresTest, NhipIsThePatientsWithClaimsRegisterOfTheMonth) {
    const data::RecordSet listed =
        db().call("DavreRep_ViewerClaims", {"DISCHARGED", "03/01/2024", "03/31/2024", ""});
    QStringList ids;
    for (int r = 0; r < listed.recordCount(); ++r) {
        ids << listed.at(r, "IDNum").toString().trimmed();
    }
    // Sorted because the order of the register is not what is compared here.
    ids.sort();
    EXPECT_EQ(ids, QStringList({"1001", "1003", "1005"}));
    const data::RecordSet summary =
        db().call("DavreRep_MonthlySummaryActivity", {"03/15/2024", "1", "False"});
    // The summary is asked for with a day in mid-month and must still cover the whole month: 1001
    // left on the 1st, before that day, and is one of the three.
    EXPECT_EQ(summary.at(0, 0).toInt(), ids.size());
    int nhipDeaths = 0;
    const data::RecordSet deaths =
        db().call("Davre_GetMortalityCensus", {"03/01/2024", "03/31/2024"});
    for (int r = 0; r < deaths.recordCount(); ++r) {
        nhipDeaths += deaths.at(r, "PHIC").toInt();
    }
    EXPECT_EQ(nhipDeaths, 1);  // 1005, the register's only patient who died
}

TEST_P(MandatoryProceduresTest, StoredLinesComeBackForExactlyTheirPeriod) {
    // The values after the period are section, description, NHIP, non-NHIP and line number. The G
    // line is stored between the two A lines on purpose: the read must order by section and then
    // by line, not by time of storing.
    db().call("Davre_SaveMandatoryData", {"05/01/2009", "05/31/2009", "A", "PNEUMONIA", 12, 3, 1});
    db().call("Davre_SaveMandatoryData", {"05/01/2009", "05/31/2009", "G", "O`BRIEN", 0, 2, 1});
    db().call("Davre_SaveMandatoryData", {"05/01/2009", "05/31/2009", "A", "ASTHMA", 1, 0, 2});
    // Same start, section and line number, but the end is a day earlier. Both dates must match, or
    // this row would turn up as a fourth line below.
    db().call("Davre_SaveMandatoryData", {"05/01/2009", "05/30/2009", "A", "OTHER", 5, 5, 1});
    const data::RecordSet rs =
        db().call("Davre_GetMandatoryReportData", {"05/01/2009", "05/31/2009"});
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.at(0, "TransType").toString(), "A");
    EXPECT_EQ(rs.at(0, "Description").toString(), "PNEUMONIA");
    EXPECT_EQ(rs.at(0, "NHIP").toInt(), 12);
    EXPECT_EQ(rs.at(0, "NONNHIP").toInt(), 3);
    EXPECT_EQ(rs.at(1, "Description").toString(), "ASTHMA");
    EXPECT_EQ(rs.at(2, "Description").toString(), "O`BRIEN");
    // The printed section turns the backtick back.
    const data::RecordSet printed =
        db().call("DavreRep_MandatoryReportLines", {"05/01/2009", "05/31/2009", "G"});
    ASSERT_EQ(printed.recordCount(), 1);
    EXPECT_EQ(printed.at(0, "Description").toString(), "O'BRIEN");
}

// The store of a period: one transaction, the period's earlier lines replaced.
TEST_P(MandatoryProceduresTest, AStoreReplacesThePeriodWholeOrNotAtAll) {
    const QDate may1(2009, 5, 1);
    const QDate may31(2009, 5, 31);
    QList<claims::mandatory::Line> lines;
    for (int i = 1; i <= 44; ++i) {
        lines.append({QLatin1Char(i <= 10 ? 'A' : 'B'), i <= 10 ? i : i - 10,
                      QString::fromUtf8("O'BRIEN & <SONS> PEÑA"), QStringLiteral("7"), QString()});
    }
    // Each store as a window makes it: the period opened, then stored.
    const auto store = [&](const QDate& start, const QDate& end,
                           const QList<claims::mandatory::Line>& stored) {
        // openPeriod is an argument, so it runs before storeLines starts, and each store works
        // from the period as the previous store left it.
        claims::mandatory::storeLines(db(), start, end, stored, true,
                                      claims::mandatory::openPeriod(db(), start, end), "E100");
    };
    store(may1, may31, lines);
    store(may1, may31, lines);  // twice: 44, not 88
    // A period that differs only in its end date is a separate one: its 2 lines join the 44,
    // giving 46 in the table, and replace none of them.
    store(may1, QDate(2009, 5, 30), lines.mid(0, 2));
    EXPECT_EQ(
        db().open("SELECT COUNT(*) FROM Davrelon.tbMedStatisticsReport WHERE EndDate = ?", {may31})
            .at(0, 0)
            .toInt(),
        44);
    EXPECT_EQ(db().open("SELECT COUNT(*) FROM Davrelon.tbMedStatisticsReport").at(0, 0).toInt(),
              46);
    const data::RecordSet first = db().open(
        "SELECT Description, NHIP, NONNHIP FROM Davrelon.tbMedStatisticsReport "
        "WHERE EndDate = ? AND TransType = 'A' AND LineNo = 1",
        {may31});
    // Only the apostrophe changes on the way in; the ampersand, the angle brackets and the Ñ must
    // arrive as typed. The figure left null is stored as 0.
    EXPECT_EQ(first.at(0, 0).toString(), QString::fromUtf8("O`BRIEN & <SONS> PEÑA"));
    EXPECT_EQ(first.at(0, 1).toInt(), 7);
    EXPECT_EQ(first.at(0, 2).toInt(), 0);

    // A figure that is no count refuses the store before anything is written.
    QList<claims::mandatory::Line> bad = lines;
    // The bad figure sits in the last of the 44 lines, so the check has to go through the whole
    // list before the first write.
    bad[43].nhip = QStringLiteral("12.5");
    EXPECT_THROW(store(may1, may31, bad), data::EntryRefused);
    EXPECT_EQ(db().open("SELECT COUNT(*) FROM Davrelon.tbMedStatisticsReport").at(0, 0).toInt(),
              46);

    // A failure at any statement leaves the table as it was.
    lines[0].description = QStringLiteral("CHANGED");
    // The changed description makes the new set differ from the stored one, so a store that was
    // only partly undone would show in the comparison. The returned number of statements proves
    // that the failures reached the delete and each insert.
    const int statements = testing_support::expectEachFailureLeavesTables(
        db(), {"Davrelon.tbMedStatisticsReport"}, [&] { store(may1, may31, lines); });
    EXPECT_GE(statements, 45);  // the delete and 44 lines at least
}

INSTANTIATE_BACKENDS(MandatoryProceduresTest);

// Two workstations storing one period at once, each on its own connection: whatever the order,
// the period holds one whole set of 44 lines, all of one workstation's.
class MandatoryTwoWorkstationsTest : public ::testing::TestWithParam<testing_support::Backend> {};

TEST_P(MandatoryTwoWorkstationsTest, StoringOnePeriodAtOnceLeavesOneWholeSet) {
    testing_support::TestDb tdb(GetParam());
    REQUIRE_BACKEND(tdb);
    const QDate start(2009, 5, 1);
    const QDate end(2009, 5, 31);
    // Each thread raises only its own element, and both are read after the joins, so no lock is
    // needed.
    int stored[2] = {0, 0};
    // Each thread opens its own connection to the same database. The workstation's number goes
    // into each description, which is how a mixture of the two sets can be recognised afterwards.
    auto work = [&](int w) {
        data::Db db(tdb.location());
        QList<claims::mandatory::Line> lines;
        for (int i = 1; i <= 44; ++i) {
            lines.append({QLatin1Char(i <= 10 ? 'A' : 'B'), i <= 10 ? i : i - 10,
                          QStringLiteral("WORKSTATION %1").arg(w), QString::number(i), "1"});
        }
        for (int round = 0; round < 6; ++round) {
            // A refused store is an allowed outcome of the race. It must be caught here, since an
            // exception that leaves a thread's function ends the whole program.
            try {
                claims::mandatory::storeLines(db, start, end, lines, true,
                                              claims::mandatory::openPeriod(db, start, end),
                                              QStringLiteral("E%1").arg(w));
                ++stored[w];
            } catch (const data::DbError&) {
                // refused while the other stored the same lines: nothing of this one written
            }
        }
    };
    {
        std::thread a(work, 0);
        std::thread b(work, 1);
        a.join();
        b.join();
    }
    // How many of the 12 attempts succeed depends on timing, so only one success is required.
    // Without it the checks below would have nothing to look at.
    EXPECT_GT(stored[0] + stored[1], 0);
    data::Db& db = tdb.db();
    EXPECT_EQ(db.open("SELECT COUNT(*) FROM Davrelon.tbMedStatisticsReport").at(0, 0).toInt(), 44);
    // The count alone is not enough: 20 lines of one workstation and 24 of the other also make 44,
    // but they would show two descriptions.
    EXPECT_EQ(db.open("SELECT COUNT(DISTINCT Description) FROM Davrelon.tbMedStatisticsReport")
                  .at(0, 0)
                  .toInt(),
              1);
}

INSTANTIATE_BACKENDS(MandatoryTwoWorkstationsTest);

}  // namespace
