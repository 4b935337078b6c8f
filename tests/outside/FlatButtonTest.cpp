// The flat button: the colour values the dialogs write, its click and its pointer moves.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "outside/controls/FlatButton.h"

namespace {

// How long a wait for an event may last before the run counts as hung (ms).
constexpr int kFlatButtonHangBound = 60000;

TEST(FlatButton, ColourValuesAreBlueGreenRedOrSystemColours) {
    const QPalette desktop = QApplication::palette();
    struct Case {
        quint32 value;
        QColor expected;
    };
    const std::vector<Case> cases = {
        {0xFA8A69, QColor(0x69, 0x8A, 0xFA)},  // the hover colour of the transmittal dialog
        {0xFF, QColor(255, 0, 0)},
        {0xFFC0C0, QColor(0xC0, 0xC0, 0xFF)},
        {0x8000000F, desktop.color(QPalette::Button)},
        {0x80000012, desktop.color(QPalette::ButtonText)},
        {0x80000005, desktop.color(QPalette::Base)},
        {0x80000001, desktop.color(QPalette::Shadow)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outside::FlatButton::colorOf(c.value, desktop), c.expected)
            << std::hex << c.value;
    }
}

TEST(FlatButton, DrawsItsBackColour) {
    outside::FlatButton button("OK");
    button.resize(80, 30);
    button.setBackColor(0xFA8A69);
    button.setForeColor(0xFF);
    EXPECT_EQ(button.BackColor(), 0xFA8A69u);
    const QImage image = button.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(3, 3)), QColor(0x69, 0x8A, 0xFA));
}

TEST(FlatButton, ClickComesFromTheMouseAndTheAccessKeyNeverWhileDisabled) {
    QWidget window;
    auto* button = new outside::FlatButton("&Select", &window);
    button->setObjectName("cmdSelect");
    button->setGeometry(10, 10, 90, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int clicks = 0;
    QObject::connect(button, &outside::FlatButton::Click, [&] { ++clicks; });

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // The access key presses the button at once and clicks when it lets go of it, whenever
    // that is: the test waits for the click (the bound only ends a hung run).
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(button->isDown() || clicks == 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 2; }, kFlatButtonHangBound));

    button->setEnabled(false);
    EXPECT_FALSE(button->Enabled());
    QTest::mouseClick(button, Qt::LeftButton);
    // Disabled, the access key does not even press it: no click is on its way.
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->Caption(), "&Select");
}

TEST(FlatButton, PointerMovesAreGivenInTwips) {
    outside::FlatButton button("OK");
    button.resize(80, 30);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QList<QList<double>> moves;
    QObject::connect(&button, &outside::FlatButton::MouseMove,
                     [&](int buttons, int shift, double x, double y) {
                         moves.append({double(buttons), x, y});
                         Q_UNUSED(shift);
                     });
    QTest::mouseMove(&button, QPoint(10, 4));
    ASSERT_FALSE(moves.isEmpty());
    EXPECT_EQ(moves.last(), QList<double>({0, 150, 60}));  // no button held
}

}  // namespace
