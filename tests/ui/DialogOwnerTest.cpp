#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>
#include <QWindow>

#include "ui/Dialogs.h"

namespace {

// Runs the real dialog service for the length of a test.
struct RealDialogService {
    ui::DialogService* before = ui::Dialogs::installed();
    RealDialogService() { ui::Dialogs::install(nullptr); }
    ~RealDialogService() { ui::Dialogs::install(before); }
};

// A dialog made without a parent and opened over a modal window stands on that window: the
// window system shows it in front of the modal window and gives it the keyboard.
TEST(DialogOwner, AParentlessDialogOverAModalWindowStandsOnIt) {
    const RealDialogService real;
    QDialog outer;
    outer.setObjectName(QStringLiteral("outer"));
    QDialog inner;
    inner.setObjectName(QStringLiteral("inner"));
    QWindow* innerOwner = nullptr;
    QWidget* ownerSeen = nullptr;
    QTimer::singleShot(0, &outer, [&] {
        ownerSeen = ui::Dialogs::owner();
        QTimer::singleShot(0, &inner, [&] {
            innerOwner = inner.windowHandle()->transientParent();
            inner.reject();
        });
        ui::Dialogs::exec(inner);
        outer.reject();
    });
    ui::Dialogs::exec(outer);
    EXPECT_EQ(ownerSeen, &outer);
    ASSERT_NE(innerOwner, nullptr);
    EXPECT_EQ(innerOwner, outer.windowHandle());
}

}  // namespace
