#pragma once

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <vector>

#include "ListData.h"
#include "MainWindowFixture.h"
#include "main/frmDavrelon.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"

namespace testing_support {

// The main window over a few patients, claims and computations, driven by object names.
class ListWindowTest : public MainWindowTest {
  protected:
    QDateTime now() { return db().serverNow(); }
    QDateTime daysAgo(int days) { return QDateTime(now().date().addDays(-days), QTime(9, 30)); }

    template <class T>
    T* find(const QString& name) {
        T* found = window().findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    ui::FlexGrid* list(int index) {
        return index < 5 ? window().flexMSHList(index) : window().flexMSHSubList();
    }

    // Shows the tab and searches its list for the text, as the user types it and presses
    // Enter.
    void search(int tab, const QString& text) {
        mainwin::frmDavrelon& w = window();
        w.ssTabMed()->setCurrentIndex(tab);
        QLineEdit* box = w.txtSearch(tab);
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The middle of a cell of a list, in its viewport.
    QPoint cellCentre(ui::FlexGrid& grid, int row, int col) {
        return grid.table()->visualRect(grid.table()->model()->index(row, col)).center();
    }
    void clickRow(int index, int row) {
        ui::FlexGrid& grid = *list(index);
        QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, 0));
    }
    void doubleClickRow(int index, int row) {
        ui::FlexGrid& grid = *list(index);
        const QPoint at = cellCentre(grid, row, 0);
        QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid.table()->viewport(), Qt::LeftButton, {}, at);
    }
    // The texts of a column of a list, data rows only.
    QStringList columnOf(int index, int col) {
        QStringList texts;
        ui::FlexGrid& grid = *list(index);
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            texts << grid.TextMatrix(r, col);
        }
        return texts;
    }
    int rowOf(int index, int col, const QString& text) {
        ui::FlexGrid& grid = *list(index);
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, col) == text) {
                return r;
            }
        }
        ADD_FAILURE() << "no row " << text.toStdString();
        return -1;
    }
};

// A window stand-in: records each opening with its arguments and answers what the test says.
struct OpenedWindow {
    QString name;
    ui::WindowArgs args;
};

class WindowRecorder {
  public:
    // Registers stand-ins for the names; each returns `answer` (SavedEntry) when opened.
    void standIn(const QStringList& names, const QVariant& answer = QVariant()) {
        for (const QString& name : names) {
            auto dummy = std::make_shared<QWidget>();
            dummy->setObjectName(name);
            standIns_.push_back(ui::Windows::standIn(
                name, ui::WindowEntry{[this, name, answer](const ui::WindowArgs& args) {
                                          opened.append({name, args});
                                          return answer;
                                      },
                                      [dummy] { return dummy.get(); }}));
        }
    }
    QStringList names() const {
        QStringList n;
        for (const OpenedWindow& o : opened) {
            n << o.name;
        }
        return n;
    }
    QList<OpenedWindow> opened;

  private:
    std::vector<ui::Windows::StandIn> standIns_;
};

}  // namespace testing_support
