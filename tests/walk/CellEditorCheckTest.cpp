// The check of grid cell editors (CellEditorCheck.h) against windows planted with each shape of
// editor: one held by the grid's drawing area, one the window holds and lays over the cells, one
// made when a cell is first entered; each outside the rule of edit ends, under a rule that keeps
// nothing, and under one that keeps what is typed. Only the last passes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

#include "CellEditorCheck.h"
#include "Scripted.h"
#include "ui/EditEnd.h"
#include "ui/FlexGrid.h"

namespace {

// Where the planted editor lives and how its edits end.
enum class Holder { DrawingArea, Window, FirstCellEntered };
enum class Rule { None, KeepsNothing, Keeps };

// A window with a grid of two rows of three cells (a fixed column of labels) and a floating
// editor of the shape asked for, laid over the cell entered; Enter keeps what is typed.
class PlantedWindow : public QDialog {
  public:
    PlantedWindow(Holder holder, Rule rule) : holder_(holder), rule_(rule) {
        grid_ = new ui::FlexGrid(this);
        grid_->setObjectName(QStringLiteral("grdPlanted"));
        grid_->setRows(3);
        grid_->setCols(4);
        grid_->setFixedRows(1);
        grid_->setFixedCols(1);
        for (int r = 1; r < 3; ++r) {
            grid_->setTextMatrix(r, 0, QStringLiteral("Row %1").arg(r));
            for (int c = 1; c < 4; ++c) {
                grid_->setTextMatrix(r, c, QStringLiteral("%1%2").arg(r).arg(c));
            }
        }
        (new QVBoxLayout(this))->addWidget(grid_);
        resize(480, 240);
        if (holder_ != Holder::FirstCellEntered) {
            makeEditor();
        }
        connect(grid_, &ui::FlexGrid::EnterCell, this, [this] { place(); });
    }

  private:
    void makeEditor() {
        QWidget* parent =
            holder_ == Holder::Window ? static_cast<QWidget*>(this) : grid_->table()->viewport();
        editor_ = new QLineEdit(parent);
        editor_->setObjectName(QStringLiteral("txtPlanted"));
        editor_->hide();
        editor_->installEventFilter(this);
        if (rule_ == Rule::KeepsNothing) {
            ui::commitsWhenEditEnds(*editor_, [] { return true; });
        } else if (rule_ == Rule::Keeps) {
            ui::commitsWhenEditEnds(*editor_, [this] {
                keep();
                return true;
            });
        }
    }
    void place() {
        if (editor_ == nullptr) {
            makeEditor();
        }
        row_ = grid_->Row();
        col_ = grid_->Col();
        QTableWidget* table = grid_->table();
        QRect cell = table->visualRect(table->model()->index(row_, col_));
        cell.moveTopLeft(table->viewport()->mapTo(editor_->parentWidget(), cell.topLeft()));
        editor_->setGeometry(cell);
        editor_->setText(grid_->TextMatrix(row_, col_));
        editor_->show();
        editor_->raise();
        editor_->setFocus();
    }
    void keep() {
        if (editor_ != nullptr && editor_->isVisible() && row_ > 0) {
            grid_->setTextMatrix(row_, col_, editor_->text());
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == editor_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
            keep();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }

    Holder holder_;
    Rule rule_;
    ui::FlexGrid* grid_ = nullptr;
    QLineEdit* editor_ = nullptr;
    int row_ = 0;
    int col_ = 0;
};

TEST(CellEditorCheck, FindsEveryShapeOfEditorAndWhetherItKeepsWhatIsTyped) {
    testing_support::ScriptedMessages messages;
    const QString outside = QStringLiteral(
        "txtPlanted over grdPlanted: its edits are not taken by the rule of edit "
        "ends");
    const QStringList keepsNothing{
        QStringLiteral("txtPlanted over grdPlanted: Tab kept nothing of \"3\" typed"),
        QStringLiteral("txtPlanted over grdPlanted: a click on another cell kept nothing of \"3\" "
                       "typed")};
    const struct {
        const char* what;
        Holder holder;
        Rule rule;
        QStringList faults;
    } cases[] = {
        {"held by the drawing area, outside the rule", Holder::DrawingArea, Rule::None, {outside}},
        {"held by the window, outside the rule", Holder::Window, Rule::None, {outside}},
        {"made at the first cell entered, outside the rule",
         Holder::FirstCellEntered,
         Rule::None,
         {outside}},
        {"held by the drawing area, a rule keeping nothing", Holder::DrawingArea,
         Rule::KeepsNothing, keepsNothing},
        {"held by the window, a rule keeping nothing", Holder::Window, Rule::KeepsNothing,
         keepsNothing},
        {"made at the first cell entered, a rule keeping nothing", Holder::FirstCellEntered,
         Rule::KeepsNothing, keepsNothing},
        {"held by the drawing area, under the rule", Holder::DrawingArea, Rule::Keeps, {}},
        {"held by the window, under the rule", Holder::Window, Rule::Keeps, {}},
        {"made at the first cell entered, under the rule",
         Holder::FirstCellEntered,
         Rule::Keeps,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlantedWindow window(c.holder, c.rule);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_EQ(walk::cellEditorFaults(window, messages).join('\n').toStdString(),
                  c.faults.join('\n').toStdString());
    }
    EXPECT_EQ(messages.count(), 0);
}

}  // namespace
