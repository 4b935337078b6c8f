// The one rule of what a clerk pastes, which every one-line box of the program takes without
// being asked to: a box made bare in a window keeps the words of a pasted text apart (each tab,
// line break and page break a blank), wherever in its text the paste goes; a box marked as
// holding a figure takes one copied spreadsheet cell as its figure and keeps two cells whole; a
// box with a validator of its own (given before or after it is shown) takes the rule first; a
// text the program sets stays as it is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <cstddef>

#include "AmountTexts.h"
#include "data/widgets/PasteRule.h"

namespace {

// The box's text and cursor (`selected` characters after it selected), what is pasted, and the
// box's text and cursor after the paste.
struct PastedCase {
    const char* held;
    int cursor;
    int selected;
    const char* pasted;
    const char* result;
    int cursorAfter;
};

// A window with a box made bare, as any window makes one, shown.
class PasteRuleWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        box_ = new QLineEdit(&window_);
        layout->addWidget(box_);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        box_->setFocus(Qt::MouseFocusReason);
    }

    // The program's text in the box, the cursor at `cursor` with `selected` characters after it
    // selected, then `pasted` pasted with Ctrl+V.
    void pasteInto(const QString& held, int cursor, int selected, const QString& pasted) {
        box_->setText(held);
        box_->setSelection(cursor, selected);
        if (selected == 0) {
            box_->setCursorPosition(cursor);
        }
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(box_, Qt::Key_V, Qt::ControlModifier);
    }

    // Each case pasted: the box holds what the case says, the cursor after the paste, and is
    // marked modified.
    template <std::size_t N>
    void pasteEach(const PastedCase (&cases)[N]) {
        for (const PastedCase& c : cases) {
            SCOPED_TRACE(testing_support::tracedText(c.pasted).toStdString());
            pasteInto(QString::fromUtf8(c.held), c.cursor, c.selected, QString::fromUtf8(c.pasted));
            EXPECT_EQ(box_->text(), QString::fromUtf8(c.result));
            EXPECT_EQ(box_->cursorPosition(), c.cursorAfter);
            EXPECT_TRUE(box_->isModified());
        }
    }

    QWidget window_;
    QLineEdit* box_ = nullptr;
};

TEST_F(PasteRuleWindow, ABareBoxKeepsThePastedWordsApart) {
    EXPECT_TRUE(ui::takesPasteRule(*box_));
    const PastedCase cases[] = {
        {"", 0, 0, "PNEUMONIA\vSEPSIS", "PNEUMONIA SEPSIS", 16},
        {"", 0, 0, "A\fB\u0085C\u2028D\u2029E\tF\r\nG\nH\rI", "A B C D E F G H I", 17},
        {"", 0, 0, "ST. LUKE\tMEDICAL\r\n", "ST. LUKE MEDICAL", 16},
        {"SEPSIS", 0, 0, "PNEUMONIA\r\n", "PNEUMONIA SEPSIS", 10},
        {"SEPSIS", 0, 0, "PNEUMONIA\v", "PNEUMONIA SEPSIS", 10},
        {"A SEPSIS", 1, 0, "\vPNEUMONIA\r\n", "A PNEUMONIA SEPSIS", 11},
        {"AB", 1, 0, "X\vY", "AX YB", 4},
        {"ABC", 1, 1, "1\t2", "A1 2C", 4},
        {"A A", 1, 0, "\vA", "A A A", 3},
        {"", 0, 0, "2000\r\n", "2000", 4},
    };
    pasteEach(cases);
    // Keys typed go in as they are; a text the program sets stays as it is.
    box_->clear();
    QTest::keyClicks(box_, QStringLiteral("A B"));
    EXPECT_EQ(box_->text(), "A B");
    box_->setText(QStringLiteral("A\tB"));
    EXPECT_EQ(box_->text(), "A\tB");
    EXPECT_FALSE(box_->isModified());
}

// Marked as holding a figure: one copied cell is its figure, two cells or two lines stay whole
// (the box refuses them when its edit ends); marked a text again, the words are kept apart.
TEST_F(PasteRuleWindow, AFigureBoxTakesACopiedCellAsItsFigure) {
    ui::setPasted(*box_, ui::Pasted::Figure);
    const PastedCase cases[] = {
        {"", 0, 0, "2000\r\n", "2000", 4},     {"", 0, 0, "1,250.50\v", "1,250.50", 8},
        {"1", 1, 0, "2\r\n", "12", 2},         {"", 0, 0, "100\t200", "100\t200", 7},
        {"", 0, 0, "12\r\n34", "12\r\n34", 6}, {"", 0, 0, "75\r\n\r\n", "75\r\n\r\n", 6},
    };
    pasteEach(cases);
    ui::setPasted(*box_, ui::Pasted::Text);
    pasteInto(QString(), 0, 0, QStringLiteral("100\t200"));
    EXPECT_EQ(box_->text(), "100 200");
}

// A validator of the window's own, given before the box is shown or after: the rule takes the
// paste first, the window's validator judges what is left.
TEST(PasteRule, ABoxWithItsOwnValidatorTakesTheRuleFirst) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* after = new QLineEdit(&window);
    const QRegularExpression capitals(QStringLiteral("[A-Z ]*"));
    before->setValidator(new QRegularExpressionValidator(capitals, before));
    layout->addWidget(before);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    after->setValidator(new QRegularExpressionValidator(capitals, after));
    for (QLineEdit* box : {before, after}) {
        box->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(ui::takesPasteRule(*box));
        QApplication::clipboard()->setText(QStringLiteral("PNEUMONIA\vSEPSIS\r\n"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), "PNEUMONIA SEPSIS");
        QApplication::clipboard()->setText(QStringLiteral(" T12"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), "PNEUMONIA SEPSIS") << "the window's validator refuses a digit";
        QTest::keyClicks(box, QStringLiteral("a1 B"));
        EXPECT_EQ(box->text(), "PNEUMONIA SEPSIS B");
    }
}

}  // namespace
