// The program's date box as a clerk types into it: clicked into a section or entered with Tab,
// digits typed, the typing ended with Tab; what the box then holds or why it refused.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "KeyboardTyping.h"
#include "ui/DateBox.h"

namespace {

// Where the clerk starts: a click into the month, day or year of "06/15/2024", or Tab.
enum class Start { Month, Day, YearStart, YearEnd, Tab };

class DateBoxTyping : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        other_ = new QLineEdit(window_.get());
        box_ = new ui::DateBox(QDate(2024, 6, 15), window_.get());
        layout->addWidget(other_);
        layout->addWidget(box_);
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    QLineEdit* edit() { return box_->findChild<QLineEdit*>(); }

    void clickAt(int position) { testing_support::clickIntoDateBox(*box_, position); }

    void start(Start where) {
        switch (where) {
            case Start::Month:
                clickAt(1);
                break;
            case Start::Day:
                clickAt(4);
                break;
            case Start::YearStart:
                clickAt(6);
                break;
            case Start::YearEnd:
                clickAt(10);
                break;
            case Start::Tab:
                other_->setFocus();
                QTest::keyClick(other_, Qt::Key_Tab);
                break;
        }
    }

    std::unique_ptr<QWidget> window_;
    ui::DateBox* box_ = nullptr;
    QLineEdit* other_ = nullptr;
};

TEST_F(DateBoxTyping, TypedDatesTakeTheirSectionsWholeOrTheWholeDate) {
    const struct {
        Start start;
        const char* keys;
        QDate expected;  // invalid: refused, the box keeps 06/15/2024
        const char* refusal;
    } cases[] = {
        // The section under the caret, typed whole.
        {Start::YearStart, "2025", {2025, 6, 15}, ""},
        {Start::YearEnd, "2023", {2023, 6, 15}, ""},
        {Start::Day, "3", {2024, 6, 3}, ""},
        {Start::Day, "30", {2024, 6, 30}, ""},
        {Start::Month, "1", {2024, 1, 15}, ""},
        {Start::Month, "12", {2024, 12, 15}, ""},
        // From a section on: the sections after it.
        {Start::Day, "01/2023", {2023, 6, 1}, ""},
        {Start::Month, "0201", {2024, 2, 1}, ""},
        // A whole date in the program's form, wherever the caret stood.
        {Start::Tab, "02052025", {2025, 2, 5}, ""},
        {Start::Tab, "02/05/2025", {2025, 2, 5}, ""},
        {Start::Tab, "2/5/2025", {2025, 2, 5}, ""},
        {Start::YearStart, "02/05/2025", {2025, 2, 5}, ""},
        {Start::YearEnd, "02052025", {2025, 2, 5}, ""},
        {Start::Day, "12/31/2099", {2099, 12, 31}, ""},
        {Start::Month, "01/01/1900", {1900, 1, 1}, ""},
        // Refused: the box keeps its date and says why.
        {Start::YearStart, "5", {}, "Type the year with 4 digits."},
        {Start::YearStart, "520", {}, "Type the year with 4 digits."},
        {Start::Tab, "02/30/2024", {}, "02/30/2024 is not a date."},
        {Start::Month, "13", {}, "13/15/2024 is not a date."},
        {Start::Tab, "12/31/1899", {}, "Type a date from 01/01/1900 to 12/31/2099."},
        {Start::Tab, "01/01/2100", {}, "Type a date from 01/01/1900 to 12/31/2099."},
        {Start::YearEnd, "5202", {}, "Type a date from 01/01/1900 to 12/31/2099."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        box_->setDate(QDate(2024, 6, 15));
        QSignalSpy refused(box_, &ui::DateBox::refused);
        start(c.start);
        QTest::keyClicks(box_, QString::fromLatin1(c.keys));
        QTest::keyClick(box_, Qt::Key_Tab);
        EXPECT_EQ(box_->date(), c.expected.isValid() ? c.expected : QDate(2024, 6, 15));
        EXPECT_EQ(box_->refusal(), QString::fromLatin1(c.refusal));
        EXPECT_EQ(refused.count(), c.expected.isValid() ? 0 : 1);
        EXPECT_EQ(edit()->text(), box_->date().toString("MM/dd/yyyy"));
    }
}

// A key that types nothing by itself (Shift, Ctrl, Alt, AltGr, Meta, Caps Lock), pressed and
// released in the middle of a date, neither ends the typing nor is typed: the date counts whole.
TEST_F(DateBoxTyping, AKeyThatTypesNothingNeitherEndsNorCountsAsTyping) {
    const struct {
        const char* before;
        const char* after;
        QDate expected;  // invalid: refused, the box keeps 06/15/2024
        const char* refusal;
    } cases[] = {
        {"02/2", "8/2025", {2025, 2, 28}, ""},
        {"02/3", "0/2024", {}, "02/30/2024 is not a date."},
        {"1", "2/31/2099", {2099, 12, 31}, ""},
    };
    for (const auto& c : cases) {
        for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr,
                                  Qt::Key_Meta, Qt::Key_CapsLock}) {
            SCOPED_TRACE(std::string(c.before) + " " + std::to_string(key) + " " + c.after);
            box_->setDate(QDate(2024, 6, 15));
            start(Start::Tab);
            testing_support::typeAsKeyboard(box_, QString::fromLatin1(c.before));
            QTest::sendKeyEvent(QTest::Click, box_, key, QString(), Qt::NoModifier);
            testing_support::typeAsKeyboard(box_, QString::fromLatin1(c.after) + "\t");
            EXPECT_EQ(box_->date(), c.expected.isValid() ? c.expected : QDate(2024, 6, 15));
            EXPECT_EQ(box_->refusal(), QString::fromLatin1(c.refusal));
        }
    }
}

// Typing right after a whole date was refused takes up the refused text: Backspace mends it.
TEST_F(DateBoxTyping, TypingRightAfterARefusalMendsTheRefusedText) {
    start(Start::Tab);
    testing_support::typeAsKeyboard(box_, "02/30/2024");
    EXPECT_EQ(box_->refusal(), "02/30/2024 is not a date.");
    EXPECT_EQ(box_->date(), QDate(2024, 6, 15));
    testing_support::typeAsKeyboard(box_, "\b\b\b\b\b\b\b28/2024");
    EXPECT_EQ(box_->refusal(), "");
    EXPECT_EQ(box_->date(), QDate(2024, 2, 28));
}

TEST_F(DateBoxTyping, AClickSelectsTheSectionUnderTheCaret) {
    clickAt(7);
    EXPECT_EQ(box_->currentSection(), QDateTimeEdit::YearSection);
    EXPECT_EQ(edit()->selectedText(), "2024");
    clickAt(4);
    EXPECT_EQ(box_->currentSection(), QDateTimeEdit::DaySection);
    EXPECT_EQ(edit()->selectedText(), "15");
}

TEST_F(DateBoxTyping, LeavingTheBoxEndsTheTypingAndEscapeOrBackspaceTakeItBack) {
    start(Start::YearStart);
    QTest::keyClicks(box_, "2026");
    other_->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(box_->date(), QDate(2026, 6, 15));

    start(Start::YearStart);
    QTest::keyClicks(box_, "2030");
    QTest::keyClick(box_, Qt::Key_Escape);
    EXPECT_EQ(box_->date(), QDate(2026, 6, 15));
    EXPECT_EQ(edit()->text(), "06/15/2026");

    start(Start::Tab);
    EXPECT_TRUE(box_->hasFocus());
    QTest::keyClicks(box_, "03/04/201");
    QTest::keyClick(box_, Qt::Key_Backspace);
    QTest::keyClicks(box_, "18");
    EXPECT_EQ(box_->date(), QDate(2018, 3, 4)) << edit()->text().toStdString();
}

// A date refused as the typing ends with Tab says why below the box, and keeps saying it once
// the caret is in the next box (a tool tip went as the focus moved); the next typing into the
// box takes the note away.
TEST_F(DateBoxTyping, ARefusedDateSaysWhyAfterTabToo) {
    box_->setObjectName("dtpVisit");
    start(Start::Tab);
    QTest::keyClicks(box_, "02/30");
    QTest::keyClick(box_, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(box_->date(), QDate(2024, 6, 15));
    auto* note = window_->findChild<QLabel*>("dtpVisitRefusal");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note, box_->refusalNote());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "02/30/2024 is not a date.");
    // The caret moved on to the next box leaves it; typing into the box again takes it away.
    QTest::mouseClick(other_, Qt::LeftButton);
    other_->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(other_->hasFocus());
    EXPECT_TRUE(note->isVisible());
    start(Start::Tab);
    QTest::keyClicks(box_, "0");
    EXPECT_FALSE(note->isVisible());
    QTest::keyClicks(box_, "2/28");
    QTest::keyClick(box_, Qt::Key_Tab);
    EXPECT_EQ(box_->date(), QDate(2024, 2, 28));
    EXPECT_FALSE(note->isVisible());
}

TEST_F(DateBoxTyping, AWindowsOwnRangeIsTheRangeChecked) {
    box_->setDateRange(QDate(1900, 1, 1), QDate(2024, 6, 30));
    start(Start::Tab);
    QTest::keyClicks(box_, "07/01/2024");
    EXPECT_EQ(box_->date(), QDate(2024, 6, 15));
    EXPECT_EQ(box_->refusal(), "Type a date from 01/01/1900 to 06/30/2024.");
    start(Start::Tab);
    QTest::keyClicks(box_, "06/30/2024");
    EXPECT_EQ(box_->date(), QDate(2024, 6, 30));
    EXPECT_EQ(box_->refusal(), "");
}

// A box that shows no day keeps the day it holds where the month typed has it, else that
// month's last: a year typed into a year box holding 29 February is that year's February.
TEST_F(DateBoxTyping, ABoxShowingNoDayTakesAYearTypedOnTheTwentyNinthOfFebruary) {
    const struct {
        const char* format;
        const char* keys;
        QDate held;
        QDate kept;
    } cases[] = {
        {"yyyy", "2027", QDate(2028, 2, 29), QDate(2027, 2, 28)},
        {"yyyy", "2024", QDate(2028, 2, 29), QDate(2024, 2, 29)},
        {"yyyy", "2027", QDate(2028, 3, 31), QDate(2027, 3, 31)},
        {"MM/yyyy", "04/2027", QDate(2027, 3, 31), QDate(2027, 4, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.keys);
        box_->setDisplayFormat(QString::fromLatin1(c.format));
        box_->setDate(c.held);
        start(Start::Tab);
        QTest::keyClicks(box_, QString::fromLatin1(c.keys));
        QTest::keyClick(box_, Qt::Key_Tab);
        EXPECT_EQ(box_->refusal(), "");
        EXPECT_EQ(box_->date(), c.kept);
        EXPECT_EQ(edit()->text(), c.kept.toString(QString::fromLatin1(c.format)));
    }
}

// A box that shows no day takes a year (or a month and a year) within its range (here 02/10/2000
// to 06/15/2024) whatever day its date holds, typed, pasted or stepped with Up or Down: the day
// it does not show is then the range's nearest. A year or month outside the range is refused,
// or not stepped to.
TEST_F(DateBoxTyping, ABoxShowingNoDayTakesAYearInItsRangeWhateverDayItHolds) {
    const QString range = QStringLiteral("Type a date from 02/10/2000 to 06/15/2024.");
    const struct {
        const char* format;
        QDate held;
        const char* how;  // keys typed, "paste <text>", "Up" or "Down"
        QDate kept;       // invalid: refused (or not stepped), the box keeps its date
        QString refusal;
    } cases[] = {
        {"yyyy", {2023, 12, 31}, "2024", {2024, 6, 15}, ""},
        {"yyyy", {2023, 12, 31}, "paste 2024", {2024, 6, 15}, ""},
        {"yyyy", {2023, 12, 31}, "Up", {2024, 6, 15}, ""},
        {"yyyy", {2023, 7, 1}, "Up", {2024, 6, 15}, ""},
        {"yyyy", {2023, 3, 1}, "Up", {2024, 3, 1}, ""},
        {"yyyy", {2024, 6, 15}, "Up", {}, ""},
        {"yyyy", {2023, 12, 31}, "2025", {}, range},
        {"yyyy", {2001, 1, 1}, "2000", {2000, 2, 10}, ""},
        {"yyyy", {2001, 2, 1}, "Down", {2000, 2, 10}, ""},
        {"yyyy", {2001, 2, 1}, "1999", {}, range},
        {"MM/yyyy", {2024, 5, 31}, "06/2024", {2024, 6, 15}, ""},
        {"MM/yyyy", {2024, 5, 31}, "paste 06/2024", {2024, 6, 15}, ""},
        {"MM/yyyy", {2023, 6, 30}, "Up", {2024, 6, 15}, ""},
        {"MM/yyyy", {2024, 5, 31}, "07/2024", {}, range},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.how + " on " +
                     c.held.toString(Qt::ISODate).toStdString());
        box_->setDisplayFormat(QString::fromLatin1(c.format));
        box_->setDateRange(QDate(2000, 2, 10), QDate(2024, 6, 15));
        box_->setDate(c.held);
        const QString how = QString::fromLatin1(c.how);
        const bool step = how == QLatin1String("Up") || how == QLatin1String("Down");
        if (step) {
            clickAt(static_cast<int>(edit()->text().size()));
            QTest::keyClick(box_, how == QLatin1String("Up") ? Qt::Key_Up : Qt::Key_Down);
        } else if (how.startsWith(QLatin1String("paste "))) {
            QGuiApplication::clipboard()->setText(how.mid(6));
            start(Start::Tab);
            QTest::keyClick(box_, Qt::Key_V, Qt::ControlModifier);
        } else {
            start(Start::Tab);
            QTest::keyClicks(box_, how);
        }
        QTest::keyClick(box_, Qt::Key_Tab);
        const QDate kept = c.kept.isValid() ? c.kept : c.held;
        if (!step) {
            EXPECT_EQ(box_->refusal(), c.refusal);
        }
        EXPECT_EQ(box_->date(), kept);
        EXPECT_EQ(edit()->text(), kept.toString(QString::fromLatin1(c.format)));
    }
}

// A box of a month and a year takes February 2027 however it is typed, a one-digit month
// without a separator included.
TEST_F(DateBoxTyping, AMonthAndYearBoxTakesEachWayOfTypingAMonth) {
    const struct {
        const char* format;
        const char* keys;
        QDate kept;  // invalid: refused, the box keeps 06/15/2024
        const char* refusal;
    } cases[] = {
        {"MM/yyyy", "02/2027", {2027, 2, 15}, ""},
        {"MM/yyyy", "2/2027", {2027, 2, 15}, ""},
        {"MM/yyyy", "022027", {2027, 2, 15}, ""},
        {"MM/yyyy", "22027", {2027, 2, 15}, ""},
        {"M/yyyy", "22027", {2027, 2, 15}, ""},
        {"M/yyyy", "122027", {2027, 12, 15}, ""},
        {"MM/yyyy", "12202", {}, "Type a date from 01/01/1900 to 12/31/2099."},
        {"MM/yyyy", "13/2027", {}, "13/2027 is not a date."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.keys);
        box_->setDisplayFormat(QString::fromLatin1(c.format));
        box_->setDate(QDate(2024, 6, 15));
        start(Start::Tab);
        QTest::keyClicks(box_, QString::fromLatin1(c.keys));
        QTest::keyClick(box_, Qt::Key_Tab);
        const QDate kept = c.kept.isValid() ? c.kept : QDate(2024, 6, 15);
        EXPECT_EQ(box_->refusal(), QString::fromLatin1(c.refusal));
        EXPECT_EQ(box_->date(), kept);
        EXPECT_EQ(edit()->text(), kept.toString(QString::fromLatin1(c.format)));
    }
}

// How a clerk pastes into a box: Ctrl+V, Shift+Insert, or Paste of the box's menu (opened with
// the keyboard, its Paste chosen with Enter).
enum class Paste { CtrlV, ShiftInsert, Menu };

void pasteInto(ui::DateBox& box, Paste how) {
    switch (how) {
        case Paste::CtrlV:
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            break;
        case Paste::ShiftInsert:
            QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Paste::Menu: {
            bool chosen = false;
            QTimer::singleShot(0, [&chosen] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (menu == nullptr) {
                    return;
                }
                for (QAction* action : menu->actions()) {
                    if (!chosen && action->isEnabled() &&
                        action->text().startsWith(QLatin1String("&Paste"))) {
                        chosen = true;
                        menu->setActiveAction(action);
                        QTest::keyClick(menu, Qt::Key_Return);
                    }
                }
                if (!chosen) {
                    menu->close();
                }
            });
            QLineEdit* edit = box.findChild<QLineEdit*>();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, edit->rect().center(),
                                    edit->mapToGlobal(edit->rect().center()));
            QApplication::sendEvent(edit, &event);
            EXPECT_TRUE(chosen) << "the box's menu offers no Paste";
            // (the offscreen screen gives the window its activation back only when asked)
            box.window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(box.window()));
            break;
        }
    }
}

// A text pasted into each kind of box (a day, a month and a year, a year) is typed: a date
// that is no date, outside the box's range or in another form is refused in the words a typed
// date gets, the box keeping its date and the caret; a date in the box's form is taken as it
// reads.
TEST_F(DateBoxTyping, APastedDateIsTypedWhollyOrRefused) {
    const QString range = QStringLiteral("Type a date from 01/01/1900 to 12/31/2099.");
    const struct {
        const char* format;
        Paste how;
        const char* pasted;
        QDate kept;  // invalid: refused, the box keeps 06/15/2024
        QString refusal;
    } cases[] = {
        {"MM/dd/yyyy", Paste::CtrlV, "02/30/2027", {}, "02/30/2027 is not a date."},
        {"MM/dd/yyyy", Paste::CtrlV, "04/31/2027", {}, "04/31/2027 is not a date."},
        {"MM/dd/yyyy", Paste::ShiftInsert, "02/29/2027", {}, "02/29/2027 is not a date."},
        {"MM/dd/yyyy", Paste::Menu, "11/31/2026", {}, "11/31/2026 is not a date."},
        {"MM/dd/yyyy", Paste::CtrlV, "12/31/1899", {}, range},
        {"MM/dd/yyyy", Paste::Menu, "01/01/2200", {}, range},
        {"MM/dd/yyyy", Paste::CtrlV, "2026-12-18", {}, "2026-12-18 is not a date."},
        {"MM/dd/yyyy", Paste::ShiftInsert, "13/01/2026", {}, "13/01/2026 is not a date."},
        {"MM/dd/yyyy", Paste::CtrlV, "12/18/2026 13:45", {}, "12/18/2026 13:45 is not a date."},
        {"MM/dd/yyyy", Paste::CtrlV, "Dec 18, 2026", {}, "Dec 18, 2026 is not a date."},
        {"MM/dd/yyyy", Paste::CtrlV, "02/28/2027", {2027, 2, 28}, ""},
        {"MM/dd/yyyy", Paste::Menu, " 12/18/2026\n", {2026, 12, 18}, ""},
        {"MM/yyyy", Paste::CtrlV, "02/30/2027", {}, "02/30/2027 is not a date."},
        {"MM/yyyy", Paste::CtrlV, "13/2027", {}, "13/2027 is not a date."},
        {"MM/yyyy", Paste::ShiftInsert, "02/2200", {}, range},
        {"MM/yyyy", Paste::CtrlV, "2027-02", {}, "2027-02 is not a date."},
        {"MM/yyyy", Paste::CtrlV, "22027", {2027, 2, 15}, ""},
        {"MM/yyyy", Paste::Menu, "02/2027", {2027, 2, 15}, ""},
        {"yyyy", Paste::CtrlV, "1899", {}, range},
        {"yyyy", Paste::CtrlV, "2026-12-18", {}, "2026-12-18 is not a date."},
        {"yyyy", Paste::ShiftInsert, "2027", {2027, 6, 15}, ""},
    };
    box_->setObjectName("dtpVisit");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.pasted);
        box_->setDisplayFormat(QString::fromLatin1(c.format));
        box_->setDate(QDate(2024, 6, 15));
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QSignalSpy refused(box_, &ui::DateBox::refused);
        start(Start::Month);
        pasteInto(*box_, c.how);
        const QDate kept = c.kept.isValid() ? c.kept : QDate(2024, 6, 15);
        EXPECT_EQ(box_->date(), kept);
        EXPECT_EQ(box_->refusal(), c.refusal);
        EXPECT_EQ(refused.count(), c.kept.isValid() ? 0 : 1);
        EXPECT_TRUE(box_->hasFocus());
        EXPECT_EQ(edit()->text(), kept.toString(QString::fromLatin1(c.format)));
        if (!c.kept.isValid()) {
            ASSERT_NE(box_->refusalNote(), nullptr);
            EXPECT_TRUE(box_->refusalNote()->isVisible());
            EXPECT_EQ(box_->refusalNote()->text(), c.refusal);
        }
        // Tab moves on; the date stays as it was left.
        QTest::keyClick(box_, Qt::Key_Tab);
        EXPECT_FALSE(box_->hasFocus());
        EXPECT_EQ(box_->date(), kept);
        EXPECT_EQ(edit()->text(), kept.toString(QString::fromLatin1(c.format)));
    }
}

}  // namespace
