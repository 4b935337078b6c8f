/*
 * Decides from the texts of the diagnosis grid what should happen at the current cell.
 * checkDiagnosisRow first judges the row above, then the cells the current column depends on, and
 * hands a laterality column to markLaterality. The grid is read through DxCell and never written:
 * the caller has to carry out the returned outcome.
 */
#include "claims/DiagnosisRowCheck.h"

namespace claims {

namespace {

// Whether each cell of a row holds text, with the laterality cells reduced to a count from 0 to 4.
struct RowCells {
    bool diagnosis, icd, rvs, procedure, date;
    int marks;  // filled laterality cells
};

RowCells readRow(const DxCell& cell, int row) {
    const auto filled = [&](int col) { return !cell(row, col).isEmpty(); };
    RowCells r{filled(DxFinalDiagnosis), filled(DxIcd),           filled(DxRvs),
               filled(DxProcedure),      filled(DxOperationDate), 0};
    // Relies on the laterality columns being numbered consecutively from DxLeft to DxNone.
    for (int col = DxLeft; col <= DxNone; ++col)
        r.marks += filled(col) ? 1 : 0;
    return r;
}

// Leaves the laterality texts unset, so a refusal never alters the marks of the current row.
DxCheckOutcome refuse(const QString& message, std::optional<int> row, std::optional<int> col,
                      bool focus = true) {
    return DxCheckOutcome{message, row, col, focus, std::nullopt};
}

// The first matching case wins, so their order decides the message. A row with just a final
// diagnosis passes the earlier cases and is refused for its missing ICD code, with the cell moved
// there.
std::optional<DxCheckOutcome> checkRowAbove(const DxCell& cell, int p) {
    const RowCells a = readRow(cell, p);
    const bool noText = !a.diagnosis && !a.icd && !a.rvs && !a.procedure && !a.date;
    const bool procedureDetails = a.rvs && a.procedure && a.date;
    if (noText && a.marks < 4)
        return refuse(QStringLiteral("Please complete the list above to proceed."), p, {});
    if (procedureDetails && a.marks == 0 && (!a.diagnosis || !a.icd))
        return refuse(
            QStringLiteral("No Laterality. Please do not leave it blank else select NONE"), p, {});
    if (!a.diagnosis && a.icd && procedureDetails && a.marks > 0)
        return refuse(
            QStringLiteral("No Final Diagnosis. Please do not leave it blank else type N/A"), p,
            DxFinalDiagnosis);
    if (a.diagnosis && !a.icd)
        return refuse(QStringLiteral("No ICD10-Code. Please do not leave it blank else type N/A"),
                      p, DxIcd);
    if (a.icd && a.rvs && !a.procedure && !a.date && a.marks < 4)
        return refuse(QStringLiteral("Incomplete Procedure details. Please do not leave these "
                                     "blank else type N/A"),
                      p, {});
    return std::nullopt;
}

// Exactly one blank among RVS, procedure and date sends the cell to that column; with two or three
// blank the message stands alone, without a move or focus.
DxCheckOutcome markLaterality(const DxCell& cell, int r, int c) {
    const bool rvs = !cell(r, DxRvs).isEmpty();
    const bool procedure = !cell(r, DxProcedure).isEmpty();
    const bool date = !cell(r, DxOperationDate).isEmpty();
    if (!rvs && procedure && date)
        return refuse(QStringLiteral("You can't proceed if the RVS is blank."), {}, DxRvs);
    if (rvs && !procedure && date)
        return refuse(QStringLiteral("You can't proceed if the Procedure is blank."), {},
                      DxProcedure);
    if (rvs && procedure && !date)
        return refuse(QStringLiteral("You can't proceed if Date of procedure is blank."), {},
                      DxOperationDate);
    if (!(rvs && procedure && date))
        return refuse(QStringLiteral("You can't proceed if one of the following are blank: "
                                     "RVS/Procedure/Date of Procedure."),
                      {}, {}, false);
    const bool marked = cell(r, c) == LateralityMark;
    std::array<QString, 4> marks;
    // The other three texts stay empty, so writing all four keeps a single mark. With DxRight (7)
    // the index is 1: Right gets "X", or is cleared if it already had it.
    marks[c - DxLeft] = marked ? QString() : LateralityMark;
    DxCheckOutcome out;
    out.col = DxNone;
    out.laterality = marks;
    return out;
}

}  // namespace

DxCheckOutcome checkDiagnosisRow(const DxCell& cell, int r, int c) {
    const int p = r - 1;
    // Row 1 has just the header above it, so there is nothing to complete first.
    if (r != 1) {
        if (auto refused = checkRowAbove(cell, p))
            return *refused;
    }
    switch (c) {
        case DxFinalDiagnosis:
        case DxIcd:
        case DxRvs:
            // Catches rows that checkRowAbove lets through, such as one where just the procedure
            // is filled.
            if (r != 1 && cell(p, DxFinalDiagnosis).isEmpty() && cell(p, DxIcd).isEmpty() &&
                cell(p, DxRvs).isEmpty())
                return refuse(
                    QStringLiteral("You can't proceed on the next line if the ICD-10 or RVS "
                                   "code is blank!"),
                    p, {});
            return {};
        case DxProcedure:
            // Columns are filled left to right: the procedure needs the RVS, and the date below
            // needs the procedure.
            if (cell(r, DxRvs).isEmpty())
                return refuse(QStringLiteral("You can't proceed if the RVS is blank!"), {}, DxRvs);
            return {};
        case DxOperationDate:
            if (cell(r, DxProcedure).isEmpty())
                return refuse(QStringLiteral("You can't proceed if the Procedure is blank!"), {},
                              DxProcedure);
            return {};
        case DxLeft:
        case DxRight:
        case DxBoth:
        case DxNone:
            return markLaterality(cell, r, c);
        default:
            return {};
    }
}

}  // namespace claims
