// The monthly summary of activities: its counts as a function, its procedures on both engines
// and its window driven by the controls' names.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "LookupDb.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "data/DbError.h"
#include "data/Procedures.h"
#include "printing/clsSummary.h"
#include "printing/engine/Report.h"
#include "printing/frmView.h"
#include "reports/frmMonthlySummary.h"
#include "server/procedures/MonthlySummaryCounts.h"
#include "state/Hospital.h"
#include "ui/Commands.h"
#include "ui/Instances.h"

using summary_counts::MonthFigures;
using summary_counts::Stay;
using testing_support::at;
using testing_support::child;

namespace {

// Six stays sit on and around the edges of March 2024, and the counting function is asked about
// three months, so an off-by-one at a month's first or last day changes some figure.
TEST(MandatorySummaryCounts, EachStayCountsInTheMonthsItTouches) {
    const QList<Stay> stays = {
        {QDate(2024, 2, 20), QDate(2024, 3, 1), true},   // carried over, out on the first day
        {QDate(2024, 2, 25), std::nullopt, false},       // carried over, still in
        {QDate(2024, 3, 1), QDate(2024, 3, 31), false},  // in and out within the month
        {QDate(2024, 3, 31), QDate(2024, 4, 1), true},   // admitted on the last day
        {QDate(2024, 1, 5), QDate(2024, 2, 29), true},   // gone before the month
        {QDate(2024, 4, 1), std::nullopt, false},        // admitted after it
    };
    // The figures stand in the order carried over, admitted, discharged with a claim, discharged
    // without, remaining. March: the first two stays are carried over, the third and fourth are
    // admitted, the first leaves with a claim and the third without, and the second and fourth
    // remain, giving 2, 2, 1, 1, 2.
    const struct {
        // The day picks its month and nothing more: March 15 and March 1 expect the same figures.
        QDate day;
        MonthFigures expected;
    } cases[] = {
        {QDate(2024, 3, 15), {2, 2, 1, 1, 2}},
        {QDate(2024, 3, 1), {2, 2, 1, 1, 2}},
        {QDate(2024, 4, 30), {2, 1, 1, 0, 2}},
        {QDate(2024, 2, 1), {1, 2, 1, 0, 2}},
    };
    for (const auto& c : cases) {
        const MonthFigures f = summary_counts::monthFigures(stays, c.day);
        EXPECT_EQ(f, c.expected) << c.day.toString().toStdString();
        // The five figures have to balance within a month. For March that is 2 + 2 - (1 + 1) = 2.
        EXPECT_EQ(f.remaining, f.prevMonth + f.admitted - (f.nhip + f.nonNhip));
    }
    // The next month starts with what this one leaves.
    EXPECT_EQ(summary_counts::monthFigures(stays, QDate(2024, 4, 1)).prevMonth,
              summary_counts::monthFigures(stays, QDate(2024, 3, 1)).remaining);
}

// Puts the same six stays into real tables, now with times of day, so that the stored procedures
// meet the month edges the function test uses. The base class supplies the engine under test; each
// test starts from these rows and reads the figures through figure().
class MandatorySummaryProceduresTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip raised in the base SetUp ends that function but not this one, so without this
        // return the inserts would go on against a backend that is not there.
        if (IsSkipped()) {
            return;
        }
        // Midnight opening March 1 belongs to March: this discharge is the one March counts with a
        // claim.
        stay("2001", at(2024, 2, 20, 8), at(2024, 3, 1, 0, 0), true);
        stay("2002", at(2024, 2, 25, 8), QVariant(), false);
        stay("2003", at(2024, 3, 1, 0, 0), at(2024, 3, 31, 23, 59, 59), false);
        stay("2004", at(2024, 3, 31, 23), at(2024, 4, 1, 1), true);
        // The last second of February 29 is still February, so this stay must be absent from
        // March's carried-over count and from its discharges.
        stay("2005", at(2024, 1, 5, 8), at(2024, 2, 29, 23, 59, 59), true);
        stay("2006", at(2024, 4, 1, 0, 0), QVariant(), false);
    }
    // Adds one stay. A null discharge date means the patient is still in.
    void stay(const char* id, const QDateTime& admitted, const QVariant& discharged, bool claim) {
        insert("Patient_Data.tbPatient",
               {{"IDNum", id}, {"HospNum", "H1"}, {"AdmDate", admitted}, {"DcrDate", discharged}});
        // The matching row in tbMedPatient is what moves a discharge from section 3 to section 1;
        // the patient row is the same in both cases.
        if (claim) {
            insert("Davrelon.tbMedPatient", {{"IDNum", id}, {"HospNum", "H1"}});
        }
    }
    // Asks for one section of the month's summary and returns its number. The date goes in as
    // MM/dd/yyyy text, and reuse is the text "True" or "False", choosing between the stored figure
    // and a fresh count.
    int figure(const char* date, int section, const char* reuse) {
        const data::RecordSet rs = db().call("Davrelon.dbo.DavreRep_MonthlySummaryActivity",
                                             {date, QString::number(section), reuse});
        EXPECT_EQ(rs.recordCount(), 1);
        return rs.at(0, 0).toInt();
    }
};

TEST_P(MandatorySummaryProceduresTest, TheMonthsFiguresAgreeAndAreStoredUnderTheDate) {
    const char* columns[] = {"PHICBenefit", "No. Admitted", "No. Discharge", "No. Remaining",
                             "No. PrevMonth"};
    for (int n = 1; n <= 5; ++n) {
        // The column's name depends on the section asked for. The call here leaves out the
        // database and owner prefix that figure() writes, so both spellings have to reach the
        // procedure.
        EXPECT_EQ(db().call("DavreRep_MonthlySummaryActivity",
                            {"03/15/2024", QString::number(n), "False"})
                      .fieldName(0),
                  QLatin1String(columns[n - 1]));
    }
    const int nhip = figure("03/15/2024", 1, "False");
    const int admitted = figure("03/15/2024", 2, "False");
    const int others = figure("03/15/2024", 3, "False");
    const int remaining = figure("03/15/2024", 4, "False");
    const int previous = figure("03/15/2024", 5, "False");
    // With a claim: 2001. Admitted: 2003 and 2004. Without a claim: 2003. Remaining: 2002 and
    // 2004. Carried over: 2001 and 2002.
    EXPECT_EQ(QList<int>({nhip, admitted, others, remaining, previous}),
              QList<int>({1, 2, 1, 2, 2}));
    EXPECT_EQ(remaining, previous + admitted - (nhip + others));
    // April's carried-over count has to equal what March left, here 2, although the two come from
    // separate calls.
    EXPECT_EQ(figure("04/15/2024", 5, "False"), remaining);

    for (int n = 1; n <= 5; ++n) {
        // The insert runs twice per section, and the count of 5 below shows that a repeat adds no
        // second row for the same date and section.
        db().call("DavreRep_InsertMonthlySummaryActivity", {"03/15/2024", QString::number(n)});
        db().call("DavreRep_InsertMonthlySummaryActivity", {"03/15/2024", QString::number(n)});
    }
    EXPECT_EQ(db().open("SELECT COUNT(*) FROM Davrelon.Davre_SummaryMonthlyActivities "
                        "WHERE StartMonth = ?",
                        {QDate(2024, 3, 15)})
                  .at(0, 0)
                  .toInt(),
              5);
    // Reused: the stored figure, even when the month has changed since.
    db().execute("UPDATE Davrelon.Davre_SummaryMonthlyActivities SET Value = 77 WHERE Section = 2");
    // Counting gives 2, so 77 can come from nowhere but the stored row; that is how the two modes
    // are told apart.
    EXPECT_EQ(figure("03/15/2024", 2, "True"), 77);
    EXPECT_EQ(figure("03/15/2024", 2, "False"), 2);
    EXPECT_EQ(figure("03/16/2024", 2, "True"), 2);  // another date: nothing stored, counted
    // There are five sections, so 6 is an error even in reuse mode, and storing under an empty
    // date is one too. Neither may pass as a zero or an empty result.
    EXPECT_THROW(db().call("DavreRep_MonthlySummaryActivity", {"03/15/2024", "6", "True"}),
                 data::DbError);
    EXPECT_THROW(db().call("DavreRep_InsertMonthlySummaryActivity", {"", "1"}), data::DbError);
}

INSTANTIATE_BACKENDS(MandatorySummaryProceduresTest);

// The window, with the server's two procedures standing in: what they are asked, in order.
class MandatorySummaryWindowTest : public ::testing::Test {
  protected:
    // The database exists before the window is built, and Form_Load is called by hand because the
    // window is not shown here.
    void SetUp() override {
        fx_ = std::make_unique<testing_support::LookupDb>(testing_support::Backend::SQLite);
        window_ = std::make_unique<reports::frmMonthlySummary>();
        window_->Form_Load();
    }
    // Takes things down in the reverse of SetUp, so the window is gone before the database it was
    // working with.
    void TearDown() override {
        window_.reset();
        fx_.reset();
    }
    reports::frmMonthlySummary& w() { return *window_; }
    QLineEdit* box(const char* name) { return child<QLineEdit>(w(), name); }
    QPushButton* button(const char* name) { return child<QPushButton>(w(), name); }
    // Stands in for the two procedures: each section gives its figure (section 1 every value
    // of its list, one row each).
    void serve(QList<QVariant> first, QVariant admitted, QVariant others, QVariant remaining,
               QVariant previous) {
        insertIn_.emplace(data::Procedures::standIn(
            "DavreRep_InsertMonthlySummaryActivity", [this](data::Db&, const QVariantList& a) {
                calls_ << "insert " + a.value(0).toString() + " " + a.value(1).toString();
                return data::RecordSet();
            }));
        readIn_.emplace(data::Procedures::standIn(
            "DavreRep_MonthlySummaryActivity",
            [this, first, admitted, others, remaining, previous](data::Db&, const QVariantList& a) {
                // The call is noted before a failure can be thrown, so a failed read still appears
                // in the list.
                calls_ << "read " + a.value(0).toString() + " " + a.value(1).toString() + " " +
                              a.value(2).toString();
                // The flag is read through this at call time, so a test can switch failure on
                // after serve(); the figures, in contrast, are copied when serve() runs.
                if (fail_) {
                    throw data::DbError("the server is down");
                }
                const int n = a.value(1).toInt();
                const char* names[] = {"PHICBenefit", "No. Admitted", "No. Discharge",
                                       "No. Remaining", "No. PrevMonth"};
                // The column carries the name the real procedure gives it. The section must lie
                // between 1 and 5, since it indexes the array directly.
                data::RecordSet rs({QString::fromLatin1(names[n - 1])});
                // Section 1 hands over its whole list, one row per value; the other four make a
                // list of one, which may hold a null.
                const QList<QVariant> values = n == 1 ? first
                                                      : QList<QVariant>{n == 2   ? admitted
                                                                        : n == 3 ? others
                                                                        : n == 4 ? remaining
                                                                                 : previous};
                for (const QVariant& v : values) {
                    rs.addRow({v});
                }
                return rs;
            }));
    }
    // One section's row is enough for the window to regard the date as already generated.
    void storeMonth(const QDate& date) {
        fx_->insert("Davrelon.Davre_SummaryMonthlyActivities",
                    {{"StartMonth", date}, {"Section", 1}, {"Value", 12}});
    }

    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
    std::unique_ptr<testing_support::LookupDb> fx_;
    std::unique_ptr<reports::frmMonthlySummary> window_;
    std::optional<data::Procedures::StandIn> insertIn_;
    std::optional<data::Procedures::StandIn> readIn_;
    QStringList calls_;
    bool fail_ = false;
};

TEST_F(MandatorySummaryWindowTest, TheReportListsItemOpensIt) {
    const ui::Command* item = ui::Commands::find("frmReportList", "mnuSummary");
    ASSERT_NE(item, nullptr);
    // The opening is scripted before the command runs, because the checks have to happen while the
    // dialog is up, inside the command's own call.
    dialogs_.expect("frmMonthlySummary", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Summary of Activities for the Month");
        EXPECT_EQ(child<QLabel>(d, "lblTitle")->text(), "Summary of Activities for the Month");
        EXPECT_EQ(child<QLabel>(d, "Label8")->text(), "Medical Director:");
        EXPECT_FALSE(child<QPushButton>(d, "cmdPrint")->isEnabled());
        EXPECT_EQ(child<QLineEdit>(d, "txtPrevMo")->text(), "0");
        EXPECT_EQ(child<QDateEdit>(d, "dtDate")->date(), QDate::currentDate());
        EXPECT_EQ(child<QDateEdit>(d, "dtDate")->displayFormat(), "MM/yyyy");
        return 0;
    });
    QWidget host;
    (*item)(host);
    EXPECT_EQ(dialogs_.executed(), QStringList({"frmMonthlySummary"}));

    // The caption of the signatory follows the site code and is set again by Form_Load. The code
    // is shared state, so it is emptied afterwards to keep it out of later tests.
    state::hospital().strSiteCode = "HYRB";
    w().Form_Load();
    EXPECT_EQ(child<QLabel>(w(), "Label8")->text(), "Hospital Administrator:");
    state::hospital().strSiteCode.clear();
}

TEST_F(MandatorySummaryWindowTest, GenerateAsksAboutAStoredDateAndTotalsTheDischarges) {
    serve({12}, 50, 30, 8, 3);
    child<QDateEdit>(w(), "dtDate")->setDate(QDate(2009, 6, 15));
    QTest::mouseClick(button("cmdGenerate"), Qt::LeftButton);
    // For a date with nothing stored, the five inserts come first and then the five reads with
    // reuse off. The picker shows month and year alone, yet the day, 15, is part of what is sent.
    EXPECT_EQ(calls_,
              QStringList({"insert 06/15/2009 1", "insert 06/15/2009 2", "insert 06/15/2009 3",
                           "insert 06/15/2009 4", "insert 06/15/2009 5", "read 06/15/2009 1 False",
                           "read 06/15/2009 2 False", "read 06/15/2009 3 False",
                           "read 06/15/2009 4 False", "read 06/15/2009 5 False"}));
    EXPECT_EQ(messages_.texts(), QStringList({"Finished Processing..."}));
    EXPECT_EQ(messages_.last().style, ui::vbInformation);
    // The total adds the discharges with and without a claim: 12 + 30.
    EXPECT_EQ(box("txtTotalDischaged")->text(), "42");
    EXPECT_TRUE(button("cmdPrint")->isEnabled());

    // Five typed as carried over, Enter: 50 + 5 - 42.
    box("txtPrevMo")->setText("");
    // The box is emptied first because Generate had put the served 3 there; otherwise the key
    // would add to it. The result, 13, then replaces the served 8.
    QTest::keyClicks(box("txtPrevMo"), "5");
    QTest::keyClick(box("txtPrevMo"), Qt::Key_Return);
    EXPECT_EQ(box("txtRemaining")->text(), "13");
    testing_support::screenshot(w(), "frmMonthlySummary");

    // A stored date: No reads what is stored, Yes stores anew.
    storeMonth(QDate(2009, 6, 15));
    calls_.clear();
    messages_.clear();
    // The answer is queued before the click, since the question is asked and answered within it.
    messages_.answer(ui::vbNo);
    QTest::mouseClick(button("cmdGenerate"), Qt::LeftButton);
    EXPECT_EQ(messages_.shown().first().text,
              "A previous record has already been generated for 06/15/2009. Do you want to "
              "generate a new record?");
    EXPECT_EQ(messages_.shown().first().title, "MESSAGE");
    // No means five reads with reuse on and no insert, so the stored figures stay untouched.
    EXPECT_EQ(calls_.size(), 5);
    EXPECT_TRUE(calls_.first().endsWith("True"));
    calls_.clear();
    messages_.answer(ui::vbYes);
    QTest::mouseClick(button("cmdGenerate"), Qt::LeftButton);
    // Yes repeats the first run: calls 0 to 4 store and 5 to 9 read, which puts the first read at
    // index 5.
    EXPECT_EQ(calls_.size(), 10);
    EXPECT_EQ(calls_.at(5), "read 06/15/2009 1 False");

    // Another date: the figures go back to 0 and printing waits for a new Generate.
    child<QDateEdit>(w(), "dtDate")->setDate(QDate(2009, 7, 15));
    EXPECT_EQ(box("txtNHIP")->text(), "0");
    EXPECT_FALSE(button("cmdPrint")->isEnabled());
}

TEST_F(MandatorySummaryWindowTest, TheLastRowOfTheFirstSectionCountsAndFailuresSaySo) {
    // Section 1 gives three rows, and the last, 21, is what stays in the box rather than the sum,
    // 34. The null stands for the discharges without a claim.
    serve({4, 9, 21}, 50, QVariant(), 8, 3);
    QTest::mouseClick(button("cmdGenerate"), Qt::LeftButton);
    EXPECT_EQ(box("txtNHIP")->text(), "21");
    EXPECT_EQ(child<QProgressBar>(w(), "progBar1")->maximum(), 3);
    EXPECT_EQ(child<QProgressBar>(w(), "progBar1")->value(), 3);
    // A null figure leaves its box empty; the total cannot be made.
    EXPECT_EQ(box("txtDischaged")->text(), "");
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_NE(messages_.last().text, "Finished Processing...");
    // The buttons must come back after a failure too, or the window could be neither used again
    // nor closed by its own button.
    for (const char* name : {"cmdGenerate", "cmdPrint", "cmdExit"}) {
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    }

    fail_ = true;
    messages_.clear();
    QTest::mouseClick(button("cmdGenerate"), Qt::LeftButton);
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_EQ(messages_.last().text, "ERROR : the server is down");
    for (const char* name : {"cmdGenerate", "cmdPrint", "cmdExit"}) {
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    }
}

TEST_F(MandatorySummaryWindowTest, PrintHandsTheFiguresToTheViewer) {
    // A new object starts empty, while objSummary() below is the shared one that the print fills
    // with the month.
    EXPECT_EQ(printing::clsSummary().Month(), "");  // nothing before a print
    EXPECT_EQ(printing::clsSummary().GM(), "");
    serve({12}, 50, 30, 8, 3);
    child<QDateEdit>(w(), "dtDate")->setDate(QDate(2010, 12, 15));
    QTest::mouseClick(button("cmdGenerate"), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>(w(), "txtDirector"), QString::fromUtf8("DR. PEÑA & O'NEIL"));
    QMap<QString, QVariant> params;
    QString file;
    // The lambda writes into locals by reference, which works because the viewer opens and closes
    // within the click below.
    dialogs_.expect("frmView", [&](QDialog& d) {
        auto& v = static_cast<printing::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), 35);
        // With no report the name stays empty, and the check after the click fails instead of a
        // null being followed here.
        if (engine::Report* r = v.report()) {
            file = QFileInfo(r->filePath()).fileName();
            for (engine::ParameterField& f : r->ParameterFields()) {
                params[f.ParameterFieldName()] = f.CurrentValue();
            }
        }
        return QDialog::Rejected;
    });
    QTest::mouseClick(button("cmdPrint"), Qt::LeftButton);
    EXPECT_EQ(file, "SummaryOfActivitiesForTheMonth.rpt");
    // The month is the picker's date in capitals without its day: December 15, 2010 becomes
    // DECEMBER 2010.
    EXPECT_EQ(printing::objSummary().Month(), "DECEMBER 2010");
    EXPECT_EQ(params.value("MONTH").toString(), "DECEMBER 2010");
    EXPECT_EQ(params.value("NHIP").toString(), "12");
    EXPECT_EQ(params.value("DISCHARGED").toString(), "30");
    EXPECT_EQ(params.value("TOTALDISCHARGES").toString(), "42");
    EXPECT_EQ(params.value("ADMITTED").toString(), "50");
    EXPECT_EQ(params.value("REMAINING").toString(), "8");
    EXPECT_EQ(params.value("PREVMONTH").toString(), "3");
    // The Ñ, the ampersand and the apostrophe must arrive as typed, with no escaping left in the
    // parameter.
    EXPECT_EQ(params.value("DIRECTOR").toString(), QString::fromUtf8("DR. PEÑA & O'NEIL"));
}

}  // namespace
