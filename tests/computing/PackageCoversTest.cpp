// The boxes over the insurer's cells of the two computation windows before case rates, where the
// hospital takes the package's own amounts: laid exactly over their cells when a package is
// chosen, kept there when the window is resized, the columns change size or the grid scrolls,
// hidden again without a package; never shown elsewhere. The mouse wheel turned over the package
// list while the clerk scrolls the window leaves the package, and so the boxes and the spread, as
// the clerk chose them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "../entry/PickerFixture.h"
#include "ComputationFixtures.h"
#include "Screenshot.h"
#include "WindowSteps.h"
#include "outside/controls/EntryGrid.h"
#include "ui/Windows.h"

namespace {

using namespace window_steps;

// A computation window with its claim and the number of category rows it covers.
struct CoveredWindow {
    const char* name;
    const char* idNum;
    int covered;
};

// A confinement (2001) and an out-patient visit (0007B) of June 2010 with drugs 6,000 and
// laboratory 2,000, the package 3 (5,000, fee 1,000) beside the no-package entry. On both
// engines.
class PackageCoversTest : public testing_support::EnginePickerTest {
  protected:
    void fill() override {
        computationSettings("YV");
        insertConfinement(db(), "2001", QDateTime(QDate(2010, 6, 1), QTime()),
                          QDateTime(QDate(2010, 6, 5), QTime()));
        insertBill(db(), "2001", "PAR", "PH", 6000);
        insertBill(db(), "2001", "CBC", "LB", 2000);
        insertOutPatientVisit(db(), "0007B", "5001");
        insertVisitBill(db(), "0007B", "PAR", "PH", 6000);
        insertVisitBill(db(), "0007B", "CBC", "LB", 2000);
        insertBeforeCaseRatePackages(db());
    }

    void open(const CoveredWindow& w, std::function<void(QDialog&)> steps) {
        openComputation(dialogs, w.name, w.idNum, std::move(steps));
    }

    // Home, then Down to the package of that name, with the keyboard.
    static void choose(QDialog& d, const QString& name) {
        auto* list = d.findChild<QComboBox*>("cmbPackage");
        const int at = list->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int k = 0; k < at; ++k) {
            QTest::keyClick(list, Qt::Key_Down);
        }
        ASSERT_EQ(list->currentIndex(), at);
    }

    static QLineEdit* box(QDialog& d, int j) {
        return d.findChild<QLineEdit*>(QStringLiteral("txtHidePackage(%1)").arg(j));
    }

    // Each box lies over the part of its row's insurer cell the grid shows, and only there;
    // a box whose cell is out of view is hidden. Returns how many boxes are shown.
    static int expectOverCells(QDialog& d, int covered) {
        QCoreApplication::processEvents();
        auto& g = grid(d);
        int shown = 0;
        for (int j = 0; j < covered; ++j) {
            SCOPED_TRACE(j);
            QLineEdit* b = box(d, j);
            const QRect cell = g.cellRect(j + 1, 2).intersected(g.viewport()->rect());
            if (cell.isEmpty()) {
                EXPECT_TRUE(b->isHidden());
                continue;
            }
            ++shown;
            EXPECT_FALSE(b->isHidden());
            EXPECT_EQ(b->text(), "0.00");
            EXPECT_EQ(b->geometry(),
                      QRect(g.viewport()->mapTo(b->parentWidget(), cell.topLeft()), cell.size()));
        }
        // The TOTAL row has no box.
        EXPECT_EQ(box(d, covered), nullptr);
        return shown;
    }
};

const CoveredWindow kCoveredWindows[] = {
    {"frmMedComputationNew", "2001", 4},
    {"frmMedComputationOPNew", "0007B", 3},
};

TEST_P(PackageCoversTest, BoxesFollowTheirCells) {
    for (const CoveredWindow& w : kCoveredWindows) {
        SCOPED_TRACE(w.name);
        open(w, [&](QDialog& d) {
            for (int j = 0; j < w.covered; ++j) {
                EXPECT_TRUE(box(d, j)->isHidden());
            }
            choose(d, "NSD O'Brien & <Ñ>");
            EXPECT_EQ(expectOverCells(d, w.covered), w.covered);
            testing_support::screenshot(
                d, (QString(w.name) + "-packageCovers").toLatin1().constData());

            // The window made larger, and a wider Actual HB column moving the insurer's cells to
            // the right: the boxes with them.
            d.resize(d.width() + 240, d.height() + 120);
            EXPECT_EQ(expectOverCells(d, w.covered), w.covered);
            const QRect before = box(d, 0)->geometry();
            grid(d).setColWidth(1, 2400);
            EXPECT_EQ(expectOverCells(d, w.covered), w.covered);
            EXPECT_GT(box(d, 0)->geometry().left(), before.left());

            // A wide Actual HB column pushes the insurer's cells out of view; scrolling to the
            // end brings them back, the boxes over them.
            auto& g = grid(d);
            g.setColWidth(1, 40000);
            EXPECT_EQ(expectOverCells(d, w.covered), 0);
            QScrollBar* bar = nullptr;
            for (QScrollBar* b : g.findChildren<QScrollBar*>()) {
                if (b->orientation() == Qt::Horizontal) {
                    bar = b;
                }
            }
            ASSERT_NE(bar, nullptr);
            ASSERT_GT(bar->maximum(), 0);
            bar->setValue(bar->maximum());
            EXPECT_EQ(expectOverCells(d, w.covered), w.covered);
            bar->setValue(0);
            EXPECT_EQ(expectOverCells(d, w.covered), 0);
            g.setColWidth(1, 1000);
            EXPECT_EQ(expectOverCells(d, w.covered), w.covered);

            // No package: every box hidden, and nothing said of the entry's empty slashing flag.
            messages.clear();
            choose(d, "NONE");
            EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
            for (int j = 0; j < w.covered; ++j) {
                EXPECT_TRUE(box(d, j)->isHidden());
            }
            g.setColWidth(1, 1200);
            QCoreApplication::processEvents();
            for (int j = 0; j < w.covered; ++j) {
                EXPECT_TRUE(box(d, j)->isHidden());
            }
            messages.answer(ui::vbYes);
            click(d, "cmdCancel");
        });
    }
}

// A hospital that spreads the package's amount shows no box, whatever the package.
TEST_P(PackageCoversTest, NoBoxesWhereThePackageIsSpread) {
    computationSettings("KVW");
    for (const CoveredWindow& w : kCoveredWindows) {
        SCOPED_TRACE(w.name);
        open(w, [&](QDialog& d) {
            choose(d, "NSD O'Brien & <Ñ>");
            QCoreApplication::processEvents();
            for (int j = 0; j < w.covered; ++j) {
                EXPECT_TRUE(box(d, j)->isHidden());
            }
            messages.answer(ui::vbYes);
            click(d, "cmdCancel");
        });
    }
}

// The wheel turned up over the package list while the focus is in the charges grid: the list
// keeps the package, the insurer's cells their figures, and the window's controls scroll up
// instead.
TEST_P(PackageCoversTest, TheWheelOverThePackageListScrollsTheWindowInstead) {
    const auto turnWheelUp = [](QWidget* over) {
        const QPointF at = QRectF(over->rect()).center();
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
        QCoreApplication::processEvents();
    };
    for (const CoveredWindow& w : kCoveredWindows) {
        SCOPED_TRACE(w.name);
        messages.clear();
        open(w, [&](QDialog& d) {
            testing_support::activate(d);
            choose(d, "NSD O'Brien & <Ñ>");
            auto* list = d.findChild<QComboBox*>("cmbPackage");
            const int chosen = list->currentIndex();
            ASSERT_GT(chosen, 0);
            const QStringList insurer = {cell(d, 1, 2), cell(d, 2, 2), cell(d, 3, 2)};
            d.resize(d.width(), 320);
            QCoreApplication::processEvents();
            QScrollBar* bar = d.findChild<QScrollArea*>("scrBody")->verticalScrollBar();
            ASSERT_GT(bar->maximum(), 0);
            bar->setValue(bar->maximum());
            grid(d).SetFocus();
            ASSERT_FALSE(list->hasFocus());
            turnWheelUp(list);
            EXPECT_EQ(list->currentIndex(), chosen);
            EXPECT_EQ(QStringList({cell(d, 1, 2), cell(d, 2, 2), cell(d, 3, 2)}), insurer);
            EXPECT_LT(bar->value(), bar->maximum()) << "the controls scrolled";
            EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
            messages.answer(ui::vbYes);
            click(d, "cmdCancel");
        });
    }
}

INSTANTIATE_BACKENDS(PackageCoversTest);

}  // namespace
