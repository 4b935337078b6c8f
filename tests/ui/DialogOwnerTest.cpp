#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include "ui/Dialogs.h"

namespace {

// Runs the real dialog service for the length of a test.
struct RealDialogService {
    ui::DialogService* before = ui::Dialogs::installed();
    RealDialogService() { ui::Dialogs::install(nullptr); }
    ~RealDialogService() { ui::Dialogs::install(before); }
};

// A dialog made without a parent and opened over a modal window is that window's child while it
// is open, and parentless again after.
TEST(DialogOwner, AParentlessDialogOverAModalWindowIsItsChildWhileOpen) {
    const RealDialogService real;
    QDialog outer;
    outer.setObjectName(QStringLiteral("outer"));
    QDialog inner;
    inner.setObjectName(QStringLiteral("inner"));
    QWidget* innerOwner = nullptr;
    QWidget* ownerSeen = nullptr;
    QTimer::singleShot(0, &outer, [&] {
        ownerSeen = ui::Dialogs::owner();
        QTimer::singleShot(0, &inner, [&] {
            innerOwner = inner.parentWidget();
            inner.reject();
        });
        ui::Dialogs::exec(inner);
        outer.reject();
    });
    ui::Dialogs::exec(outer);
    EXPECT_EQ(ownerSeen, &outer);
    ASSERT_NE(innerOwner, nullptr);
    EXPECT_EQ(innerOwner, &outer);
    EXPECT_EQ(inner.parentWidget(), nullptr);
    EXPECT_TRUE(inner.isWindow());
}

}  // namespace
