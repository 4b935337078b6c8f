/*
 * Drives the frmReportOthers dialog for the report types its callers send and compares the ordered
 * log in seen with the expected one. The helper generate opens the dialog on a fixed period, lets
 * the test adjust it, clicks Generate and tells whether the dialog stayed open; viewerText turns
 * the first viewer's properties into a log line. Procedures and the claim status window are
 * replaced in SetUp, so their calls land in the same log as the viewers. Types that close the
 * dialog, need extra caller values or fail while preparing have tests of their own.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <memory>

#include "ReportDialogFixture.h"
#include "data/DbError.h"
#include "reports/frmReportOthers.h"
#include "ui/values/Twips.h"

using testing_support::child;

namespace {

class ReportOthersTest : public testing_support::ReportDialogFixture {
  protected:
    void SetUp() override {
        ReportDialogFixture::SetUp();
        for (const char* procedure :
             {"Davrelon..DavreRep_DailyDavrelon", "Davrelon..DavreRep_DailyDavrelonActual",
              "Davrelon..DavreRep_DeleteDailyDavrelon"}) {
            logProcedure(QString::fromLatin1(procedure));
        }
        status_ = std::make_unique<ui::Windows::StandIn>(ui::Windows::standIn(
            "frmStatusofClaims", ui::WindowEntry{[this](const ui::WindowArgs& args) {
                                                     seen << "frmStatusofClaims " + argsText(args);
                                                     return QVariant();
                                                 },
                                                 {}}));
    }
    void TearDown() override {
        // Released before the base tear-down, in the reverse order of SetUp, since its function
        // writes to the fixture's seen.
        status_.reset();
        ReportDialogFixture::TearDown();
    }

    // Opens the dialog with the arguments on 1 to 31 January 2024, lets `choose` touch it,
    // clicks Generate (the first viewer expected when `firstViewer`) and says whether the
    // dialog was still open afterwards.
    bool generate(const ui::WindowArgs& args, const std::function<void(QDialog&)>& choose = {},
                  bool firstViewer = false) {
        // This local hides the fixture's open, hence the this-> on the call below. It stays false
        // unless the callback runs and finds the dialog visible after the click.
        bool open = false;
        this->open("frmReportOthers", args, [&](QDialog& d) {
            child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 1, 1));
            child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 1, 31));
            // Calling an empty std::function throws, so the default has to be skipped. The hook
            // runs after the dates are set and before the click, so it sees the dialog as loaded
            // apart from the period, and its changes count for the report.
            if (choose) {
                choose(d);
            }
            if (firstViewer) {
                expectViewer(viewerText);
            }
            click(d, "cmdGenerate");
            // Read inside the callback, right after the click, to catch a dialog that Generate
            // itself has closed.
            open = d.isVisible();
        });
        return open;
    }

    // Writes only the properties that were set, so a value the dialog should not hand over adds a
    // part and breaks the comparison. Type 3 gives "WhatReport=9;01/01/2024-01/31/2024", while
    // type 18 adds ";ReportType=3".
    static QString viewerText(printing::frmView& v) {
        QStringList parts{QStringLiteral("WhatReport=%1").arg(v.WhatReport()),
                          v.StartDate() + "-" + v.EndDate()};
        if (v.ReportType() != 0) {
            parts << QStringLiteral("ReportType=%1").arg(v.ReportType());
        }
        // The order of this list is the order in the text. All the pairs must have one type for
        // the list to be deduced, which is why CaptionName is converted to a string here.
        for (const auto& [name, value] :
             {std::pair{"UserID", v.UserID()}, std::pair{"Title", v.Title()},
              std::pair{"CaptionName", v.CaptionName().toString()},
              std::pair{"Month", v.Month()}}) {
            if (!value.isEmpty()) {
                parts << QString::fromLatin1(name) + "=" + value;
            }
        }
        return parts.join(';');
    }

    std::unique_ptr<ui::Windows::StandIn> status_;
};

// The period that generate sets, in the form viewerText writes it; the two must change together.
const char* const othersPeriod = "01/01/2024-01/31/2024";

// Every type the report list and the main window send: the caption at load, the statements
// around the viewer and what the viewer (or the status window) is given.
TEST_F(ReportOthersTest, EachTypeHandsItsReport) {
    const QString p = othersPeriod;
    // These prefixes rely on the arguments being logged in name order: ReportType goes between
    // EndDate and StartDate, and Title, UserID and WhatReport follow.
    const QString v2 = "frmView2 Direct=false;EndDate=01/31/2024;";
    const QString v3 = "frmView3 Direct=false;EndDate=01/31/2024;";
    const QString start = "StartDate=01/01/2024;";
    const QString del = "Davrelon..DavreRep_DeleteDailyDavrelon E100";
    const struct {
        int type;
        const char* caption;
        // Types 1 and 4 have a preparation before the viewer and a removal after it; type 2 hands
        // the viewer the same values as type 1 with neither. Types 0, 33 and 44 log nothing and
        // leave the dialog open. Type 12 is tested apart because it closes the dialog, which the
        // loop would count as a failure, and types 29 and 43 because they take values from the
        // caller.
        QStringList seen;
    } othersCases[] = {
        {1,
         "Davrelon Deductions/Claims",
         {"Davrelon..DavreRep_DailyDavrelon 01/01/2024|01/31/2024|E100",
          v2 + start + "UserID=E100;WhatReport=31", del}},
        {2, "Davrelon Logbook", {v2 + start + "UserID=E100;WhatReport=31"}},
        {3, "Davrelon Aging Report", {"frmView WhatReport=9;" + p}},
        {4,
         "Daily Davrelon Deductions",
         {"Davrelon..DavreRep_DailyDavrelonActual 01/01/2024|01/31/2024|E100",
          "frmView WhatReport=12;" + p + ";UserID=E100", del}},
        {5, "Payment Summary", {"frmView WhatReport=13;" + p}},
        {6, "Patients With Davrelon Claims", {"frmView WhatReport=16;" + p}},
        {7, "Patients With Davrelon Claims", {"frmView WhatReport=19;" + p}},
        {8, "Doctors Patient With Philhealth", {"frmView WhatReport=28;" + p}},
        {9, "PHIC Licensing Report", {"frmView WhatReport=32;" + p}},
        {10, "Davrelon Logbook", {"frmView WhatReport=33;" + p}},
        {11, "Davrelon Logbook", {"frmView WhatReport=36;" + p}},
        {13,
         "Davrelon Logbook",
         {"frmView WhatReport=49;" + p + ";ReportType=1;Title=1;CaptionName=UNTRANSMITTED CLAIMS"}},
        {14, "Davrelon Logbook", {"frmView WhatReport=47;" + p + ";Title=UNTAGGED CLAIMS"}},
        {15,
         "Davrelon Logbook",
         {"frmView WhatReport=49;" + p + ";ReportType=2;Title=1;CaptionName=UNPRINTED CLAIMS"}},
        {16,
         "Davrelon Logbook",
         {"frmView WhatReport=49;" + p + ";ReportType=2;Title=2;CaptionName=UNPRINTED CLAIMS"}},
        {17,
         "Davrelon Logbook",
         {"frmView WhatReport=49;" + p + ";ReportType=1;Title=2;CaptionName=UNTRANSMITTED CLAIMS"}},
        {18, "Davrelon Logbook", {"frmView WhatReport=50;" + p + ";ReportType=3"}},
        {19, "Davrelon Logbook", {"frmView WhatReport=59;" + p}},
        {20, "Davrelon Logbook", {"frmView WhatReport=63;" + p}},
        {21, "Davrelon Logbook", {"frmView WhatReport=68;" + p + ";ReportType=1;Month=01/31/2024"}},
        {22, "Davrelon Logbook", {"frmView WhatReport=68;" + p + ";ReportType=2;Month=01/31/2024"}},
        {23, "Davrelon Logbook", {"frmView WhatReport=68;" + p + ";ReportType=3;Month=01/31/2024"}},
        {24, "Davrelon Logbook", {"frmView WhatReport=70;" + p + ";ReportType=1"}},
        {25, "Davrelon Logbook", {"frmView WhatReport=70;" + p + ";ReportType=2"}},
        {26, "Davrelon Logbook", {"frmView WhatReport=71;" + p}},
        {27, "Davrelon Logbook", {v2 + start + "WhatReport=12"}},
        {28, "Davrelon Logbook", {v2 + start + "Title=UNRECEIVED CLAIMS;WhatReport=5"}},
        {30, "Davrelon Logbook", {v2 + start + "WhatReport=20"}},
        {31, "Davrelon Logbook", {v2 + start + "WhatReport=21"}},
        {32, "Davrelon Logbook", {v3 + start + "WhatReport=1"}},
        {33, "Davrelon Logbook", {}},
        {34, "Davrelon Logbook", {v3 + start + "WhatReport=2"}},
        {35, "Davrelon Logbook", {v3 + start + "WhatReport=3"}},
        {36, "Davrelon Logbook", {v3 + start + "WhatReport=4"}},
        {37, "Davrelon Logbook", {v3 + start + "WhatReport=5"}},
        {38, "Davrelon Logbook", {v3 + "ReportType=1;" + start + "WhatReport=6"}},
        {39, "Davrelon Logbook", {v3 + "ReportType=1;" + start + "WhatReport=7"}},
        {40, "Davrelon Logbook", {v3 + "ReportType=1;" + start + "WhatReport=8"}},
        {41, "Davrelon Logbook", {v3 + start + "WhatReport=10"}},
        {42, "Davrelon Logbook", {v2 + start + "WhatReport=32"}},
        {0, "Davrelon Logbook", {}},
        {44, "Davrelon Logbook", {}},
    };
    for (const auto& c : othersCases) {
        SCOPED_TRACE(c.type);
        // Without this a dialog kept from the previous type could carry its state into this case.
        ui::Instances::unloadAll();
        seen.clear();
        QString caption;
        // Only frmView needs an expectation registered beforehand; frmView2 and frmView3 do not
        // match because of the space. An empty list joins to an empty string and gives false.
        const bool firstViewer = c.seen.join(' ').contains("frmView ");
        EXPECT_TRUE(generate(
            {{"ReportType", c.type}},
            [&](QDialog& d) {
                // Taken before Generate is clicked, so it is the caption the load has set.
                caption = d.windowTitle();
                // The loop leaves this first entry chosen, which is why types 38 to 40 expect
                // ReportType=1.
                EXPECT_EQ(child<QComboBox>(d, "cmbType")->currentText(), "INPATIENT");
            },
            firstViewer));
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(seen, c.seen);
    }
    EXPECT_EQ(dialogMessages().size(), 0);
}

// The membership reports take the type list's choice; the availments report the caller's
// patient type as text; the ledger the admission and "1" whatever the caller's strtype.
TEST_F(ReportOthersTest, TypeListPatientTypeAndLedgerValues) {
    const QString v3 = "frmView3 Direct=false;EndDate=01/31/2024;";
    // Index 1 is handed over as ReportType=2, where the untouched list gave 1 for the same type in
    // the table above.
    generate({{"ReportType", 39}},
             [](QDialog& d) { child<QComboBox>(d, "cmbType")->setCurrentIndex(1); });
    generate({{"ReportType", 43}, {"PatientType", 3}});
    // The quote, ampersand and less-than sign must reach the viewer unchanged. The caller's 7
    // differs from the expected strtype=1 on purpose, so passing it through would show.
    generate({{"ReportType", 29}, {"IdNum", "H-1'&<"}, {"strtype", 7}});
    EXPECT_EQ(seen, QStringList({v3 + "ReportType=2;StartDate=01/01/2024;WhatReport=7",
                                 v3 + "PatientType=3;StartDate=01/01/2024;WhatReport=20",
                                 "frmView2 Direct=false;EndDate=01/31/2024;IdNum=H-1'&<;"
                                 "StartDate=01/01/2024;Title=HEMODIALYSIS REPORTS;WhatReport=19;"
                                 "strtype=1"}));
    // Each opening has what its own opener gave: no patient type of the one before.
    auto& dialog = ui::Instances::get<reports::frmReportOthers>();
    // Nothing is unloaded between the three openings, so this is the dialog as the last one left
    // it. PatientType was 3 in the second opening and is back to 0, while strtype keeps the
    // caller's 7 even though the viewer was given 1.
    EXPECT_EQ(dialog.PatientType(), 0);
    EXPECT_EQ(dialog.strtype(), 7);
}

// The claim status opens its window with the period and closes the dialog after it.
TEST_F(ReportOthersTest, ClaimStatusClosesTheDialog) {
    // False means the dialog was already hidden right after the click.
    EXPECT_FALSE(generate({{"ReportType", 12}}));
    EXPECT_EQ(seen, QStringList({"frmStatusofClaims EndDate=01/31/2024;StartDate=01/01/2024"}));
}

// Types 1 and 4 prepare the user's rows again at every Generate and remove them after each
// viewer; a failing preparation is said, opens no viewer and still removes the rows.
TEST_F(ReportOthersTest, WorkRowsAroundEachViewerAndAFailingPreparation) {
    // Opened directly instead of through generate, which clicks only once. Each click needs its
    // own viewer expectation.
    open("frmReportOthers", {{"ReportType", 4}}, [&](QDialog& d) {
        for (int i = 0; i < 2; ++i) {
            expectViewer(viewerText);
            click(d, "cmdGenerate");
        }
    });
    // Two rounds of preparation, viewer and removal make six entries. The period is not set here,
    // so the test counts entries instead of comparing texts that contain dates.
    EXPECT_EQ(seen.size(), 6);
    EXPECT_EQ(seen.filter("DeleteDailyDavrelon").size(), 2);
    EXPECT_TRUE(seen.last().contains("DeleteDailyDavrelon"));

    // From here on the type 1 preparation throws instead of logging, so the removal is the only
    // entry a pass can leave.
    auto failing = data::Procedures::standIn(
        QStringLiteral("Davrelon..DavreRep_DailyDavrelon"),
        [](data::Db&, const QVariantList&) -> data::RecordSet {
            throw data::DbError(QStringLiteral("the deductions could not be prepared"));
        });
    // One pass with the description panel and one without, each with its own minimum height. The
    // failure must be handled alike in both.
    for (bool show : {true, false}) {
        state::hospital().blnShowReportDescription = show;
        // The first pass would otherwise still hold the six entries from the part above.
        seen.clear();
        open("frmReportOthers", {{"ReportType", 1}, {"DescriptionType", 127}}, [&](QDialog& d) {
            EXPECT_GE(d.height(), ui::twipsToPixels(show ? 5280 : 3030));
            click(d, "cmdGenerate");
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(seen, QStringList{"Davrelon..DavreRep_DeleteDailyDavrelon E100"});
    }
    ASSERT_EQ(dialogMessages().size(), 2);
    EXPECT_EQ(dialogMessages().last().text, "ERROR : the deductions could not be prepared");
}

}  // namespace
