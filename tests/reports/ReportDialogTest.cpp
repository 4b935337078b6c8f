/*
 * Runs the shared behaviour of reports::ReportDialog through two small dialogs defined here,
 * opened by name like any other window. A click on Generate goes to the dialog's Generate, which
 * calls showReport; that runs the work-row procedures and opens the viewer, for which a scripted
 * handler notes what it was given. The procedures write into one static log, which the fixture
 * clears before each test. A viewer has to be expected before the click that opens it, because the
 * click runs the whole hand-over before it returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "LookupDb.h"
#include "ReportDialogFixture.h"
#include "Scripted.h"
#include "data/DbError.h"
#include "data/Procedures.h"
#include "printing/engine/Output.h"
#include "printing/engine/ReportViewer.h"
#include "printing/frmView.h"
#include "reports/ReportDialog.h"
#include "state/Hospital.h"
#include "ui/Instances.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

using printing::frmView;
using testing_support::child;

namespace {

// Has to be the number given to DAVRELON_VIEW_KIND below: the dialog hands this constant to the
// viewer as WhatReport, and the kind registered under that number opens the test's template.
constexpr int kTestKind = 990;

// What the test's work-row procedures were asked, in order, and whether the hourglass showed.
struct ServerLog {
    // One entry for each call, such as "fill 01/01/2024|01/31/2024|E100" or "delete E100".
    QStringList calls;
    // Starts true and is only ever lowered, so it tells whether the hourglass showed during all
    // recorded calls. With no calls it stays true, and so means something only together with a
    // check of the calls.
    bool hourglass = true;
    // Makes the fill procedure throw after it has been recorded.
    bool failFill = false;
};
// The log is a function's static because the procedures below are registered at file level and
// have no fixture to reach. It therefore outlives a test, and SetUp has to replace it.
ServerLog& server() {
    static ServerLog log;
    return log;
}
// Notes the call and, at the same moment, whether an override cursor is set; after the dialog has
// finished, the cursor is back to normal and could no longer tell.
void record(const char* what, const QVariantList& args) {
    QStringList values;
    for (const QVariant& a : args) {
        values << a.toString();
    }
    server().calls << QString::fromLatin1(what) + QLatin1Char(' ') + values.join(QLatin1Char('|'));
    server().hourglass = server().hourglass && QApplication::overrideCursor() != nullptr;
}

}  // namespace

// Stands for a procedure that writes the user's work rows. The call is logged before the failure
// is thrown, so a failed fill still counts as one call.
DAVRELON_PROCEDURE(DavreRep_TestFillWorkRows) {
    record("fill", args);
    if (server().failFill) {
        throw data::DbError(QStringLiteral("the work rows could not be written"));
    }
    return data::RecordSet();
}

// Stands for the clean-up of the work rows. It does not fail, even when the fill did, so the log
// shows whether the dialog still asked for it.
DAVRELON_PROCEDURE(DavreRep_TestDeleteWorkRows) {
    record("delete", args);
    return data::RecordSet();
}

// The test's report kind: a one-page report showing the values the dialog handed over.
DAVRELON_VIEW_KIND(990) {
    // The file name has to match the one SetUp writes into the reports folder, and the three names
    // have to match the parameters declared in the template.
    v.standardOpening(QStringLiteral("Dialog Test Report"), QStringLiteral("DialogTest.rpt"),
                      {{QStringLiteral("@STARTDATE"), v.StartDate()},
                       {QStringLiteral("@ENDDATE"), v.EndDate()},
                       {QStringLiteral("AGENCY"), v.Agency()}});
}

namespace {

// A single line of text in the report header and no other sections, which gives the one page that
// the test of Generate counts.
const char* const kTemplate = R"(
<report page="A4" size="9">
  <parameters>
    <param name="@STARTDATE" type="string"/>
    <param name="@ENDDATE" type="string"/>
    <param name="AGENCY" type="string"/>
  </parameters>
  <reportHeader>
    <text x="0" y="0" w="150">{?@STARTDATE} TO {?@ENDDATE} {?AGENCY}</text>
  </reportHeader>
</report>)";

// A logbook-like dialog: the membership list with "All", a period, a starting number, the
// description panel. Report type 1 prepares and clears the user's work rows around the
// viewer, 2 has the viewer print at once, others do nothing.
class frmReportTest : public reports::ReportDialog {
    Q_OBJECT
  public:
    // The two numbers are the window's heights in twips with the description panel and without it;
    // the opening test converts them to pixels and takes them as lower limits.
    frmReportTest()
        : ReportDialog(QStringLiteral("frmReportTest"),
                       {QStringLiteral("Davrelon Logbook"), 5385, 3390, true}, nullptr) {}

  protected:
    // Lays out controls made by the helpers of the base class. The helpers give them the names by
    // which the tests find them, such as cmbType, chkViewAll, txtNumber, dpStart and dpEnd; only
    // the two plain frames are named here.
    void design(QWidget& window) override {
        auto* type = new QGroupBox(QStringLiteral("Membership Type"), &window);
        type->setObjectName(QStringLiteral("Frame1"));
        auto* typeRow = new QHBoxLayout(type);
        typeRow->addWidget(membershipList(type, true), 1);
        typeRow->addWidget(viewAllBox(type, QStringLiteral("All")));
        auto* start = new QGroupBox(QStringLiteral("&Starting Number"), &window);
        start->setObjectName(QStringLiteral("Frame2"));
        auto* startRow = new QHBoxLayout(start);
        startRow->addWidget(numberBox(start));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(
            generateButton(&window, QStringLiteral("cmdGenerate"), QStringLiteral("&Generate")));
        // Without a name the button is cmdClose; the date dialog below passes its own name and
        // caption instead.
        buttons->addWidget(closeButton(&window));
        auto* column = new QVBoxLayout(&window);
        column->addWidget(type);
        column->addWidget(periodFrame(&window, QStringLiteral("&Report Period")));
        column->addWidget(start);
        column->addLayout(buttons);
    }
    // Changes the caption for type 1 only. Type 7 opened after type 1 shows the design caption
    // although nothing here sets it back, and a caption given by the opener wins over this one.
    void loadOwn() override {
        if (ReportType() == 1) {
            setWindowTitle(QStringLiteral("Laboratory Logbook"));
        }
    }
    void Generate() override {
        // Fills the viewer from the dialog's present inputs. It is handed to showReport and run
        // there, so both branches below share it, and a second click picks up whatever the user
        // has changed in between.
        const ViewerSetup set = [this](frmView& v) {
            v.setWhatReport(kTestKind);
            v.setReportType(ReportType());
            v.setStartDate(periodStart());
            v.setEndDate(periodEnd());
            v.setDavreType(membershipCode());
            v.setAgency(membershipText());
            v.setStartCount(startingNumber());
        };
        // The first list runs before the viewer and the last one after it. forUser adds the user's
        // code behind the given arguments: the fill is given two dates and is logged with E100 as
        // its third value, the delete is given none and is logged as "delete E100".
        if (ReportType() == 1) {
            showReport({forUser(QStringLiteral("DavreRep_TestFillWorkRows"),
                                {periodStart(), periodEnd()})},
                       set, {forUser(QStringLiteral("DavreRep_TestDeleteWorkRows"))});
        } else if (ReportType() == 2) {
            // No statements are given, so a direct print leaves the server log untouched.
            showReport(set, Output::Print);
        }
    }
};

// A single-date dialog with OK and Cancel: any date, no description panel, Esc ignored.
class frmReportDateTest : public reports::ReportDialog {
    Q_OBJECT
  public:
    frmReportDateTest()
        : ReportDialog(QStringLiteral("frmReportDateTest"),
                       {QStringLiteral("Report Date Entry"), 0, 0, false}, nullptr) {}

  protected:
    void design(QWidget& window) override {
        auto* row = new QHBoxLayout(&window);
        // Latest::Any lifts the limit of today that the period's pickers have, so tomorrow can be
        // entered here.
        row->addWidget(datePicker(&window, QStringLiteral("dtpReportDate"), Latest::Any));
        row->addWidget(
            generateButton(&window, QStringLiteral("cmdOptions(0)"), QStringLiteral("&OK")));
        row->addWidget(
            closeButton(&window, QStringLiteral("cmdOptions(1)"), QStringLiteral("&Cancel")));
    }
    // Nothing to hand over: this dialog serves the tests of its date box and its keys.
    void Generate() override {}
};

// Registers the class under its name, so that ui::Windows can open it from the text
// "frmReportTest" with the opener's arguments.
DAVRELON_WINDOW(frmReportTest) {
    return reports::reportDialogWindow<frmReportTest>();
}
DAVRELON_WINDOW(frmReportDateTest) {
    return reports::reportDialogWindow<frmReportDateTest>();
}

// Makes the shown dialog the active window, as the user's screen would, so that it has the
// keyboard focus.
void activate(QDialog& dialog) {
    QApplication::setActiveWindow(&dialog);
    // Activation arrives as an event, so it has to be waited for. Without it setFocus would not
    // give a control the real keyboard focus, and the key tests would prove little.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QApplication::processEvents();
}

QDate today() {
    return QDate::currentDate();
}
// The format in which the dialog hands its dates over, so expected values can be built from
// today's date.
QString text(const QDate& d) {
    return d.toString("MM/dd/yyyy");
}

// Each test gets its own database, report template folder and server log, with dialogs and
// messages answered by script.
class ReportDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<testing_support::LookupDb>(testing_support::Backend::SQLite);
        // The log is static, so calls or a failFill left by the test before would otherwise show
        // up in this one.
        server() = ServerLog{};
        testing_support::insertMembershipTypes(*db_);
        // The only description row. The opening test uses 103 to find it and 55 to miss it.
        db_->insert("Davrelon.tbReportsDescription",
                    {{"ReportID", 103},
                     {"Name", "Admission Logbook"},
                     {"Description", "Patients admitted in the period"}});
        // The view kind opens its template by this name from the site's reports folder, which is
        // pointed at the temporary folder below. Without the file the viewer would have no report
        // and no pages.
        QFile file(templates_.filePath("DialogTest.rpt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kTemplate);
        file.close();
        state::hospital().strSiteReportsPath = templates_.path();
    }
    void TearDown() override {
        // The windows go before the database they were loaded from.
        ui::Instances::unloadAll();
        // The factory set by the print test refers to that test's local variables, so it must not
        // stay in place once the test has ended.
        engine::Printing::setPrinterFactory({});
        db_.reset();
    }

    // Opens the dialog by name with the arguments; the handler drives it while it is open.
    void open(const QString& name, const ui::WindowArgs& args,
              std::function<void(QDialog&)> handler) {
        testing_support::openDialog(dialogs, name, args, std::move(handler));
    }
    // The viewer's values and the report it showed, for the next Generate.
    struct Viewed {
        int whatReport = 0;
        int reportType = 0;
        QString start, end, davreType, agency, startCount;
        // Whether the viewer was told to print at once.
        bool direct = false;
        // Whether the hourglass was still showing when the viewer opened, unlike the flag in the
        // server log, which covers the procedure calls.
        bool hourglass = false;
        int pages = 0;
        // A copy of the server log at the moment the viewer opens. It separates what was prepared
        // before the viewer from what ran after it closed.
        QStringList callsBefore;
    };
    // Expects one viewer and fills `seen` when it opens. `seen` is held by reference, so it has to
    // live until the click that opens the viewer has returned; the tests keep it outside the
    // dialog's handler.
    void expectViewer(Viewed& seen) {
        dialogs.expect("frmView", [&seen](QDialog& d) {
            auto& v = static_cast<frmView&>(d);
            seen = Viewed{v.WhatReport(),
                          v.ReportType(),
                          v.StartDate(),
                          v.EndDate(),
                          v.DavreType(),
                          v.Agency(),
                          v.StartCount(),
                          v.Direct(),
                          QApplication::overrideCursor() != nullptr,
                          v.report() != nullptr ? v.CRViewer1()->pageCount() : 0,
                          server().calls};
            // Ends the viewer at once, and the dialog goes on with its clean-up as if the user had
            // closed it.
            return QDialog::Rejected;
        });
    }
    static void click(QDialog& d, const char* button) {
        QTest::mouseClick(child<QPushButton>(d, button), Qt::LeftButton);
    }
    static QDateEdit& picker(QDialog& d, const char* name) { return *child<QDateEdit>(d, name); }
    static QComboBox& types(QDialog& d) { return *child<QComboBox>(d, "cmbType"); }
    static QLineEdit& number(QDialog& d) { return *child<QLineEdit>(d, "txtNumber"); }
    static QCheckBox& viewAll(QDialog& d) { return *child<QCheckBox>(d, "chkViewAll"); }

    std::unique_ptr<testing_support::LookupDb> db_;
    QTemporaryDir templates_;
    testing_support::ScriptedMessages messages;
    testing_support::ScriptedDialogs dialogs;
};

TEST_F(ReportDialogTest, OpeningShowsTheDescriptionPanelAsTheHospitalSetsIt) {
    const struct {
        const char* name;
        bool show;
        int descriptionType;
        const char* caption;
        const char* description;
    } cases[] = {
        {"shown", true, 103, "Admission Logbook", "Patients admitted in the period"},
        {"a report without a description row", true, 55, "0", ""},
        {"hidden", false, 103, nullptr, nullptr},
    };
    int shortHeight = 0;
    int tallHeight = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog is opened, since the panel and the window's height are settled as
        // it loads.
        state::hospital().blnShowReportDescription = c.show;
        open("frmReportTest", {{"ReportType", 5}, {"DescriptionType", c.descriptionType}},
             [&](QDialog& d) {
                 auto* panel = child<QGroupBox>(d, "frmDescription");
                 EXPECT_EQ(panel->isVisible(), c.show);
                 EXPECT_GE(d.height(), ui::twipsToPixels(c.show ? 5385 : 3390));
                 (c.show ? tallHeight : shortHeight) = d.height();
                 if (c.show) {
                     EXPECT_EQ(panel->title(), c.caption);
                     EXPECT_EQ(child<QPlainTextEdit>(d, "txtDescription")->toPlainText(),
                               c.description);
                 }
             });
    }
    // The lower limits alone would also hold for a window that is too tall without the panel; this
    // shows that hiding the panel really makes it shorter.
    EXPECT_LT(shortHeight, tallHeight);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ReportDialogTest, EachOpeningStartsFromTheDesignWithTheOpenersPropertiesOnly) {
    // The first opening sets a report type and a description and then changes the inputs, so that
    // the second has something it could wrongly inherit.
    open("frmReportTest", {{"ReportType", 1}, {"DescriptionType", 103}}, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Laboratory Logbook");
        EXPECT_EQ(picker(d, "dpStart").date(), today());
        EXPECT_EQ(picker(d, "dpEnd").date(), today());
        QStringList listed;
        for (int i = 0; i < types(d).count(); ++i) {
            listed << types(d).itemText(i);
        }
        EXPECT_EQ(listed, QStringList({"SSS", "GSIS", "OWWA"}));
        EXPECT_EQ(types(d).currentIndex(), 0);
        EXPECT_EQ(number(d).text(), "1");
        EXPECT_FALSE(viewAll(d).isChecked());
        // The user changes everything.
        viewAll(d).setChecked(true);
        // With "All" ticked the choice in the list no longer counts, and the list is disabled. The
        // next opening has to undo both.
        EXPECT_FALSE(types(d).isEnabled());
        number(d).setText("25");
        picker(d, "dpStart").setDate(today().addDays(-30));
        click(d, "cmdClose");
        EXPECT_FALSE(d.isVisible());
    });
    // A caller that sets only the caption: nothing of the earlier opener's properties is on the
    // window, the caller's caption replaces the load's; every input is back to its default.
    open("frmReportTest", {{"Caption", "Hemodialysis Ledger"}}, [](QDialog& d) {
        auto& dialog = static_cast<reports::ReportDialog&>(d);
        // The properties the opener leaves out fall back to 0 and do not keep the 1 and 103 of the
        // first opening.
        EXPECT_EQ(dialog.ReportType(), 0);
        EXPECT_EQ(dialog.DescriptionType(), 0);
        EXPECT_EQ(d.windowTitle(), "Hemodialysis Ledger");
        EXPECT_FALSE(viewAll(d).isChecked());
        EXPECT_TRUE(types(d).isEnabled());
        EXPECT_EQ(number(d).text(), "1");
        EXPECT_EQ(picker(d, "dpStart").date(), today());
    });
    // Another report type shows the design caption again.
    open("frmReportTest", {{"ReportType", 7}},
         [](QDialog& d) { EXPECT_EQ(d.windowTitle(), "Davrelon Logbook"); });
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ReportDialogTest, GenerateHandsThePeriodAndMembershipToTheViewerAndStaysOpen) {
    Viewed first;
    Viewed second;
    Viewed all;
    open("frmReportTest", {{"ReportType", 1}}, [&](QDialog& d) {
        // A reversed period goes over as it is; the third entry is code "3".
        picker(d, "dpStart").setDate(today());
        picker(d, "dpEnd").setDate(today().addDays(-3));
        // The entries are SSS, GSIS and OWWA, so index 2 is OWWA, whose code in the database is 3.
        types(d).setCurrentIndex(2);
        number(d).clear();
        // One viewer is expected for each click, each with its own record, so the three hand-overs
        // can be compared after the dialog has closed.
        expectViewer(first);
        click(d, "cmdGenerate");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(number(d).text(), "1");  // the emptied box went over as "1"
        expectViewer(second);
        click(d, "cmdGenerate");
        // The list still stands on OWWA behind the tick, so ALL in the third hand-over shows that
        // the tick wins over the list.
        viewAll(d).setChecked(true);
        expectViewer(all);
        click(d, "cmdGenerate");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(picker(d, "dpEnd").date(), today().addDays(-3));
    });
    const QString s = text(today());
    const QString e = text(today().addDays(-3));
    EXPECT_EQ(first.whatReport, kTestKind);
    EXPECT_EQ(first.reportType, 1);
    EXPECT_EQ(first.start, s);
    EXPECT_EQ(first.end, e);
    EXPECT_EQ(first.davreType, "3");
    EXPECT_EQ(first.agency, "OWWA");
    EXPECT_EQ(first.startCount, "1");
    EXPECT_FALSE(first.direct);
    EXPECT_EQ(first.pages, 1);
    // The work rows are prepared for the user before the viewer opens, deleted after it
    // closes; the hourglass shows while the server works, not while the report is viewed.
    EXPECT_EQ(first.callsBefore, QStringList({"fill " + s + "|" + e + "|E100"}));
    EXPECT_FALSE(first.hourglass);
    EXPECT_TRUE(server().hourglass);
    // The cursor has been restored by the end: an override cursor left behind would hang over the
    // whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(second.davreType, "3");
    // "All" hands over "ALL" as the text and as the code: every member type.
    EXPECT_EQ(all.agency, "ALL");
    EXPECT_EQ(all.davreType, "ALL");
    const QStringList pair{"fill " + s + "|" + e + "|E100", "delete E100"};
    // Each click makes its own pair of fill and delete, also the second with unchanged inputs:
    // nothing is reused from the click before. "All" does not change the arguments, as the fill
    // gets only the period and the user.
    EXPECT_EQ(server().calls, pair + pair + pair);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ReportDialogTest, AFailingPreparationIsReportedOpensNoViewerAndClearsTheRows) {
    server().failFill = true;
    open("frmReportTest", {{"ReportType", 1}}, [](QDialog& d) {
        click(d, "cmdGenerate");
        EXPECT_TRUE(d.isVisible());
    });
    // A viewer would be listed here as a second dialog, so the single entry shows that the failure
    // stopped the report before the viewer.
    EXPECT_EQ(dialogs.executed(), QStringList({"frmReportTest"}));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "ERROR : the work rows could not be written");
    EXPECT_EQ(messages.last().title, "Message");
    EXPECT_EQ(messages.last().style, ui::vbCritical);
    // The failed fill and then the delete. The rows are cleared even so, because a fill may fail
    // after it has written some of them.
    EXPECT_EQ(server().calls.size(), 2);
    EXPECT_EQ(server().calls.last(), "delete E100");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportDialogTest, PrintHasTheViewerPrintAtOnceAndPreviewDoesNot) {
    QStringList printed;
    // Takes the place of the real printer: each printer asked for writes a PDF of its own into the
    // temporary folder. The number is taken before the name is added to the list, so the first is
    // print1.pdf.
    engine::Printing::setPrinterFactory([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        printed << templates_.filePath(QStringLiteral("print%1.pdf").arg(printed.size() + 1));
        p->setOutputFileName(printed.last());
        return p;
    });
    Viewed print;
    Viewed preview;
    open("frmReportTest", {{"ReportType", 2}}, [&](QDialog& d) {
        expectViewer(print);
        click(d, "cmdGenerate");
    });
    open("frmReportTest", {{"ReportType", 1}}, [&](QDialog& d) {
        expectViewer(preview);
        click(d, "cmdGenerate");
    });
    EXPECT_TRUE(print.direct);
    EXPECT_FALSE(preview.direct);
    // The preview ran as well, so a single file shows that only the direct print asked for a
    // printer.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(QFileInfo(printed.first()).size() > 0);
    EXPECT_TRUE(server().calls.size() == 2);  // only the preview's work rows
}

TEST_F(ReportDialogTest, DatePickersStopAtTodayWhereTheirLatestIsToday) {
    const QDate tomorrow = today().addDays(1);
    // `tried` is put into the picker and `kept` is what it must hold afterwards. Tomorrow falls
    // back to today in the period's boxes and stays in the date dialog, while an old date such as
    // 29 February 2008 is taken as it is, so there is a latest date but the past stays open.
    const struct {
        const char* dialog;
        const char* picker;
        QDate tried;
        QDate kept;
    } cases[] = {
        {"frmReportTest", "dpEnd", today(), today()},
        {"frmReportTest", "dpEnd", tomorrow, today()},
        {"frmReportTest", "dpStart", today().addYears(1), today()},
        {"frmReportTest", "dpStart", QDate(2008, 2, 29), QDate(2008, 2, 29)},
        {"frmReportDateTest", "dtpReportDate", tomorrow, tomorrow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.picker + " " + text(c.tried).toStdString());
        open(c.dialog, {}, [&c](QDialog& d) {
            QDateEdit& p = picker(d, c.picker);
            EXPECT_EQ(p.date(), today());
            p.setDate(c.tried);
            EXPECT_EQ(p.date(), c.kept);
        });
    }
    // Stepping the day up from today with the keyboard stays on today.
    open("frmReportTest", {}, [](QDialog& d) {
        activate(d);
        QDateEdit& end = picker(d, "dpEnd");
        end.setFocus();
        // The Up key steps the section that is current, so the day has to be chosen first;
        // otherwise the key could step the month or the year.
        end.setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(&end, Qt::Key_Up);
        EXPECT_EQ(end.date(), today());
    });
}

TEST_F(ReportDialogTest, TheDialogTakesEscAndTheBoxesRefuseTheirKeys) {
    // Esc closes without generating, wherever the focus is.
    for (const char* control : {"dpStart", "cmbType", "txtNumber", "cmdGenerate"}) {
        SCOPED_TRACE(control);
        open("frmReportTest", {{"ReportType", 1}}, [control](QDialog& d) {
            activate(d);
            auto* focus = child<QWidget>(d, control);
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
    }
    // Type 1 would have logged a fill, so an empty log shows that Esc did not generate.
    EXPECT_TRUE(server().calls.isEmpty());
    // The number box takes digits and Backspace; the membership list is chosen from the list
    // only, not by typing.
    open("frmReportTest", {}, [](QDialog& d) {
        activate(d);
        QLineEdit& box = number(d);
        box.setFocus();
        // The default "1" is selected so that the first digit replaces it. Of "2a-5.x" only 2 and
        // 5 are taken, which leaves "25" and not "125".
        box.selectAll();
        QTest::keyClicks(&box, "2a-5.x");
        EXPECT_EQ(box.text(), "25");
        QTest::keyClick(&box, Qt::Key_Backspace);
        EXPECT_EQ(box.text(), "2");
        QComboBox& list = types(d);
        list.setFocus();
        // A combo box normally jumps to the entry that starts with the typed letter, which would
        // be OWWA at index 2. Here the letter is ignored and index 0 stays, while the Down key
        // still moves to 1.
        QTest::keyClicks(&list, "O");
        EXPECT_EQ(list.currentIndex(), 0);
        QTest::keyClick(&list, Qt::Key_Down);
        EXPECT_EQ(list.currentIndex(), 1);
    });
    // The OK/Cancel dialog ignores Esc; Cancel closes it.
    open("frmReportDateTest", {}, [](QDialog& d) {
        activate(d);
        auto& date = picker(d, "dtpReportDate");
        date.setFocus();
        QTest::keyClick(&date, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        // The design of this dialog has no place for the panel, so it is not created at all,
        // unlike in the other dialog, where it is merely hidden.
        EXPECT_EQ(d.findChild<QGroupBox*>("frmDescription"), nullptr);
        click(d, "cmdOptions(1)");
        EXPECT_FALSE(d.isVisible());
    });
}

}  // namespace

#include "ReportDialogTest.moc"
