// The check of grid cell editors (CellEditorCheck.h) against windows planted with each shape of
// editor: one held by the grid's drawing area, one the window holds and lays over the cells, one
// made when a cell is first entered; shown on every cell entered, on the second row only, on row
// 30 of 52 only (far below the first screen), on a double click only, on Enter only, or in a
// window a double click opens; each outside the rule of edit ends, under a rule that keeps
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
#include "ui/Dialogs.h"
#include "ui/EditEnd.h"
#include "ui/FlexGrid.h"

namespace {

// Where the planted editor lives, when it is shown, and how its edits end.
enum class Holder { DrawingArea, Window, FirstCellEntered };
enum class Appears { EveryCell, SecondRow, RowThirtyOfMany, DoubleClick, Enter, InWindowOpened };
enum class Rule { None, KeepsNothing, Keeps };

// A window with a grid of two rows of three cells (a fixed column of labels; 52 rows when the
// editor is shown on row 30, far below the first screen) and a floating editor of the
// shape asked for, laid over the cell entered when it is shown; Enter keeps what is typed. A window
// of the last shape shows no editor: a double click on a cell opens another window whose editor is
// shown on every cell entered.
class PlantedWindow : public QDialog {
  public:
    PlantedWindow(Holder holder, Appears shown, Rule rule)
        : holder_(holder), shown_(shown), rule_(rule) {
        setObjectName(QStringLiteral("frmPlanted"));
        grid_ = new ui::FlexGrid(this);
        grid_->setObjectName(QStringLiteral("grdPlanted"));
        const int rows = shown_ == Appears::RowThirtyOfMany ? 52 : 3;
        grid_->setRows(rows);
        grid_->setCols(4);
        grid_->setFixedRows(1);
        grid_->setFixedCols(1);
        for (int r = 1; r < rows; ++r) {
            grid_->setTextMatrix(r, 0, QStringLiteral("Row %1").arg(r));
            for (int c = 1; c < 4; ++c) {
                grid_->setTextMatrix(r, c, QStringLiteral("%1%2").arg(r).arg(c));
            }
        }
        (new QVBoxLayout(this))->addWidget(grid_);
        resize(480, 240);
        if (shown_ == Appears::InWindowOpened) {
            connect(grid_, &ui::FlexGrid::DblClick, this, [this] {
                PlantedWindow opened(holder_, Appears::EveryCell, rule_);
                opened.setObjectName(QStringLiteral("frmPlantedOpened"));
                ui::Dialogs::exec(opened);
            });
            return;
        }
        if (holder_ != Holder::FirstCellEntered) {
            makeEditor();
        }
        connect(grid_, &ui::FlexGrid::EnterCell, this, [this] {
            if (shown_ == Appears::EveryCell ||
                (shown_ == Appears::SecondRow && grid_->Row() == 2) ||
                (shown_ == Appears::RowThirtyOfMany && grid_->Row() == 30)) {
                place();
            } else if (editor_ != nullptr) {
                editor_->hide();
            }
        });
        connect(grid_, &ui::FlexGrid::DblClick, this, [this] {
            if (shown_ == Appears::DoubleClick) {
                place();
            }
        });
        connect(grid_, &ui::FlexGrid::KeyPress, this, [this](int key) {
            if (shown_ == Appears::Enter && key == '\r') {
                place();
            }
        });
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
    Appears shown_;
    Rule rule_;
    ui::FlexGrid* grid_ = nullptr;
    QLineEdit* editor_ = nullptr;
    int row_ = 0;
    int col_ = 0;
};

TEST(CellEditorCheck, FindsEveryShapeOfEditorAndWhetherItKeepsWhatIsTyped) {
    const QString outside = QStringLiteral(
        "txtPlanted over grdPlanted: its edits are not taken by the rule of edit ends");
    // What a rule keeping nothing is told, the editor first shown over the cell at `where`.
    const auto keepsNothing = [](const char* where, const char* typed) {
        const QString name = QStringLiteral("txtPlanted over grdPlanted (") + QLatin1String(where) +
                             QStringLiteral("): ");
        const QString digit = QLatin1String(typed);
        return QStringList{
            name + QStringLiteral("Tab kept nothing of \"") + digit + QStringLiteral("\" typed"),
            name + QStringLiteral("a click on another cell kept nothing of \"") + digit +
                QStringLiteral("\" typed")};
    };
    const struct {
        const char* what;
        Holder holder;
        Appears shown;
        Rule rule;
        QStringList faults;
    } cases[] = {
        {"held by the drawing area, outside the rule",
         Holder::DrawingArea,
         Appears::EveryCell,
         Rule::None,
         {outside}},
        {"held by the window, outside the rule",
         Holder::Window,
         Appears::EveryCell,
         Rule::None,
         {outside}},
        {"made at the first cell entered, outside the rule",
         Holder::FirstCellEntered,
         Appears::EveryCell,
         Rule::None,
         {outside}},
        {"held by the drawing area, a rule keeping nothing", Holder::DrawingArea,
         Appears::EveryCell, Rule::KeepsNothing, keepsNothing("row 1, a click", "3")},
        {"held by the window, a rule keeping nothing", Holder::Window, Appears::EveryCell,
         Rule::KeepsNothing, keepsNothing("row 1, a click", "3")},
        {"made at the first cell entered, a rule keeping nothing", Holder::FirstCellEntered,
         Appears::EveryCell, Rule::KeepsNothing, keepsNothing("row 1, a click", "3")},
        {"held by the drawing area, under the rule",
         Holder::DrawingArea,
         Appears::EveryCell,
         Rule::Keeps,
         {}},
        {"held by the window, under the rule", Holder::Window, Appears::EveryCell, Rule::Keeps, {}},
        {"made at the first cell entered, under the rule",
         Holder::FirstCellEntered,
         Appears::EveryCell,
         Rule::Keeps,
         {}},
        {"made on the second row, outside the rule",
         Holder::FirstCellEntered,
         Appears::SecondRow,
         Rule::None,
         {outside}},
        {"made on the second row, a rule keeping nothing", Holder::FirstCellEntered,
         Appears::SecondRow, Rule::KeepsNothing, keepsNothing("row 2, a click", "3")},
        {"made on the second row, under the rule",
         Holder::FirstCellEntered,
         Appears::SecondRow,
         Rule::Keeps,
         {}},
        {"made on row 30 of 52, outside the rule",
         Holder::FirstCellEntered,
         Appears::RowThirtyOfMany,
         Rule::None,
         {outside}},
        {"made on row 30 of 52, a rule keeping nothing", Holder::FirstCellEntered,
         Appears::RowThirtyOfMany, Rule::KeepsNothing, keepsNothing("row 30, a click", "2")},
        {"made on row 30 of 52, under the rule",
         Holder::FirstCellEntered,
         Appears::RowThirtyOfMany,
         Rule::Keeps,
         {}},
        {"made on a double click, outside the rule",
         Holder::FirstCellEntered,
         Appears::DoubleClick,
         Rule::None,
         {outside}},
        {"made on a double click, a rule keeping nothing", Holder::FirstCellEntered,
         Appears::DoubleClick, Rule::KeepsNothing, keepsNothing("row 1, a double click", "2")},
        {"made on a double click, under the rule",
         Holder::FirstCellEntered,
         Appears::DoubleClick,
         Rule::Keeps,
         {}},
        {"made on Enter, outside the rule", Holder::Window, Appears::Enter, Rule::None, {outside}},
        {"made on Enter, under the rule", Holder::Window, Appears::Enter, Rule::Keeps, {}},
        {"in a window a double click opens, outside the rule",
         Holder::FirstCellEntered,
         Appears::InWindowOpened,
         Rule::None,
         {QStringLiteral("frmPlantedOpened: ") + outside}},
        {"in a window a double click opens, under the rule",
         Holder::FirstCellEntered,
         Appears::InWindowOpened,
         Rule::Keeps,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlantedWindow window(c.holder, c.shown, c.rule);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const walk::EditorWalk found = walk::walkEditors(window);
        EXPECT_EQ(found.faults.join('\n').toStdString(), c.faults.join('\n').toStdString());
        EXPECT_EQ(found.opened.isEmpty(), c.shown != Appears::InWindowOpened);
    }
}

}  // namespace
