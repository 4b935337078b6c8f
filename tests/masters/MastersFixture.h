// The master-file windows on a database built from the schema, both engines: their rows, a
// way to show a window as its caller does and to click a grid's cell.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "LookupDb.h"
#include "Scripted.h"
#include "state/Hospital.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace masters_test {

using testing_support::Backend;
using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

class MastersTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        state::hospital().blnUserValidated = true;
        state::hospital().blnAllowUserVerification = false;
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        BackendTest::TearDown();
    }
    QVariant value(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params);
    }
    // Opens the window by its name as the main window does and lets `drive` work it; the
    // window's answer is returned.
    QVariant open(const QString& name, std::function<void(QDialog&)> drive,
                  const ui::WindowArgs& args = {}) {
        dialogs.expect(name, [drive](QDialog& d) {
            // DAVRELON_SHOTS=<folder>: a picture of each window as it opens.
            const QString shots = qEnvironmentVariable("DAVRELON_SHOTS");
            if (!shots.isEmpty()) {
                d.grab().save(QDir(shots).filePath(d.objectName() + ".png"));
            }
            drive(d);
            return d.result();
        });
        return ui::Windows::open(name, args);
    }

    ScriptedMessages messages;
    ScriptedDialogs dialogs;
};

inline void clickGridCell(ui::FlexGrid& grid, int row, int col) {
    QTableWidget* t = grid.table();
    t->scrollTo(t->model()->index(row, col));
    const QPoint at = t->visualRect(t->model()->index(row, col)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
}

// The row of a grid whose column 0 holds the text, -1 when none does.
inline int gridRowOf(const ui::FlexGrid& grid, const QString& text, int col = 0) {
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, col).trimmed() == text) {
            return r;
        }
    }
    return -1;
}

inline QStringList gridRow(const ui::FlexGrid& grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c) {
        cells << grid.TextMatrix(row, c);
    }
    return cells;
}

// A grid's headings without the blanks that set their widths.
inline QStringList gridHeadings(const ui::FlexGrid& grid) {
    QStringList cells = gridRow(grid, 0);
    for (QString& c : cells) {
        c = c.trimmed();
    }
    return cells;
}

// Clicks a check box on its box (a click beside its text does not reach it).
inline void tick(QAbstractButton* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

inline void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

}  // namespace masters_test
