/*
 * Exercises the grid control through its own row and column interface and, where the effect has to
 * be visible, through the table widget underneath. Fixed rows and columns are part of the same
 * numbering as the data cells, so row 0 is normally the header. A current cell ties the tests
 * together: texts, colours, selection and events refer to it, and resizing, removing rows and
 * binding data must leave it on a valid cell. Tests that use the mouse, scrolling or focus show
 * the widget first and let pending events run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "data/RecordSet.h"
#include "data/widgets/GridSource.h"
#include "ui/FlexGrid.h"

using ui::FlexGrid;

namespace {

// Fills every cell with "r,c".
void fill(FlexGrid& g) {
    for (int r = 0; r < g.Rows(); ++r) {
        for (int c = 0; c < g.Cols(); ++c) {
            g.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        }
    }
}

// The point is in the coordinates of the table's viewport, so simulated clicks must be sent to the
// viewport and not to the grid.
QPoint cellCentre(FlexGrid& g, int row, int col) {
    return g.table()->visualItemRect(g.table()->item(row, col)).center();
}

}  // namespace

TEST(FlexGridTest, StartsWithTheDefaultShapeAndTheFirstDataCellCurrent) {
    FlexGrid g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    EXPECT_TRUE(g.Redraw());
}

TEST(FlexGridTest, ResizingKeepsTheCellsThatRemain) {
    struct Case {
        int rows, cols;
    };
    // Starting from 4 x 3, the cases grow both sides, shrink both, cut the columns down to the
    // fixed one and cut the rows down to the fixed one.
    for (const Case& c : {Case{6, 5}, Case{2, 2}, Case{4, 1}, Case{1, 3}}) {
        FlexGrid g;
        g.setRows(4);
        g.setCols(3);
        fill(g);
        g.setRows(c.rows);
        g.setCols(c.cols);
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols);
        EXPECT_EQ(g.Rows(), c.rows);
        EXPECT_EQ(g.Cols(), c.cols);
        for (int r = 0; r < c.rows; ++r) {
            for (int col = 0; col < c.cols; ++col) {
                // Cells inside both the old and the new shape keep their text; added ones start
                // empty.
                const QString expected =
                    r < 4 && col < 3 ? QStringLiteral("%1,%2").arg(r).arg(col) : QString();
                EXPECT_EQ(g.TextMatrix(r, col), expected) << r << "," << col;
            }
        }
        EXPECT_LT(g.Row(), c.rows);
        EXPECT_LT(g.Col(), c.cols);
    }
}

TEST(FlexGridTest, OutOfRangeCellsReadEmptyAndIgnoreWrites) {
    FlexGrid g;
    // The default grid is 2 x 2, so each of these addresses lies outside it. Writing there doesn't
    // enlarge the grid, and a bad row or column leaves the current cell at (1, 1).
    g.setTextMatrix(5, 0, "x");
    g.setTextMatrix(0, -1, "x");
    g.setCellBackColor(9, 9, 0xFF);
    g.setRow(7);
    g.setCol(-2);
    EXPECT_EQ(g.TextMatrix(5, 0), "");
    EXPECT_EQ(g.cellBackColor(9, 9), 0u);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
}

TEST(FlexGridTest, FixedRowsAreTheHeaderAndAddressedFromRowZero) {
    FlexGrid g;
    g.setCols(3);
    g.setTextMatrix(0, 2, "Amount");
    // The table hides its own row 0 because the header shows that text instead. The row still
    // exists, so row numbers are the same in the grid and in the table.
    EXPECT_TRUE(g.table()->isRowHidden(0));
    EXPECT_FALSE(g.table()->isRowHidden(1));
    EXPECT_EQ(g.table()->horizontalHeaderItem(2)->text(), "Amount");
    EXPECT_EQ(g.table()->horizontalHeaderItem(1)->text(), "");

    g.setRows(4);
    g.setFixedRows(2);
    g.setTextMatrix(1, 2, "PHP");
    // Several fixed rows share one header, with their texts joined by line breaks from top to
    // bottom.
    EXPECT_EQ(g.table()->horizontalHeaderItem(2)->text(), "Amount\nPHP");
    EXPECT_EQ(g.Row(), 2) << "the current row leaves the fixed rows";

    g.setFixedRows(0);
    EXPECT_FALSE(g.table()->horizontalHeader()->isVisible() &&
                 g.table()->horizontalHeader()->isVisibleTo(&g));
    EXPECT_FALSE(g.table()->isRowHidden(0));
}

TEST(FlexGridTest, FormatStringSetsHeadersAlignmentsWidthsAndRowHeaders) {
    struct Case {
        QString format;
        int cols;
        QStringList headers;
        QList<int> alignments;
    };
    // A leading <, ^ or > sets left (1), centre (4) or right (7) alignment and isn't part of the
    // title; without a mark the column is general. Texts after the semicolon go down column 0,
    // starting at the header row, so "|Row1|Row2" leaves the corner empty and makes three rows.
    const QList<Case> cases{
        {"<Name|^Code|>Amount", 3, {"Name", "Code", "Amount"}, {1, 4, 7}},
        {"Plain|<Left", 2, {"Plain", "Left"}, {FlexGrid::flexAlignGeneral, 1}},
        {"|Name|Address;|Row1|Row2", 3, {"", "Name", "Address"}, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        FlexGrid g;
        g.setFormatString(c.format);
        EXPECT_EQ(g.FormatString(), c.format);
        // Stops here on a mismatch, since the loop below uses the column number as an index into
        // the expected lists.
        ASSERT_EQ(g.Cols(), c.cols);
        for (int col = 0; col < c.cols; ++col) {
            EXPECT_EQ(g.TextMatrix(0, col), c.headers[col]);
            EXPECT_EQ(g.ColAlignment(col), c.alignments[col]);
        }
    }
    FlexGrid g;
    g.setFormatString("|Name|Address;|Row1|Row2");
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 0), "Row1");
    EXPECT_EQ(g.TextMatrix(2, 0), "Row2");

    // Blanks after a title widen its column: that is how the lists size their columns.
    FlexGrid padded;
    padded.setFormatString("<Patient Name" + QString(40, ' ') + "|<Admitted     ");
    EXPECT_EQ(padded.TextMatrix(0, 1), "Admitted     ");
    EXPECT_GT(padded.ColWidth(0), padded.ColWidth(1));
    EXPECT_GT(padded.ColWidth(0), 3000);
}

TEST(FlexGridTest, AlignmentOfCellsFollowsTheColumn) {
    FlexGrid g;
    // Makes column 0 a data column, so the general alignment rule can be tested on it.
    g.setFixedCols(0);
    g.setCols(2);
    g.setRows(3);
    // The thousands comma doesn't stop this from counting as a number.
    g.setTextMatrix(1, 0, "1,234.50");
    g.setTextMatrix(2, 0, "Dela Cruz");
    const auto h = [&g](int r, int c) {
        // The vertical part of the alignment is masked out so that only left, centre or right is
        // compared.
        return g.table()->item(r, c)->textAlignment() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(h(1, 0), Qt::AlignRight) << "general: numbers right";
    EXPECT_EQ(h(2, 0), Qt::AlignLeft) << "general: texts left";
    // An explicit alignment also applies to cells that are already filled, and it overrides the
    // split between numbers and texts.
    g.setColAlignment(0, FlexGrid::flexAlignCenterCenter);
    EXPECT_EQ(h(1, 0), Qt::AlignHCenter);
    EXPECT_EQ(h(2, 0), Qt::AlignHCenter);
}

TEST(FlexGridTest, SizesAreInTwips) {
    struct Case {
        int set;
        int expected;
    };
    // One pixel is 15 twips. 2500 becomes 166.67, drawn as 167 pixels, yet reading it back gives
    // 2500 and not 167 * 15 = 2505, so the value set is what is reported. A size of 0 hides the
    // row or column.
    for (const Case& c : {Case{2500, 2500}, Case{15, 15}, Case{1000, 1000}, Case{0, 0}}) {
        FlexGrid g;
        g.setCols(3);
        g.setRows(3);
        g.setColWidth(1, c.set);
        g.setRowHeight(2, c.set);
        EXPECT_EQ(g.ColWidth(1), c.expected) << c.set;
        EXPECT_EQ(g.RowHeight(2), c.expected) << c.set;
        EXPECT_EQ(g.table()->isColumnHidden(1), c.set == 0);
        EXPECT_EQ(g.table()->isRowHidden(2), c.set == 0);
        if (c.set > 0) {
            EXPECT_EQ(g.table()->columnWidth(1), qRound(c.set / 15.0));
        }
    }
    FlexGrid g;
    g.setColWidth(0, 0);
    // A width of -1 restores the default width and shows a hidden column again.
    g.setColWidth(0, -1);
    EXPECT_FALSE(g.table()->isColumnHidden(0));
    EXPECT_EQ(g.ColWidth(0), g.table()->horizontalHeader()->defaultSectionSize() * 15);
}

TEST(FlexGridTest, MovingTheCurrentCellRaisesLeaveEnterAndRowColChangeInOrder) {
    FlexGrid g;
    g.setRows(5);
    g.setCols(3);
    fill(g);
    QStringList log;
    // Each handler logs the text of the current cell at that moment. LeaveCell must therefore be
    // raised before the position changes and EnterCell after it, which is what handlers that save
    // or load a cell rely on.
    QObject::connect(&g, &FlexGrid::LeaveCell, [&] { log << "Leave " + g.Text(); });
    QObject::connect(&g, &FlexGrid::EnterCell, [&] { log << "Enter " + g.Text(); });
    QObject::connect(&g, &FlexGrid::RowColChange, [&] { log << "RowCol"; });

    g.setRow(3);
    EXPECT_EQ(log, QStringList({"Leave 1,1", "Enter 3,1", "RowCol"}));
    log.clear();
    g.setRow(3);
    EXPECT_TRUE(log.isEmpty()) << "no change, no events";
    g.setCol(2);
    EXPECT_EQ(log, QStringList({"Leave 3,1", "Enter 3,2", "RowCol"}));
    EXPECT_EQ(g.Text(), "3,2");
    g.setText("changed");
    EXPECT_EQ(g.TextMatrix(3, 2), "changed");

    log.clear();
    // Row 3 no longer exists, so the current cell moves to row 1 and raises the same three events
    // as a move made by the caller.
    g.setRows(2);
    EXPECT_EQ(g.Row(), 1) << "shrinking below the current row moves it";
    EXPECT_EQ(log.size(), 3);
}

TEST(FlexGridTest, SelectionEndFollowsTheCurrentCellUntilSetApart) {
    FlexGrid g;
    g.setRows(6);
    g.setCols(4);
    g.setSelectionMode(FlexGrid::flexSelectionByRow);
    g.setRow(2);
    EXPECT_EQ(g.RowSel(), 2);
    // The selection runs from the current row to RowSel, both included: rows 2, 3 and 4 make
    // three. Moving the current row afterwards collapses it again.
    g.setRowSel(4);
    EXPECT_EQ(g.RowSel(), 4);
    EXPECT_EQ(g.table()->selectionModel()->selectedRows().size(), 3);
    g.setRow(1);
    EXPECT_EQ(g.RowSel(), 1);
    EXPECT_EQ(g.ColSel(), g.Col());
}

TEST(FlexGridTest, MouseAndKeysRaiseTheGridEvents) {
    FlexGrid g;
    g.resize(400, 300);
    g.setRows(5);
    g.setCols(3);
    fill(g);
    g.show();
    // The cells need their final geometry before cellCentre can give a point to click on.
    QApplication::processEvents();
    QSignalSpy clicks(&g, &FlexGrid::Click);
    QSignalSpy dbl(&g, &FlexGrid::DblClick);
    QSignalSpy moved(&g, &FlexGrid::RowColChange);
    QSignalSpy keys(&g, &FlexGrid::KeyPress);

    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, cellCentre(g, 3, 2));
    EXPECT_EQ(clicks.count(), 1);
    // The click changes both the row and the column but must be reported as one move.
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.MouseRow(), 3);
    EXPECT_EQ(g.MouseCol(), 2);

    QTest::mouseDClick(g.table()->viewport(), Qt::LeftButton, {}, cellCentre(g, 2, 1));
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(g.Row(), 2);

    g.table()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(g.table(), Qt::Key_Return);
    QTest::keyClick(g.table(), 'a');
    ASSERT_EQ(keys.count(), 2);
    // The signal carries a character code: Return arrives as 13 and a letter as its own character.
    EXPECT_EQ(keys.at(0).at(0).toInt(), 13);
    EXPECT_EQ(keys.at(1).at(0).toInt(), 'a');
    QTest::keyClick(g.table(), Qt::Key_Down);
    EXPECT_EQ(g.Row(), 3) << "arrow keys move the current cell";
}

TEST(FlexGridTest, AddItemSplitsTabsAndRemoveItemKeepsTheFixedRows) {
    FlexGrid g;
    g.setFixedCols(0);
    g.setCols(3);
    g.setRows(1);
    // Tabs separate the cells of the new row. The fourth text is dropped because there are only
    // three columns, and a row with too few texts leaves its remaining cells empty.
    g.AddItem("A\tB\tC\tignored");
    g.AddItem("X\tY");
    // With an index the row is inserted there and the later ones move down, so "A" ends up in row
    // 2.
    g.AddItem("first", 1);
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 0), "first");
    EXPECT_EQ(g.TextMatrix(2, 0), "A");
    EXPECT_EQ(g.TextMatrix(2, 2), "C");
    EXPECT_EQ(g.TextMatrix(3, 1), "Y");
    EXPECT_EQ(g.TextMatrix(3, 2), "");
    EXPECT_FALSE(g.table()->isRowHidden(1));

    g.setRow(3);
    g.RemoveItem(1);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 0), "A");
    g.RemoveItem(0);
    EXPECT_EQ(g.Rows(), 3) << "a fixed row is not removed";
    // This removes the last row, leaving the header and one data row, so the current row has to
    // end on 1.
    g.RemoveItem(2);
    EXPECT_EQ(g.Row(), 1);
}

TEST(FlexGridTest, BindsARecordSetWithFieldNamesAsHeader) {
    struct Case {
        int fixedCols;
        int records;
    };
    for (const Case& c : {Case{0, 3}, Case{1, 2}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.fixedCols << " fixed, " << c.records << " rows");
        data::RecordSet rs({"Patient Name", "IDNum", "Amount"});
        for (int r = 0; r < c.records; ++r) {
            rs.addRow({QString("P%1").arg(r), QString("100%1").arg(r), QVariant()});
        }
        FlexGrid g;
        g.setFixedCols(c.fixedCols);
        // The grid starts larger than the data, with an old text and colour in it, so anything
        // that binding fails to replace would show up.
        g.setRows(9);
        g.setCols(8);
        g.setTextMatrix(5, 5, "stale");
        g.setCellBackColor(1, 0, 0xFFC0C0);
        data::setDataSource(g, rs);
        EXPECT_EQ(g.Cols(), c.fixedCols + 3);
        // The header is the extra row: three records give 4 rows, and none gives 2.
        EXPECT_EQ(g.Rows(), 1 + std::max(1, c.records)) << "an empty set keeps one blank row";
        EXPECT_EQ(g.TextMatrix(0, c.fixedCols + 1), "IDNum");
        for (int r = 0; r < c.records; ++r) {
            EXPECT_EQ(g.TextMatrix(1 + r, c.fixedCols), QString("P%1").arg(r));
            EXPECT_EQ(g.TextMatrix(1 + r, c.fixedCols + 1), QString("100%1").arg(r));
            EXPECT_EQ(g.TextMatrix(1 + r, c.fixedCols + 2), "") << "null reads empty";
        }
        EXPECT_EQ(g.cellBackColor(1, 0), 0u) << "binding drops the old colours";
        EXPECT_EQ(g.Row(), 1);
        // The current cell goes to the first data cell, just past any fixed columns.
        EXPECT_EQ(g.Col(), c.fixedCols);
        EXPECT_TRUE(g.Redraw());
    }
}

TEST(FlexGridTest, CellColoursAreOleColoursOfTheCurrentOrAnyCell) {
    FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    g.setRow(2);
    g.setCol(1);
    g.setCellBackColor(0xF9D7CA);
    // With the high bit set, the value names a system colour. It reads back as given but is drawn
    // with the palette's text colour.
    g.setCellForeColor(0x80000008u);
    EXPECT_EQ(g.CellBackColor(), 0xF9D7CAu);
    EXPECT_EQ(g.cellBackColor(2, 1), 0xF9D7CAu);
    EXPECT_EQ(g.CellForeColor(), 0x80000008u);
    // Blue is in the high byte and red in the low one: 0xF9D7CA is red 0xCA = 202, green 0xD7 =
    // 215 and blue 0xF9 = 249.
    EXPECT_EQ(g.table()->item(2, 1)->background().color(), QColor(202, 215, 249));
    EXPECT_EQ(g.table()->item(2, 1)->foreground().color(),
              QApplication::palette().color(QPalette::Text));
    EXPECT_EQ(g.cellBackColor(1, 1), 0u) << "other cells keep the default";

    g.setCellBackColor(2, 2, 0x80FFFF);
    EXPECT_EQ(g.table()->item(2, 2)->background().color(), QColor(255, 255, 128));
    // 0 means the default background and not black: the table item's colour is removed altogether.
    g.setCellBackColor(0);
    EXPECT_EQ(g.CellBackColor(), 0u);
    EXPECT_FALSE(g.table()->item(2, 1)->data(Qt::BackgroundRole).isValid());

    g.setBackColorSel(0xFFC0C0);
    EXPECT_EQ(g.table()->palette().color(QPalette::Active, QPalette::Highlight),
              QColor(192, 192, 255));
}

TEST(FlexGridTest, ClearEmptiesTextsAndColoursButKeepsTheShape) {
    FlexGrid g;
    g.setRows(4);
    g.setCols(3);
    fill(g);
    g.setCellBackColor(1, 1, 0xFF);
    g.Clear();
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Cols(), 3);
    // The fixed row is emptied as well, so the titles have to be set again after Clear.
    EXPECT_EQ(g.TextMatrix(0, 2), "");
    EXPECT_EQ(g.TextMatrix(3, 2), "");
    EXPECT_EQ(g.cellBackColor(1, 1), 0u);
    EXPECT_EQ(g.table()->horizontalHeaderItem(2)->text(), "");
}

TEST(FlexGridTest, RedrawSwitchesDrawingAndTopRowScrolls) {
    FlexGrid g;
    g.resize(300, 150);
    // Far more rows than fit into 150 pixels, so that row 30 can really be scrolled to the top.
    g.setRows(60);
    g.show();
    QApplication::processEvents();
    g.setRedraw(false);
    EXPECT_FALSE(g.Redraw());
    EXPECT_FALSE(g.table()->updatesEnabled());
    g.setRedraw(true);
    EXPECT_TRUE(g.table()->updatesEnabled());

    // Row 0 is fixed and doesn't scroll, so the first row that can be at the top is 1.
    EXPECT_EQ(g.TopRow(), 1);
    g.setTopRow(30);
    QApplication::processEvents();
    EXPECT_EQ(g.TopRow(), 30);
}

TEST(FlexGridTest, GettingTheFocusRaisesGotFocus) {
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* g = new FlexGrid(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(g);
    window.show();
    window.activateWindow();
    // Widgets get the keyboard focus only in an active window, so going on without one would make
    // the count below meaningless.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus is parked on the other widget before the spy starts, so the grid gains it exactly
    // once while being watched.
    other->setFocus();
    QSignalSpy focus(g, &FlexGrid::GotFocus);
    g->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(focus.count(), 1);
}
