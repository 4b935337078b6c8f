#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRegion>
#include <QStringList>
#include <QWidget>

namespace testing_support {

// A window shown at its default size fits a 1366 x 768 screen (740 pixels high at most, below
// its title bar) and shows each of the named command buttons whole: inside the window and not
// clipped by a scrolled part of it.
inline void expectFitsSmallScreen(QWidget& window, const QStringList& buttons) {
    QApplication::processEvents();
    EXPECT_LE(window.height(), 740) << window.objectName().toStdString();
    EXPECT_LE(window.width(), 1366) << window.objectName().toStdString();
    for (const QString& name : buttons) {
        auto* button = window.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        EXPECT_TRUE(button->isVisible()) << name.toStdString();
        const QRect at(button->mapTo(&window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(window.rect().contains(at)) << name.toStdString();
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << name.toStdString();
    }
}

}  // namespace testing_support
