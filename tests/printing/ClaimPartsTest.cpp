// The main window's prints of a claim's parts: Forms III and IV (new and old format), the claim
// signature form, Claim Form 3, Claim Form 4, and the batch reprint of Parts 3 and 4.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Form2Fixture.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/Procedures.h"
#include "outside/ClassLibrary.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/ClaimParts.h"
#include "printing/PartsBatchPrint.h"
#include "printing/engine/Report.h"
#include "printing/engine/ReportViewer.h"
#include "printing/frmClaimForm3.h"
#include "printing/frmView.h"
#include "printing/frmView2.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "ui/Commands.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/MainSelection.h"
#include "ui/Windows.h"

using testing_support::child;

namespace {

// The main window's lists as the items read them: the current row of the tab holds idNum in
// its admission-number column and the patient's name in column 0 (the computed list also its
// discharge date in column 3).
class Lists : public QWidget, public ui::MainSelection {
  public:
    // The button is left unchecked and belongs to the widget through its Qt parent, so it is found
    // by object name and goes away with the list.
    Lists() {
        auto* outPatients = new QRadioButton(this);
        outPatients->setObjectName("optInOut(1)");
    }
    // Tab 3 is the computed list, tab 1 holds the out-patient in these tests and tab 4 is the
    // Posted tab.
    int tab = 3;
    // Every list shows the row (the items that read another tab's list than the one showing).
    bool everyTab = false;
    // Handed out exactly as set. A test that pads it with blanks, as in " 7001 ", can tell which
    // items trim the number and which pass it on.
    QString idNum;
    QString name = QStringLiteral("DELA CRUZ, MARIA");
    QString selected;
    QStringList statusTexts;
    int selectedTab() const override { return tab; }
    QString GetIDNUM() const override { return idNum; }
    // The admission number sits in column 4 on tabs 0 and 4, in column 3 on tab 2 and in column 1
    // on tabs 1 and 3. An item that reads the wrong column for its tab gets the name, the date or
    // an empty text instead of the number.
    QString cellAt(int t, ListOf, int column, Trim trim) const override {
        const int idColumn = t == 0 || t == 4 ? 4 : t == 2 ? 3 : 1;
        if (t != tab && !everyTab) {
            return QString();
        }
        // The number's column is tested before the fixed ones. On tab 2 column 3 therefore gives
        // the admission number, while on tab 3 the same column gives the discharge date. The
        // blanks around the date make a missing trim visible.
        const QString text = column == idColumn ? idNum
                             : column == 0      ? name
                             : column == 3      ? QStringLiteral(" 03/05/2014 ")
                                                : QString();
        return trim == Trim::Trimmed ? text.trimmed() : text;
    }
    void LoadLists(int) override {}
    QString GetSelectedHospNum() const override { return QString(); }
    // Trims on reading only. The member keeps what the item stored, so a test can compare the raw
    // text through selected.
    QString selectedIdNum() const override { return selected.trimmed(); }
    void setSelectedIdNum(const QString& id) override { selected = id; }
    void setStatusPanelText(int, const QString& text) override { statusTexts.append(text); }
    // Runs a menu item through the command table, as the main window would, with this object as
    // the window. The assertion leaves only this helper when the item is unknown: the calling test
    // is marked as failed but goes on.
    void run(const char* item) {
        const ui::Command* command = ui::Commands::find("frmDavrelon", item);
        ASSERT_NE(command, nullptr) << item;
        (*command)(*this);
    }
};

// Runs menu items against a filled test database. The scripted dialogs answer each window that
// opens and record what it was given, so the checks are on values handed over and not on pixels.
class ClaimPartsTest : public ::testing::Test {
  protected:
    // The globals are reset before the fixture data and settings go in, so each test starts from
    // the same state whatever ran before it.
    void SetUp() override {
        state::resetGlobals();
        printing_test::fillForm2Claims(db());
        printing_test::useForm2Settings(db());
    }
    // Windows kept by Instances are unloaded first, while the database and the scripted helpers
    // still exist: TearDown runs before the fixture's members are destroyed.
    void TearDown() override {
        ui::Instances::unloadAll();
        state::resetGlobals();
    }
    data::Db& db() { return tdb_.db(); }

    // A billed line and the insurer's share, so that the claim's charges compute.
    void compute(const char* id, double roomBoard, double drugs) {
        // The last character of the number picks the table: "7001" ends in a digit and goes to the
        // daily bill, "7002B" ends in a letter and goes to the out-patient table. The number must
        // not be empty, since back() needs a character.
        const QString table = QString::fromLatin1(id).back().isDigit() ? "Billing.tbBillDailyBill"
                                                                       : "Billing.tbBillOPDailyOut";
        db().execute("INSERT INTO " + table +
                         " (IDNum, ItemID, RevenueID, Amount) VALUES (?, 'RA01', 'RA', 1500)",
                     {id});
        // Only updates, so the claim must already have its row in tbMedActual. The two amounts
        // reach the viewer as one total: 1200 and 0.5 give "1,200.50", and 0 with 0 gives an empty
        // text.
        db().execute(
            "UPDATE Davrelon.tbMedActual SET MedRoomBoard = ?, MedDrug = ? WHERE IDNum = ?",
            {roomBoard, drugs, id});
    }
    // Records what each showing of the first viewer was given.
    void expectViewer(QStringList& seen, int times = 1) {
        // One answer is queued for each showing, so times must equal the number of viewers the
        // item opens. Too many leaves dialogs_.pending() true at the end of the test. The list is
        // captured by reference and must outlive the showings.
        for (int i = 0; i < times; ++i) {
            dialogs_.expect("frmView", [&seen](QDialog& d) {
                const auto& v = static_cast<printing::frmView&>(d);
                // The fields are joined with '|' and the four positions with commas, so
                // section('|', n) counts kind 0, type 1, number 2, name 3, deduction 4,
                // professional fees 5, hospital number 6, room 7, positions 8 and user 9. Without
                // positions, field 8 reads ",,,".
                seen << QStringList{QString::number(v.WhatReport()),
                                    QString::number(v.ReportType()),
                                    v.IdNum(),
                                    v.PatientName(),
                                    v.TotalDeduction(),
                                    v.TotalPF(),
                                    v.HospNum(),
                                    v.RoomID(),
                                    v.DocCount() + "," + v.SurCount() + "," + v.Anecount() + "," +
                                        v.Sur2Count(),
                                    v.UserID()}
                            .join('|');
                return QDialog::Rejected;
            });
        }
    }

    // Declared first and therefore destroyed last, so the database outlives both scripted helpers.
    testing_support::TestDb tdb_;
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
};

// Each inner list is one printed copy with its four position texts. No physician still gives one
// copy. Copies one to three take 1-2-3, 4-5-6 and 9-10-11; from the fourth on the positions stay
// at 13-14-15, as the case of six shows.
TEST(ClaimPartsCopies, ACopyPerPhysicianWithItsPositions) {
    printing::PartsPrint acr;
    acr.perPhysician = true;
    printing::PartsPrint signature = acr;
    signature.whatReport = 85;
    // Fills the fourth position with "5", but only when there is a single copy. With two
    // physicians the fourth text is empty again, just as without this flag.
    signature.secondSurgeon = true;
    const printing::PartsPrint plain;  // new and old format: no doctors' blocks
    using L = QList<QStringList>;
    const struct {
        int physicians;
        L acr;
        L signature;
    } cases[] = {
        {0, {{"1", "2", "3", ""}}, {{"1", "2", "3", "5"}}},
        {1, {{"1", "2", "3", ""}}, {{"1", "2", "3", "5"}}},
        {2, {{"1", "2", "3", ""}, {"4", "5", "6", ""}}, {{"1", "2", "3", ""}, {"4", "5", "6", ""}}},
        {6,
         {{"1", "2", "3", ""},
          {"4", "5", "6", ""},
          {"9", "10", "11", ""},
          {"13", "14", "15", ""},
          {"13", "14", "15", ""},
          {"13", "14", "15", ""}},
         {{"1", "2", "3", ""},
          {"4", "5", "6", ""},
          {"9", "10", "11", ""},
          {"13", "14", "15", ""},
          {"13", "14", "15", ""},
          {"13", "14", "15", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.physicians);
        EXPECT_EQ(printing::partsCopies(acr, c.physicians), c.acr);
        EXPECT_EQ(printing::partsCopies(signature, c.physicians), c.signature);
        // Without perPhysician the answer is one copy with an empty list of positions, not an
        // empty answer, so the form is still printed once whatever the number of physicians.
        EXPECT_EQ(printing::partsCopies(plain, c.physicians), L({QStringList()}));
    }
}

TEST_F(ClaimPartsTest, SignatureFormOfAClaimWithNoneOrOnePhysician) {
    compute("7001", 1200, 0.5);
    // The pass with a physician comes first because the other one deletes the doctor's row, which
    // nothing in this test puts back.
    for (int physicians : {1, 0}) {
        SCOPED_TRACE(physicians);
        if (physicians == 0) {
            // Takes 1,500.00 off the professional fees, from 6,100.00 to 4,600.00, and leaves the
            // claim without an attending row to make copies from.
            db().execute(
                "DELETE FROM Davrelon.tbMedDoctors WHERE IDNum = '7001' AND DocType = 'P'");
        }
        // Drops the viewer of the previous pass, so a value left on it cannot pass for one that
        // the item set this time.
        ui::Instances::unloadAll();
        Lists lists;
        lists.idNum = "7001";
        QStringList seen;
        expectViewer(seen);
        lists.run(physicians ? "mnuCSF_IVandV_2018Rev" : "mnuCSF_IVandV");
        ASSERT_EQ(seen.size(), 1);
        // The 2018 item opens type 3 and the older one type 1 of the same kind 85. Both passes
        // expect the positions 1,2,3,5, since none and one physician each give a single copy.
        EXPECT_EQ(seen[0], QString("85|%1|7001|DELA CRUZ, MARIA|1,200.50|%2|H-7001||1,2,3,5|EMP1")
                               .arg(physicians ? "3" : "1", physicians ? "6,100.00" : "4,600.00"));
        // The last, empty text matters: it takes the progress message off the status panel once
        // the viewer has closed.
        EXPECT_EQ(lists.statusTexts, QStringList({"Gathering Data...", "Generating Report", ""}));
    }
    EXPECT_FALSE(dialogs_.pending());
}

TEST_F(ClaimPartsTest, EachPrintItemReadsTheSelectedClaimOfItsTab) {
    compute("7001", 1200, 0.5);
    const char* const items[] = {"mnuACRFormat", "mnuCSF_IVandV", "mnuNewFormat",
                                 "mnuOldFormat", "mnuCF4Page1",   "mnu_CourseWard"};
    for (const char* item : items) {
        for (int tab = 0; tab <= 4; ++tab) {
            SCOPED_TRACE(std::string(item) + " tab " + std::to_string(tab));
            // A new list for each pair of item and tab, so neither a remembered selection nor a
            // status text carries over from the pair before.
            Lists lists;
            lists.tab = tab;
            lists.idNum = "7001";
            QStringList seen;
            // No answer is queued for tab 4, because these items are to open nothing there. On the
            // other tabs exactly one viewer has to use up the answer.
            if (tab < 4) {
                expectViewer(seen);
            }
            lists.run(item);
            // The Posted tab prints nothing; the others the claim of their list's row.
            EXPECT_EQ(seen.size(), tab < 4 ? 1 : 0);
            if (!seen.isEmpty()) {
                EXPECT_EQ(seen[0].section('|', 2, 2), "7001");
            }
            EXPECT_FALSE(dialogs_.pending());
        }
    }
}

TEST_F(ClaimPartsTest, NewAndOldFormatHandTheTotalsHospitalNumberAndRoom) {
    compute("7001", 1200, 0.5);
    compute("7002B", 0, 0);
    db().execute("UPDATE Patient_Data.tbPatient SET RoomID = '305' WHERE IDNum = '7001'");
    // The fees have to be zero as well as the charges, so that both totals of the out-patient
    // claim come out as empty texts and not as "0.00".
    db().execute("UPDATE Davrelon.tbMedDoctors SET DavrelonPF = 0 WHERE IDNum = '7002B'");
    Lists lists;
    QStringList seen;
    // An in-patient: kind 2 with the encoder's work rows (none recorded: the logged-in user).
    lists.idNum = "7001";
    expectViewer(seen);
    lists.run("mnuNewFormat");
    // An out-patient with totals of 0: empty texts, room "OPD".
    lists.idNum = "7002B";
    lists.tab = 1;
    expectViewer(seen);
    lists.run("mnuNewFormat");
    lists.tab = 3;
    lists.idNum = "7001";
    expectViewer(seen);
    lists.run("mnuOldFormat");
    ASSERT_EQ(seen.size(), 3);
    // Cut from field 2 on, so kind and type stay out of the comparison; the kind is checked
    // separately below, 2 for the new format and 8 for the old one. The room is the RoomID written
    // above.
    EXPECT_EQ(seen[0].section('|', 2),
              "7001|DELA CRUZ, MARIA|1,200.50|6,100.00|H-7001|305|,,,|EMP1");
    EXPECT_TRUE(seen[0].startsWith("2|"));
    EXPECT_EQ(seen[1].section('|', 2), "7002B|DELA CRUZ, MARIA|||H-7002B|OPD|,,,|EMP1");
    EXPECT_TRUE(seen[2].startsWith("8|"));
    // The Posted tab: nothing.
    lists.tab = 4;
    lists.run("mnuNewFormat");
    lists.run("mnuOldFormat");
    EXPECT_FALSE(dialogs_.pending());
    // Still three after the two runs on the Posted tab, which shows that those runs opened no
    // window of any name.
    EXPECT_EQ(dialogs_.executed().size(), 3);
}

TEST_F(ClaimPartsTest, NewFormatAtSiteGOXTGoesToTheSecondViewer) {
    compute("7001", 1200, 0.5);
    // This site code alone sends the item to the other viewer class, and there the report kind is
    // 26 and not 2.
    state::hospital().strSiteCode = "GOXT";
    Lists lists;
    lists.idNum = "7001";
    QString seen;
    dialogs_.expect("frmView2", [&seen](QDialog& d) {
        const auto& v = static_cast<printing::frmView2&>(d);
        seen = QString::number(v.WhatReport()) + "|" + v.IdNum() + "|" + v.TotalDeduction();
        return QDialog::Rejected;
    });
    lists.run("mnuNewFormat");
    EXPECT_EQ(seen, "26|7001|1,200.50");
}

TEST_F(ClaimPartsTest, TheSignatureFormsKindOpensTheTemplateOfItsType) {
    const struct {
        int type;
        const char* file;
    } cases[] = {{1, "CSFPartIVandV.rpt"},
                 {2, "CSFPart123_Blank.rpt"},
                 {3, "CSFPartIVandV_2018Rev.rpt"},
                 {4, ""}};
    // The same viewer instance serves each pass, so kind, type, claim and position are set again
    // before each showing. The template is already loaded when the dialog answer runs, which is
    // why the report can be inspected there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        printing::frmView& v = ui::Instances::get<printing::frmView>();
        v.setWhatReport(85);
        v.setReportType(c.type);
        v.setIdNum("7001");
        v.setDocCount("4");
        QString file;
        QString caption;
        QString position;
        dialogs_.expect("frmView", [&](QDialog&) {
            caption = v.windowTitle();
            if (engine::Report* r = v.report()) {
                file = r->fileName();
                position =
                    r->ParameterFields().find("@PHYSICIANPOSITION")->CurrentValue().toString();
            }
            return QDialog::Rejected;
        });
        // The count below has to cover this showing only. Type 4 has no template and gives one
        // message, yet the window still opens under the caption of its kind.
        messages_.clear();
        v.Show(true);
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(caption, "Claim Signature Form");
        EXPECT_EQ(messages_.count(), *c.file != '\0' ? 0 : 1);
        if (*c.file != '\0') {
            EXPECT_EQ(position, "4");
        }
    }
    // The blank Parts I to III need no claim.
    Lists lists;
    // An empty number shows that the item does not stop for lack of a selected claim, unlike the
    // items that print a claim's data.
    lists.idNum.clear();
    dialogs_.expect("frmView", [](QDialog& d) {
        const auto& v = static_cast<printing::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), 85);
        EXPECT_EQ(v.ReportType(), 2);
        return QDialog::Rejected;
    });
    lists.run("mnuCSF_123");
    EXPECT_FALSE(dialogs_.pending());
}

TEST_F(ClaimPartsTest, TheCompleteSignatureFormRunsTheClassLibraryReportPerPhysician) {
    compute("7001", 1200, 0.5);
    // The runner is shared by all ClassLibrary objects, so the one in place is kept and put back
    // before the second half of the test, which needs the real one.
    const auto previous = outside::ClassLibrary::reportRunner();
    QStringList runs;
    outside::ClassLibrary::setReportRunner(
        [&runs](const outside::ClassLibrary& c, const QString& file, const QVariantList& args) {
            QStringList texts;
            for (const QVariant& a : args) {
                texts << a.toString();
            }
            runs << file + "|" + c.ExportFileName() + "|" +
                        (c.ShowExportButton() ? "shown" : "hidden") + "|" +
                        (c.UseDefaultDatabase() ? "default" : "") + "|" + texts.join(',');
        });
    Lists lists;
    lists.idNum = "7001";
    lists.run("mnu_CSFComplete");
    // Not computed: nothing.
    lists.idNum = "7003D";
    lists.run("mnu_CSFComplete");
    outside::ClassLibrary::setReportRunner(previous);
    // Eight arguments go in by position: two empty texts, the number, an empty text, 1, 2, 3 and
    // an empty text. Joined they read ",,7001,,1,2,3,". The claim has one physician, hence one
    // run.
    EXPECT_EQ(runs, QStringList({"CSFComplete.rpt|CSF|hidden|default|,,7001,,1,2,3,"}));
    // The runner itself opens the template and fills it by position.
    QString idNum;
    dialogs_.expect("frmClassLibraryReport", [&idNum](QDialog& d) {
        auto* viewer = d.findChild<engine::ReportViewer*>("CRViewer1");
        // Item() counts from 1, so Item(3) is the third argument of the call below, the admission
        // number.
        idNum = viewer->ReportSource()->ParameterFields().Item(3).CurrentValue().toString();
        return QDialog::Rejected;
    });
    outside::ClassLibrary classes;
    classes.OpenMainReport("CSFComplete.rpt", {"", "", "7001", "", "1", "2", "3", ""});
    EXPECT_EQ(idNum, "7001");
    // A template that cannot be opened gives a message and no window, so no dialog answer is
    // queued for this call.
    classes.OpenMainReport("NoSuchForm.rpt", {});
    EXPECT_EQ(messages_.count(), 1);
}

TEST_F(ClaimPartsTest, ClaimForm4ItemsWarnPrintAndLogTheAdmissionPrinted) {
    // The menu takes its start date from this row, and the same date appears in the warning text.
    db().execute(
        "INSERT INTO Station.tbNurseSetup (Field, Value, Status) VALUES ('CF4RequireStart', "
        "'03/01/2014', 1)");
    Lists lists;
    // Admitted 03/01/2014 23:30: on the start date, no warning.
    lists.idNum = "7001";
    // Opening the menu also remembers the claim as the selected one. An admission late on the
    // start date itself counts as on time.
    lists.run("mnuCF4");
    EXPECT_EQ(messages_.count(), 0);
    EXPECT_EQ(lists.selected, "7001");
    // Admitted before: the warning; the menu still opens.
    lists.idNum = "7002B";
    lists.run("mnuCF4");
    EXPECT_EQ(messages_.texts(),
              QStringList({"CF4 is only available for patients admitted on 03/01/2014 onwards."}));

    QStringList seen;
    lists.idNum = "7001";
    dialogs_.expect("frmView", [&seen](QDialog& d) {
        const auto& v = static_cast<printing::frmView&>(d);
        seen << QString("%1|%2|%3|%4")
                    .arg(v.WhatReport())
                    .arg(v.ReportType())
                    .arg(v.IdNum(), v.UserID());
        return QDialog::Rejected;
    });
    lists.run("mnuCF4Page1");
    dialogs_.expect("frmView", [&seen](QDialog& d) {
        const auto& v = static_cast<printing::frmView&>(d);
        seen << QString("%1|%2|%3").arg(v.WhatReport()).arg(v.ReportType()).arg(v.PatientName());
        return QDialog::Rejected;
    });
    lists.run("mnu_DrugsMeds");
    EXPECT_EQ(seen, QStringList({"86|1|7001|EMP1", "87|2|DELA CRUZ, MARIA"}));
    const data::RecordSet logs = db().open(
        "SELECT Remarks, IDNum FROM Davrelon.tbMedLogs WHERE Remarks LIKE 'CF4%' ORDER BY "
        "Remarks");
    // Two rows only: opening the menu writes no log with this prefix, printing does. Sorted by
    // Remarks, "CF4 Meds" comes before "CF4 PAGE", although page 1 was printed first.
    ASSERT_EQ(logs.recordCount(), 2);
    EXPECT_EQ(logs.at(0, "Remarks").toString(), "CF4 Meds and Drugs - View 7001");
    EXPECT_EQ(logs.at(1, "Remarks").toString(), "CF4 PAGE 1 - View 7001");
    // The Posted tab: nothing at all; an empty row: the status is cleared only.
    lists.tab = 4;
    // Emptied so that the two cases can be told apart: the Posted tab leaves before it touches the
    // status panel, while an empty row still clears it and then stops.
    lists.statusTexts.clear();
    lists.run("mnuCF4Page2");
    EXPECT_TRUE(lists.statusTexts.isEmpty());
    lists.tab = 3;
    lists.idNum.clear();
    lists.run("mnu_CourseWard");
    EXPECT_EQ(lists.statusTexts, QStringList({""}));
    EXPECT_FALSE(dialogs_.pending());
}

TEST_F(ClaimPartsTest, ClaimForm4PagesOpenTheirTemplates) {
    const struct {
        int kind;
        int type;
        const char* caption;
        const char* file;
    } cases[] = {{86, 1, "Claim Form 4 - Page 1", "ClaimForm4Page1.rpt"},
                 {86, 0, "Claim Form 4 - Page 2", "ClaimForm4Page2.rpt"},
                 {87, 1, "Course In The Ward", "CourseInTheWard_CF4.rpt"},
                 {87, 2, "Course In The Ward", "DrugsandMeds_CF4.rpt"},
                 {87, 3, "Report Viewer", ""}};
    // Page 1 is type 1 and page 2 is type 0 of kind 86. Type 3 of kind 87 has no template, so the
    // window keeps the general caption, holds no report and gives one message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        printing::frmView& v = ui::Instances::get<printing::frmView>();
        v.setWhatReport(c.kind);
        v.setReportType(c.type);
        v.setIdNum("7001");
        v.setUserID("EMP1");
        // The viewer is the same object in each pass. With the title emptied, a caption left from
        // the previous pass cannot satisfy the check.
        v.setWindowTitle("");
        QString file;
        QString caption;
        dialogs_.expect("frmView", [&](QDialog&) {
            caption = v.windowTitle();
            if (engine::Report* r = v.report()) {
                file = r->fileName();
                EXPECT_EQ(r->ParameterFields().find("@IDNUM")->CurrentValue().toString(), "7001");
            }
            return QDialog::Rejected;
        });
        messages_.clear();
        v.Show(true);
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(messages_.count(), *c.file != '\0' ? 0 : 1);
    }
}

TEST_F(ClaimPartsTest, ClaimForm4EntryOpensForTheSelectedOrEarlierAdmission) {
    QStringList opened;
    // Records the entry in place of opening its window. The opener is static, so it is cleared
    // again before the test ends.
    outside::CF4Entry::setOpenerForTest([&opened](const outside::CF4Entry& e) {
        opened << e.IdNum() + "|" + e.StationID() + "|" + e.Title() + "|" + e.EmployeeCode() + "|" +
                      (e.NonModal() ? "nonmodal" : "modal");
    });
    Lists lists;
    lists.idNum = " 7001 ";
    lists.name = " DELA CRUZ, MARIA ";
    lists.run("mnuCF4Entry");
    // With no number on the row the item falls back on the claim selected by the run before. Only
    // its number is known then, so the expected title ends in a blank where the name would stand.
    lists.idNum.clear();
    lists.run("mnuCF4Entry");
    // Nothing selected ever: nothing opens.
    Lists none;
    none.idNum.clear();
    none.run("mnuCF4Entry");
    outside::CF4Entry::setOpenerForTest({});
    EXPECT_EQ(opened, QStringList({"7001|PHIC|CF4 Entries - 7001 DELA CRUZ, MARIA|EMP1|nonmodal",
                                   "7001|PHIC|CF4 Entries - 7001 |EMP1|nonmodal"}));
}

TEST_F(ClaimPartsTest, ClaimForm4EntrySavesTheFormAndItsVerification) {
    outside::CF4Entry entry;
    entry.setIdNum("7001");
    entry.setStationID("PHIC");
    entry.setEmployeeCode("EMP1");
    dialogs_.expect("frmCF4Entry", [](QDialog& d) {
        // The ampersand, angle brackets, comma and apostrophe must come back from the database
        // exactly as typed.
        QTest::keyClicks(child<QWidget>(d, "txtChiefComplaint"), "COUGH & FEVER <3 DAYS>, O'NEIL");
        QWidget* verified = child<QWidget>(d, "chkVerified");
        // Clicks near the left edge at half height, where a Qt check box draws its indicator. The
        // middle of a wide box can lie beyond the label, where a click does not toggle it.
        QTest::mouseClick(verified, Qt::LeftButton, {}, QPoint(6, verified->height() / 2));
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    entry.ShowEntry();
    EXPECT_EQ(messages_.texts(), QStringList({"Saved successfully!"}));
    const data::RecordSet rs = db().open(
        "SELECT ChiefComplaint, Status, EncodedBy FROM Davrelon.tbMedCF4 WHERE IDNum = '7001'");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("ChiefComplaint"), "COUGH & FEVER <3 DAYS>, O'NEIL");
    EXPECT_EQ(rs.value("Status").toInt(), 1);
    // Asks the database function as well as the Status column, so the form counts as verified for
    // callers that use the function.
    EXPECT_EQ(db().call("Davrelon..fn_isCF4Verified", {"7001"}).toInt("CF4Verified"), 1);
}

TEST_F(ClaimPartsTest, ClaimForm3ItemsAndDialogPrintFrontAndBack) {
    Lists lists;
    lists.tab = 0;  // the items read the computed list whatever tab shows
    lists.everyTab = true;
    // The padded number separates the items: the older ones hand over "7001", the 2013 revision "
    // 7001 ".
    lists.idNum = " 7001 ";
    QStringList seen;
    const auto record = [&seen](QDialog& d) {
        const auto& v = static_cast<printing::frmView&>(d);
        seen << QString("%1|%2|%3|%4")
                    .arg(v.WhatReport())
                    .arg(v.ReportType())
                    .arg(v.IdNum(), v.PatientName());
        return QDialog::Rejected;
    };
    // From the forms implementation date on: the viewer at once.
    dialogs_.expect("frmView", record);
    lists.run("mnuCF3MCP");
    EXPECT_EQ(seen, QStringList({"64|3|7001|"}));
    // Before it: the dialog, whose buttons print the front and the back.
    seen.clear();
    lists.tab = 3;
    // Moves the server date before the forms implementation date, which is what turns the
    // old-format items from the direct viewer to the dialog. It stays there for the rest of the
    // test.
    state::hospital().datServerDate = QDateTime(QDate(2012, 5, 31), QTime(0, 0));
    dialogs_.expect("frmClaimForm3", [&](QDialog& d) {
        // One leading blank is put before the trimmed value: both " 7001 " and the unpadded name
        // end up with exactly one blank in front and none behind.
        EXPECT_EQ(child<QLabel>(d, "lblHeading(4)")->text(), " 7001");
        EXPECT_EQ(child<QLabel>(d, "lblHeading(5)")->text(), " DELA CRUZ, MARIA");
        EXPECT_EQ(child<QLabel>(d, "lblHeading(6)")->text(), " 03/05/2014");
        testing_support::screenshot(d, "frmClaimForm3");
        // The viewer opens from inside the click, while this dialog is still running. Its answer
        // therefore has to be queued here, one before each button. Button 0 prints type 1, the
        // front, and button 1 type 2, the back.
        dialogs_.expect("frmView", record);
        QTest::mouseClick(child<QPushButton>(d, "cmdPrint(0)"), Qt::LeftButton);
        dialogs_.expect("frmView", record);
        QTest::mouseClick(child<QPushButton>(d, "cmdPrint(1)"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    lists.run("mnuCF3NonMCP");
    EXPECT_EQ(seen, QStringList({"64|1|7001|", "64|2|7001|"}));
    // The 2013 revision: the selection of the current tab, untrimmed; empty on the Posted tab.
    seen.clear();
    lists.everyTab = false;
    lists.tab = 2;
    dialogs_.expect("frmView", record);
    lists.run("mnuClaimForm3_NewPCR");
    // The list would give its number on tab 4 too, so the empty number and name come from the
    // item. The viewer opens all the same, unlike with the other claim prints on this tab.
    lists.tab = 4;
    dialogs_.expect("frmView", record);
    lists.run("mnuClaimForm3_NewMCP");
    EXPECT_EQ(seen, QStringList({"64|6| 7001 |DELA CRUZ, MARIA", "64|7||"}));
    // No claim on the computed list: the old-format items do nothing.
    lists.tab = 3;
    lists.idNum.clear();
    lists.run("mnuCF3MCP");
    EXPECT_FALSE(dialogs_.pending());
}

TEST_F(ClaimPartsTest, ThePatientLedgerAsksForTheFooterThenOpensTheTemplateOfItsType) {
    QStringList calls;
    bool hasRow = true;
    auto footer = ui::Windows::standIn(
        "frmMedSOAFooter", ui::WindowEntry{[&calls](const ui::WindowArgs& args) {
                                               calls << "footer " + args.value("IdNum").toString();
                                               return QVariant("Pay at the cashier & thank you");
                                           },
                                           {}});
    auto info = data::Procedures::standIn(
        "Davre_GetPatientInfoForSOA", [&](data::Db&, const QVariantList& args) {
            calls << "ledger row " + args.value(0).toString();
            data::RecordSet rs({"AccountNum", "HospAdd", "PatientName", "Address", "Company",
                                "HospNum", "AdmDate", "DCRDate", "Room", "RoomRate", "AdmTIME",
                                "DcrTIME", "BillingDate", "BillingTime"});
            // Without a row the record set still has its columns, so the viewer meets an empty
            // result and not a failed call.
            if (hasRow) {
                rs.addRow({"5501", "Manila", "DELA CRUZ, MARIA", "Calamba", "ACME", "H-7001",
                           "03/01/2014", "03/05/2014", "305", "1,500.00", "11:30 PM", "01:00 AM",
                           "03/05/2014", "09:00 AM"});
            }
            return rs;
        });
    // Types 1 and 2 have their own templates; 0 and 3 share the third one.
    const struct {
        int type;
        const char* file;
    } cases[] = {{2, "SOA_CompleteDepartmental.rpt"},
                 {1, "SOACompleteSummarized.rpt"},
                 {0, "SOACompleteDavrelon.rpt"},
                 {3, "SOACompleteDavrelon.rpt"}};
    printing::frmView& v = ui::Instances::get<printing::frmView>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        v.setWhatReport(21);
        v.setReportType(c.type);
        // The trailing blank is deliberate: the number is passed on untrimmed to the footer
        // window, the ledger procedure and the fees subreport.
        v.setIdNum("7001 ");
        QStringList seen;
        dialogs_.expect("frmView", [&](QDialog&) {
            engine::Report* r = v.report();
            // Leaves the list empty, so a missing report fails the comparison below instead of
            // crashing here.
            if (r == nullptr) {
                return QDialog::Rejected;
            }
            auto param = [r](const char* name) {
                return r->ParameterFields().find(name)->CurrentValue().toString();
            };
            // Parameters of the main report do not stand for those of its subreports, so each is
            // checked by itself: the bill by the account number 5501 from the ledger row, the fees
            // by the admission number.
            engine::Report* bill = v.heldSubreport(printing::frmView::subReport);
            engine::Report* fees = v.heldSubreport(printing::frmView::subReport2);
            seen << v.windowTitle() << r->fileName() << param("FOOTER") << param("BILLNGDATE")
                 << param("@ACCOUNTNUM") << param("USERNAME")
                 << bill->ParameterFields().find("@ACCOUNTNUM")->CurrentValue().toString()
                 << fees->ParameterFields().find("@IDNUM")->CurrentValue().toString();
            return QDialog::Rejected;
        });
        v.Show(true);
        EXPECT_EQ(seen, QStringList({"Statement of Account Patients Ledger", c.file,
                                     "Pay at the cashier & thank you", "03/05/2014", "5501", "",
                                     "5501", "7001 "}));
    }
    // The footer is asked for before the ledger row is read, so the question comes up even when
    // there turns out to be no row.
    EXPECT_EQ(calls.first(), "footer 7001 ");
    EXPECT_EQ(calls[1], "ledger row 7001 ");
    // No ledger row: the footer was asked for, nothing opens and the viewer says so.
    hasRow = false;
    calls.clear();
    messages_.clear();
    dialogs_.expect("frmView", [&v](QDialog&) {
        // The viewer still held a report from the last pass of the loop; it must be gone and not
        // be shown again for a claim without a ledger row.
        EXPECT_EQ(v.report(), nullptr);
        return QDialog::Rejected;
    });
    v.Show(true);
    EXPECT_EQ(calls, QStringList({"footer 7001 ", "ledger row 7001 "}));
    EXPECT_EQ(messages_.count(), 1);
}

// ---- the batch reprint of Parts 3 and 4 ----

class PartsBatchTest : public ClaimPartsTest {
  protected:
    // The two claims are made opposites: 7001 has charges, is filed, belongs to EMP9 and is not
    // yet printed; 7002B has totals of zero, is not filed and has been printed once.
    void SetUp() override {
        ClaimPartsTest::SetUp();
        compute("7001", 1234.5, 0);
        compute("7002B", 0, 0);
        db().execute("UPDATE Davrelon.tbMedActual SET UserID = 'EMP9' WHERE IDNum = '7001'");
        db().execute("UPDATE Davrelon.tbMedActual SET CountPrinting = 1 WHERE IDNum = '7002B'");
        db().execute("UPDATE Davrelon.tbMedPatient SET isFiled = 1 WHERE IDNum = '7001'");
        db().execute("UPDATE Davrelon.tbMedDoctors SET DavrelonPF = 0 WHERE IDNum = '7002B'");
    }
    ui::FlexGrid& grid(QWidget& w) { return *child<ui::FlexGrid>(w, "grdPrint"); }
    // Types key by key, so the code that reacts to typing runs before Return starts the search.
    // Clearing first keeps the texts of two searches from joining.
    void search(QWidget& w, const QString& text) {
        auto* box = child<QLineEdit>(w, "txtSearch");
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Calls the click handler directly after choosing the row, which avoids working out where a
    // cell lies on the screen.
    void click(QWidget& w, int row) {
        grid(w).setRow(row);
        static_cast<printing::PartsBatchPrint&>(w).grdPrint_Click();
    }
};

TEST_F(PartsBatchTest, ComputedClaimsAreFoundMarkedAndPrintedOneAfterTheOther) {
    auto& w = ui::Instances::get<printing::frmContinuousPrint>();
    EXPECT_EQ(w.windowTitle(), "Continuous Printing");
    EXPECT_EQ(grid(w).Rows(), 2);  // the headings and one empty row
    // With only the empty row nothing may open; no viewer answer is queued at this point.
    QTest::mouseClick(child<QPushButton>(w, "cmdPrint"), Qt::LeftButton);
    // Letters are typed as capitals and search by last name.
    search(w, "dela");
    EXPECT_EQ(child<QLineEdit>(w, "txtSearch")->text(), "DELA");
    // An empty list has two rows as well, so the row count proves a hit only together with the
    // number in column 1.
    ASSERT_EQ(grid(w).Rows(), 2);
    EXPECT_EQ(grid(w).TextMatrix(1, 1), "7001");
    EXPECT_EQ(grid(w).TextMatrix(1, 2), "DELA CRUZ, MARIA SANTOS");
    // Column 8 holds the mark of a row: 0 not printed, 1 already printed, 2 selected for printing.
    EXPECT_EQ(grid(w).TextMatrix(1, 8), "0");
    // A search that finds nothing keeps the list.
    search(w, "ZZZ");
    EXPECT_EQ(grid(w).TextMatrix(1, 1), "7001");
    // Digits search by admission number; an out-patient number ("B") is searched as a name.
    search(w, "700");
    // The digits match as the start of the number: three claims and the heading row.
    ASSERT_EQ(grid(w).Rows(), 4);
    EXPECT_EQ(grid(w).TextMatrix(2, 1), "7002B");
    EXPECT_EQ(grid(w).TextMatrix(2, 8), "1");
    EXPECT_EQ(grid(w).cellBackColor(2, 4), 0x9DD8F7u);  // already printed
    // Marking: a click selects, a second click goes back to what the database says.
    click(w, 1);
    EXPECT_EQ(grid(w).TextMatrix(1, 8), "2");
    click(w, 1);
    EXPECT_EQ(grid(w).TextMatrix(1, 8), "0");
    EXPECT_EQ(grid(w).cellBackColor(1, 4), 0x80000005u);
    // Two clicks on the printed claim lead back to 1, not to 0, because unmarking restores the
    // state from the database.
    click(w, 2);
    click(w, 2);
    EXPECT_EQ(grid(w).TextMatrix(2, 8), "1");
    click(w, 1);
    click(w, 2);
    testing_support::screenshot(w, "frmContinuousPrint");
    QStringList seen;
    // Both rows are marked 2 by now, so two viewers follow one another in the order of the rows.
    expectViewer(seen, 2);
    QTest::mouseClick(child<QPushButton>(w, "cmdPrint"), Qt::LeftButton);
    ASSERT_EQ(seen.size(), 2);
    // The user comes from the claim's own UserID, EMP9, and not from the logged-in EMP1 as in the
    // main window's prints. 7002B has none, so its field is empty, and its zero totals are empty
    // texts.
    EXPECT_EQ(seen[0], "2|0|7001|DELA CRUZ, MARIA SANTOS|1,234.50|6,100.00|H-7001||,,,|EMP9");
    EXPECT_EQ(seen[1], "2|0|7002B|SANTOS, ANA SANTOS|||H-7002B|OPD|,,,|");
    // Printed, whether or not the user printed it; the rows stay selected.
    EXPECT_EQ(
        db().scalar("SELECT CountPrinting FROM Davrelon.tbMedActual WHERE IDNum = '7001'").toInt(),
        1);
    EXPECT_EQ(grid(w).TextMatrix(1, 8), "2");
    EXPECT_FALSE(dialogs_.pending());
}

TEST_F(PartsBatchTest, AVariantChosenForOneClaimDoesNotCarryOver) {
    state::settings().blnAllowDistributeSlashing = false;
    printing::frmView& v = ui::Instances::get<printing::frmView>();
    // Leaves type 1 on the viewer instance that the batch will use. The batch has to set the type
    // itself, as the expected "2|0|" shows.
    v.setReportType(1);
    auto& w = ui::Instances::get<printing::frmContinuousPrint>();
    search(w, "7001");
    click(w, 1);
    QStringList seen;
    expectViewer(seen);
    QTest::mouseClick(child<QPushButton>(w, "cmdPrint"), Qt::LeftButton);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].startsWith("2|0|7001|"));
}

TEST_F(PartsBatchTest, FiledClaimsListOnlyFiledClaimsWithoutAmounts) {
    auto& w = ui::Instances::get<printing::frmFiledClaimsPrint>();
    EXPECT_EQ(w.windowTitle(), "Printing of Part 3 and  4  (Filed Claims)");
    search(w, "700");
    // The same search text finds three claims in the other window; here only 7001 is marked as
    // filed.
    ASSERT_EQ(grid(w).Rows(), 2);
    EXPECT_EQ(grid(w).TextMatrix(1, 1), "7001");
    click(w, 1);
    click(w, 1);
    EXPECT_EQ(grid(w).TextMatrix(1, 8), "0");
    click(w, 1);
    testing_support::screenshot(w, "frmFiledClaimsPrint");
    QStringList seen;
    expectViewer(seen);
    QTest::mouseClick(child<QPushButton>(w, "cmdPrint"), Qt::LeftButton);
    ASSERT_EQ(seen.size(), 1);
    // The claim has charges of 1,234.50 and fees, yet both totals are empty: this window does not
    // hand over amounts.
    EXPECT_EQ(seen[0], "2|0|7001|DELA CRUZ, MARIA SANTOS|||H-7001||,,,|EMP9");
    // After its printout the row is no longer selected.
    EXPECT_EQ(grid(w).TextMatrix(1, 8), "0");
    EXPECT_EQ(grid(w).cellBackColor(1, 4), 0x80000005u);
    // An already-printed filed claim shows light green.
    search(w, "7001");
    EXPECT_EQ(grid(w).TextMatrix(1, 8), "1");
    EXPECT_EQ(grid(w).cellBackColor(1, 4), 0xADDBA2u);
}

TEST_F(PartsBatchTest, TypingFindsTheFirstMatchingRowOnlyInALongList) {
    // Five claims with numbers 800 to 804 and names ABAD0 to ABAD4. With the three of the fixture
    // the list has eight, enough for typing to move the row.
    for (int i = 0; i < 5; ++i) {
        const QString id = QString("80%1").arg(i);
        db().execute(
            "INSERT INTO Davrelon.tbMedPatient (IDNum, LastName, FirstName) VALUES (?, ?, 'X')",
            {id, QString("ABAD%1").arg(i)});
        db().execute("INSERT INTO Davrelon.tbMedActual (IDNum) VALUES (?)", {id});
    }
    auto& w = ui::Instances::get<printing::frmContinuousPrint>();
    search(w, "");
    ASSERT_EQ(grid(w).Rows(), 9);  // 8 claims
    auto* box = child<QLineEdit>(w, "txtSearch");
    // From here on Return is not pressed: the typed text alone moves the current row, by name for
    // letters and by number for digits, and the list stays as it is.
    box->clear();
    QTest::keyClicks(box, "DELA");
    EXPECT_EQ(grid(w).TextMatrix(grid(w).Row(), 1), "7001");
    box->clear();
    QTest::keyClicks(box, "7002");
    EXPECT_EQ(grid(w).TextMatrix(grid(w).Row(), 1), "7002B");
    // Five claims: typing moves nothing.
    search(w, "ABAD");
    ASSERT_EQ(grid(w).Rows(), 6);
    // Starts from a known row, so that any movement caused by the typing would show in the check
    // below.
    grid(w).setRow(1);
    box->clear();
    QTest::keyClicks(box, "ABAD3");
    EXPECT_EQ(grid(w).Row(), 1);
}

// Each answer is tied to a window name, so a menu item that opened the other window would not use
// up its own.
TEST_F(ClaimPartsTest, TheReprintMenusOpenTheirWindows) {
    Lists lists;
    dialogs_.expect("frmContinuousPrint", [](QDialog&) { return QDialog::Rejected; });
    lists.run("mnuBatchPrinting");
    dialogs_.expect("frmFiledClaimsPrint", [](QDialog&) { return QDialog::Rejected; });
    lists.run("mnuReprintP34");
    EXPECT_FALSE(dialogs_.pending());
}

}  // namespace
