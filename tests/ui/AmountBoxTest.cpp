// The amount boxes: every key a clerk types is taken; when the edit ends a text that is no amount
// is refused in a message naming the box, the focus back in it and the text kept; an amount is
// shown and kept plain; a zero the program wrote takes the first key in its place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "AmountTexts.h"
#include "Scripted.h"
#include "data/widgets/AmountBox.h"
#include "ui/values/Conversions.h"
#include "ui/values/Money.h"

namespace {

// The refusal of a typed text, as every amount box and cell of a window says it.
TEST(AmountBoxRefusal, TheOneAmountRuleOfCellsAndBoxes) {
    const struct {
        const char* text;
        bool negativeAllowed;
        const char* refusal;  // "" kept
    } cases[] = {
        {"", false, ""},
        {"1500", false, ""},
        {"1,234.5", false, ""},
        {" 12.50 ", false, ""},
        {"999,999,999.99", false, ""},
        {"abc", false, "The fee is not an amount: \"abc\"."},
        {"1e3", false, "The fee is not an amount: \"1e3\"."},
        {"1.2.3", false, "The fee is not an amount: \"1.2.3\"."},
        {"-1", false, "The fee cannot be negative."},
        {"-1", true, ""},
        {"12.345", false, "The fee has more than two decimals."},
        {"12.340", false, ""},
        {"99999999999", false, "The fee cannot be more than 999,999,999.99."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::amountBoxRefusal(QStringLiteral("The fee"), QString::fromLatin1(c.text),
                                       data::claimAmountRule(c.negativeAllowed)),
                  QString::fromLatin1(c.refusal))
            << c.text;
    }
}

// A window of two boxes: the amount box and the box the focus goes on to.
class AmountBoxWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        amount_ = new QLineEdit(&window_);
        amount_->setObjectName(QStringLiteral("txtAmount"));
        amount_->setMaxLength(10);
        ui::makeAmountBox(amount_, QStringLiteral("The amount"));
        next_ = new QLineEdit(&window_);
        layout->addWidget(amount_);
        layout->addWidget(next_);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    // The text typed over what the box shows, the edit ended by `end` (Tab or Enter).
    void typeAndEnd(const QString& typed, Qt::Key end) {
        amount_->setFocus(Qt::MouseFocusReason);
        amount_->selectAll();
        QTest::keyClick(amount_, Qt::Key_Backspace);
        QTest::keyClicks(amount_, typed);
        QTest::keyClick(amount_, end);
    }

    testing_support::ScriptedMessages messages_;
    QWidget window_;
    QLineEdit* amount_ = nullptr;
    QLineEdit* next_ = nullptr;
};

// Texts typed and the edit ended with Tab or with Enter: what the box shows, the message, and
// where the focus is.
TEST_F(AmountBoxWindow, TypedTextsRefusedOrShownPlainWhenTheEditEnds) {
    const struct {
        const char* typed;
        const char* shown;
        const char* refusal;  // "" none
    } cases[] = {
        {"1,234.5", "1234.5", ""},
        {"  250 ", "250", ""},
        {"abc", "abc", "The amount is not an amount: \"abc\"."},
        {"-1", "-1", "The amount cannot be negative."},
        {"12.345", "12.345", "The amount has more than two decimals."},
        {"99999999999", "99999999999", "The amount cannot be more than 999,999,999.99."},
        {"", "", ""},
    };
    for (const Qt::Key end : {Qt::Key_Tab, Qt::Key_Return}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            messages_.clear();
            typeAndEnd(QString::fromLatin1(c.typed), end);
            EXPECT_EQ(amount_->text(), QString::fromLatin1(c.shown));
            if (*c.refusal != 0) {
                ASSERT_EQ(messages_.count(), 1);
                EXPECT_EQ(messages_.last().text, QString::fromLatin1(c.refusal));
                EXPECT_TRUE(amount_->hasFocus()) << "the focus back in the box";
                EXPECT_TRUE(ui::amountBoxesAccept(&window_) == false);
            } else {
                EXPECT_EQ(messages_.count(), 0);
                if (end == Qt::Key_Tab) {
                    EXPECT_TRUE(next_->hasFocus());
                }
                EXPECT_TRUE(ui::amountBoxesAccept(&window_));
            }
        }
    }
}

// A text the program wrote is shown as it is, also when the clerk only passes through it.
TEST_F(AmountBoxWindow, TheProgramsTextStaysAsWritten) {
    amount_->setText(QStringLiteral("1,250.00"));
    amount_->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(amount_, Qt::Key_Tab);
    EXPECT_EQ(amount_->text(), "1,250.00");
    EXPECT_EQ(messages_.count(), 0);
    EXPECT_TRUE(ui::amountBoxAccepts(amount_));
}

// Keys typed into a box the program wrote a zero into, the caret at its end: the zero's place is
// taken; no key is dropped, and no length cuts an amount.
TEST_F(AmountBoxWindow, TypedKeysAsAClerkTypesThem) {
    const struct {
        const char* shown;
        const char* typed;
        const char* result;
    } cases[] = {
        {"0.00", "1", "1"},       {"0.00", "1500.75", "1500.75"},
        {".00", "12", "12"},      {"0.00", ".5", ".5"},
        {"0", "75", "75"},        {"0.", "5", "0.5"},
        {"12.50", "7", "12.507"}, {"", "1.2.3", "1.2.3"},
        {"", "abc-1", "abc-1"},   {"", "123,456,789.50", "123,456,789.50"},
    };
    for (const auto& c : cases) {
        amount_->setText(QString::fromLatin1(c.shown));
        amount_->setFocus(Qt::MouseFocusReason);
        amount_->end(false);
        QTest::keyClicks(amount_, QString::fromLatin1(c.typed));
        EXPECT_EQ(amount_->text(), QString::fromLatin1(c.result)) << c.shown << " + " << c.typed;
    }
}

// Figures under a tenth (and a half) typed key by key into a box the clerk emptied and over a
// zero the program wrote ("0.00", ".00"): the first key takes the written zero's place, and the
// zero the clerk then types ("0.0", ".0", "00.0") is never taken for one the program wrote: the
// box holds the figure as typed, shown and read so when the edit ends (Enter, Tab). A zero the
// clerk typed and checked (its edit ended) is still the clerk's: the next key follows it.
TEST_F(AmountBoxWindow, AZeroTheClerkTypesIsNeverTakenForOneTheProgramWrote) {
    for (const char* written : {"", "0.00", ".00", "0"}) {
        for (const testing_support::SmallFigure& f : testing_support::kSmallFigures) {
            for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Tab}) {
                SCOPED_TRACE(std::string("over \"") + written + "\": " + f.typed);
                messages_.clear();
                amount_->setText(QLatin1String(written));
                amount_->setFocus(Qt::MouseFocusReason);
                amount_->end(false);
                QTest::keyClicks(amount_, QLatin1String(f.typed));
                EXPECT_EQ(amount_->text(), QLatin1String(f.typed));
                QTest::keyClick(amount_, end);
                EXPECT_EQ(amount_->text(), QLatin1String(f.typed));
                EXPECT_EQ(ui::amountBoxValue(amount_), ui::Money(ui::Val(QLatin1String(f.amount))));
                EXPECT_EQ(messages_.count(), 0);
            }
        }
    }
    for (const char* typed : {"0.0", ".0", "00.0"}) {
        SCOPED_TRACE(typed);
        amount_->setText(QStringLiteral("0.00"));
        amount_->setFocus(Qt::MouseFocusReason);
        amount_->end(false);
        QTest::keyClicks(amount_, QLatin1String(typed));
        QTest::keyClick(amount_, Qt::Key_Tab);
        amount_->setFocus(Qt::MouseFocusReason);
        amount_->end(false);
        QTest::keyClick(amount_, Qt::Key_5);
        EXPECT_EQ(amount_->text(), QLatin1String(typed) + QLatin1Char('5'));
    }
}

// A pasted text is taken as it is and checked when the edit ends.
TEST_F(AmountBoxWindow, PasteIsCheckedWhenTheEditEnds) {
    amount_->clear();
    amount_->setFocus(Qt::MouseFocusReason);
    QApplication::clipboard()->setText(QStringLiteral("1,250.50"));
    QTest::keyClick(amount_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(amount_->text(), "1,250.50");
    QTest::keyClick(amount_, Qt::Key_Tab);
    EXPECT_EQ(amount_->text(), "1250.50");
    EXPECT_EQ(messages_.count(), 0);
}

// One spreadsheet cell copied and pasted (Ctrl+V) over what the box held, or at its end: the box
// holds the figure without the line break that closes it, and shows it plain when the edit ends,
// without a word. Two cells, two lines or a line break before more are refused whole. The box's
// own text, pasted into it by the program, is not changed.
TEST_F(AmountBoxWindow, ACopiedCellIsItsFigureAndTwoCellsAreRefusedWhole) {
    const struct {
        const char* held;
        const char* pasted;
        const char* inBox;
        const char* shown;
        const char* refusal;  // "" none
    } cases[] = {
        {"", "2000\r\n", "2000", "2000", ""},
        {"", "1,250.50\n", "1,250.50", "1250.50", ""},
        {"", "75\r", "75", "75", ""},
        {"1", "2\r\n", "12", "12", ""},
        {"", "100\t200", "100\t200", "100\t200",
         "The amount holds a tab, a line break or another control character; please retype it."},
        {"", "12\r\n34", "12\r\n34", "12\r\n34",
         "The amount holds a tab, a line break or another control character; please retype it."},
        {"", "75\r\n\r\n", "75\r\n\r\n", "75\r\n\r\n",
         "The amount holds a tab, a line break or another control character; please retype it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing_support::tracedText(c.pasted).toStdString());
        messages_.clear();
        amount_->setFocus(Qt::MouseFocusReason);
        amount_->selectAll();
        QTest::keyClick(amount_, Qt::Key_Backspace);
        QTest::keyClicks(amount_, QLatin1String(c.held));
        QApplication::clipboard()->setText(QLatin1String(c.pasted));
        QTest::keyClick(amount_, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(amount_->text(), QLatin1String(c.inBox));
        QTest::keyClick(amount_, Qt::Key_Tab);
        EXPECT_EQ(amount_->text(), QLatin1String(c.shown));
        EXPECT_EQ(messages_.texts().join(" / "), QLatin1String(c.refusal));
    }
    amount_->setText(QStringLiteral("5\n"));
    EXPECT_EQ(amount_->text(), "5\n");
}

}  // namespace
