// The case-rate master stores and checks as functions: tables of the worked examples, each save
// failing at every statement, and two workstations drawing numbers at once.
#include <gtest/gtest.h>

#include <set>

#include "LookupDb.h"
#include "MasterRecordTables.h"
#include "SaveChecks.h"
#include "TestDb.h"
#include "Workstations.h"
#include "data/BenefitDays.h"
#include "data/CaseRateCodes.h"
#include "data/CaseRatePackages.h"
#include "data/CaseRateTerms.h"
#include "data/Db.h"
#include "data/DoctorAccreditation.h"
#include "data/EntryChecks.h"

namespace {

using testing_support::Backend;

// The patient and the dependents draw on separate pools of the same size, and neither falls below
// 0. The pools meet at one point: once the patient's own days exceed the limit, the dependents get
// nothing. With 45 days used they keep 45 - 20 = 25; with 46 they keep 0.
TEST(BenefitDays, AvailableDaysOfThePatientAndTheOtherDependents) {
    struct Case {
        bool hemodialysis;
        const char* own;
        const char* others;
        const char* available;
        const char* othersAvailable;
    };
    // An empty text counts as 0 days, and a text is read by its leading number, so "7 days" leaves
    // 45 - 7 = 38. Halves are kept: 12.5 leaves 32.5.
    const Case cases[] = {
        {false, "0", "0", "45", "45"},      {false, "10", "5", "35", "40"},
        {false, "45", "20", "0", "25"},  // exactly at the limit: the dependents' days count
        {false, "46", "20", "0", "0"},   // above it: none left for them
        {false, "60", "0", "0", "0"},       {false, "12.5", "50", "32.5", "0"},
        {true, "90", "30", "0", "60"},      {true, "91", "30", "0", "0"},
        {true, "20", "0", "70", "90"},      {false, "", "", "45", "45"},
        {false, "7 days", "3", "38", "42"},
    };
    for (const Case& c : cases) {
        const int limit = data::benefits::daysLimit(c.hemodialysis);
        EXPECT_EQ(limit, c.hemodialysis ? 90 : 45);
        EXPECT_EQ(data::benefits::availableDays(limit, c.own), c.available) << c.own;
        EXPECT_EQ(data::benefits::otherAvailableDays(limit, c.own, c.others), c.othersAvailable)
            << c.own << " " << c.others;
    }
}

TEST(Accreditation, NumberAndDatesChecks) {
    using data::accreditation::Fault;
    const QDate from(2024, 1, 1);
    const QDate to(2026, 12, 31);
    const QDate none = data::accreditation::noDate();
    struct Case {
        const char* number;
        QDate from;
        QDate to;
        Fault fault;
    };
    // The length must be 12 to 14 after trimming. One day may be both start and end, but an absent
    // date on either side is a fault of the dates.
    const Case cases[] = {
        {"123456789012", from, to, Fault::None},        // 12
        {"12-345678901-2", from, to, Fault::None},      // 14, dashes counted
        {"  1234-5678-9012  ", from, to, Fault::None},  // trimmed: 14
        {"12345678901", from, to, Fault::Number},       // 11
        {"123456789012345", from, to, Fault::Number},   // 15
        {"", from, to, Fault::Number},
        {"123456789012", none, to, Fault::Dates},
        {"123456789012", from, none, Fault::Dates},
        {"123456789012", to, from, Fault::Dates},  // the end before the start
        {"123456789012", from, from, Fault::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data::accreditation::check(c.number, c.from, c.to), c.fault) << c.number;
    }
    EXPECT_EQ(data::accreditation::remark(" D100 ", from, to, " 12-345678901-2 "),
              "Dr. D100; Validation Date 01/01/2024 - 12/31/2026; AccrNo. 12-345678901-2");
}

TEST(CaseRateTerms, ConditionsAndRequiredFields) {
    // Matching is exact, so "all" in small letters gives 0 like an unknown word. The way back
    // gives an empty text for a code outside the list, here 7.
    const std::pair<const char*, int> codes[] = {
        {"Above", 1}, {"Below", 2}, {"Only", 3}, {"All", 4}, {"all", 0}, {"", 0}, {"Over", 0}};
    for (const auto& [text, code] : codes) {
        EXPECT_EQ(data::caserateterms::conditionCode(text), code) << text;
    }
    EXPECT_EQ(data::caserateterms::conditionText(3), "Only");
    EXPECT_EQ(data::caserateterms::conditionText(7), "");
    struct Case {
        const char* hours;
        const char* condition;
        const char* age;
        bool filled;
    };
    // Hours and a condition are needed, and an age too unless the condition is "All". The check
    // concerns presence and not meaning: a single blank counts as filled, and so does "Over", for
    // which conditionCode gives 0.
    const Case cases[] = {
        {"24", "Above", "5", true}, {"24", "All", "", true}, {"24", "All", "5", true},
        {"24", "Above", "", false}, {"", "All", "", false},  {"", "Above", "5", false},
        {" ", "Only", " ", true},   {"24", "", "5", false},  {"24", "Over", "5", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data::caserateterms::fieldsFilled(c.hours, c.condition, c.age), c.filled)
            << c.hours << "/" << c.condition << "/" << c.age;
    }
}

TEST(CaseRateCodes, AmountTextsAsNumbers) {
    // Amounts stay texts in the entry until packageNumbers turns them into numbers. Outer blanks
    // and thousands commas are accepted, an empty text is 0, and toString drops the closing zero
    // of 15,000.50.
    data::caserates::CodeEntry e;
    e.amount = " 15,000.50 ";
    e.hci = "";
    e.pf = "4500";
    const data::caserates::PackageNumbers n = data::caserates::packageNumbers(e);
    EXPECT_EQ(n.amount.toString(), "15000.5");
    EXPECT_EQ(n.hci.toString(), "0");
    e.pf = "45OO";
    try {
        data::caserates::packageNumbers(e);
        // Reached when nothing was thrown. Without it the test would pass silently, because the
        // check of the message sits in the handler.
        FAIL() << "45OO was read as a number";
    } catch (const data::EntryRefused& refused) {
        EXPECT_TRUE(refused.description().startsWith("The professional fee is not an amount"))
            << refused.description().toStdString();
    }
    // The LIKE wildcards and the backslash each get a backslash before them, so that they match as
    // typed; the closing % is the one character left to work as a wildcard.
    EXPECT_EQ(data::caserates::startPattern("1%_\\"), "1\\%\\_\\\\%");
}

// ---- both engines ----

class CaseRateSaves : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip in the base class ends the base SetUp and not this one, so the state is asked
        // before the database is touched.
        if (IsSkipped()) {
            return;
        }
        // 7 is the largest package number here, which is why the tests below expect the next new
        // package to be 8.
        insert("Davrelon.tbMedPackage", {{"PackageID", 7},
                                         {"Package", "P7"},
                                         {"Amount", 1000},
                                         {"PF", 300},
                                         {"CaseType", "1"}});
        insert("Davrelon.tbMed_MedicalCaseRates",
               {{"ICDCode", "J18.9"}, {"Description", "PNEUMONIA"}, {"PackageID", 7}});
        insert("Build_File.tbcoDoctor", {{"DoctorID", "D1"}, {"LastName", "Reyes"}});
    }
    const QStringList& tables = masters_test::masterRecordTables();
};

// Every save goes through the same helper, which compares the listed tables after a failure. The
// minimum on its returned count keeps the check from passing when a save hardly reached the
// database.
TEST_P(CaseRateSaves, EachSaveFailingAtAnyStatementWritesNothing) {
    data::caserates::CodeEntry add;
    add.code = "A90";
    add.description = "DENGUE";
    add.caseType = "DENGUE";
    add.amount = "100";
    EXPECT_GE(testing_support::expectEachFailureLeavesTables(
                  db(), tables, [&] { data::caserates::addCode(db(), add, "E100"); }),
              5);
    // The code exists already, but the empty package number makes the update create a package as
    // well, so a failure halfway has rows of more than one table to take back.
    data::caserates::CodeEntry edit = add;
    edit.code = "J18.9";
    edit.packageId = "";
    EXPECT_GE(testing_support::expectEachFailureLeavesTables(
                  db(), tables, [&] { data::caserates::updateCode(db(), edit, "E100"); }),
              5);
    data::caserateterms::Term t{"J18.9", "5", 1, "24", true};
    EXPECT_GE(testing_support::expectEachFailureLeavesTables(
                  db(), tables, [&] { data::caserateterms::addTerm(db(), "E100", t); }),
              3);
    EXPECT_GE(testing_support::expectEachFailureLeavesTables(
                  db(), tables,
                  [&] {
                      data::accreditation::save(db(), "E100", "D1", "123456789012",
                                                QDate(2024, 1, 1), QDate(2025, 1, 1), 0);
                  }),
              2);
    data::packages::Package p;
    p.name = "NEW";
    EXPECT_GE(testing_support::expectEachFailureLeavesTables(
                  db(), tables, [&] { data::packages::savePackage(db(), "", p, 0, "E100"); }),
              2);
}

TEST_P(CaseRateSaves, EditingACodeWithoutAPackageGivesItANewOne) {
    insert("Davrelon.tbMed_Procedures", {{"RVSCode", "44970"}, {"Description", "APPY"}});
    data::caserates::CodeEntry e;
    e.kind = data::caserates::CodeKind::RVS;
    e.code = "44970";
    e.description = "appendectomy";
    e.amount = "24000";
    const data::caserates::SavedCode saved = data::caserates::updateCode(db(), e, "E100");
    // The entry names no package, so one is made with the number after 7, written into the code's
    // row and named in the remark.
    EXPECT_EQ(saved.packageId, 8);
    EXPECT_EQ(saved.remark, "Updated RVSCode :44970 PackageID: 8");
    EXPECT_EQ(db().scalar("SELECT PackageID FROM Davrelon.tbMed_Procedures").toInt(), 8);
    EXPECT_EQ(
        db().scalar("SELECT CaseType FROM Davrelon.tbMedPackage WHERE PackageID = 8").toString(),
        "2");
}

TEST_P(CaseRateSaves, ThePackageEditorStoresTheSumAndTheFlags) {
    data::packages::Package p;
    p.name = " CATARACT ";
    p.hospital = ui::Money(5000);
    p.pf = ui::Money(2000);
    p.active = p.surgical = p.allowSlashing = p.zBenefit = p.allowSecondCR = true;
    // An empty package number with version 0 asks for a new package. The blanks around the name
    // are dropped on the way in.
    EXPECT_EQ(data::packages::savePackage(db(), "", p, 0, "E100"), 8);
    const data::RecordSet rs = data::packages::loadPackageList(db());
    ASSERT_EQ(rs.recordCount(), 2);
    // The list shows the hospital part by itself, while the Amount column below holds both parts:
    // 5000 + 2000 = 7000.
    EXPECT_DOUBLE_EQ(rs.at(1, "Hospital").toDouble(), 5000);
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT Amount FROM Davrelon.tbMedPackage WHERE PackageID = 8").toDouble(),
        7000);
    const auto back = data::packages::loadPackage(db(), "8");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, "CATARACT");
    EXPECT_TRUE(back->active && back->surgical && back->allowSlashing && back->zBenefit &&
                back->allowSecondCR);
    // Flags must be cleared as well as set; a save that wrote only the true ones would leave the
    // old values. The version passed is now 1, the one the first save left in the row.
    p.active = p.surgical = p.allowSlashing = p.zBenefit = p.allowSecondCR = false;
    EXPECT_EQ(data::packages::savePackage(db(), "8", p, 1, "E100"), 8);
    const auto off = data::packages::loadPackage(db(), "8");
    EXPECT_FALSE(off->active || off->surgical || off->allowSlashing || off->zBenefit ||
                 off->allowSecondCR);
    EXPECT_EQ(db().scalar("SELECT Type FROM Davrelon.tbMedPackage WHERE PackageID = 8").toString(),
              "M");
    db().execute("DELETE FROM Davrelon.tbMedPackage");
    EXPECT_EQ(data::packages::savePackage(db(), "", p, 0, "E100"), 1);  // an empty table: 1
}

TEST_P(CaseRateSaves, TermNumbersFollowTheLargestAndReuseADeletedHighest) {
    data::caserateterms::Term t{"J18.9", "5", 1, "24", true};
    EXPECT_EQ(data::caserateterms::addTerm(db(), "E100", t), 1);
    EXPECT_EQ(data::caserateterms::addTerm(db(), "E100", t), 2);
    EXPECT_EQ(data::caserateterms::addTerm(db(), "E100", t), 3);
    // The next number is the largest of the code plus one. With 3 deleted the largest is 2, so 3
    // comes again; with 1 deleted the largest is still 3, so 4 follows. Another code counts from 1
    // by itself.
    data::caserateterms::deleteTerm(db(), "E100", "J18.9", 3, 1);
    EXPECT_EQ(data::caserateterms::addTerm(db(), "E100", t), 3);
    data::caserateterms::deleteTerm(db(), "E100", "J18.9", 1, 1);
    EXPECT_EQ(data::caserateterms::addTerm(db(), "E100", t), 4);  // lower gaps stay
    t.code = "A09";
    EXPECT_EQ(data::caserateterms::addTerm(db(), "E100", t), 1);
}

TEST_P(CaseRateSaves, TwoWorkstationsAddingTermsOfOneCodeNeverShareANumber) {
    const QString location = fx().db().location();
    constexpr int kRounds = 15;
    const auto done = testing_support::twoWorkstations(
        location, "A", "B", kRounds, [](data::Db& db, const QString& w, int i) {
            data::caserateterms::Term t{"J18.9", QString::number(i), 1,
                                        w == QLatin1String("A") ? "24" : "48", true};
            return data::caserateterms::addTerm(db, w, t);
        });
    std::set<qint64> kept;
    for (const auto& step : done) {
        // A step that was not kept stored no term and is left out. The second part of insert's
        // result is false when the number is already in the set, that is, when it was drawn twice.
        if (step.kept) {
            EXPECT_TRUE(kept.insert(step.result).second) << step.result;
        }
    }
    EXPECT_EQ(static_cast<int>(kept.size()),
              db().scalar("SELECT COUNT(*) FROM Davrelon.tbmed_CaseRateTerms").toInt());
    // The set is sorted, so its last element is the largest number. As numbers start at 1 and do
    // not repeat, a largest number equal to the count means there is no gap: 30 kept steps must
    // end at 30.
    EXPECT_EQ(*kept.rbegin(), static_cast<qint64>(kept.size()));  // no number skipped
}

INSTANTIATE_BACKENDS(CaseRateSaves);

}  // namespace
