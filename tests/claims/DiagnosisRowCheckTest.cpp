/*
 * Runs the diagnosis row check over small in-memory grids and compares its message, the cell it
 * sends the user to, its focus flag and the laterality marks. Three tables of cases cover the row
 * above, the current row's own cells and the marks in columns 6 to 9; a last test repeats one gap
 * below a row without a number. A test fills a Grid and hands its reader to the check with a row
 * and column. The table tests read an absent row or column as -1, meaning no move.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QPair>

#include "claims/DiagnosisRowCheck.h"

namespace {

using claims::checkDiagnosisRow;
using claims::DxCheckOutcome;

// A grid given by its rows: each row as ten texts (column 0 to 9); missing cells are empty.
struct Grid {
    // Keyed by row and column. QMap::value() gives an empty text for a key that was never set, so
    // a test fills in just the cells it needs.
    QMap<QPair<int, int>, QString> cells;
    void setRow(int row, const QStringList& texts) {
        for (int col = 0; col < texts.size(); ++col)
            cells[{row, col}] = texts.at(col);
    }
    // The lambda keeps a pointer to this Grid, so the Grid must outlive the reader. Cells changed
    // after the reader was made are still seen.
    claims::DxCell reader() const {
        return [this](int row, int col) { return cells.value({row, col}); };
    }
};

// The row above (row 1) and the current cell (2, col); the expected message and moves.
struct AboveCase {
    const char* what;
    QStringList above;  // columns 1 to 9 of row 1
    int col;
    const char* message;
    int row;  // -1: unchanged
    // -1 expects no column: the check then names the row to go back to but leaves the column open.
    int moveCol;
};

class RowAboveTest : public ::testing::TestWithParam<AboveCase> {};

TEST_P(RowAboveTest, NamesTheGapAndSendsTheUserBack) {
    const AboveCase& c = GetParam();
    Grid grid;
    // The row number takes column 0, which shifts the case's texts to start at column 1: in
    // {"PNEUMONIA", "J18.9"} the ICD code lands in column 2.
    grid.setRow(1, QStringList{QStringLiteral("1")} + c.above);
    // Row 2 stays empty. In the cases at column 4 its own RVS is therefore blank too, which shows
    // that a gap in the row above is reported first.
    const DxCheckOutcome out = checkDiagnosisRow(grid.reader(), 2, c.col);
    EXPECT_EQ(out.message, QString::fromUtf8(c.message)) << c.what;
    EXPECT_EQ(out.row.value_or(-1), c.row) << c.what;
    EXPECT_EQ(out.col.value_or(-1), c.moveCol) << c.what;
    // For gaps in the row above, focus goes with the message: set when there is one, clear when
    // the row passes.
    EXPECT_EQ(out.focus, !QString::fromUtf8(c.message).isEmpty()) << c.what;
    EXPECT_FALSE(out.laterality.has_value()) << c.what;
}

const QString X = QStringLiteral("X");

// The cases fix the order of the checks. A procedure without laterality is reported when the
// diagnosis or the ICD code is missing as well, yet the same row with both filled passes. With the
// mark in column 9 present, the missing diagnosis is named instead, and the user goes to row 1,
// column 1.
INSTANTIATE_TEST_SUITE_P(
    Table, RowAboveTest,
    ::testing::Values(
        AboveCase{"empty row above", {}, 3, "Please complete the list above to proceed.", 1, -1},
        AboveCase{
            "empty texts, all four marks pass", {"", "", "", "", "", X, X, X, X}, 0, "", -1, -1},
        AboveCase{"procedure without laterality, no diagnosis",
                  {"", "K35.8", "44950", "APPENDECTOMY", "01/02/2024"},
                  4,
                  "No Laterality. Please do not leave it blank else select NONE",
                  1,
                  -1},
        AboveCase{"procedure without ICD and laterality: laterality first",
                  {"APPENDICITIS", "", "44950", "APPENDECTOMY", "01/02/2024"},
                  4,
                  "No Laterality. Please do not leave it blank else select NONE",
                  1,
                  -1},
        AboveCase{"marked procedure without final diagnosis goes to the diagnosis cell",
                  {"", "K35.8", "44950", "APPENDECTOMY", "01/02/2024", "", "", "", X},
                  5,
                  "No Final Diagnosis. Please do not leave it blank else type N/A",
                  1,
                  1},
        AboveCase{"diagnosis without ICD",
                  {"PNEUMONIA"},
                  2,
                  "No ICD10-Code. Please do not leave it blank else type N/A",
                  1,
                  2},
        AboveCase{"a blank counts as filled",
                  {" "},
                  2,
                  "No ICD10-Code. Please do not leave it blank else type N/A",
                  1,
                  2},
        AboveCase{"RVS without procedure details",
                  {"PNEUMONIA", "J18.9", "44950"},
                  1,
                  "Incomplete Procedure details. Please do not leave these blank else type N/A",
                  1,
                  -1},
        AboveCase{"medical entry without procedure passes", {"PNEUMONIA", "J18.9"}, 1, "", -1, -1},
        AboveCase{"complete row without laterality passes",
                  {"APPENDICITIS", "K35.8", "44950", "APPENDECTOMY", "01/02/2024"},
                  2,
                  "",
                  -1,
                  -1},
        AboveCase{"N/A everywhere with None passes",
                  {"N/A", "N/A", "N/A", "N/A", "N/A", "", "", "", X},
                  1,
                  "",
                  -1,
                  -1},
        AboveCase{"only a procedure text: the next line needs a code",
                  {"", "", "", "APPENDECTOMY"},
                  1,
                  "You can't proceed on the next line if the ICD-10 or RVS code is blank!",
                  1,
                  -1},
        AboveCase{"only a procedure text, column 0: nothing",
                  {"", "", "", "APPENDECTOMY"},
                  0,
                  "",
                  -1,
                  -1}));

struct OwnRowCase {
    const char* what;
    QStringList cells;  // columns 1 to 9 of the current row 1
    int col;
    const char* message;
    int moveCol;
    // Kept apart from the message, because the case with two blanks expects a message without
    // focus.
    bool focus;
};

class OwnRowTest : public ::testing::TestWithParam<OwnRowCase> {};

TEST_P(OwnRowTest, ChecksWhatTheColumnNeeds) {
    const OwnRowCase& c = GetParam();
    Grid grid;
    // Row 1 is the first row with texts. Row 0 above it stays empty and must not raise the message
    // for an incomplete list.
    grid.setRow(1, QStringList{QStringLiteral("1")} + c.cells);
    const DxCheckOutcome out = checkDiagnosisRow(grid.reader(), 1, c.col);
    EXPECT_EQ(out.message, QString::fromUtf8(c.message)) << c.what;
    EXPECT_FALSE(out.row.has_value()) << c.what;
    EXPECT_EQ(out.col.value_or(-1), c.moveCol) << c.what;
    EXPECT_EQ(out.focus, c.focus) << c.what;
    EXPECT_FALSE(out.laterality.has_value()) << c.what;
}

// Messages are compared exactly, down to the ending: a blank RVS ends in "!" at column 4 and in
// "." at column 6. One blank sends the user to its column, such as 5 for the date; when RVS and
// date are both blank there is no single target, so moveCol is -1.
INSTANTIATE_TEST_SUITE_P(
    Table, OwnRowTest,
    ::testing::Values(
        OwnRowCase{"row 1, columns 1 to 3: never a message", {}, 2, "", -1, false},
        OwnRowCase{"procedure without RVS",
                   {"A", "B"},
                   4,
                   "You can't proceed if the RVS is blank!",
                   3,
                   true},
        OwnRowCase{"date without procedure",
                   {"A", "B", "44950"},
                   5,
                   "You can't proceed if the Procedure is blank!",
                   4,
                   true},
        OwnRowCase{"laterality without RVS",
                   {"A", "B", "", "P", "D"},
                   6,
                   "You can't proceed if the RVS is blank.",
                   3,
                   true},
        OwnRowCase{"laterality without procedure",
                   {"A", "B", "R", "", "D"},
                   7,
                   "You can't proceed if the Procedure is blank.",
                   4,
                   true},
        OwnRowCase{"laterality without date",
                   {"A", "B", "R", "P", ""},
                   8,
                   "You can't proceed if Date of procedure is blank.",
                   5,
                   true},
        OwnRowCase{"laterality with only the procedure",
                   {"A", "B", "", "P", ""},
                   8,
                   "You can't proceed if one of the following are blank: RVS/Procedure/Date of "
                   "Procedure.",
                   -1,
                   false}));

struct MarkCase {
    const char* what;
    QStringList marks;  // columns 6 to 9 before
    int col;
    QStringList after;
};

class MarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkTest, KeepsOneMarkAndEndsOnNone) {
    const MarkCase& c = GetParam();
    Grid grid;
    // Six texts fill columns 0 to 5, so the marks land on columns 6 to 9. The empty diagnosis in
    // column 1 does not stop row 1 from being marked.
    grid.setRow(1, QStringList{"1", "", "K35.8", "44950", "APPENDECTOMY", "01/02/2024"} + c.marks);
    grid.setRow(2, QStringList{"2", "", "K35.8", "44950", "APPENDECTOMY", "01/02/2024"} + c.marks);
    for (int row : {1, 2}) {
        // Row 2's row above is a marked procedure without a final diagnosis only when marked.
        if (row == 2)
            grid.cells[{1, 1}] = QStringLiteral("APPENDICITIS");
        const DxCheckOutcome out = checkDiagnosisRow(grid.reader(), row, c.col);
        EXPECT_TRUE(out.message.isEmpty()) << c.what;
        // The move goes to column 9 whichever mark was chosen, even when the choice cleared them
        // all.
        EXPECT_EQ(out.col.value_or(-1), 9) << c.what;
        EXPECT_FALSE(out.focus) << c.what;
        // ASSERT stops the test here, since the next line dereferences the optional.
        ASSERT_TRUE(out.laterality.has_value()) << c.what;
        EXPECT_EQ(QStringList(out.laterality->begin(), out.laterality->end()), c.after) << c.what;
    }
}

// Choosing column 7 moves a mark from column 6, and choosing it again leaves all four empty. In
// the lower case row, column 8 holds "x": had that counted as a mark, the choice would have
// cleared it instead of setting "X".
INSTANTIATE_TEST_SUITE_P(
    Table, MarkTest,
    ::testing::Values(MarkCase{"first mark", {"", "", "", ""}, 6, {"X", "", "", ""}},
                      MarkCase{"moves the mark", {"X", "", "", ""}, 7, {"", "X", "", ""}},
                      MarkCase{"again clears all", {"", "X", "", ""}, 7, {"", "", "", ""}},
                      MarkCase{"lower case x is no mark", {"", "", "x", ""}, 8, {"", "", "X", ""}},
                      MarkCase{"none", {"", "", "", ""}, 9, {"", "", "", "X"}}));

// Column 0 of row 26 is empty, yet its missing ICD code is found from row 27 just as in a numbered
// row.
TEST(DiagnosisRowCheck, UnnumberedRowsAreCheckedAlike) {
    Grid grid;
    grid.setRow(26, {"", "PNEUMONIA"});
    const DxCheckOutcome out = checkDiagnosisRow(grid.reader(), 27, 1);
    EXPECT_EQ(out.message, "No ICD10-Code. Please do not leave it blank else type N/A");
    EXPECT_EQ(out.row, 26);
    EXPECT_EQ(out.col, 2);
}

}  // namespace
