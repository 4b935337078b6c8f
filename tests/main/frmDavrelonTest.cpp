/*
 * Drives the main window through its life: loading, tab changes, resizing, locking and closing. A
 * test sets the global options and database rows first, then calls window(), since the load reads
 * them to decide which notices and buttons appear. Dialogs and message boxes are answered by
 * scripts queued before the action that opens them. The closing tests share two helper functions
 * that take the fixture, one for a repeated close request and one for what a Yes releases. The
 * last test leaves the window aside and checks the member type catalog on its own.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "MainWindowFixture.h"
#include "Scripted.h"
#include "app/frmSplash.h"
#include "data/Db.h"
#include "data/modEncryption.h"
#include "main/frmDavrelon.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/PatientStore.h"
#include "outside/UserSession.h"
#include "state/Globals.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"

using mainwin::frmDavrelon;
using testing_support::MainWindowTest;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

QStringList comboTexts(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        texts << box->itemText(i);
    }
    return texts;
}

// The using declarations make window() and showActive() public, so that the free helper functions
// below can call them through a FrameTest reference. The seed functions must run before window(),
// because the notices are decided at load.
class FrameTest : public MainWindowTest {
  public:
    using MainWindowTest::showActive;
    using MainWindowTest::window;

  protected:
    // A claim discharged 50 days ago and not transmitted: a nearly elapsed one.
    void seedNearlyElapsedClaim() {
        // The dates count back from the database server's clock, so the claim stays 50 days past
        // its discharge on whatever day the test runs.
        const QDate today = db().serverNow().date();
        db().execute(
            "INSERT INTO Davrelon.tbMedPatient (IDNum, AdmDate, DcrDate, MemberType) "
            "VALUES (?, ?, ?, ?)",
            {"1001", QDateTime(today.addDays(-55), QTime(8, 0)),
             QDateTime(today.addDays(-50), QTime(10, 0)), "1"});
    }
    // An admitted member of an insurer category without a printed notice.
    void seedAdmittedMember() {
        // The patient's DavrelonType P1 refers to this row, so the two inserts belong together.
        // The patient row gets no discharge date.
        db().execute(
            "INSERT INTO Davrelon.tbAdmPHICTable (PHICCode, PHICDescription) "
            "VALUES (?, ?)",
            {"P1", "PhilHealth member"});
        db().execute(
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DavrelonType) "
            "VALUES (?, ?, ?, ?)",
            {"2002", "H1", QDateTime(QDate(2024, 3, 1), QTime(9, 0)), "P1"});
    }
};

TEST_F(FrameTest, LoadingFillsTheStatusBarTypesFramesAndTitle) {
    frmDavrelon& w = window();
    EXPECT_EQ(w.statusPanelText(1), "");
    EXPECT_EQ(w.statusPanelText(2), "JDC");
    EXPECT_EQ(w.statusPanelText(6), QDate::currentDate().toString("MM/dd/yyyy"));
    EXPECT_EQ(comboTexts(w.cmbType()), QStringList({"ALL", "SSS", "GSIS", "OWWA"}));
    EXPECT_EQ(w.cmbType()->currentIndex(), 0);
    EXPECT_EQ(w.ssTabMed()->currentIndex(), 0);
    for (int i = 0; i < frmDavrelon::kTabCount; ++i) {
        // The first tab is current after loading, so frame 0 is enabled and the other frames are
        // not; a tab change moves this state along.
        EXPECT_EQ(w.frmMain(i)->isEnabled(), i == 0) << i;
    }
    EXPECT_FALSE(w.menuItem("mnuReason")->isEnabled());
    EXPECT_TRUE(w.blnFirstTabClick);
    EXPECT_TRUE(w.blnJustLoaded);
    EXPECT_TRUE(w.strSelectedIdNum.isEmpty());
    EXPECT_FALSE(w.blnHasForm1);

    const QString expectedVersion = QStringLiteral(" v.%1.%2.%3")
                                        .arg(DAVRELON_VERSION_MAJOR)
                                        .arg(DAVRELON_VERSION_MINOR)
                                        .arg(DAVRELON_VERSION_PATCH);
    EXPECT_TRUE(w.windowTitle().endsWith(expectedVersion)) << w.windowTitle().toStdString();
    // The check above would also pass for a title that holds nothing but the version; this pattern
    // asks for a visible character in front of it as well.
    EXPECT_TRUE(
        QRegularExpression("^\\S.* v\\.\\d+\\.\\d+\\.\\d+$").match(w.windowTitle()).hasMatch());

    // The first activation repaints once and clears the flag; later ones change nothing.
    showActive();
    EXPECT_FALSE(w.blnJustLoaded);
}

TEST_F(FrameTest, TabsFramesListsAndButtonsCarryTheirNames) {
    frmDavrelon& w = window();
    const QStringList captions{"&1. In-Patient", "&2. Out-Patient", "&3. Discharge", "&4. Computed",
                               "&5. Posted"};
    ASSERT_EQ(w.ssTabMed()->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w.ssTabMed()->tabText(i), captions[i]);
        const QString n = QString::number(i);
        EXPECT_NE(w.findChild<QFrame*>("frmMain(" + n + ")"), nullptr);
        EXPECT_NE(w.findChild<ui::FlexGrid*>("flexMSHList(" + n + ")"), nullptr);
        EXPECT_NE(w.findChild<QPushButton*>("cmdSearch(" + n + ")"), nullptr);
    }
    for (int i = 0; i <= 5; ++i) {
        EXPECT_NE(w.findChild<QGroupBox*>(QStringLiteral("fraList(%1)").arg(i)), nullptr) << i;
    }
    // There are five tabs but six list frames: the sixth sits on the Discharge page, index 2,
    // which shows a second list below the first.
    EXPECT_EQ(w.findChild<QGroupBox*>("fraList(5)")->parent(), w.frmMain(2));
    EXPECT_NE(w.findChild<ui::FlexGrid*>("flexMSHSubList"), nullptr);
    for (const char* name : {"btnNotification", "btnRTH", "cmdNoticeToPhilhealth", "cmdPrintCM"}) {
        EXPECT_NE(w.findChild<QPushButton*>(name), nullptr) << name;
    }
    EXPECT_NE(w.findChild<QTimer*>("TimerRTH"), nullptr);
    EXPECT_EQ(w.TimerRTH()->interval(), 60000);
    EXPECT_EQ(w.chkHemo()->text(), "Hemodialysis");
    EXPECT_EQ(w.chkRT()->text(), "Radiotherapy");
    EXPECT_EQ(w.chkChemo()->text(), "Chemo");
    EXPECT_FALSE(w.ImgListNoticeAdmPHICPx(1).isNull());
    EXPECT_FALSE(w.ImgListNoticeAdmPHICPx(2).isNull());
    // The two pictures tell the notice button's two states apart, so they must differ in their
    // pixels. They are compared as images because QPixmap has no comparison of its own.
    EXPECT_NE(w.ImgListNoticeAdmPHICPx(1).toImage(), w.ImgListNoticeAdmPHICPx(2).toImage());

    // The toolbar: twelve positions, separators at 2, 6 and 8.
    const QStringList tips{"Manual Posting",
                           "",
                           "Data Entry",
                           "Automatic Computation",
                           "Davrelon Fee Update",
                           "",
                           "Payment Entry",
                           "",
                           "Statement of Accounts",
                           "Form III and IV",
                           "Davrelon Claim ( Form II )",
                           "Transmittal Report"};
    // Toolbar positions count from 1 and the tips from 0, so position 3 is checked against
    // tips[2], "Data Entry". An empty tip stands for a separator, and the first position past the
    // end must give null.
    for (int p = 1; p <= 12; ++p) {
        QAction* b = w.toolbarButton(p);
        ASSERT_NE(b, nullptr) << p;
        EXPECT_EQ(b->isSeparator(), tips[p - 1].isEmpty()) << p;
        if (!b->isSeparator()) {
            EXPECT_EQ(b->toolTip(), tips[p - 1]) << p;
        }
    }
    EXPECT_EQ(w.toolbarButton(13), nullptr);
}

TEST_F(FrameTest, WithTheThreeNoticesOffNoCheckRunsAndTheButtonsKeepTheirDesign) {
    // The notice tables are missing: a check that ran would fail the load.
    db().execute("DROP TABLE Davrelon.tbMedPatient");
    db().execute("DROP TABLE Davrelon.tbmed_PBEF");
    frmDavrelon& w = window();
    w.show();
    EXPECT_FALSE(w.TimerRTH()->isActive());
    EXPECT_TRUE(w.btnNotification()->isHidden());
    EXPECT_TRUE(w.btnRTH()->isHidden());
    EXPECT_FALSE(w.cmdNoticeToPhilhealth()->isHidden());
    // The next test finds a picture on this button after its check has run, so an empty icon here
    // shows that the check was skipped.
    EXPECT_TRUE(w.cmdNoticeToPhilhealth()->icon().isNull());
    EXPECT_EQ(state::globals().datServerDate, state::zeroDateTime()) << "no server date reload";
}

TEST_F(FrameTest, NoticesFollowTheirProceduresAtLoad) {
    struct Case {
        bool elapsed;
        bool admitted;
    };
    // The two passes differ in their rows alone, as all three options are on in both. What changes
    // between them therefore comes from the data and not from the settings.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "rows: " << c.elapsed << c.admitted);
        db().execute("DELETE FROM Davrelon.tbMedPatient");
        db().execute("DELETE FROM Patient_Data.tbPatient");
        if (c.elapsed) {
            seedNearlyElapsedClaim();
        }
        if (c.admitted) {
            seedAdmittedMember();
        }
        state::Globals& g = state::globals();
        g.blnAllowShowElapsedClaims = true;
        g.blnAllowShowRTHClaims = true;
        g.blnAllowShowAdmittedPHICPx = true;
        // Putting the date back to zero makes the later comparison with the server's date prove
        // that this pass's load filled it, and not the pass before.
        g.datServerDate = state::zeroDateTime();
        frmDavrelon& w = window();
        // isHidden() reads the button's own state and does not depend on the window being shown,
        // as isVisible() would.
        EXPECT_EQ(w.btnNotification()->isHidden(), !c.elapsed);
        EXPECT_FALSE(w.cmdNoticeToPhilhealth()->isHidden());
        // Picture 1 means that admitted members wait for a notice, and 2 that there are none; the
        // button itself stays in view either way.
        EXPECT_EQ(w.cmdNoticeToPhilhealth()->property("Picture").toInt(), c.admitted ? 1 : 2);
        EXPECT_FALSE(w.cmdNoticeToPhilhealth()->icon().isNull());
        EXPECT_TRUE(w.TimerRTH()->isActive());
        EXPECT_TRUE(w.btnRTH()->isHidden()) << "the first returned-claims check is a minute away";
        EXPECT_EQ(g.datServerDate.date(), db().serverNow().date());
        // The notices are decided at load, so the window is unloaded between passes. The fixture's
        // pointer is cleared with it, since it would otherwise refer to a window that is gone.
        ui::Instances::unload<frmDavrelon>();
        window_ = nullptr;
    }
}

TEST_F(FrameTest, PrintCmOnlyAtZophAndTherapyBoxesWaitForARowAtLoad) {
    struct Case {
        QString site;
        bool rights;
    };
    // The site alone decides about the button: it shows for ZOPH and is hidden both for another
    // site and for an empty code. The rights vary too, to show that they do not enable the therapy
    // boxes at load.
    for (const Case& c : {Case{"ZOPH", true}, Case{"YV", false}, Case{"", true}}) {
        state::Globals& g = state::globals();
        g.strSiteCode = c.site;
        g.blnAllowTagHemo = g.blnAllowTagRT = g.blnAllowTagChemo = c.rights;
        frmDavrelon& w = window();
        EXPECT_EQ(w.cmdPrintCM()->isHidden(), c.site != "ZOPH") << c.site.toStdString();
        EXPECT_EQ(w.cmdPrintCM()->parent(), w.frmMain(3));
        // Whatever the rights, nothing is selected yet.
        EXPECT_FALSE(w.chkHemo()->isEnabled());
        EXPECT_FALSE(w.chkRT()->isEnabled());
        EXPECT_FALSE(w.chkChemo()->isEnabled());
        ui::Instances::unload<frmDavrelon>();
        window_ = nullptr;
    }
}

TEST_F(FrameTest, IdNumIsTheWindowsClaimInWork) {
    frmDavrelon& w = window();
    EXPECT_EQ(w.IdNum(), "");  // nothing in work until an item sets it
    w.setIdNum("12345");
    EXPECT_EQ(w.IdNum(), "12345");
    // The claim set on the window must also be readable through the ui::MainSelection interface,
    // with the same value.
    EXPECT_EQ(ui::MainSelection::of(w)->IdNum(), "12345");
}

TEST_F(FrameTest, StatusPanelOneTakesTextsFromOutside) {
    frmDavrelon& w = window();
    w.setStatusPanelText(1, "Loading List...");
    EXPECT_EQ(w.statusPanelText(1), "Loading List...");
    EXPECT_EQ(w.findChild<QLabel*>("Panels(1)")->text(), "Loading List...");
    w.setStatusPanelText(1, "");
    EXPECT_EQ(w.statusPanelText(1), "");
    // A panel number outside the bar is tolerated: writing to it does nothing and reading it gives
    // an empty text.
    w.setStatusPanelText(9, "ignored");
    EXPECT_EQ(w.statusPanelText(9), "");
}

TEST_F(FrameTest, ChangingTheTabEnablesOnlyItsFrameAndAppliesItsOptions) {
    state::globals().blnRightPaymentEntry = true;
    frmDavrelon& w = window();
    // The payment right is granted before loading, yet the item starts disabled: it needs the
    // right and the Posted tab together. Toolbar button 7 is the same command and must follow it.
    EXPECT_FALSE(w.menuItem("mnuPaymentEntry")->isEnabled());
    w.ssTabMed()->setCurrentIndex(4);
    for (int i = 0; i < frmDavrelon::kTabCount; ++i) {
        EXPECT_EQ(w.frmMain(i)->isEnabled(), i == 4) << i;
    }
    EXPECT_TRUE(w.menuItem("mnuPaymentEntry")->isEnabled());
    EXPECT_TRUE(w.toolbarButton(7)->isEnabled());
}

TEST_F(FrameTest, LayoutFollowsTheWindowSizeInTwipsAndSkipsNegativeSizes) {
    frmDavrelon& w = window();
    w.show();
    w.resize(1200, 800);
    QApplication::processEvents();
    // The layout is reckoned in twips, 15 to a pixel, and rounded to whole pixels. With a frame
    // 1200 pixels wide the tab gets (18000 - 200) / 15 = 1186.67, so 1187 pixels.
    const auto px = [](double twips) { return qRound(twips / 15.0); };
    const int tabTop = (w.centralWidget()->y() + w.ssTabMed()->y()) * 15;
    const int tabW = px(w.frameGeometry().width() * 15 - 200);
    const int tabH = px(w.frameGeometry().height() * 15 - tabTop - 1200);
    EXPECT_EQ(w.ssTabMed()->width(), tabW);
    EXPECT_EQ(w.ssTabMed()->height(), tabH);
    // The inner sizes start from the tab's rounded pixels, not from the exact twips. A tab of 1187
    // pixels gives 17805 - 150 = 17655 twips, so its frames are 1177 pixels wide and its lists
    // 17255 / 15, rounded to 1150.
    const double ww = tabW * 15 - 150.0;
    const double hh = tabH * 15 - 540.0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w.frmMain(i)->width(), px(ww));
        EXPECT_EQ(w.frmMain(i)->height(), px(hh));
        EXPECT_EQ(w.fraList(i)->width(), px(ww - 90));
        EXPECT_EQ(w.flexMSHList(i)->width(), px(ww - 400));
    }
    EXPECT_EQ(w.fraList(0)->height(), px(hh - 700));
    EXPECT_EQ(w.flexMSHList(0)->height(), px(hh - 1200));
    // On the Discharge page the two list frames share the height that one frame has on the first
    // tab. The lower one starts 795 twips, or 53 pixels, below the height of the upper.
    EXPECT_EQ(w.fraList(2)->height(), px((hh - 700) / 2));
    EXPECT_EQ(w.fraList(5)->height(), px((hh - 700) / 2));
    EXPECT_EQ(w.fraList(5)->y(), px((hh - 700) / 2 + 795));
    EXPECT_EQ(w.flexMSHList(2)->height(), px((hh - 1200) / 2.15));
    EXPECT_EQ(w.flexMSHSubList()->height(), w.flexMSHList(2)->height());
    EXPECT_EQ(w.fraList(5)->width(), w.fraList(4)->width());
    EXPECT_EQ(w.flexMSHSubList()->width(), w.flexMSHList(2)->width());

    // Too small for the lists: those sizes are skipped, the others still follow.
    const int listHeight = w.flexMSHList(0)->height();
    ScriptedMessages messages;
    // The minimum size has to go first, or the window would not shrink this far. At 90 pixels the
    // height left for a list, hh - 1200, falls below zero while the width is still usable, so only
    // the width follows.
    w.setMinimumSize(0, 0);
    w.resize(300, 90);
    QApplication::processEvents();
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(w.flexMSHList(0)->height(), listHeight);
    EXPECT_EQ(w.ssTabMed()->width(), px(w.frameGeometry().width() * 15 - 200));
}

TEST_F(FrameTest, ClosingAsksAndNoKeepsEverything) {
    ScriptedMessages messages;
    frmDavrelon& w = window();
    showActive();
    // The answer is queued before close() because the question is put and answered inside that
    // call. A No must leave the window, the program flag and the user's session untouched.
    messages.answer(ui::vbNo);
    EXPECT_FALSE(w.close());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, "MESSAGE");
    EXPECT_EQ(messages.last().style, ui::vbYesNo + ui::vbQuestion);
    EXPECT_FALSE(messages.last().text.isEmpty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(state::globals().programEnded);
    EXPECT_NE(outside::components().objUserSession, nullptr);

    // Esc asks the same question.
    messages.answer(ui::vbNo);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(messages.count(), 2);
    EXPECT_TRUE(w.isVisible());
}

// While the closing question waits, a second request to close (the close box, Esc, Exit) is
// ignored: the one answer decides.
void secondCloseWhileAsking(FrameTest& t, int answer) {
    ScriptedMessages messages;
    frmDavrelon& w = t.window();
    t.showActive();
    QWindow* handle = w.windowHandle();
    ASSERT_NE(handle, nullptr);
    bool stillOpen = false;
    // The callback runs while the first question is still open. It records the state there,
    // because after a Yes the window and session would be gone by the time the outer call returns.
    messages.answer(answer, [&] {
        // The close box pressed again: the window system's close request reaches the window's
        // native handle.
        QCloseEvent closeBox;
        QCoreApplication::sendEvent(handle, &closeBox);
        EXPECT_FALSE(closeBox.isAccepted());
        QTest::keyClick(&w, Qt::Key_Escape);
        w.menuItem("mnuExit")->trigger();
        QCoreApplication::processEvents();
        stillOpen = w.isVisible() && handle->isVisible() && !state::globals().programEnded &&
                    outside::components().objUserSession != nullptr;
    });
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(stillOpen);
    // A count of one shows that none of the three further requests, the close box, Esc and Exit,
    // put a question of its own.
    EXPECT_EQ(messages.count(), 1);
    if (answer == ui::vbYes) {
        EXPECT_TRUE(state::globals().programEnded);
        EXPECT_EQ(outside::components().objUserSession, nullptr);
        return;
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(state::globals().programEnded);
    EXPECT_NE(outside::components().objUserSession, nullptr);
    // The question is over: the next request asks again.
    messages.answer(ui::vbNo);
    EXPECT_FALSE(w.close());
    EXPECT_EQ(messages.count(), 2);
}

TEST_F(FrameTest, ASecondCloseWhileTheQuestionIsOpenIsIgnoredAndNoKeepsTheProgram) {
    secondCloseWhileAsking(*this, ui::vbNo);
}

TEST_F(FrameTest, ASecondCloseWhileTheQuestionIsOpenIsIgnoredAndYesEndsTheProgramOnce) {
    secondCloseWhileAsking(*this, ui::vbYes);
}

// Answers Yes to the closing question and checks what is released.
void closeWithYes(FrameTest& t, bool patientsConnected) {
    ScriptedMessages messages;
    state::Globals& g = state::globals();
    auto patients = std::make_shared<outside::PatientStore>();
    // In the other case the store exists but was never connected, and the closing sequence must
    // still reach its later steps.
    if (patientsConnected) {
        patients->OpenConnection(QString());
        ASSERT_TRUE(patients->ActiveConnection());
    }
    outside::components().objPatientStore = patients;
    frmDavrelon& w = t.window();
    w.recMainList = std::make_shared<data::RecordSet>(QStringList{"IDNum"});
    // The list and the connection are held here by their own pointers, so that they can still be
    // examined after the window and the session have let go of them.
    auto list = w.recMainList;
    // A catalog must exist before closing, or finding it null afterwards would prove nothing.
    state::ensure(outside::components().objMemberTypeCatalog);
    auto connection = outside::components().objUserSession->connection();
    messages.answer(ui::vbYes);
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(g.programEnded);
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(w.recMainList, nullptr);
    EXPECT_FALSE(patients->ActiveConnection());
    EXPECT_EQ(connection->State(), 0);
    EXPECT_EQ(outside::components().objUserSession, nullptr);
    EXPECT_EQ(outside::components().objPatientStore, nullptr);
    EXPECT_EQ(outside::components().objMemberTypeCatalog, nullptr);
}

TEST_F(FrameTest, ClosingWithYesReleasesEverythingAndEndsTheProgram) {
    closeWithYes(*this, true);
}

TEST_F(FrameTest, ClosingWithYesWithoutAPatientConnectionRunsTheRestOfTheSequence) {
    closeWithYes(*this, false);
}

TEST_F(FrameTest, LockShowsTheLockScreenAndLeavesTheWindowAsItWas) {
    ScriptedDialogs dialogs;
    frmDavrelon& w = window();
    // A lock screen that is left without unlocking.
    dialogs.expect("frmSplash", [](QDialog& d) {
        auto& splash = static_cast<app::frmSplash&>(d);
        EXPECT_EQ(splash.FormType(), "StandBy");
        EXPECT_EQ(splash.cmdExit()->text(), "UNLOCK");
        EXPECT_TRUE(splash.cmdExit()->isVisible());
        // Rejected comes back without any login, so the initials in panel 2 must stay those of the
        // first user.
        return int(QDialog::Rejected);
    });
    w.menuItem("mnuLock")->trigger();
    EXPECT_EQ(dialogs.executed(), QStringList({"frmSplash"}));
    EXPECT_EQ(w.statusPanelText(2), "JDC");
}

// The status bar shows who is working: after an unlock by another user, that user's initials.
TEST_F(FrameTest, UnlockingAsAnotherUserShowsTheirInitials) {
    db().execute(
        "INSERT INTO Password.tbPasswordMain (EmployeeID, Password, DepartmentID) VALUES (?, ?, ?)",
        {"EMP2", modEncryption::EncryptString("E", modEncryption::CipherKey(), "secret"), "8"});
    db().execute("INSERT INTO Password.tbPasswordMaster (EmployeeID, Initial) VALUES (?, ?)",
                 {"EMP2", "MRS"});
    // The login reached from the lock screen is pointed to the test's own database by this
    // variable, where EMP2 was just added. It is unset again afterwards so that later tests do not
    // inherit it.
    qputenv("DAVRELON_DB", tdb_->location().toUtf8());
    ScriptedDialogs dialogs;
    frmDavrelon& w = window();
    dialogs.expect("frmSplash", [](QDialog& d) {
        QTest::mouseClick(static_cast<app::frmSplash&>(d).cmdExit(), Qt::LeftButton);
        return d.result();
    });
    // The login opens from inside the click on the lock screen's button, while that dialog is
    // still running, so its script has to be queued before the lock is triggered.
    dialogs.expect("frmLogin", [](QDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>("txtUserID"), "EMP2");
        QTest::keyClicks(d.findChild<QLineEdit*>("txtPassword"), "secret");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        return d.result();
    });
    w.menuItem("mnuLock")->trigger();
    qunsetenv("DAVRELON_DB");
    // Objects given to deleteLater() go only when their deferred delete event is delivered.
    // Without this call the lock screen could still count as loaded below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(outside::components().objUserSession->EmployeeCode(), "EMP2");
    EXPECT_FALSE(ui::Instances::isLoaded<app::frmSplash>()) << "the lock screen unloads itself";
    EXPECT_EQ(w.statusPanelText(2), "MRS");
}

TEST_F(FrameTest, MemberTypeCatalogPutsEachTypeAtItsCode) {
    db().execute("INSERT INTO Davrelon.tbMedType (code, Name) VALUES (?, ?)", {5, "Voluntary"});
    outside::MemberTypeCatalog catalog;
    ASSERT_TRUE(catalog.Connect(QString()));
    const outside::MemberTypeList& types = catalog.MemberTypes();
    // The count follows the highest code, not the number of types: with code 5 added and no type
    // at 4, the list still has five places.
    ASSERT_EQ(types.Count(), 5);
    for (int p = 1; p <= types.Count(); ++p) {
        EXPECT_TRUE(types.Item(p).Code() == p || types.Item(p).Code() == 0) << p;
    }
    EXPECT_EQ(types.Item(2).Description(), "GSIS");
    EXPECT_EQ(types.Item(4).Description(), "") << "a missing code leaves an empty entry";
    EXPECT_EQ(types.Item(5).Description(), "Voluntary");
    // Positions on either side of the list, 0 and 6, give an empty entry instead of failing.
    EXPECT_EQ(types.Item(0).Description(), "");
    EXPECT_EQ(types.Item(6).Code(), 0);
}

}  // namespace
