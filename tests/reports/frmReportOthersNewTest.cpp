/*
 * Drives the frmReportOthersNew dialog through its own controls and checks what it asks of the
 * database and the viewers. Stored procedure calls and viewer openings end up as text in the list
 * seen, so one ordered comparison covers preparation, viewer and clean-up together. The first test
 * walks a table of report types with fixed dates and a fixed list choice; the second makes a
 * preparation fail and checks that the clean-up still runs.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>

#include "ReportDialogFixture.h"
#include "data/DbError.h"
#include "ui/values/Twips.h"

using testing_support::child;

namespace {

class ReportOthersNewTest : public testing_support::ReportDialogFixture {
  protected:
    void SetUp() override {
        ReportDialogFixture::SetUp();
        // The first three prepare rows and the last removes them. A logged call reads as the name,
        // a space and the arguments joined with bars, which is the form the expected lists use.
        for (const char* procedure :
             {"Davrelon..DavreRep_DailyDavrelonNew", "Davrelon..DavreRep_IPDailyDavrelonNew",
              "Davrelon..DavreRep_OPDailyDavrelonNew", "Davrelon..DavreRep_DeleteDailyDavrelon"}) {
            logProcedure(QString::fromLatin1(procedure));
        }
    }
};

// UserID is written even when empty, so type 7, which hands over no user, reads "UserID=;" in its
// expected text.
QString othersNewViewer(printing::frmView& v) {
    return QStringLiteral("WhatReport=%1;UserID=%2;%3-%4;ReportType=%5")
        .arg(v.WhatReport())
        .arg(v.UserID(), v.StartDate(), v.EndDate())
        .arg(v.ReportType());
}

// Every type: the caption, whether the membership list is open, the rows prepared and removed
// around the viewer, and the viewer's values (the third entry chosen).
TEST_F(ReportOthersNewTest, EachTypeHandsItsReport) {
    const QString p = "01/01/2024|01/31/2024|E100";
    // Window arguments are logged in name order, so these prefixes fit only reports with no name
    // sorting before Direct. Type 12 also hands over DavreType, which comes first, and so spells
    // its text out in full.
    const QString v2 = "frmView2 Direct=false;EndDate=01/31/2024;";
    const QString v3 = "frmView3 Direct=false;EndDate=01/31/2024;";
    const QString period = "StartDate=01/01/2024;";
    const QString del = "Davrelon..DavreRep_DeleteDailyDavrelon E100";
    const struct {
        int type;
        const char* caption;
        // Expected enabled state of Frame1. The loop picks index 2 of cmbType for each type, and
        // the choice arrives as index plus one: DavreType=3 for type 12, MemberType=3 for type 15.
        bool typeFrame;
        // The log in order. An empty list, as for type 17, means Generate prepares nothing and
        // opens nothing.
        QStringList seen;
    } othersNewCases[] = {
        {1,
         "Davrelon Deductions/Claims",
         false,
         {"Davrelon..DavreRep_DailyDavrelonNew " + p,
          "frmView WhatReport=29;UserID=E100;01/01/2024-01/31/2024;ReportType=1", del}},
        {2,
         "Davrelon Logbook",
         false,
         {"Davrelon..DavreRep_DailyDavrelonNew " + p,
          "frmView WhatReport=29;UserID=E100;01/01/2024-01/31/2024;ReportType=2", del}},
        {3,
         "Davrelon Logbook",
         false,
         {"Davrelon..DavreRep_IPDailyDavrelonNew " + p,
          "frmView WhatReport=29;UserID=E100;01/01/2024-01/31/2024;ReportType=3", del}},
        {6,
         "Davrelon Logbook",
         false,
         {"Davrelon..DavreRep_OPDailyDavrelonNew " + p,
          "frmView WhatReport=29;UserID=E100;01/01/2024-01/31/2024;ReportType=6", del}},
        {7,
         "Davrelon Logbook",
         false,
         {"frmView WhatReport=13;UserID=;01/01/2024-01/31/2024;ReportType=7"}},
        {8,
         "Claims Payment Performance",
         false,
         {v2 + period + "Title=Claims Payment Performance;WhatReport=10"}},
        {9,
         "UNPAID REPORT BY DISCHARGED DATE",
         false,
         {v2 + "ReportType=1;" + period + "Title=UNPAID REPORT BY DISCHARGED DATE;WhatReport=11"}},
        {10,
         "UNDERPAID REPORT BY DISCHARGED DATE",
         false,
         {v2 + "ReportType=2;" + period +
          "Title=UNDERPAID REPORT BY DISCHARGED DATE;WhatReport=11"}},
        {11,
         "UNALLOCATED PAYMENT REPORT",
         false,
         {v2 + "ReportType=4;" + period + "Title=UNALLOCATED PAYMENT REPORT;WhatReport=11"}},
        {12,
         "REPORT ON UNCLAIMED REFUNDS",
         true,
         {"frmView2 DavreType=3;Direct=false;EndDate=01/31/2024;" + period +
          "Title=REPORT ON UNCLAIMED REFUNDS;WhatReport=18"}},
        {13,
         "Davrelon Logbook",
         false,
         {v2 + period + "Title=UNPRINTED CLAIM FORM 2;WhatReport=27"}},
        {14,
         "Davrelon Logbook",
         true,
         {v3 + period + "Title=UNPAID CLAIMS REPORT(New Format);WhatReport=11"}},
        {15,
         "Davrelon Logbook",
         true,
         {v3 + "MemberType=3;ReportType=1;" + period + "Title=AGING BY YEAR;WhatReport=17"}},
        {16,
         "Davrelon Logbook",
         false,
         {v2 + "ReportType=3;" + period +
          "Title=UNDERPAID REPORT BY DISCHARGED DATE WRITE-OFF;WhatReport=11"}},
        {17, "Davrelon Logbook", false, {}},
    };
    for (const auto& c : othersNewCases) {
        SCOPED_TRACE(c.type);
        // Drops the dialog of the previous case, so the caption and the frame state come from this
        // type's own load.
        ui::Instances::unloadAll();
        seen.clear();
        open("frmReportOthersNew", {{"ReportType", c.type}, {"FormatType", 3}}, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), c.caption);
            EXPECT_EQ(child<QGroupBox>(d, "Frame1")->isEnabled(), c.typeFrame);
            child<QComboBox>(d, "cmbType")->setCurrentIndex(2);
            child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 1, 1));
            child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 1, 31));
            // The space after frmView matters: it matches the first viewer but not "frmView2 " or
            // "frmView3 ". The expectation has to stand before the click, because the viewer opens
            // during it.
            if (!c.seen.isEmpty() && c.seen.join(' ').contains("frmView ")) {
                expectViewer(othersNewViewer);
            }
            click(d, "cmdGenerate");
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(seen, c.seen);
    }
    EXPECT_EQ(dialogMessages().size(), 0);
}

// A failing preparation: said, no viewer, the user's rows still removed; heights.
TEST_F(ReportOthersNewTest, AFailingPreparationStillRemovesTheRows) {
    // Takes the place of the logging version from SetUp, so the failed call itself leaves no entry
    // in seen. Type 5 is not in the table above; the error reaching the user shows that it
    // prepares through this procedure.
    auto failing = data::Procedures::standIn(
        QStringLiteral("Davrelon..DavreRep_IPDailyDavrelonNew"),
        [](data::Db&, const QVariantList&) -> data::RecordSet {
            throw data::DbError(QStringLiteral("the deductions could not be prepared"));
        });
    for (bool show : {true, false}) {
        state::hospital().blnShowReportDescription = show;
        seen.clear();
        open("frmReportOthersNew", {{"ReportType", 5}, {"DescriptionType", 24}}, [&](QDialog& d) {
            EXPECT_GE(d.height(), ui::twipsToPixels(show ? 3165 : 1905));
            click(d, "cmdGenerate");
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(seen, QStringList{"Davrelon..DavreRep_DeleteDailyDavrelon E100"});
    }
    // Messages add up over both passes, one each. The assertion stops the test on a wrong count,
    // so last() is not reached with an empty list.
    ASSERT_EQ(dialogMessages().size(), 2);
    EXPECT_EQ(dialogMessages().last().text, "ERROR : the deductions could not be prepared");
}

}  // namespace
