#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace claims {

// Columns of the diagnosis grid.
enum DxColumn {
    DxNumber = 0,
    DxFinalDiagnosis = 1,
    DxIcd = 2,
    DxRvs = 3,
    DxProcedure = 4,
    DxOperationDate = 5,
    DxLeft = 6,
    DxRight = 7,
    DxBoth = 8,
    DxNone = 9,
};

// The laterality mark of a diagnosis row: exactly "X" (a lower-case "x" is no mark).
inline const QString LateralityMark = QStringLiteral("X");

// What the row check of the diagnosis grid asks the window to do: show at most one message,
// then move the current cell, give the grid the focus, and write the four laterality cells of
// the current row. Nothing set means nothing happens.
struct DxCheckOutcome {
    QString message;
    std::optional<int> row;
    std::optional<int> col;
    bool focus = false;
    // Texts for columns Left, Right, Both, None of the current row, when the check marks.
    std::optional<std::array<QString, 4>> laterality;
};

// Reads one cell of the grid; a cell the grid does not have reads as the empty text.
using DxCell = std::function<QString(int row, int col)>;

// The check that runs on every key press and row change of the diagnosis grid (and on "Add
// New Line"), for the current cell (row, col): the row above must be complete, the cells the
// current column depends on must be filled, and a laterality column marks or clears the row's
// one mark. Nothing is trimmed: a blank counts as filled.
DxCheckOutcome checkDiagnosisRow(const DxCell& cell, int row, int col);

}  // namespace claims
