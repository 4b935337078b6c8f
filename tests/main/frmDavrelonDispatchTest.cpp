// Claim entry and automatic computation from the main window: the window of the admission's
// era, the checks before it, and what happens to the list after a saved computation. The
// target windows are stand-ins that record which window got which number.
#include <gtest/gtest.h>

#include <QAction>
#include <optional>

#include "ListWindowFixture.h"
#include "Scripted.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "state/Hospital.h"
#include "state/RightFlags.h"
#include "state/Settings.h"

using mainwin::frmDavrelon;
using testing_support::ListWindowTest;
using testing_support::ScriptedMessages;
using testing_support::WindowRecorder;
namespace lists = testing_support::lists;

namespace {

// Checks which window the main window opens for an admission, and with which arguments, when claim
// entry or automatic computation is run. The tests seed database rows, set the site code, make a
// row current by a click, run the menu item or toolbar button and then read the recorder. Site
// code, dates and rights are global state that the window consults, so they are put in place
// before the item runs. These two dates are the first days of their eras for claim entry: an
// admission on the day itself follows the newer rules, one on the day before the older.
const QDate kForms(2010, 1, 1);
const QDate kCaseRates(2013, 9, 1);

const QStringList kEntryWindows{"frmEntryACR", "frmEntry", "frmOldEntry", "frmDirect",
                                "frmForm1Entry"};
// Listed in pairs, in-patient window before out-patient window, from the newest era to the oldest.
// Registering all six means that a wrong choice is recorded by name and fails the comparison.
const QStringList kComputationWindows{"frmMedComputationACR", "frmMedComputationOPACR",
                                      "frmMedComputationNew", "frmMedComputationOPNew",
                                      "frmMedComputation",    "frmMedComputationOP"};

class DispatchTest : public ListWindowTest {
  protected:
    void SetUp() override {
        ListWindowTest::SetUp();
        state::Settings& settings = state::settings();
        state::RightFlags& rightFlags = state::rightFlags();
        settings.datFormsImplementationDate = QDateTime(kForms, QTime(0, 0));
        settings.datACRFormsImplementationDate = QDateTime(kCaseRates, QTime(0, 0));
        rightFlags.blnRightAutomaticComputation = rightFlags.blnRightDataEntry = true;
    }

    // An admission of each kind, listed on its tab: a confined in-patient, an out-patient
    // visit of today, a discharged in-patient, a computed claim, a posted claim.
    void admission(const QString& id, const QDate& admitted) {
        const QString hosp = QStringLiteral("H") + id;
        lists::person(db(), hosp, QStringLiteral("PAZ") + id, QStringLiteral("X"));
        const QDateTime at(admitted, QTime(10, 0));
        // The last letter of the number decides what is written. A number ending in B gets an
        // out-patient row, one ending in D gets no registration beyond the person, and a plain
        // number such as 101 gets an in-patient row under hospital number H101.
        if (id.endsWith(QLatin1Char('B'))) {
            db().execute(
                "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES (?, ?, ?)",
                {id, hosp, at});
        } else if (!id.endsWith(QLatin1Char('D'))) {
            lists::inPatient(db(), id, hosp, at);
        }
    }

    // Loads the tab and makes the row of the admission current by a click.
    void select(int tab, const QString& id) {
        frmDavrelon& w = window();
        w.ssTabMed()->setCurrentIndex(tab);
        // Setting an index that is already current signals no change in Qt, so the explicit load
        // is what brings in rows seeded since the tab was last filled.
        w.LoadLists(tab);
        // The admission number stands in column 4 on tabs 0 and 4 and in column 1 on the others;
        // the wrong column would leave rowOf searching other data.
        const int column = tab == 0 || tab == 4 ? 4 : 1;
        clickRow(tab, rowOf(tab, column, id));
    }

    // The confinement counts the server answers.
    void days(int insurer, int owwa) {
        insurer_.reset();
        owwa_.reset();
        // The count is captured by value because the lambda is called long after this method has
        // returned.
        insurer_.emplace(data::Procedures::standIn(
            "Davre_PatientCountConfinementNotice", [insurer](data::Db&, const QVariantList&) {
                return server::proc::oneRow({"CountPeriod"}, {insurer});
            }));
        owwa_.emplace(data::Procedures::standIn(
            "Davre_PatientCountConfinementNoticeOWWA", [owwa](data::Db&, const QVariantList&) {
                return server::proc::oneRow({"CountPeriod"}, {owwa});
            }));
    }

    // Both stay empty until days() is called, so a test that reaches the day limits has to call it
    // first.
    std::optional<data::Procedures::StandIn> insurer_;
    std::optional<data::Procedures::StandIn> owwa_;
};

TEST_F(DispatchTest, DataEntryOpensTheEntryWindowOfTheEra) {
    // Claim entry on the in-patient tab depends on the site code; the next test shows a site where
    // nothing opens.
    state::hospital().strSiteCode = "YV";
    frmDavrelon& w = window();
    showActive();
    WindowRecorder windows;
    windows.standIn(kEntryWindows);
    struct Case {
        QString id;
        QDate admitted;
        QString window;
    };
    // Both boundaries are tried on their first day and on the day before. 1 September 2013 gives
    // frmEntryACR, 31 August 2013 and 1 January 2010 both give frmEntry, and 31 December 2009
    // gives frmOldEntry.
    const Case cases[] = {
        {"101", kCaseRates, "frmEntryACR"},
        {"102", kCaseRates.addDays(-1), "frmEntry"},
        {"103", kForms, "frmEntry"},
        {"104", kForms.addDays(-1), "frmOldEntry"},
    };
    // Seeding all four before the first click puts several rows in the list, so the IdNum check
    // also proves that the clicked row is the one handed on.
    for (const Case& c : cases) {
        admission(c.id, c.admitted);
    }
    for (const Case& c : cases) {
        select(0, c.id);
        // The recorder keeps adding to its list, so without this the names would still include the
        // window of the case before.
        windows.opened.clear();
        w.toolbarButton(3)->trigger();
        // An assertion that stops the test, because the next line reads the first entry and there
        // is none if nothing opened.
        ASSERT_EQ(windows.names(), QStringList({c.window})) << c.id.toStdString();
        EXPECT_EQ(windows.opened[0].args.value("IdNum").toString(), c.id);
    }
}

TEST_F(DispatchTest, DataEntryServesTheComputedAndPostedTabsElsewhereThanYV) {
    admission("201", kCaseRates);
    // A visit of the case-rate era that the list of past visits holds (those of the last week).
    admission("202B", db().serverNow().date().addDays(-1));
    frmDavrelon& w = window();
    showActive();
    WindowRecorder windows;
    windows.standIn(kEntryWindows);
    w.ssTabMed()->setCurrentIndex(1);
    QTest::mouseClick(find<QRadioButton>("optPast"), Qt::LeftButton);
    for (const QString site : {"", "YV"}) {
        state::hospital().strSiteCode = site;
        for (int tab : {0, 1}) {
            select(tab, tab == 0 ? "201" : "202B");
            windows.opened.clear();
            w.mnuDavrelonDataEntry_Click();
            // Tabs 0 and 1 must agree: with YV both open the case-rate entry window, with the
            // other site neither opens anything.
            EXPECT_EQ(windows.names(), site == "YV" ? QStringList({"frmEntryACR"}) : QStringList())
                << site.toStdString() << " tab " << tab;
        }
        // The Discharge tab is never served.
        w.ssTabMed()->setCurrentIndex(2);
        windows.opened.clear();
        w.mnuDavrelonDataEntry_Click();
        EXPECT_TRUE(windows.opened.isEmpty());
    }

    // The Posted tab: the era rule, or the direct-filer window for any date.
    state::hospital().strSiteCode = "";
    // Admitted on 2 December 2009, which by the era rule would mean frmOldEntry. Expecting
    // frmDirect shows that being a direct filer outranks the admission date.
    lists::claim(db(), "203D", "H9", "PAZ203D", "X", "1",
                 QDateTime(kForms.addDays(-30), QTime(8, 0)),
                 QDateTime(kForms.addDays(-20), QTime(8, 0)));
    lists::claim(db(), "201", "H201", "PAZ201", "X", "1", QDateTime(kCaseRates, QTime(8, 0)),
                 QDateTime(kCaseRates.addDays(2), QTime(8, 0)));
    w.ssTabMed()->setCurrentIndex(4);
    // The filter has to suit the claim before the search: 203D is listed under optPT(2) and 201
    // under optPT(0), and row 1 is then the first row below the heading.
    QTest::mouseClick(find<QRadioButton>("optPT(2)"), Qt::LeftButton);
    search(4, "203D");
    clickRow(4, 1);
    windows.opened.clear();
    w.mnuDavrelonDataEntry_Click();
    ASSERT_EQ(windows.names(), QStringList({"frmDirect"}));
    EXPECT_EQ(windows.opened[0].args.value("IdNum").toString(), "203D");
    QTest::mouseClick(find<QRadioButton>("optPT(0)"), Qt::LeftButton);
    search(4, "201");
    clickRow(4, 1);
    windows.opened.clear();
    w.mnuDavrelonDataEntry_Click();
    // The same site opened nothing for 201 on the in-patient tab, so the site restriction does not
    // reach the Posted tab.
    EXPECT_EQ(windows.names(), QStringList({"frmEntryACR"}));
}

TEST_F(DispatchTest, NoAdmissionDateIsSaidAndNothingOpens) {
    state::hospital().strSiteCode = "YV";
    lists::person(db(), "H5", "NODATE", "X");
    // Written by hand because the row must have no AdmDate at all, which leaves the column null.
    db().execute("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('501', 'H5')");
    frmDavrelon& w = window();
    showActive();
    WindowRecorder windows;
    windows.standIn(kEntryWindows + kComputationWindows);
    select(0, "501");
    ScriptedMessages messages;
    w.mnuDavrelonDataEntry_Click();
    w.mnuAutomaticComputation_Click();
    // The list constructor makes two copies of the text: one message from claim entry and one from
    // computation. Both therefore look at the date before choosing a window.
    EXPECT_EQ(messages.texts(), QStringList(2, "No admission date is on file for admission 501."));
    EXPECT_TRUE(windows.opened.isEmpty());
}

TEST_F(DispatchTest, DirectFilingAndForm1HandOverTheSelection) {
    state::rightFlags().blnRightForm1 = true;
    admission("301", kCaseRates);
    frmDavrelon& w = window();
    showActive();
    WindowRecorder windows;
    windows.standIn(kEntryWindows);
    // Run before any row has been clicked, which is the case that hands over NEW.
    w.mnuDirect_Click();
    select(0, "301");
    w.mnuDirect_Click();
    w.ssTabMed()->setCurrentIndex(4);
    // The click on 301 came just before, yet the Posted tab must not hand that number on.
    w.mnuDirect_Click();
    ASSERT_EQ(windows.names(), QStringList({"frmDirect", "frmDirect", "frmDirect"}));
    EXPECT_EQ(windows.opened[0].args.value("IdNum").toString(), "NEW") << "nothing selected";
    EXPECT_EQ(windows.opened[1].args.value("IdNum").toString(), "301");
    EXPECT_EQ(windows.opened[2].args.value("IdNum").toString(), "NEW") << "the Posted tab";

    windows.opened.clear();
    w.ssTabMed()->setCurrentIndex(0);
    // Triggering a disabled QAction does nothing, so its state is asserted first to keep a missing
    // right from looking like a missing window.
    ASSERT_TRUE(w.menuItem("mnuForm1")->isEnabled());
    w.menuItem("mnuForm1")->trigger();
    EXPECT_EQ(windows.names(), QStringList({"frmForm1Entry"}));
    EXPECT_EQ(windows.opened[0].args.value("PatientKey").toString(), "301");
    EXPECT_EQ(windows.opened[0].args.value("IdNum").toString(), "301");
    w.ssTabMed()->setCurrentIndex(1);
    // No out-patient visit was seeded, so this list has nothing to select. Claim Form 1 still
    // opens, with empty keys where direct filing would pass NEW.
    w.LoadLists(1);
    w.menuItem("mnuForm1")->trigger();
    ASSERT_EQ(windows.opened.size(), 2);
    EXPECT_EQ(windows.opened[1].args.value("PatientKey").toString(), "");
    EXPECT_EQ(windows.opened[1].args.value("IdNum").toString(), "");
}

TEST_F(DispatchTest, TargetsNotBuiltYetSayWhichAfterTheirChecks) {
    // The direct-filer entry is taken away for the test's span, to stand for a target not built.
    const auto directNotBuilt = ui::Windows::absence("frmDirect");
    admission("401", kCaseRates);
    state::hospital().strSiteCode = "YV";
    frmDavrelon& w = window();
    showActive();
    select(0, "401");
    w.mnuDirect_Click();
    EXPECT_EQ(w.statusPanelText(1), "Direct-filer claim entry is not available yet.");
    // Zero days for both counts keeps the 45-day limits from stopping the computation before its
    // window.
    days(0, 0);
    // The in-patient case-rate computation is built: it opens after the same checks, and a
    // computation not saved leaves the admission in the list.
    testing_support::ScriptedDialogs dialogs;
    // The script has to be in place before the menu item runs, because the dialog is executed
    // inside that call. Rejected stands for closing without a saved computation.
    dialogs.expect("frmMedComputationACR", [](QDialog& d) {
        EXPECT_EQ(d.property("IdNum").toString(), "401");
        return QDialog::Rejected;
    });
    w.mnuAutomaticComputation_Click();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(columnOf(0, 4), QStringList({"401"}));
}

TEST_F(DispatchTest, ComputationByEraWithTheDayLimits) {
    struct Case {
        QString site;
        QDate admitted;
        int insurer;
        int owwa;
        QString window;   // empty: a warning instead
        QString warning;  // the message shown
    };
    const QString insurerWarning =
        "Warning:Patient already consumed the maximum of 45 days in a year for PhilHealth.";
    const QString owwaWarning =
        "Warning:Patient already consumed the maximum of 45 days in a year for OWWA.";
    // Up to 4 April 2009 the counts are ignored, so 60 and 60 still open a window. From 5 April
    // 2009 a count of 44 passes and 45 stops with a warning; with 10 and 45 the insurer's check
    // passes and the OWWA check stops it. Site KVW opens its window even at 90 and 90.
    const Case cases[] = {
        {"", QDate(2009, 4, 4), 60, 60, "frmMedComputation", ""},
        {"", QDate(2009, 4, 5), 44, 44, "frmMedComputationNew", ""},
        {"", QDate(2009, 4, 5), 45, 0, "", insurerWarning},
        {"", QDate(2009, 4, 5), 10, 45, "", owwaWarning},
        {"", kCaseRates.addDays(-1), 0, 0, "frmMedComputationNew", ""},
        {"", kCaseRates, 44, 0, "frmMedComputationACR", ""},
        {"", kCaseRates, 45, 0, "", insurerWarning},
        {"KVW", kCaseRates, 90, 90, "frmMedComputationACR", ""},
    };
    frmDavrelon& w = window();
    showActive();
    WindowRecorder windows;
    windows.standIn(kComputationWindows);
    int n = 0;
    for (const Case& c : cases) {
        // The counter is raised before it is added, so the numbers run from 701 to 708. Plain
        // digits make admission() write in-patients, which tab 0 lists.
        const QString id = QString::number(700 + ++n);
        admission(id, c.admitted);
        state::hospital().strSiteCode = c.site;
        days(c.insurer, c.owwa);
        select(0, id);
        windows.opened.clear();
        // Made anew for each case so that the message counts below start from zero.
        ScriptedMessages messages;
        w.mnuAutomaticComputation_Click();
        const std::string what = id.toStdString() + " " + c.admitted.toString().toStdString();
        if (c.window.isEmpty()) {
            EXPECT_TRUE(windows.opened.isEmpty()) << what;
            // Must hold before last() is read, since there would be no last message if none was
            // shown.
            ASSERT_EQ(messages.count(), 1) << what;
            EXPECT_EQ(messages.last().text, c.warning) << what;
            EXPECT_EQ(messages.last().title, "Warning");
        } else {
            EXPECT_EQ(messages.count(), 0) << what;
            ASSERT_EQ(windows.names(), QStringList({c.window})) << what;
            EXPECT_EQ(windows.opened[0].args.value("IdNum").toString(), id);
        }
    }
}

TEST_F(DispatchTest, OutPatientsAndTheEmergencyRoomRule) {
    frmDavrelon& w = window();
    showActive();
    WindowRecorder windows;
    windows.standIn(kComputationWindows);
    days(0, 0);
    lists::person(db(), "HE", "ERVISIT", "X");
    // The last argument gives this visit an emergency-room number; 881B below is the same kind of
    // visit without one. Both are dated today, which places them in the case-rate era.
    lists::outPatient(db(), "880B", "HE", QDateTime(QDate::currentDate(), QTime(8, 0)), "ER880");
    lists::person(db(), "HP", "PLAIN", "X");
    lists::outPatient(db(), "881B", "HP", QDateTime(QDate::currentDate(), QTime(8, 0)));
    struct Case {
        QString site;
        QString id;
        QString window;
    };
    // An out-patient visit goes to the in-patient case-rate window when the site is ZOPH and the
    // visit has an emergency-room number. The second case drops the site and the third drops the
    // number, and each falls back to the out-patient window.
    for (const Case& c :
         {Case{"ZOPH", "880B", "frmMedComputationACR"}, Case{"", "880B", "frmMedComputationOPACR"},
          Case{"ZOPH", "881B", "frmMedComputationOPACR"}}) {
        state::hospital().strSiteCode = c.site;
        select(1, c.id);
        windows.opened.clear();
        w.mnuAutomaticComputation_Click();
        EXPECT_EQ(windows.names(), QStringList({c.window}))
            << c.site.toStdString() << c.id.toStdString();
    }
}

TEST_F(DispatchTest, DischargeTabRemindsOfClaimForm1InTheCaseRateEra) {
    lists::person(db(), "HD", "DISCH", "X");
    lists::inPatient(db(), "911", "HD", QDateTime(kCaseRates.addDays(5), QTime(8, 0)),
                     QDateTime(kCaseRates.addDays(9), QTime(8, 0)));
    frmDavrelon& w = window();
    showActive();
    WindowRecorder windows;
    windows.standIn(kComputationWindows, true);
    days(0, 0);
    search(2, "DISCH");
    // The search alone makes the found row current. Checking the number here rules out an empty
    // selection as the reason why no window opens.
    ASSERT_EQ(w.GetIDNUM(), "911");
    ScriptedMessages messages;
    w.mnuAutomaticComputation_Click();
    EXPECT_EQ(messages.texts(),
              QStringList({"Please fill out the Patient's Claim Form 1 to proceed. Thank you!"}));
    EXPECT_EQ(messages.last().title, "REMINDERS");
    EXPECT_TRUE(windows.opened.isEmpty());

    // The row is not clicked again after this insert, so the second run must look up the form when
    // the item is run.
    db().execute("INSERT INTO Davrelon.tbMedForm1 (IDNum) VALUES ('911')");
    w.mnuAutomaticComputation_Click();
    EXPECT_EQ(windows.names(), QStringList({"frmMedComputationACR"}));
    // The rows of the Discharge tab, index 2, are read through list 5, with the admission number
    // in column 3.
    EXPECT_EQ(columnOf(5, 3), QStringList({""})) << "the only row left: header and a blank row";
    EXPECT_EQ(list(5)->TextMatrix(0, 3).trimmed(), "Admission Number");
}

TEST_F(DispatchTest, ASavedComputationRemovesItsRowWhereTheTabSaysSo) {
    frmDavrelon& w = window();
    showActive();
    days(0, 0);
    for (const char* id : {"951", "952"}) {
        admission(id, kCaseRates);
    }
    {
        // The inner scope ends this recorder before the next one registers the same window names
        // with the saved outcome.
        WindowRecorder windows;
        windows.standIn(kComputationWindows, false);
        select(0, "951");
        w.mnuAutomaticComputation_Click();
        EXPECT_EQ(columnOf(0, 4), QStringList({"951", "952"})) << "closed without saving";
    }
    WindowRecorder windows;
    windows.standIn(kComputationWindows, true);
    // Selecting reloads the tab from the database, where 951 is still present because its first
    // computation was not saved.
    select(0, "951");
    w.mnuAutomaticComputation_Click();
    EXPECT_EQ(columnOf(0, 4), QStringList({"952"}));

    // Computed tab: I.P. removes in the newer eras only; O.P. never.
    for (const auto& [id, admitted] :
         QList<std::pair<QString, QDate>>{{"961", QDate(2008, 1, 1)}, {"962", kCaseRates}}) {
        const QString hosp = QStringLiteral("HC") + id;
        lists::person(db(), hosp, QStringLiteral("COMP") + id, "X");
        lists::inPatient(db(), id, hosp, QDateTime(admitted, QTime(8, 0)),
                         QDateTime(admitted.addDays(3), QTime(8, 0)));
        lists::computed(db(), id, hosp, now());
    }
    w.ssTabMed()->setCurrentIndex(3);
    search(3, "COMP");
    ASSERT_EQ(columnOf(3, 1), QStringList({"961", "962"}));
    clickRow(3, 1);
    w.mnuAutomaticComputation_Click();
    EXPECT_EQ(columnOf(3, 1), QStringList({"961", "962"})) << "oldest era: the row stays";
    clickRow(3, 2);
    w.mnuAutomaticComputation_Click();
    EXPECT_EQ(columnOf(3, 1), QStringList({"961"}));
    // The list still holds 961, an in-patient claim. With this button chosen the out-patient
    // window opens for it all the same, so the button and not the admission decides the flow.
    QTest::mouseClick(find<QRadioButton>("optInOut(1)"), Qt::LeftButton);
    clickRow(3, 1);
    // The two in-patient computations above are still on record and would otherwise be part of the
    // names compared next.
    windows.opened.clear();
    w.mnuAutomaticComputation_Click();
    EXPECT_EQ(windows.names(), QStringList({"frmMedComputationOP"})) << "the O.P flow, oldest era";
    EXPECT_EQ(columnOf(3, 1), QStringList({"961"}));
}

TEST_F(DispatchTest, TheListClickEnablesComputationOnlyWithAClaimForm1) {
    admission("971", kCaseRates);
    admission("972", kCaseRates);
    db().execute("INSERT INTO Davrelon.tbMedForm1 (IDNum) VALUES ('971')");
    frmDavrelon& w = window();
    showActive();
    select(0, "971");
    EXPECT_TRUE(w.blnHasForm1);
    EXPECT_TRUE(w.toolbarButton(4)->isEnabled());
    EXPECT_TRUE(w.menuItem("mnuAutomaticComputation")->isEnabled());
    // 972 differs from 971 in having no row in tbMedForm1, so a click on it has to turn off what
    // the click on 971 turned on.
    select(0, "972");
    EXPECT_FALSE(w.toolbarButton(4)->isEnabled());
    EXPECT_FALSE(w.menuItem("mnuAutomaticComputation")->isEnabled());
}

}  // namespace
