/*
 * Builds a live window with an entry grid and a line edit for each test, and logs the grid's
 * signals as text in one list so that a test can compare their exact order. SetUp lays the grid
 * out, connects the recorder, shows the window and empties the log, so a test starts with only its
 * own events. The input helpers send keys and clicks through QTest; the connected lambdas first
 * append to the log and then run the hook the test has set, if there is one.
 */
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "outside/controls/EntryGrid.h"

namespace testing_support {

// A window holding an entry grid laid out like a doctors grid, and a text box to move the
// focus to. Every event of the grid is recorded as "Name(row,col)" with the current cell at
// the moment it was raised; hooks act as a window's handlers would.
//
//   row 0   "Label" | "Code" (look-up, kind 1) | "Amount" (kind 2) | "Count" (kind 3) | "Name"
//   rows 1-5 data; column 0 labels
class EntryGridFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->setObjectName(QStringLiteral("frmGridTest"));
        auto* layout = new QHBoxLayout(window_.get());
        grid = new outside::EntryGrid(window_.get());
        grid->setObjectName(QStringLiteral("geDoctors"));
        other = new QLineEdit(window_.get());
        other->setObjectName(QStringLiteral("txtOther"));
        layout->addWidget(grid, 1);
        layout->addWidget(other);
        window_->resize(800, 300);

        grid->setCols(5);
        grid->setRows(6);
        grid->setFormatString(QStringLiteral("<Label |<Code |>Amount |>Count |<Name"));
        grid->SetColumnKind(1, outside::EntryGrid::CodeText);
        grid->SetColumnKind(2, outside::EntryGrid::Amount);
        grid->SetColumnKind(3, outside::EntryGrid::Count);
        grid->SetLookupColumn(1, 1);
        for (int row = 1; row < 6; ++row) {
            grid->setTextMatrix(row, 0, QStringLiteral("Row %1").arg(row));
        }
        // At 15 twips to the pixel each column is 100 pixels wide, so the five take 500 of the
        // window's 800 and can be clicked without scrolling.
        for (int col = 0; col < 5; ++col) {
            grid->setColWidth(col, 1500);
        }
        // Connected after the layout calls, so these leave nothing in the log; what showing and
        // focusing raise is cleared at the end.
        connectRecorder();

        window_->show();
        QApplication::setActiveWindow(window_.get());
        // Keys are sent to the application's focus widget, which needs an active window. A fatal
        // failure here makes the framework skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        grid->SetFocus();
        ASSERT_TRUE(hasFocus());
        events.clear();
    }

    // Deletes the grid and the text box as children of the window. Done here because the log and
    // the hooks are declared after window_ and would be destroyed before it, while the lambdas
    // still refer to them.
    void TearDown() override { window_.reset(); }

    QString at() const { return QStringLiteral("(%1,%2)").arg(grid->Row()).arg(grid->Col()); }

    // The connections are direct, so each lambda runs inside the emit: at() reads the cell of that
    // moment, and a value changed through a reference argument is there when the emit returns.
    void connectRecorder() {
        // The lambdas below capture this helper by copy, since the local is gone once the function
        // returns.
        auto record = [this](const QString& name) { events << name + at(); };
        const auto direct = Qt::DirectConnection;
        QObject::connect(
            grid, &outside::EntryGrid::KeyDown, grid,
            [this](int& keyCode, int) {
                // Logged before the hook runs, so the entry keeps the key code the grid sent even
                // if the hook changes it.
                events << QStringLiteral("KeyDown %1").arg(keyCode);
                if (onKeyDown) {
                    onKeyDown(keyCode);
                }
            },
            direct);
        QObject::connect(
            grid, &outside::EntryGrid::KeyPress, grid,
            [this](int& keyAscii) {
                events << QStringLiteral("KeyPress %1").arg(keyAscii);
                if (onKeyPress) {
                    onKeyPress(keyAscii);
                }
            },
            direct);
        QObject::connect(
            grid, &outside::EntryGrid::EditEnded, grid,
            [this, record](int) {
                record(QStringLiteral("EditEnded"));
                if (onEditEnded) {
                    onEditEnded();
                }
            },
            direct);
        QObject::connect(
            grid, &outside::EntryGrid::CellChanged, grid,
            [this, record] {
                // Recording first also keeps the order right when the hook moves the cell: events
                // it causes come after this one.
                record(QStringLiteral("CellChanged"));
                if (onCellChanged) {
                    onCellChanged();
                }
            },
            direct);
        QObject::connect(
            grid, &outside::EntryGrid::CodeEntered, grid,
            [this, record] {
                record(QStringLiteral("CodeEntered"));
                if (onCodeEntered) {
                    onCodeEntered();
                }
            },
            direct);
        QObject::connect(
            grid, &outside::EntryGrid::RowChanged, grid,
            [record] { record(QStringLiteral("RowChanged")); }, direct);
        QObject::connect(
            grid, &outside::EntryGrid::MouseButton, grid,
            [this](int& button, int, double, double) {
                // Gives, for button 1 at row 2 and column 3, "MouseButton 1(2,3)".
                events << QStringLiteral("MouseButton %1").arg(button) + at();
            },
            direct);
        QObject::connect(
            grid, &outside::EntryGrid::Validate, grid,
            [this, record](bool& cancel) {
                record(QStringLiteral("Validate"));
                // Overwrites whatever value the argument came in with.
                cancel = cancelValidate;
            },
            direct);
        QObject::connect(
            grid, &outside::EntryGrid::LostFocus, grid,
            [record] { record(QStringLiteral("LostFocus")); }, direct);
    }

    // The events other than the KeyDown and KeyPress of each key.
    QStringList cellEvents() const {
        QStringList result;
        for (const QString& event : events) {
            if (!event.startsWith(QStringLiteral("Key"))) {
                result << event;
            }
        }
        return result;
    }

    // Keys go where a user's keys go: to the widget that has the focus.
    void type(const QString& text) {
        // The focus widget is looked up again for each character, because a key may move the
        // focus. The text must be Latin-1; other characters become 0.
        for (const QChar character : text) {
            QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
        }
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        const QRect cell = grid->cellRect(row, col);
        // Fails for a cell without a visible area, such as one in a row of height 0. The assertion
        // leaves only this helper, so the calling test runs on.
        ASSERT_FALSE(cell.isEmpty()) << row << "," << col;
        QTest::mouseClick(grid->viewport(), button, Qt::NoModifier,
                          QPoint(cell.left() + 5, cell.center().y()));
    }
    void moveTo(int row, int col) {
        grid->setRow(row);
        grid->setCol(col);
        // Drops what the two moves raised along with everything logged before them.
        events.clear();
    }
    bool hasFocus() const {
        const QWidget* focus = QApplication::focusWidget();
        // Focus in a child widget of the grid counts as focus in the grid.
        return focus && (focus == grid || grid->isAncestorOf(focus));
    }

    std::unique_ptr<QWidget> window_;
    outside::EntryGrid* grid = nullptr;
    QLineEdit* other = nullptr;
    QStringList events;
    std::function<void(int&)> onKeyDown;
    std::function<void(int&)> onKeyPress;
    std::function<void()> onEditEnded;
    std::function<void()> onCellChanged;
    std::function<void()> onCodeEntered;
    bool cancelValidate = false;
};

}  // namespace testing_support
