// Date Received of the receipt view typed as a keyboard types it (Shift held for ':' and
// capitals, Tab, Enter), picked from its calendar after a refusal, and saved, on both engines.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "KeyboardTyping.h"
#include "LookupDb.h"
#include "Scripted.h"
#include "TransmittalWindowFixture.h"
#include "WallTimes.h"
#include "transmittal/frmViewTransmittal.h"
#include "ui/Instances.h"

using testing_support::Backend;
using testing_support::child;
using testing_support::clickButton;
using testing_support::typeAsKeyboard;

namespace {

class ReceiptDateTyping : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        db_ = std::make_unique<testing_support::LookupDb>(GetParam());
        if (!db_->available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
        testing_support::transmittalSettings();
        db_->insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});
        db_->insert("Davrelon.tbMedPatient", {{"IDNum", "1001"},
                                              {"LastName", "REYES"},
                                              {"FirstName", "PIA"},
                                              {"MemberType", "1"},
                                              {"MemberNumber", "M-1"},
                                              {"isForm2Printed", 1},
                                              {"AdmDate", testing_support::at(2024, 3, 1, 9)},
                                              {"DcrDate", testing_support::at(2024, 3, 4, 9)}});
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        db_.reset();
    }

    // The receipt view open on the claim transmitted today, not yet received, the claim
    // selected and the caret in Date Received (Tab from the box before it).
    QDateTimeEdit& openWithTheCaretInDateReceived() {
        db_->db().execute("UPDATE Davrelon.tbMedPatient SET TransDate = ?, PHICReceived = NULL",
                          {testing_support::wallTimeArg(QDate::currentDate())});
        auto& w = testing_support::openReceiptView();
        window_ = &w;
        clickButton(w, "chkSelectAll");
        auto* show = child<QCheckBox>(w, "chkShow");
        show->setFocus();
        QTest::keyClick(show, Qt::Key_Tab);
        auto* box = child<QDateTimeEdit>(w, "dtpReceived");
        EXPECT_TRUE(box->hasFocus());
        return *box;
    }
    QVariant received() {
        return db_->db().scalar("SELECT PHICReceived FROM Davrelon.tbMedPatient WHERE IDNum = ?",
                                {QStringLiteral("1001")});
    }
    const QLabel* note() const { return window_->findChild<QLabel*>("dtpReceivedRefusal"); }
    QString noteShown() const {
        return note() != nullptr && note()->isVisible() ? note()->text() : QString();
    }
    void save() { clickButton(*window_, "cmdSave"); }

    testing_support::ScriptedMessages messages;
    testing_support::ScriptedDialogs dialogs;
    std::unique_ptr<testing_support::LookupDb> db_;
    QWidget* window_ = nullptr;
};

// A date and time typed with its separators, as a keyboard types them, then Tab and Save: a day
// or a time that does not exist, or a date outside the box's range, is refused in words below
// the box, Save says why and stamps nothing; one that exists is stamped as typed, AM or PM
// after the time read on the 12-hour clock.
TEST_P(ReceiptDateTyping, ADateTypedWithItsSeparatorsIsRefusedInWordsOrStampedAsTyped) {
    const QString range = QStringLiteral("Type a date from 01/01/1900 to 12/31/2099.");
    const struct {
        const char* typed;
        QString refusal;  // "" where the date and time are stamped
        QDateTime kept;
    } cases[] = {
        {"04/31/2026 08:00:00", "04/31/2026 08:00:00 is not a date.", {}},
        {"11/31/2026 23:59:59", "11/31/2026 23:59:59 is not a date.", {}},
        {"02/29/2027 10:00:00", "02/29/2027 10:00:00 is not a date.", {}},
        {"12/31/2026 24:00:00", "12/31/2026 24:00:00 is not a date.", {}},
        {"01/05/2027 13:60:00", "01/05/2027 13:60:00 is not a date.", {}},
        {"00/00/0000 00:00:00", "00/00/0000 00:00:00 is not a date.", {}},
        {"12/31/1899 10:00:00", range, {}},
        {"01/01/2100 10:00:00", range, {}},
        {"01/05/2027 13:45:00 PM", "01/05/2027 13:45:00 PM is not a date.", {}},
        {"01/05/2027 01:45 XM", "01/05/2027 01:45:00 XM is not a date.", {}},
        {"12/31/2026 23:59:59", "", {{2026, 12, 31}, {23, 59, 59}}},
        {"02/28/2027 01:45 PM", "", {{2027, 2, 28}, {13, 45}}},
        {"02/28/2027 12:30:15 am", "", {{2027, 2, 28}, {0, 30, 15}}},
        {"2/3/2027 7:05:09", "", {{2027, 2, 3}, {7, 5, 9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QDateTimeEdit& box = openWithTheCaretInDateReceived();
        const QDateTime held = box.dateTime();
        const QString shown = box.findChild<QLineEdit*>()->text();
        typeAsKeyboard(&box, QString::fromLatin1(c.typed) + QStringLiteral("\t"));
        EXPECT_FALSE(box.hasFocus());
        EXPECT_EQ(noteShown().toStdString(), c.refusal.toStdString());
        const int told = messages.count();
        save();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(box.dateTime(), c.kept);
            EXPECT_EQ(messages.count(), told) << messages.texts().join(" / ").toStdString();
            EXPECT_EQ(received().toDateTime(), c.kept);
        } else {
            EXPECT_EQ(box.dateTime(), held);
            EXPECT_EQ(box.findChild<QLineEdit*>()->text(), shown);
            EXPECT_EQ(messages.texts().mid(told).join(" / ").toStdString(), c.refusal.toStdString())
                << "Save stored nothing without saying why";
            EXPECT_TRUE(received().isNull()) << "stamped while the box refused the date typed";
            EXPECT_TRUE(box.hasFocus()) << "the caret goes back to the refused date";
        }
        ui::Instances::unloadAll();
    }
}

// Typing taken up again right after a refusal mends the refused text: Backspace takes back its
// last keys, never those of the date the box kept.
TEST_P(ReceiptDateTyping, TypingAfterARefusalMendsTheRefusedText) {
    QDateTimeEdit& box = openWithTheCaretInDateReceived();
    typeAsKeyboard(&box, QStringLiteral("04/31/2026 08:00:00 AM"));
    EXPECT_EQ(noteShown(), "04/31/2026 08:00:00 AM is not a date.");
    typeAsKeyboard(&box, QString(18, QLatin1Char('\b')) + QStringLiteral("0/2026 08:00:00 AM"));
    EXPECT_EQ(noteShown(), "");
    EXPECT_EQ(box.dateTime(), QDateTime(QDate(2026, 4, 30), QTime(8, 0)));
    save();
    EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(received().toDateTime(), QDateTime(QDate(2026, 4, 30), QTime(8, 0)));
}

// A date picked from the calendar after a refusal takes the refusal away, and Save stamps it:
// the 15th of the month shown, the time kept, also when the box held the 15th already.
TEST_P(ReceiptDateTyping, ADatePickedFromTheCalendarAfterARefusalIsSaved) {
    QDateTimeEdit& box = openWithTheCaretInDateReceived();
    typeAsKeyboard(&box, QStringLiteral("04/31/2026 08:00:00\t"));
    ASSERT_EQ(noteShown(), "04/31/2026 08:00:00 is not a date.");
    const QDateTime held = box.dateTime();
    // A click on the box's arrow opens its calendar.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 6, box.height() / 2));
    QCalendarWidget* calendar = box.calendarWidget();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calendar->window()));
    auto* view = calendar->findChild<QAbstractItemView*>();
    ASSERT_NE(view, nullptr);
    QModelIndex fifteenth;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        for (int col = 0; col < view->model()->columnCount(); ++col) {
            const QModelIndex cell = view->model()->index(r, col);
            const bool weekNumber =
                col == 0 && calendar->verticalHeaderFormat() != QCalendarWidget::NoVerticalHeader;
            if (!weekNumber && cell.data().toString() == QLatin1String("15")) {
                fifteenth = cell;
            }
        }
    }
    ASSERT_TRUE(fifteenth.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(fifteenth).center());
    const QDateTime picked(QDate(held.date().year(), held.date().month(), 15), held.time());
    EXPECT_EQ(box.dateTime(), picked);
    EXPECT_EQ(noteShown(), "");
    const int told = messages.count();
    save();
    EXPECT_EQ(messages.count(), told) << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(received().toDateTime().toString(Qt::ISODate).toStdString(),
              picked.toString(Qt::ISODate).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceiptDateTyping,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
