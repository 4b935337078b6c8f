// The claim picker, the TB-DOTS window and the receipt view, offscreen on a small database.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "InTimeZone.h"
#include "KeyboardTyping.h"
#include "LookupDb.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "TransmittalWindowFixture.h"
#include "WallTimes.h"
#include "printing/frmView.h"
#include "transmittal/frmTransmittalNumEntry.h"
#include "transmittal/frmTransmittalReport.h"
#include "transmittal/frmTransmittalTBDots.h"
#include "transmittal/frmViewTransmittal.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using testing_support::at;
using testing_support::child;
using testing_support::clickButton;
using testing_support::column;

namespace {

// Rows count as in column(), with the headings at 0, so row 1 is the first claim and the first
// entry of the list column() returns.
void clickCell(ui::FlexGrid& grid, int row, int col) {
    QTableWidget* t = grid.table();
    const QPoint centre = t->visualRect(t->model()->index(row, col)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, centre);
}

// A smaller setting than TransmittalWindow: three claims of one type, printed and discharged, on
// SQLite alone and without a counter row. The tests build the state they need from here with
// updates, then drive the windows through clicks and keys and check both the grids and the tables.
class TransmittalWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<testing_support::LookupDb>(testing_support::Backend::SQLite);
        testing_support::transmittalSettings();
        int code = 1;
        for (const char* name : {"SSS", "GSIS"}) {
            insert("Davrelon.tbMedType", {{"code", code++}, {"Name", name}});
        }
        // The three claims differ in their ID and first name alone, so a test gives a claim its
        // special case with an update by IDNum.
        for (const char* id : {"1001", "1002", "1003"}) {
            insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                             {"LastName", "REYES"},
                                             {"FirstName", QString("P") + id},
                                             {"MemberType", "1"},
                                             {"MemberNumber", "M-1"},
                                             {"isForm2Printed", 1},
                                             {"AdmDate", at(2024, 3, 1, 9)},
                                             {"DcrDate", at(2024, 3, 4, 9)}});
        }
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        db_.reset();
    }
    void insert(const QString& table, testing_support::Row row) { db_->insert(table, row); }
    data::Db& db() { return db_->db(); }
    QVariant value(const QString& sql) { return db().scalar(sql); }
    // The claims transmitted on the zone's today, none received.
    void transmittedTodayNoneReceived() {
        // There is no WHERE, so each claim is reset, including receipts saved by an earlier pass
        // of a loop on the same database. The date is read at the call, so in a test that changes
        // zones this must come after the zone is set: near midnight two zones have different
        // dates.
        db().execute("UPDATE Davrelon.tbMedPatient SET TransDate = ?, PHICReceived = NULL",
                     {testing_support::wallTimeArg(QDate::currentDate())});
    }
    // The receipt view (the tab that marks claims received) opened, shown and active.
    static transmittal::frmViewTransmittal& openReceipts() {
        return testing_support::openReceiptView();
    }

    testing_support::ScriptedMessages messages;
    testing_support::ScriptedDialogs dialogs;
    std::unique_ptr<testing_support::LookupDb> db_;
};

// One claim is added by hand and the picker is opened over it, so the picker meets a claim already
// in the list as well as two free ones. Its clicks change the window's list at once, and the table
// is checked after it closes.
TEST_F(TransmittalWindows, ThePickerHandsClaimsOverTakesThemBackAndWritesThemOnClose) {
    auto& w = ui::Instances::get<transmittal::frmTransmittalReport>();
    w.Form_Load();
    w.show();
    QLineEdit* box = child<QLineEdit>(w, "txtAdmNum");
    QTest::keyClicks(box, "1001");
    clickButton(w, "cmdAdd");
    // Add writes its claim to the table straight away. The count of 1 is the base for the count of
    // 2 at the end.
    ASSERT_EQ(value("SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal").toInt(), 1);
    auto& list = *child<ui::FlexGrid>(w, "flexMSHEntry");
    // The handler must be registered before the click on cmdForTransmittal, because it runs inside
    // that click while the dialog is open. That is also why it can capture the test's locals by
    // reference.
    dialogs.expect("frmForTransmittal", [&](QDialog& picker) {
        picker.show();
        auto& ready = *child<ui::FlexGrid>(picker, "grdForTransmittal");
        EXPECT_EQ(column(ready, 1), QStringList({"1001", "1002", "1003"}));
        // Column 5 tells the state of a claim: 2 is in the list from before, 0 is free and 1 is
        // picked here. The clicks below turn 1002 from 0 to 1 and back to 0, while 1001 stays at 2
        // and its click gives the message.
        EXPECT_EQ(column(ready, 5), QStringList({"2", "0", "0"}));
        clickCell(ready, 1, 1);
        EXPECT_EQ(messages.last().text, "Patient already selected!");
        clickCell(ready, 2, 1);
        clickCell(ready, 3, 1);
        // The last, empty text is the entry row the list keeps below its claims, so three claims
        // make four rows.
        EXPECT_EQ(column(list, 1), QStringList({"1001", "1002", "1003", ""}));
        clickCell(ready, 2, 1);  // taken back
        EXPECT_EQ(column(list, 1), QStringList({"1001", "1003", ""}));
        EXPECT_EQ(column(list, 0), QStringList({"1", "2", "3"}));
        EXPECT_EQ(column(ready, 5), QStringList({"2", "0", "1"}));
        testing_support::screenshot(picker, "frmForTransmittal");
        clickButton(picker, "cmdExit");
        return int(QDialog::Accepted);
    });
    clickButton(w, "cmdForTransmittal");
    // The expectations inside the handler count for nothing if the dialog never opened, so this
    // proves that the handler was used.
    EXPECT_FALSE(dialogs.pending());
    // The two rows are 1001 from Add and 1003 from the picker. 1002 was picked and taken back, and
    // must leave no row behind.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal").toInt(), 2);
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal WHERE IdNum = '1002'").toInt(),
        0);
}

// The claim with a tracking number is offered by the picker but refused on the click, with the
// list and the picker both left as they were. The next click on a plain claim must still work.
TEST_F(TransmittalWindows, APickedClaimTheListWouldNotShowIsRefusedWithTheReason) {
    db().execute("UPDATE Davrelon.tbMedPatient SET TrackingNumber = 'T-1003' WHERE IDNum = '1003'");
    auto& w = ui::Instances::get<transmittal::frmTransmittalReport>();
    w.Form_Load();
    w.show();
    clickButton(w, "optTransType(1)");
    auto& list = *child<ui::FlexGrid>(w, "flexMSHEntry");
    dialogs.expect("frmForTransmittal", [&](QDialog& picker) {
        picker.show();
        auto& ready = *child<ui::FlexGrid>(picker, "grdForTransmittal");
        // 1003 is still offered, so the refusal is decided when it is clicked and not by leaving
        // it out of the picker.
        EXPECT_EQ(column(ready, 1), QStringList({"1001", "1002", "1003"}));
        clickCell(ready, 3, 1);
        EXPECT_EQ(messages.last().text,
                  "1003 has an eClaims tracking number. Tick \"E-Claims\" to add it.");
        clickCell(ready, 2, 1);
        EXPECT_EQ(column(list, 1), QStringList({"1002", ""}));
        // Row 3 remains 0 after the refusal. A 1 there would show the claim as picked although the
        // list doesn't hold it.
        EXPECT_EQ(column(ready, 5), QStringList({"0", "1", "0"}));
        clickButton(picker, "cmdExit");
        return int(QDialog::Accepted);
    });
    clickButton(w, "cmdForTransmittal");
    EXPECT_FALSE(dialogs.pending());
    // Opening and closing the picker must not switch the transmittal type chosen before it, nor
    // drop the claim handed over.
    EXPECT_TRUE(child<QRadioButton>(w, "optTransType(1)")->isChecked());
    EXPECT_EQ(column(list, 1), QStringList({"1002", ""}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal").toInt(), 1);
}

// Each claim is prepared for one outcome: 1001 is accepted, 1002 is no TB-DOTS patient, 1003 lacks
// a member number and 1004 was transmitted before. The accepted one is then generated twice.
TEST_F(TransmittalWindows, TBDotsClaimsAreCheckedRecordedAndPrinted) {
    // This reaches 1001 and 1003. 1004 doesn't exist yet and brings its own flag in the insert
    // below.
    db().execute("UPDATE Davrelon.tbMedPatient SET isTBDotsPatient = 1 WHERE IDNum <> '1002'");
    db().execute("UPDATE Davrelon.tbMedPatient SET MemberNumber = NULL WHERE IDNum = '1003'");
    insert("Davrelon.tbMedPatient",
           {{"IDNum", "1004"}, {"isTBDotsPatient", 1}, {"TransDate", at(2024, 3, 5)}});
    QVariantMap letter;
    const auto viewer = ui::Windows::standIn("frmView2", {[&](const ui::WindowArgs& args) {
                                                              letter = args;
                                                              return QVariant();
                                                          },
                                                          nullptr});
    auto& w = ui::Instances::get<transmittal::frmTransmittalTBDots>();
    w.Form_Load();
    w.show();
    auto& grid = *child<ui::FlexGrid>(w, "flexMSHEntry");
    // An empty list still has its entry row, already numbered 1.
    EXPECT_EQ(column(grid, 0), QStringList({"1"}));
    EXPECT_FALSE(child<QPushButton>(w, "cmdAdd")->isEnabled());
    QLineEdit* box = child<QLineEdit>(w, "txtAdmNum");
    // Five entries give four messages, since the first 1001 is accepted silently. The loop never
    // clears the box, so it depends on the window making room for the next number after a refusal
    // as well as after an acceptance.
    for (const char* id : {"1001", "1001", "1004", "1002", "1003"}) {
        QTest::keyClicks(box, id);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The order of the texts follows the entries: the second 1001, then 1004, 1002 and 1003. The
    // date is the TransDate of 1004, 5 March 2024, with the month first.
    EXPECT_EQ(messages.texts(), QStringList({"1001 is already in line number 1.",
                                             "Patients already transmitted.! 03/05/2024",
                                             "Record does not belong to TBDots Patient! ",
                                             "You have not yet entered data for member."}));
    EXPECT_EQ(column(grid, 1), QStringList({"1001", ""}));
    testing_support::screenshot(w, "frmTransmittalTBDots");
    clickButton(w, "cmdGenerate");
    EXPECT_EQ(letter.value("WhatReport").toInt(), 13);
    EXPECT_EQ(letter.value("Title").toString(), "Transmittal Letter");
    EXPECT_EQ(letter.value("UserID").toString(), "E100");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal WHERE IDNum = '1001'").toInt(),
              1);
    // Generating again records no second transmittal of the day.
    clickButton(w, "cmdGenerate");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal WHERE IDNum = '1001'").toInt(),
              1);
    // Generating marks the claim itself too, besides adding the transmittal record.
    EXPECT_EQ(value("SELECT BatchType FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
              "O");
}

// The three claims stand for three cases: 1001 waits for its receipt, 1002 has one already and
// 1003 was refiled, so its receipt goes to a column of its own. Select All and Save must treat
// each by its case.
TEST_F(TransmittalWindows, TheReceiptStampsOnlyTheClaimsShown) {
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    // All three count as transmitted today; the next two updates then single out 1002 and 1003.
    db().execute("UPDATE Davrelon.tbMedPatient SET TransDate = ?", {today});
    db().execute("UPDATE Davrelon.tbMedPatient SET PHICReceived = ? WHERE IDNum = '1002'",
                 {at(2024, 1, 2, 3, 4, 5)});
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET TagRefiled = 1, RefiledDate = ? WHERE IDNum = "
        "'1003'",
        {today});
    auto& w = ui::Instances::get<transmittal::frmViewTransmittal>();
    w.setViewType("Tagging");
    w.Form_Load();
    w.show();
    auto* tabs = child<QTabWidget>(w, "tabTransmittal");
    // With "Tagging" the window opens on the receipt tab, index 2, and hides the first tab. The
    // "View" test checks the reverse.
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_FALSE(tabs->isTabVisible(0));
    auto& grid = *child<ui::FlexGrid>(w, "grdPHICReceived");
    // A received claim keeps its row and gets height 0, so column() still lists 1002. The height
    // of row 2 is what shows that it is hidden.
    ASSERT_EQ(column(grid, 1), QStringList({"1001", "1002", "1003"}));
    EXPECT_EQ(grid.RowHeight(2), 0);
    child<QDateTimeEdit>(w, "dtpReceived")->setDateTime(at(2024, 4, 1, 13, 45, 30));
    clickButton(w, "chkSelectAll");
    // Select All passes over the hidden row. A 1 for 1002 would let Save overwrite its receipt of
    // January 2024.
    EXPECT_EQ(column(grid, 9), QStringList({"1", "0", "1"}));
    testing_support::screenshot(w, "frmViewTransmittal-receipt");
    clickButton(w, "cmdSave");
    EXPECT_EQ(
        value("SELECT PHICReceived FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toDateTime(),
        at(2024, 4, 1, 13, 45, 30));
    // The old receipt is compared to the second, so stamping it again would show at once.
    EXPECT_EQ(
        value("SELECT PHICReceived FROM Davrelon.tbMedPatient WHERE IDNum = '1002'").toDateTime(),
        at(2024, 1, 2, 3, 4, 5));
    // The refiled claim gets the day in PHICRefiledReceived, and the check below makes sure its
    // PHICReceived is still null.
    EXPECT_EQ(value("SELECT PHICRefiledReceived FROM Davrelon.tbMedPatient WHERE IDNum = '1003'")
                  .toDate(),
              QDate(2024, 4, 1));
    EXPECT_TRUE(
        value("SELECT PHICReceived FROM Davrelon.tbMedPatient WHERE IDNum = '1003'").isNull());
    // The list is read again: every claim is received now, and hidden.
    EXPECT_EQ(column(grid, 9).mid(0, 3), QStringList({"0", "0", "0"}));
    // Row 1 was visible before Save. Its height of 0 now shows that the new receipt reached the
    // grid and not the table alone.
    EXPECT_EQ(grid.RowHeight(1), 0);
}

// The receipt's date and time opens at the present moment of the workstation's clock, in every
// zone, and a receipt saved as it opened stores the moment shown.
TEST_F(TransmittalWindows, TheReceiptOpensAtTheLocalMomentInEveryZone) {
    // The passes share one database, so each sets its zone, resets the claims, opens a new window
    // and unloads it at the end.
    for (const char* zone : testing_support::kTestZones) {
        SCOPED_TRACE(zone);
        // The test stops at a zone this machine doesn't know, because the checks below would prove
        // nothing about it.
        ASSERT_TRUE(testing_support::InTimeZone::known(zone)) << zone;
        testing_support::InTimeZone in(zone);
        transmittedTodayNoneReceived();
        // The moments read around the opening, in whole seconds as the box shows them.
        QDateTime first = QDateTime::currentDateTime();
        // The box shows no fraction of a second. Opened at 10:00:05.700 it reads 10:00:05, which
        // would lie before a first reading that kept its milliseconds.
        first.setTime(QTime(first.time().hour(), first.time().minute(), first.time().second()));
        auto& w = openReceipts();
        // The two readings enclose the opening, so a slow machine widens the tolerance by itself:
        // from 10:00:05 to 10:00:08 gives 3 + 1 = 4 seconds.
        const QDateTime last = QDateTime::currentDateTime();
        auto* box = child<QDateTimeEdit>(w, "dtpReceived");
        // The text is read from the line edit inside the box, so the check covers what the user
        // sees and not just the value the box holds.
        const QDateTime shown = QDateTime::fromString(box->findChild<QLineEdit*>()->text(),
                                                      QStringLiteral("MM/dd/yyyy hh:mm:ss"));
        // A local time against the clock's moments as one (in a repeated hour it is two).
        EXPECT_TRUE(testing_support::wallTimeNear(shown, first, first.secsTo(last) + 1))
            << "shown " << shown.toString(Qt::ISODate).toStdString() << ", the local time "
            << first.toString(Qt::ISODate).toStdString();
        clickButton(w, "chkSelectAll");
        clickButton(w, "cmdSave");
        // The stored receipt is compared to the moment shown, not to the clock, so time spent
        // between opening and saving doesn't matter.
        EXPECT_EQ(value("SELECT PHICReceived FROM Davrelon.tbMedPatient WHERE IDNum = '1001'")
                      .toDateTime(),
                  shown);
        // Without this, the next pass could get this window back, still showing a moment read in
        // the old zone.
        ui::Instances::unloadAll();
    }
}

// A date and time pasted into Date Received (Ctrl+V, then Tab) is read in the box's form, in
// every zone: a day that does not exist, a date outside the box's range or a text of another
// form is refused in the words a date box gives, below the box, the box keeping its moment and
// the focus; one in the form is taken as it reads, and saved so.
TEST_F(TransmittalWindows, APastedReceiptDateIsRefusedOrTakenAsItReads) {
    const QString range = QStringLiteral("Type a date from 01/01/1900 to 12/31/2099.");
    const QString form = QStringLiteral("MM/dd/yyyy hh:mm:ss");
    // The refused texts cover days missing from their month (2027 is no leap year), a month 13, an
    // hour 24, other forms and dates beyond the range. The accepted ones stand last because the
    // final one is what Save must store. It also carries a blank and a line break around it, which
    // must not count against it.
    const struct {
        const char* pasted;
        QString refusal;  // "" where the date is taken
    } cases[] = {
        {"02/30/2027 10:00:00", "02/30/2027 10:00:00 is not a date."},
        {"04/31/2027 10:00:00", "04/31/2027 10:00:00 is not a date."},
        {"02/29/2027 10:00:00", "02/29/2027 10:00:00 is not a date."},
        {"11/31/2026 23:59:59", "11/31/2026 23:59:59 is not a date."},
        {"2026-12-18", "2026-12-18 is not a date."},
        {"13/01/2026 10:00:00", "13/01/2026 10:00:00 is not a date."},
        {"12/18/2026 24:00:00", "12/18/2026 24:00:00 is not a date."},
        {"12/18/2026", "12/18/2026 is not a date."},
        {"12/18/2026 10:00", "12/18/2026 10:00 is not a date."},
        {"12/31/1899 10:00:00", range},
        {"01/01/2200 10:00:00", range},
        {"02/28/2027 10:00:00", ""},
        {" 12/18/2026 01:30:05\n", ""},
    };
    for (const char* zone : testing_support::kTestZones) {
        SCOPED_TRACE(zone);
        testing_support::InTimeZone in(zone);
        transmittedTodayNoneReceived();
        auto& w = openReceipts();
        auto* box = child<QDateTimeEdit>(w, "dtpReceived");
        QLineEdit* edit = box->findChild<QLineEdit*>();
        QDateTime taken;
        // One window serves all the cases, so the box carries its moment from case to case. A
        // refused paste has to leave what the case before it left.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.pasted);
            // The refusals quote the text without its outer blanks, and an accepted text is
            // compared in that form too.
            const QString text = QString::fromLatin1(c.pasted).trimmed();
            // The text shown and the value held are remembered separately, since a refusal could
            // restore one and lose the other.
            const QString before = edit->text();
            const QDateTime held = box->dateTime();
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            // The Tab that ends each case moves the focus away, so the box is entered again before
            // the paste.
            testing_support::clickIntoDateBox(*box, 1);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_TRUE(box->hasFocus());
            // The label is looked up after the paste and may be missing as long as nothing has
            // been refused. An accepted paste may therefore find no label or a hidden one.
            const auto* note = w.findChild<QLabel*>("dtpReceivedRefusal");
            if (c.refusal.isEmpty()) {
                EXPECT_TRUE(note == nullptr || !note->isVisible());
                // Just the accepted cases set this, so after the loop it holds 12/18/2026
                // 01:30:05, the moment Save is expected to store.
                taken = QDateTime::fromString(text, form);
            } else {
                EXPECT_EQ(edit->text().toStdString(), before.toStdString());
                EXPECT_TRUE(note != nullptr && note->isVisible()) << "refused without a word";
                EXPECT_EQ((note != nullptr ? note->text() : QString()).toStdString(),
                          c.refusal.toStdString());
            }
            // Leaving the box is a second chance to change its content, so text, value and refusal
            // are checked again after Tab.
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_FALSE(box->hasFocus());
            EXPECT_EQ(edit->text().toStdString(),
                      (c.refusal.isEmpty() ? text : before).toStdString());
            if (c.refusal.isEmpty()) {
                // Date and time are compared as the clock reads them. Two QDateTimes compare as
                // moments, and in an hour that a zone repeats the same reading can mean two
                // moments.
                EXPECT_EQ(box->date(), taken.date());
                EXPECT_EQ(box->time(), taken.time());
            } else {
                EXPECT_EQ(box->date(), held.date());
                EXPECT_EQ(box->time(), held.time());
                EXPECT_TRUE(note != nullptr && note->isVisible()) << "the refusal went with Tab";
            }
        }
        // Saving once per zone is enough to show that the last accepted paste is stored as it
        // reads, without a shift by the zone's offset.
        clickButton(w, "chkSelectAll");
        clickButton(w, "cmdSave");
        EXPECT_EQ(value("SELECT PHICReceived FROM Davrelon.tbMedPatient WHERE IDNum = '1001'")
                      .toDateTime(),
                  taken);
        ui::Instances::unloadAll();
    }
}

// A date and time typed into Date Received (Tab into it, the keys, Tab) follows the date boxes'
// rule: a date or a time that does not exist, or a date outside the box's range, is refused in
// words below the box, the box keeping its moment, and Save then stamps no claim; one that
// exists, typed as digits or with its separators, is kept and saved exactly.
TEST_F(TransmittalWindows, ATypedReceiptDateIsRefusedOrKeptAsTyped) {
    const QString range = QStringLiteral("Type a date from 01/01/1900 to 12/31/2099.");
    const QString form = QStringLiteral("MM/dd/yyyy hh:mm:ss");
    // Fourteen digits fill month, day, year, hour, minute and second in turn, so 04312026080000 is
    // quoted as 04/31/2026 08:00:00. 12311899235959 lies one second before the range begins. The
    // last case leaves out leading zeros, which the box must add: 2/3/2027 7:05:09 becomes
    // 02/03/2027 07:05:09.
    const struct {
        const char* typed;
        QString refusal;  // "" where the date and time are kept
        const char* kept;
    } cases[] = {
        {"04312026080000", "04/31/2026 08:00:00 is not a date.", ""},
        {"12311899235959", range, ""},
        {"02302027100000", "02/30/2027 10:00:00 is not a date.", ""},
        {"13012027100000", "13/01/2027 10:00:00 is not a date.", ""},
        {"01052027240000", "01/05/2027 24:00:00 is not a date.", ""},
        {"12312026236000", "12/31/2026 23:60:00 is not a date.", ""},
        {"12/31/2026 23:59:59", "", "12/31/2026 23:59:59"},
        {"02282027100005", "", "02/28/2027 10:00:05"},
        {"2/3/2027 7:05:09", "", "02/03/2027 07:05:09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts with no receipts and a new window, so a moment kept by one case can't
        // pass for the result of the next.
        transmittedTodayNoneReceived();
        auto& w = openReceipts();
        auto* box = child<QDateTimeEdit>(w, "dtpReceived");
        QLineEdit* edit = box->findChild<QLineEdit*>();
        // The claims are marked before typing. Without a mark Save would have nothing to stamp,
        // and the refused cases would pass for the wrong reason.
        clickButton(w, "chkSelectAll");
        const QString before = edit->text();
        const QDateTime held = box->dateTime();
        auto* show = child<QCheckBox>(w, "chkShow");
        // Focus is put on chkShow so that one Tab enters the box as a keyboard user does. The
        // ASSERT also fixes the tab order: dtpReceived has to follow chkShow.
        show->setFocus();
        QTest::keyClick(show, Qt::Key_Tab);
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Tab);
        const auto* note = w.findChild<QLabel*>("dtpReceivedRefusal");
        // Read before Save is clicked and checked at the end of the case, for refused and kept
        // dates alike: typing and leaving the box must not write to the table.
        const QVariant stored =
            value("SELECT PHICReceived FROM Davrelon.tbMedPatient WHERE IDNum = '1001'");
        if (c.refusal.isEmpty()) {
            const QDateTime kept = QDateTime::fromString(QString::fromLatin1(c.kept), form);
            EXPECT_TRUE(note == nullptr || !note->isVisible());
            EXPECT_EQ(edit->text().toStdString(), c.kept);
            EXPECT_EQ(box->date(), kept.date());
            EXPECT_EQ(box->time(), kept.time());
            clickButton(w, "cmdSave");
            EXPECT_EQ(value("SELECT PHICReceived FROM Davrelon.tbMedPatient WHERE IDNum = '1001'")
                          .toDateTime(),
                      kept);
        } else {
            EXPECT_TRUE(note != nullptr && note->isVisible()) << "refused without a word";
            EXPECT_EQ((note != nullptr ? note->text() : QString()).toStdString(),
                      c.refusal.toStdString());
            EXPECT_EQ(edit->text().toStdString(), before.toStdString());
            EXPECT_EQ(box->date(), held.date());
            EXPECT_EQ(box->time(), held.time());
            // The box holds its earlier, valid moment and the claims are marked, so a Save that
            // looked at those alone would stamp them with a date the user didn't type.
            clickButton(w, "cmdSave");
            EXPECT_TRUE(value("SELECT PHICReceived FROM Davrelon.tbMedPatient WHERE IDNum = '1001'")
                            .isNull())
                << "a claim stamped while the box said why it refused the date typed";
            // The reason must outlast Save, or the user would see neither a receipt nor why there
            // is none.
            EXPECT_TRUE(note != nullptr && note->isVisible());
        }
        EXPECT_TRUE(stored.isNull()) << "stamped before Save";
        ui::Instances::unloadAll();
    }
}

// With one claim transmitted today and two not, the transmitted grid must list 1001 alone. The
// tabs are the reverse of the receipt view: the first is visible and index 2 is hidden.
TEST_F(TransmittalWindows, TheViewShowsTransmittedAndUntransmittedClaims) {
    db().execute("UPDATE Davrelon.tbMedPatient SET TransDate = ? WHERE IDNum = '1001'",
                 {testing_support::wallTimeArg(QDate::currentDate())});
    auto& w = ui::Instances::get<transmittal::frmViewTransmittal>();
    w.setViewType("View");
    w.Form_Load();
    w.show();
    auto* tabs = child<QTabWidget>(w, "tabTransmittal");
    EXPECT_TRUE(tabs->isTabVisible(0));
    EXPECT_FALSE(tabs->isTabVisible(2));
    // This grid has the claim number in column 0, unlike the receipt grid, where it stands in
    // column 1.
    EXPECT_EQ(column(*child<ui::FlexGrid>(w, "grdTransmit"), 0), QStringList({"1001"}));
    // The box turns typed letters into capitals, the way the names are stored.
    QTest::keyClicks(child<QLineEdit>(w, "txtSearch"), "rey");
    EXPECT_EQ(child<QLineEdit>(w, "txtSearch")->text(), "REY");
    testing_support::screenshot(w, "frmViewTransmittal-view");
}

}  // namespace

namespace {

// Adds claims that already belong to batches, and a way to open the batch window with the
// arguments the lists are chosen by.
class BatchWindow : public TransmittalWindows {
  protected:
    void SetUp() override {
        TransmittalWindows::SetUp();
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        // 1004 was admitted on 29 February 2016 at 9:00, the last day of a leap year's February,
        // which the admission month test depends on.
        insert("Davrelon.tbMedPatient", {{"IDNum", "1004"},
                                         {"LastName", "REYES"},
                                         {"FirstName", "P1004"},
                                         {"MemberType", "1"},
                                         {"AdmDate", at(2016, 2, 29, 9)}});
        // Batch 41 has two claims and batch 42 one. 1004 has an empty number, so it belongs to no
        // batch and is there to be allocated.
        const std::vector<std::pair<const char*, const char*>> numbers{
            {"1001", "41"}, {"1002", "41"}, {"1003", "42"}, {"1004", ""}};
        for (const auto& [id, number] : numbers) {
            // BatchType 'O' and TransMemberType 'E' match the arguments openBatches passes. A
            // change on one side has to be made on the other as well.
            db().execute(
                "UPDATE Davrelon.tbMedPatient SET TransDate = ?, TagTransmittal = 1, "
                "TransBatch = 1, BatchType = 'O', TransMemberType = 'E', "
                "TransmittalNum = ? WHERE IDNum = ?",
                {today, QString::fromLatin1(number), QString::fromLatin1(id)});
            insert("Davrelon.tbMedActual", {{"IDNum", id}, {"PackageID", 1}});
        }
        auto& w = ui::Instances::get<transmittal::frmTransmittalReport>();
        w.Form_Load();
    }
    // Opens the batch window as the generate step does and hands it to the handler; more: the
    // transmittal window's further choices the generate step hands over.
    void openBatches(std::function<void(QDialog&)> handler, const ui::WindowArgs& more = {}) {
        // The handler is captured by value, so the stored lambda owns its copy and doesn't depend
        // on the parameter.
        dialogs.expect("frmTransmittalByBatch", [handler](QDialog& d) {
            d.show();
            handler(d);
            return int(QDialog::Accepted);
        });
        ui::WindowArgs args{{"DavreType", 0},
                            {"TransMemType", "E"},
                            {"TransDate", QDate::currentDate()},
                            {"AdmDate", QDate(1999, 1, 1)},
                            {"PatientType", 1},
                            {"BatchType", "O"},
                            {"DirectFile", 0},
                            {"Refiled", 0}};
        // Inserting a map replaces values under keys that exist already, so the caller's choices
        // win: {"AdmDate", 2016-02-10} takes the place of the 1999 date.
        args.insert(more);
        ui::Windows::open("frmTransmittalByBatch", args);
        // The dialog must have been opened and handled by the time open returns. Otherwise the
        // handler's checks would have been passed over unnoticed.
        EXPECT_FALSE(dialogs.pending());
    }
};

// One pass through the window: the first batch is marked on opening, batch 42 is printed, 1002 is
// excluded from batch 41 and 1004 is allocated to it. The steps build on each other, so the last
// list can be right only if the exclusion and the allocation both worked.
TEST_F(BatchWindow, ListsTheBatchesPrintsALetterExcludesAndAllocates) {
    openBatches([&](QDialog& d) {
        auto& batches = *child<ui::FlexGrid>(d, "grdBatch");
        auto& claims = *child<ui::FlexGrid>(d, "grdTransmittalList");
        auto& numbers = *child<ui::FlexGrid>(d, "grdBatch2");
        auto& offered = *child<ui::FlexGrid>(d, "grdTransmittalList2");
        EXPECT_EQ(column(batches, 1), QStringList({"41", "42"}));
        // The 1 marks batch 41, the one whose claims 1001 and 1002 are listed next.
        EXPECT_EQ(column(batches, 2), QStringList({"1", "0"}));
        EXPECT_EQ(column(claims, 1), QStringList({"1001", "1002"}));
        EXPECT_EQ(column(claims, 6), QStringList({"1", "1"}));
        EXPECT_EQ(column(offered, 1), QStringList({"1004"}));
        EXPECT_EQ(child<QTabWidget>(d, "tabTransmittal")->currentIndex(), 1);
        testing_support::screenshot(d, "frmTransmittalByBatch");

        // The window opens on tab 1, so the page with the batches has to be brought up before its
        // cells are clicked.
        child<QTabWidget>(d, "tabTransmittal")->setCurrentIndex(0);
        // Row 2 is batch 42, and marking it replaces the listed claims with its single one.
        clickCell(batches, 2, 1);
        EXPECT_EQ(column(claims, 1), QStringList({"1003"}));
        printing::frmView* letter = nullptr;
        // A second dialog is scripted while the first handler is still running, since cmdGenerate
        // opens the viewer from inside the batch window.
        dialogs.expect("frmView", [&](QDialog& v) {
            letter = static_cast<printing::frmView*>(&v);
            return int(QDialog::Accepted);
        });
        clickButton(d, "cmdGenerate");
        // In a lambda ASSERT leaves the lambda alone. If no viewer was opened, the remaining steps
        // are skipped instead of reading through a null pointer.
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->TransmittalNum(), "42");
        EXPECT_EQ(letter->PatientType(), "1");
        EXPECT_EQ(
            value("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal WHERE IDNum = '1003'").toInt(),
            1);

        // Back to batch 41, so that row 2 of the claims is 1002.
        clickCell(batches, 1, 1);
        // The answer has to be in place before the click, because the question is asked and
        // answered during it.
        messages.answer(ui::vbYes);
        clickCell(claims, 2, 1);
        EXPECT_EQ(messages.last().text, "Are you sure you want to exclude this patient?");
        EXPECT_EQ(column(claims, 1), QStringList({"1001"}));
        // Exclusion reaches the table as well as the grid: the claim loses its transmittal date.
        EXPECT_TRUE(
            value("SELECT TransDate FROM Davrelon.tbMedPatient WHERE IDNum = '1002'").isNull());

        child<QTabWidget>(d, "tabTransmittal")->setCurrentIndex(1);
        // No number is marked yet, so Update must explain itself and allocate nothing.
        clickButton(d, "cmdUpdate");
        EXPECT_EQ(messages.last().text, "Mark a transmittal number first.");
        // Row 1 of the numbers is 41 and row 1 of the offered claims is 1004, so after Update the
        // claim carries 41.
        clickCell(numbers, 1, 1);
        clickCell(offered, 1, 1);
        clickButton(d, "cmdUpdate");
        EXPECT_EQ(value("SELECT TransmittalNum FROM Davrelon.tbMedPatient WHERE IDNum = '1004'")
                      .toString(),
                  "41");
        // Batch 41 began as 1001 and 1002. The exclusion took out 1002 and the allocation brought
        // in 1004, which shows without opening the window again.
        EXPECT_EQ(column(claims, 1), QStringList({"1001", "1004"}));
    });
}

TEST_F(BatchWindow, TheAdmissionMonthRunsToItsLastDay) {
    // A number of its own turns 1004 into batch 43. The other claims were admitted in March 2024,
    // so batches 41 and 42 must not appear.
    db().execute("UPDATE Davrelon.tbMedPatient SET TransmittalNum = '43' WHERE IDNum = '1004'");
    // The transmittal window's claims chosen by admission date, of February 2016.
    openBatches(
        [&](QDialog& d) {
            // The date passed is 10 February, but the whole month counts. A month ending on the
            // 28th, or at midnight as the 29th begins, would lose the claim admitted on the 29th
            // at 9:00.
            EXPECT_EQ(column(*child<ui::FlexGrid>(d, "grdBatch"), 1), QStringList({"43"}));
        },
        {{"ByAdmDate", true}, {"AdmDate", QDate(2016, 2, 10)}});
}

}  // namespace

namespace {

// The same dialog object is used twice, so the second half also shows that an answer from the
// first doesn't survive.
TEST(TransmittalNumberDialog, EnterKeepsTheTypedNumberWithoutBlanksAndEscKeepsNone) {
    transmittal::frmTransmittalNumEntry entry;
    entry.Form_Load();
    entry.show();
    QLineEdit* box = child<QLineEdit>(entry, "txtTransmittalNum");
    // The blanks around the number are dropped while its leading zero stays, as the number is
    // handled as text.
    QTest::keyClicks(box, "  0815  ");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(entry.TransmittalNum(), "0815");
    // Loading again starts a new entry. After Esc the number must be empty, neither the 0816 just
    // typed nor the 0815 accepted before.
    entry.Form_Load();
    entry.show();
    QTest::keyClicks(box, "0816");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(entry.TransmittalNum(), "");
    EXPECT_FALSE(entry.isVisible());
}

}  // namespace
