// The two statistics windows destroyed while the focus is in a box of their report period: the
// period check lets the boxes go without a word, whatever their dates. The window is laid in a
// holder, so that the box still has the focus as it goes (as where the window's deactivation
// comes after the window is gone): a hidden window's boxes would have lost it first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

#include "LookupDb.h"
#include "Scripted.h"
#include "reports/frmMandatory.h"
#include "reports/frmStatistics.h"

using testing_support::child;

namespace {

struct Case {
    const char* window;
    std::function<std::unique_ptr<QDialog>()> make;
    const char* box;
    QDate start;
    QDate end;
};

template <class T>
std::unique_ptr<QDialog> loaded() {
    auto window = std::make_unique<T>();
    window->Form_Load();
    return window;
}

TEST(PeriodBoxDestroyed, TheWindowGoesWithTheFocusInAPeriodBox) {
    const QDate first(2024, 3, 1);
    const QDate second(2024, 3, 2);
    std::vector<Case> cases;
    for (const char* box : {"dpStart", "dpEndDate"}) {
        for (const auto& [start, end] : {std::pair{first, second}, std::pair{second, first}}) {
            cases.push_back({"frmMandatory", loaded<reports::frmMandatory>, box, start, end});
            cases.push_back({"frmStatistics", loaded<reports::frmStatistics>, box, start, end});
        }
    }
    const testing_support::LookupDb fx(testing_support::Backend::SQLite);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.box + " " +
                     c.start.toString(Qt::ISODate).toStdString() + " to " +
                     c.end.toString(Qt::ISODate).toStdString());
        testing_support::ScriptedMessages messages;
        QWidget holder;
        holder.resize(1200, 800);
        std::unique_ptr<QDialog> window = c.make();
        window->setParent(&holder, Qt::Widget);
        window->show();
        holder.show();
        QApplication::setActiveWindow(&holder);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&holder));
        auto* box = child<QDateEdit>(*window, c.box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), box);
        child<QDateEdit>(*window, "dpStart")->setDate(c.start);
        child<QDateEdit>(*window, "dpEndDate")->setDate(c.end);
        window.reset();
        QApplication::processEvents();
        EXPECT_EQ(messages.count(), 0);
    }
}

}  // namespace
