// The transmittal quality-objective report: the months a range asks for, the work table rebuilt
// in one transaction on both engines, and the window as the report list opens it.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "LookupDb.h"
#include "SaveChecks.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "data/Procedures.h"
#include "data/RecordSet.h"
#include "outside/QualityObjective.h"
#include "ui/Commands.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using testing_support::at;
using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

// Days are ignored and each month is given as its first day. 15 March to 2 March is therefore
// still one month, while 1 April to 31 March is none because the end month lies before the start
// month. An invalid start date also gives an empty list.
TEST(QualityObjectiveMonths, EveryMonthFromStartToEndAcrossYears) {
    const struct {
        QDate start;
        QDate end;
        QStringList months;
    } qoMonthCases[] = {
        {QDate(2021, 3, 15), QDate(2021, 3, 2), {"03/01/2021"}},
        {QDate(2021, 9, 30), QDate(2021, 10, 1), {"09/01/2021", "10/01/2021"}},
        {QDate(2023, 11, 5),
         QDate(2024, 2, 1),
         {"11/01/2023", "12/01/2023", "01/01/2024", "02/01/2024"}},
        {QDate(2021, 4, 1), QDate(2021, 3, 31), {}},
        {QDate(2022, 1, 1), QDate(2021, 12, 31), {}},
        {QDate(), QDate(2021, 1, 1), {}},
    };
    for (const auto& c : qoMonthCases) {
        EXPECT_EQ(outside::qualityObjectiveMonths(c.start, c.end), c.months)
            << c.start.toString().toStdString();
    }
    const QStringList fifteen =
        outside::qualityObjectiveMonths(QDate(2020, 1, 1), QDate(2021, 3, 1));
    // Twelve months of 2020 and three of 2021. The size is asserted first because index 11,
    // December 2020, is read next.
    ASSERT_EQ(fifteen.size(), 15);
    EXPECT_EQ(fifteen.first(), "01/01/2020");
    EXPECT_EQ(fifteen[11], "12/01/2020");
    EXPECT_EQ(fifteen.last(), "03/01/2021");
}

// Four claims, discharged at the edges of February, March and April 2021, are the source rows; the
// tests compare the work table built from them.
class QualityObjective : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // 101 and 102 sit at the two ends of March, 102 in its last second. 103 starts April at
        // midnight and was never transmitted, and 104 falls in the last second of February. A
        // month limit that is off by a second would move one of them.
        claim("101", "DELA CRUZ", "JUAN", "P", at(2021, 3, 1, 10), at(2021, 3, 20, 9), "T-1");
        claim("102", "O'NEIL", "NIÑA", "", at(2021, 3, 31, 23, 59, 59), at(2021, 6, 1), "T'2");
        claim("103", "REYES", "ANA", "", at(2021, 4, 1, 0, 0, 0), QVariant(), "");
        claim("104", "SANTOS", "BEN", "", at(2021, 2, 28, 23, 59, 59), at(2021, 3, 1), "T-3");
    }
    // GoogleTest calls this even when SetUp was skipped, so it also has to work with no window
    // open. Windows go first, before the base fixture takes down what it set up.
    void TearDown() override {
        ui::Instances::unloadAll();
        BackendTest::TearDown();
    }
    void claim(const char* id, const char* last, const char* first, const char* middle,
               const QDateTime& discharged, const QVariant& transmitted, const char* number) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"LastName", last},
                                         {"FirstName", first},
                                         {"MiddleName", middle},
                                         {"DcrDate", discharged},
                                         {"TransDate", transmitted},
                                         {"TransmittalNum", number}});
    }
    QStringList table() {
        QStringList rows;
        const data::RecordSet rs = db().open(
            "SELECT ReportMonth, IDNum, PatientName, TransmittalNum, DischargeDate, TransDate, "
            "DaysToTransmit, WithinTarget FROM Davrelon.tbmedQO ORDER BY ReportMonth, IDNum");
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.fieldCount(); ++c) {
                const QVariant v = rs.at(r, c);
                // The numbers are positions in the SELECT above: the report month, the discharge
                // date and the transmittal date. Formatting them here gives the same text on both
                // engines and an empty cell for a missing date. A change in the column order has
                // to be followed here.
                cells << (c == 0 || c == 4 || c == 5 ? v.toDate().toString("MM/dd/yyyy")
                                                     : v.toString());
            }
            rows << cells.join("|");
        }
        return rows;
    }
};

TEST_P(QualityObjective, TheMonthsRowsWithDaysAndTarget) {
    // A leftover row that the rebuild must remove.
    db().execute("INSERT INTO Davrelon.tbmedQO (IDNum) VALUES ('OLD')");
    outside::generateQualityObjective(db(), {"03/01/2021", "04/01/2021"});
    // Days are counted between calendar dates, not in full 24 hours: 101 runs from 10:00 on 1
    // March to 9:00 on 20 March and still counts 19. 102 takes 30 + 31 + 1 = 62 days and misses
    // the target. 103, not transmitted, has no day count and is also 0. 104 belongs to February
    // and is left out.
    EXPECT_EQ(table(), (QStringList{
                           "03/01/2021|101|DELA CRUZ, JUAN P|T-1|03/01/2021|03/20/2021|19|1",
                           "03/01/2021|102|O'NEIL, NIÑA|T'2|03/31/2021|06/01/2021|62|0",
                           "04/01/2021|103|REYES, ANA||04/01/2021|||0",
                       }));
    // Every statement of the rebuild fails alone: the table is left as it was.
    EXPECT_GT(testing_support::expectEachFailureLeavesTables(
                  db(), {"Davrelon.tbmedQO"},
                  [&] {
                      // Other months than the first run, so the finished table would differ and a
                      // half-done rebuild would show.
                      outside::generateQualityObjective(db(), {"02/01/2021", "03/01/2021"});
                  }),
              2);
}

TEST_P(QualityObjective, TheWindowGeneratesMonthByMonthAndPrints) {
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    QStringList calls;
    QList<int> progressAtCall;
    QProgressBar* progress = nullptr;
    const data::Procedure* real = data::Procedures::find("DavreRep_GenerateQualityObjective");
    ASSERT_NE(real, nullptr);
    const data::Procedure generate = *real;
    auto recorder = data::Procedures::standIn(
        "DavreRep_GenerateQualityObjective", [&](data::Db& d, const QVariantList& args) {
            // Notes the month asked for and where the progress bar stood, then lets the real work
            // go on, so the table is really rebuilt. The -1 marks a call made before the bar was
            // known.
            calls << args.value(0).toString();
            progressAtCall << (progress != nullptr ? progress->value() : -1);
            return generate(d, args);
        });
    QVariantMap printed;
    // Takes the place of the report viewer and keeps only the arguments it was opened with.
    auto viewer = ui::Windows::standIn("frmView", ui::WindowEntry{[&](const ui::WindowArgs& a) {
                                                                      printed = a;
                                                                      return QVariant();
                                                                  },
                                                                  {}});
    const auto months = [](QDialog& d, const QDate& start, const QDate& end) {
        child<QDateEdit>(d, "dtpStartDate")->setDate(start);
        child<QDateEdit>(d, "dtpEndDate")->setDate(end);
        QTest::mouseClick(child<QPushButton>(d, "cmdGenerate"), Qt::LeftButton);
    };
    dialogs.expect("frmGenerateQO", [&](QDialog& d) {
        testing_support::screenshot(d, "frmGenerateQO");
        progress = child<QProgressBar>(d, "pb1");
        EXPECT_EQ(child<QDateEdit>(d, "dtpStartDate")->date(), QDate::currentDate());
        EXPECT_EQ(child<QDateEdit>(d, "dtpStartDate")->displayFormat(), "M/yyyy");
        EXPECT_EQ(progress->maximum(), 10000);
        // The start day is later than the end day, yet the range is accepted, as both lie in
        // March.
        months(d, QDate(2021, 3, 20), QDate(2021, 3, 5));
        EXPECT_EQ(calls, QStringList{"03/01/2021"});
        // The bar is still at 0 when the only month is requested and full afterwards.
        EXPECT_EQ(progressAtCall, QList<int>{0});
        EXPECT_EQ(progress->value(), 10000);
        EXPECT_EQ(table().size(), 2);
        calls.clear();
        months(d, QDate(2020, 11, 1), QDate(2021, 2, 1));
        EXPECT_EQ(calls, (QStringList{"11/01/2020", "12/01/2020", "01/01/2021", "02/01/2021"}));
        // The March rows of the previous run are gone, and of the four months only February 2021
        // has a discharge. One second before midnight to the next date counts as one day.
        EXPECT_EQ(table(), QStringList{"02/01/2021|104|SANTOS, BEN|T-3|02/28/2021|03/01/2021|1|1"});
        calls.clear();
        months(d, QDate(2021, 9, 1), QDate(2021, 8, 1));
        // The range is refused before the procedure is reached, so the row from the previous run
        // survives.
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_EQ(messages.last().text,
                  "Invalid Date! End date must be higher than the start date.");
        EXPECT_EQ(table().size(), 1);  // nothing deleted
        QTest::mouseClick(child<QPushButton>(d, "cmdPrint"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "cmdclose"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    // The command is dereferenced below, so a missing one must end the test here.
    ASSERT_NE(ui::Commands::find("frmReportList", "mnuGenerateQO"), nullptr);
    QWidget host;
    (*ui::Commands::find("frmReportList", "mnuGenerateQO"))(host);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(printed, (QVariantMap{{"WhatReport", 51}}));
    // The refused range is the only message; generating and printing gave none.
    EXPECT_EQ(messages.count(), 1);
}

INSTANTIATE_BACKENDS(QualityObjective);

}  // namespace
