// The main window after the clerk's login: maximised, and covering the screen's working area
// when restored, so that a window manager that leaves the maximise request unanswered still
// shows the whole window (the lists' options and the status bar).
#include <gtest/gtest.h>

#include <QScreen>

#include "WalkFixture.h"

namespace {

using walk::Backend;
using walk::DemoDay;

using MainWindowPlace = DemoDay;

TEST_P(MainWindowPlace, OpensMaximisedAndCoversTheScreenWhenRestored) {
    logIn();
    QWidget& w = main();
    ASSERT_NE(w.screen(), nullptr);
    const QRect area = w.screen()->availableGeometry();
    const QRect restored = w.normalGeometry();
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(restored.left(), area.left());
    EXPECT_EQ(restored.width(), area.width());
    EXPECT_EQ(restored.bottom(), area.bottom());
    // Room above it for the window's title bar.
    EXPECT_GT(restored.top(), area.top());
}

INSTANTIATE_TEST_SUITE_P(Backends, MainWindowPlace, ::testing::Values(Backend::SQLite),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
