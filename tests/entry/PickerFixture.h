#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPoint>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "LookupDb.h"
#include "Scripted.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"

namespace testing_support {

// A picker test: a fresh database (SQLite unless the test says otherwise) with a logged-in session,
// scripted messages and modal windows; the default window instances are released afterwards.
class PickerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<LookupDb>(backend());
        if (!db_->available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
    }
    // The engine of the test's database; a test run on both overrides it.
    virtual Backend backend() const { return Backend::SQLite; }
    void TearDown() override {
        ui::Instances::unloadAll();
        db_.reset();
    }
    void insert(const QString& table, Row row) { db_->insert(table, row); }
    data::Db& db() { return db_->db(); }

    ScriptedMessages messages;
    ScriptedDialogs dialogs;

  private:
    std::unique_ptr<LookupDb> db_;
};

// Makes the shown dialog the active window, as the user's screen would, so that it has the
// keyboard focus.
inline void activate(QDialog& dialog) {
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QApplication::processEvents();
}

// The middle of a grid cell, in the grid's viewport.
inline QPoint cellCentre(ui::FlexGrid& grid, int row, int col) {
    return grid.table()->visualRect(grid.table()->model()->index(row, col)).center();
}

inline void doubleClickCell(ui::FlexGrid& grid, int row, int col) {
    // The first click of a double click makes the row current.
    const QPoint at = cellCentre(grid, row, col);
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid.table()->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace testing_support
