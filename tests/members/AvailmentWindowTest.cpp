/*
 * Drives the two availment windows through their widgets against a seeded SQLite database,
 * checking the claims listed, the total, the limit warning and the arguments handed to the print
 * viewer. A test first fixes the day count with countDays, then calls open, whose steps run while
 * the window is up, usually through search and column. The listed rows come from the seeded
 * claims, but the counting procedures answer with the fixed number, so a count of 90 needs no 90
 * days of claims. Messages and dialogs are scripted and shared by the whole test, so a loop over
 * cases has to clear the messages itself.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "LookupDb.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "claims/Availments.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using testing_support::at;
using testing_support::child;

namespace {

// The member and patient availment windows, opened by name as the main window's items and its
// double-click open them, on two members with claims this year and a hemodialysis visit.
class AvailmentWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<testing_support::LookupDb>(testing_support::Backend::SQLite);
        // Claims are dated in the current year because the window's start date defaults to 1
        // January; with fixed years they would drop out of the list.
        const int y = QDate::currentDate().year();
        struct AvailmentPerson {
            const char* hosp;
            const char* last;
            const char* first;
            const char* member;
        };
        // Both share a last name so that a search by name finds two and has to offer a choice,
        // while a number finds one.
        for (const AvailmentPerson& p : {AvailmentPerson{"H1", "REYES", "ANA", "11-1"},
                                         AvailmentPerson{"H2", "REYES", "BEN", "22-2"}}) {
            insert("Patient_Data.tbMaster",
                   {{"HospNum", p.hosp}, {"LastName", p.last}, {"FirstName", p.first}});
            insert("Davrelon.tbMedMember",
                   {{"MemberNumber", p.member}, {"LastName", p.last}, {"FirstName", p.first}});
        }
        claim("101", "H1", "11-1", at(y, 1, 5, 8), at(y, 1, 9, 8), 4);
        claim("102", "H1", "11-1", at(y, 2, 3, 8), at(y, 2, 4, 8), 1);
        claim("201", "H2", "22-2", at(y, 3, 1, 8), at(y, 3, 11, 8), 10);
        // Last year's stay of the same member: it must stay out of the lists, which expect 102 and
        // 101.
        claim("100", "H1", "11-1", at(y - 1, 12, 1, 8), at(y - 1, 12, 3, 8), 2);
        insert("Patient_Data.tbOutPatient",
               {{"IDNum", "9001B"}, {"HospNum", "H2"}, {"ishemodialysis", 1}});
    }
    // Windows are unloaded before the database they were opened on is destroyed.
    void TearDown() override {
        ui::Instances::unloadAll();
        db_.reset();
    }
    void insert(const QString& table, testing_support::Row row) { db_->insert(table, row); }
    // One claim is three rows joined by IDNum. The member number is stored in tbMedForm1 alone,
    // and the dates and days in tbMedPatient, so a claim lacking either row could not be both tied
    // to its member and dated.
    void claim(const char* id, const char* hosp, const char* member, const QDateTime& adm,
               const QDateTime& dcr, int days) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"HospNum", hosp},
                                         {"AdmDate", adm},
                                         {"DcrDate", dcr},
                                         {"PatientDays", days}});
        insert("Davrelon.tbMedForm1", {{"IDNum", id}, {"MemberNumber", member}});
        insert("Davrelon.tbMedActual", {{"IDNum", id}, {"HospNum", hosp}, {"MedRoomBoard", 100}});
    }
    // The counting procedures answer with the given days.
    void countDays(int days) {
        // Ignores the database and the arguments, so the count is the same whoever is searched and
        // whatever the start date.
        auto answer = [days](data::Db&, const QVariantList&) {
            return server::proc::oneRow({"CountPeriod"}, {days});
        };
        // Handles from an earlier call are dropped before the same two names are registered again,
        // as happens when a test loops over day counts. They are kept in a member so that they
        // outlive this call.
        counts_.clear();
        counts_.push_back(data::Procedures::standIn("Davre_MemberCountConfinementNotice", answer));
        counts_.push_back(data::Procedures::standIn("Davre_PatientCountConfinementNotice", answer));
    }
    // The steps must be registered before the window opens, since they run during the open call.
    // An ASSERT that fails inside them leaves the steps alone; the dialog still gets its 0.
    void open(const QString& name, const ui::WindowArgs& args,
              const std::function<void(QDialog&)>& steps) {
        dialogs.expect(name, [&](QDialog& d) {
            steps(d);
            return 0;
        });
        ui::Windows::open(name, args);
        // Without this check a window that never appeared would skip its steps, and their
        // expectations, unnoticed.
        EXPECT_FALSE(dialogs.pending());
    }
    static void search(QDialog& d, int option, const QString& text) {
        child<QComboBox>(d, "cmbSearch")->setCurrentIndex(option);
        QLineEdit* box = child<QLineEdit>(d, "txtSearch");
        // The box may already hold text, from an earlier search or from the number the patient
        // window opened with, and typed keys would be added to it.
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    static QStringList column(ui::FlexGrid& g, int c) {
        QStringList out;
        // Starts below the heading rows; a grid with no data rows gives an empty list.
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            out << g.TextMatrix(r, c);
        }
        return out;
    }

    testing_support::ScriptedMessages messages;
    testing_support::ScriptedDialogs dialogs;

  private:
    std::unique_ptr<testing_support::LookupDb> db_;
    std::vector<data::Procedures::StandIn> counts_;
};

TEST_F(AvailmentWindowTest, TheLimitIsReachedAtItsLastDay) {
    using claims::availments::limitReached;
    struct AvailmentLimitCase {
        int days;
        bool hemodialysis;
        bool warns;
    };
    // Pairs either side of each limit: 44 and 45 without hemodialysis, 89 and 90 with it.
    for (const AvailmentLimitCase& c : {AvailmentLimitCase{44, false, false},
                                        {45, false, true},
                                        {89, true, false},
                                        {90, true, true},
                                        {0, false, false}}) {
        EXPECT_EQ(limitReached(c.days, c.hemodialysis), c.warns) << c.days;
    }
    EXPECT_EQ(claims::availments::limitWarning(claims::availments::Whose::Patient, true),
              "Warning:Patient already consumed the maximum of 90 days since ");
}

TEST_F(AvailmentWindowTest, AMemberFoundOnceShowsItsAvailmentsAtOnce) {
    countDays(5);
    open("frmMemberAccount", {}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Member Account");
        EXPECT_EQ(child<QDateEdit>(d, "dtpStartDate")->date(),
                  QDate(QDate::currentDate().year(), 1, 1));
        // Typed without its dash, 111 must still find member 11-1.
        search(d, 2, "111");
        ui::FlexGrid& list = *child<ui::FlexGrid>(d, "grdMemberAccountList");
        EXPECT_FALSE(child<ui::FlexGrid>(d, "grdSearch")->isVisible());
        // Latest admission first: February's 102 above January's 101.
        EXPECT_EQ(column(list, 0), QStringList({"102", "101"}));
        EXPECT_EQ(list.TextMatrix(0, 5).trimmed(), "PERIOD");
        EXPECT_EQ(column(list, 5), QStringList({"1", "4"}));
        EXPECT_EQ(child<QLabel>(d, "lblTotal")->text(), "5");
        // Two by the last name: the list shows; the second chosen.
        search(d, 0, "rey");
        ui::FlexGrid& matches = *child<ui::FlexGrid>(d, "grdSearch");
        ASSERT_TRUE(matches.isVisible());
        ASSERT_EQ(matches.Rows(), 2);
        // This grid has no heading row, so row 1 is the second match, BEN, whose one claim is 201.
        matches.setRow(1);
        emit matches.DblClick();
        EXPECT_FALSE(matches.isVisible());
        EXPECT_EQ(child<QLineEdit>(d, "txtSearch")->text(), matches.TextMatrix(1, 0));
        EXPECT_EQ(column(list, 0), QStringList({"201"}));
        testing_support::screenshot(d, "frmMemberAccount");
    });
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
}

TEST_F(AvailmentWindowTest, TheWarningFollowsTheAdmissionInWork) {
    struct AvailmentWarnCase {
        int days;
        const char* inWork;
        const char* warning;  // "" when none
    };
    const AvailmentWarnCase cases[] = {
        {44, "", ""},
        {45, "", "Warning:Member already consumed the maximum of 45 days since "},
        {89, "9001B", ""},
        {90, "9001B", "Warning:Member already consumed the maximum of 90 days since "},
    };
    for (const AvailmentWarnCase& c : cases) {
        countDays(c.days);
        // Messages add up across cases, so an earlier warning would spoil the counts below.
        messages.clear();
        open("frmMemberAccount", {{"IdNum", c.inWork}}, [&](QDialog& d) { search(d, 2, "11-1"); });
        if (QString(c.warning).isEmpty()) {
            EXPECT_EQ(messages.count(), 0) << c.days;
            continue;
        }
        ASSERT_EQ(messages.count(), 1) << c.days;
        // Column 3 of the last row: the admission date of the earliest claim listed.
        const QString since = QDate(QDate::currentDate().year(), 1, 5).toString("MM/dd/yyyy");
        // The text ends in "since ", the date and a full stop: 45 days gives "...45 days since
        // 01/05/" with the current year and ".".
        EXPECT_EQ(messages.last().text, QString(c.warning) + since + ".");
        EXPECT_EQ(messages.last().title, "Warning");
    }
}

TEST_F(AvailmentWindowTest, ThePatientOpensOnItsNumberAndPrintsTheOneChosen) {
    countDays(3);
    QList<ui::WindowArgs> printed;
    // Records the arguments in place of opening the report viewer. The handle is held until the
    // test ends, and is declared after the list it writes to, so it goes first.
    const auto viewer = ui::Windows::standIn("frmView3", {[&](const ui::WindowArgs& args) {
                                                              printed << args;
                                                              return QVariant();
                                                          },
                                                          nullptr});
    open("frmPatientAccount", {{"HospNum", "H1"}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Patient Account");
        EXPECT_EQ(child<QComboBox>(d, "cmbSearch")->currentText(), "Hospital #");
        EXPECT_EQ(child<QLineEdit>(d, "txtSearch")->text(), "H1");
        ui::FlexGrid& list = *child<ui::FlexGrid>(d, "grdPatientAccountList");
        // Listed without a search: the number passed in is enough.
        EXPECT_EQ(column(list, 0), QStringList({"102", "101"}));
        EXPECT_EQ(list.ColWidth(5), 0);  // the diagnosis is hidden
        search(d, 0, "REYES");
        ui::FlexGrid& matches = *child<ui::FlexGrid>(d, "grdSearch");
        ASSERT_EQ(matches.Rows(), 2);
        matches.setRow(1);
        emit matches.DblClick();
        EXPECT_EQ(column(list, 0), QStringList({"201"}));
        QTest::mouseClick(child<QPushButton>(d, "cmdPrint"), Qt::LeftButton);
        testing_support::screenshot(d, "frmPatientAccount");
    });
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].value("WhatReport").toInt(), 15);
    // The patient chosen from the matches, not H1, with which the window was opened.
    EXPECT_EQ(printed[0].value("HospNum").toString(), "H2");
    EXPECT_EQ(printed[0].value("StartDate").toString(),
              QDate(QDate::currentDate().year(), 1, 1).toString("MM/dd/yyyy"));
}

}  // namespace
