// Claim Form 1: the member's confinements in other hospitals (a grid with its cell editors)
// and the member's earlier availments.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "claims/Form1Reads.h"
#include "claims/Form1Rules.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/widgets/AmountBox.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/PasteRule.h"
#include "members/frmForm1Entry.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/controls/MemberPicker.h"
#include "state/Lifetime.h"
#include "ui/EditEnd.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"

namespace members {

namespace {

// Includes the locked key columns 10 and 11. MoveToNextCell skips those, so column 9 is in effect
// the last one it can stop at.
constexpr int kOtherHospitalLastCol = 11;

// A null becomes "0" or an empty text as the caller asks; other values go through variantText.
QString otherHospitalCellOf(const data::RecordSet& rs, int row, int column, bool zeroWhenNull) {
    const QVariant v = rs.at(row, column);
    if (!v.isValid() || v.isNull()) {
        return zeroWhenNull ? QStringLiteral("0") : QString();
    }
    return data::variantText(v);
}

}  // namespace

void frmForm1Entry::formatOtherHospitalGrid() {
    blnColLocked.fill(false);
    intColType.fill(0);
    for (int c : {0, 10, 11}) {
        blnColLocked[c] = true;
    }
    // Columns 1 and 2, the period and the hospital name, get type 1 and the amounts in 3 to 9 get
    // type 2. cellKept divides the columns at the same place, so a new column has to be fitted
    // into both.
    for (int c = 1; c <= 9; ++c) {
        intColType[c] = c <= 2 ? 1 : 2;
    }
    geList->setCols(12);
    geList->setRows(2);
    geList->setFixedRows(1);
    geList->setFixedCols(1);
    geList->setFormatString(
        QStringLiteral("|^Confinement Period |^Hospital Name |^Room and Board|^Drugs and Medicine "
                       "|^Xray/Labs/Others |^O.R. Fee |^Physician Fee |^Surgeon Fee |^Anes Fee"));
    geList->setCols(12);  // the two hidden key columns after the captioned ones
    const int widths[] = {300, 2500, 3500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 0, 0};
    for (int c = 0; c < 12; ++c) {
        geList->setColWidth(c, widths[c]);
    }
}

// Both editors are hidden first, as the cell they stand over may hold another row's data after the
// reload. With no stored rows the grid keeps one blank row for typing.
void frmForm1Entry::LoadOtherHospitalGrid() {
    txtEntry->hide();
    txtMBCondate->hide();
    const data::RecordSet rs =
        claims::form1::readOtherHospitals(data::connection(), txtMemNumber->text());
    geList->setRows(2);
    for (int c = 0; c < geList->Cols(); ++c) {
        geList->setTextMatrix(1, c, QString());
    }
    if (rs.recordCount() == 0) {
        return;
    }
    geList->setRows(rs.recordCount() + 1);
    for (int r = 0; r < rs.recordCount(); ++r) {
        const int row = r + 1;
        geList->setTextMatrix(row, 0, QString::number(row));
        for (int c = 0; c < 10; ++c) {
            // Record columns 0 to 9 land in grid columns 1 to 10, the last being the hidden member
            // key. Nulls in record columns 6 to 8, the physician, surgeon and anesthesia fees in
            // grid columns 7 to 9, show as "0"; other nulls stay blank.
            geList->setTextMatrix(row, c + 1, otherHospitalCellOf(rs, r, c, c >= 6 && c <= 8));
        }
        const QString order = otherHospitalCellOf(rs, r, 10, false);
        // A row stored without an order number takes its grid position, so the third row gets "3".
        // cmdDelete_Click and otherHospitalRows read the order from this column.
        geList->setTextMatrix(row, 11, order.isEmpty() ? QString::number(row) : order);
    }
    geList->setEnabled(true);
}

// Puts the fitting editor exactly over the current cell: txtMBCondate for the period in column 1,
// txtEntry for the rest. The heading row, a column outside blnColLocked and a locked column open
// nothing.
void frmForm1Entry::openCellEditor() {
    const int row = geList->Row();
    const int col = geList->Col();
    if (row < 1 || col < 0 || col >= int(blnColLocked.size()) || blnColLocked[col]) {
        return;
    }
    QLineEdit* editor = col == 1 ? txtMBCondate : txtEntry;
    // The hospital's name is a text, the cells after it amounts.
    ui::setPasted(*txtEntry, col == 2 ? ui::Pasted::Text : ui::Pasted::Figure);
    const QString text = geList->TextMatrix(row, col);
    // setText also resets the editor's modified flag, so cellCommitted treats an editor that was
    // opened but not typed in as having nothing to keep.
    editor->setText(col == 1 && text.isEmpty() ? claims::form1::kBlankPeriod : text);
    QTableWidget* table = geList->table();
    const QRect cell = table->visualRect(table->model()->index(row, col));
    // visualRect answers in the coordinates of the table's viewport, so the corner is converted to
    // those of geList before the editor is placed.
    const QPoint at = table->viewport()->mapTo(geList, cell.topLeft());
    editor->setGeometry(at.x(), at.y(), cell.width() - 1, cell.height() - 1);
    editor->show();
    editor->raise();
    editor->selectAll();
    editor->setFocus();
}

// Writes the editor's text to the current cell and returns false when the text is refused, which
// keeps the caller from moving on. The target is the grid's current row and column, so this must
// run before either of them changes.
bool frmForm1Entry::cellKept(QLineEdit* editor) {
    const int row = geList->Row();
    const int col = geList->Col();
    if (editor == txtMBCondate) {
        // The period editor belongs to column 1 alone; with the grid on another column there is
        // nothing to write.
        if (col != 1) {
            return true;
        }
        geList->setTextMatrix(row, 1, txtMBCondate->text());
        if (claims::form1::otherHospitalPeriodValid(geList->TextMatrix(row, 1))) {
            return true;
        }
        ui::sayRefusalOnce(txtMBCondate, QStringLiteral("Invalid Date Format"), cellRefusalSaid_,
                           ui::vbInformation + ui::vbOKOnly);
        return false;
    }
    if (col == 1 || col == 2) {
        geList->setTextMatrix(row, col, txtEntry->text());
    } else if (col >= 3 && col <= 9) {
        // Every key was taken; a text that is no amount is refused here, the editor keeping it.
        const QString field = QStringLiteral("%1 (row %2)")
                                  .arg(geList->TextMatrix(0, col).trimmed(), QString::number(row));
        // The amount is checked before the write, so after a refusal the grid still holds the
        // former amount and the editor the refused text. The field name gives the heading and row,
        // as in "Drugs and Medicine (row 2)".
        const QString refusal = ui::amountBoxRefusal(field, txtEntry->text());
        if (!refusal.isEmpty()) {
            ui::sayRefusalOnce(txtEntry, refusal, cellRefusalSaid_);
            return false;
        }
        geList->setTextMatrix(row, col, claims::form1::amountCellText(txtEntry->text()));
    }
    return true;
}

bool frmForm1Entry::cellCommitted(QLineEdit* editor) {
    // Open also while the clerk is on another tab page: a save takes it.
    if (editor->isHidden() || !editor->isModified()) {
        // isHidden() reports an editor that was itself hidden, whereas isVisible() would also be
        // false for one on a tab page that is not showing.
        return true;
    }
    if (!cellKept(editor)) {
        return false;
    }
    // Cleared once the cell has the text, so a second save does not write the same edit again.
    editor->setModified(false);
    return true;
}

// The text is stored before the move, because cellKept writes to whichever cell is current. A
// refusal leaves the grid position and the editor as they are.
void frmForm1Entry::confirmEntry() {
    if (cellKept(txtEntry)) {
        MoveToNextCell();
        openCellEditor();
    }
}

void frmForm1Entry::confirmPeriod() {
    if (cellKept(txtMBCondate)) {
        MoveToNextCell();
        openCellEditor();
    }
}

// Tells MoveToNextCell whether a row can be entered: an earlier row needs a hospital name, the
// last row will do even when blank, and a row past the end will not. With Rows() at 4, row 3 is
// accepted and row 4 is not.
bool frmForm1Entry::CompleteRow(int row) const {
    const int last = geList->Rows() - 1;
    if (row < last) {
        return !geList->TextMatrix(row, 2).isEmpty();
    }
    return row == last;
}

void frmForm1Entry::MoveToNextCell() {
    const int r = geList->Row();
    const int c = geList->Col();
    int target = c;
    // Without a hospital name the cursor stays where it is, except from column 1, which must lead
    // on to the name in column 2.
    if (!geList->TextMatrix(r, 2).isEmpty() || c == 1) {
        target = -1;
        for (int next = c + 1; next <= kOtherHospitalLastCol; ++next) {
            if (!blnColLocked[next]) {
                target = next;
                break;
            }
        }
        // No open column is left to the right, so entry goes on in column 1 of another row. From
        // row 3, column 9, with Rows() at 4, CompleteRow(4) is false: the grid grows to 5 rows and
        // row 4 becomes current, numbered "4".
        if (target < 0) {
            target = 1;
            if (CompleteRow(r + 1)) {
                geList->setRow(r + 1);
            } else {
                geList->setRows(geList->Rows() + 1);
                const int added = geList->Rows() - 1;
                geList->setRow(added);
                geList->setTextMatrix(added, 0, QString::number(added));
            }
        }
    }
    geList->setCol(target);
}

// Arrow keys move one cell within rows 1 to the last and columns 1 to 11. At an edge, or for
// another key, it returns before the editors are touched.
void frmForm1Entry::moveEditor(int key) {
    const int r = geList->Row();
    const int c = geList->Col();
    if (key == Qt::Key_Up && r > 1) {
        geList->setRow(r - 1);
    } else if (key == Qt::Key_Down && r < geList->Rows() - 1) {
        geList->setRow(r + 1);
    } else if (key == Qt::Key_Right && c < kOtherHospitalLastCol) {
        geList->setCol(c + 1);
    } else if (key == Qt::Key_Left && c > 1) {
        geList->setCol(c - 1);
    } else {
        return;
    }
    // Both are hidden because the new cell may need the other editor, and openCellEditor only
    // shows the one it picks.
    txtEntry->hide();
    txtMBCondate->hide();
    openCellEditor();
}

// Deletes the current row: a stored row goes from the table at once (the rows after it move
// up one, in the table and in the grid alike, so that each keeps its own key); a row only in
// the grid goes from the grid.
void frmForm1Entry::cmdDelete_Click() {
    const int r = geList->Row();
    if (r < 1) {
        return;
    }
    try {
        const QString member = geList->TextMatrix(r, 10).trimmed();
        const int order = geList->TextMatrix(r, 11).trimmed().toInt();
        data::Db& db = data::connection();
        if (!member.isEmpty() && order > 0 &&
            claims::form1::otherHospitalStored(db, member, order)) {
            // Finds the highest order number among this row and those below, so that the delete
            // knows how far the stored rows have to move up. Deleting order 2 above orders 3 and 4
            // passes 2 and 4. A blank order reads as 0 and does not count.
            int lastOrder = order;
            for (int i = r + 1; i < geList->Rows(); ++i) {
                lastOrder = std::max(lastOrder, geList->TextMatrix(i, 11).trimmed().toInt());
            }
            claims::form1::deleteOtherHospital(db, member, order, lastOrder);
        }
    } catch (const std::exception& e) {
        showError(e);
        // The table is changed before the grid, so a failed delete leaves the grid showing what it
        // showed.
        return;
    }
    // Two rows are the heading and a single entry, which is blanked rather than removed so that
    // there is still a row to type in.
    if (geList->Rows() == 2) {
        for (int c = 1; c <= 10; ++c) {
            geList->setTextMatrix(1, c, QString());
        }
        return;
    }
    geList->RemoveItem(r);
    txtEntry->hide();
    // The rows from r on have moved up one, so their captions and order numbers are set to the new
    // positions, matching the shift made in the table. A blank order stays blank.
    for (int i = r; i < geList->Rows(); ++i) {
        geList->setTextMatrix(i, 0, QString::number(i));
        if (!geList->TextMatrix(i, 11).trimmed().isEmpty()) {
            geList->setTextMatrix(i, 11, QString::number(i));
        }
    }
}

QList<claims::form1::OtherHospitalRow> frmForm1Entry::otherHospitalRows() const {
    QList<claims::form1::OtherHospitalRow> rows;
    for (int i = 1; i < geList->Rows(); ++i) {
        claims::form1::OtherHospitalRow row;
        const QString order = geList->TextMatrix(i, 11).trimmed();
        // A row not yet stored has no order and takes its grid position, so a new fourth row is
        // saved as 4.
        row.orderNumber = order.isEmpty() ? i : order.toInt();
        row.period = geList->TextMatrix(i, 1);
        row.hospitalName = geList->TextMatrix(i, 2);
        row.roomAndBoard = geList->TextMatrix(i, 3);
        row.drugs = geList->TextMatrix(i, 4);
        row.others = geList->TextMatrix(i, 5);
        row.orFee = geList->TextMatrix(i, 6);
        row.physicianFee = geList->TextMatrix(i, 7);
        row.surgeonFee = geList->TextMatrix(i, 8);
        row.anesFee = geList->TextMatrix(i, 9);
        rows << row;
    }
    return rows;
}

void frmForm1Entry::initGridMember() {
    grdMemberAccountList->setCols(9);
    grdMemberAccountList->setFixedCols(0);
    grdMemberAccountList->setFormatString(
        QStringLiteral("^Adm. No. |<Patient Name |^Adm. Date |^Dcr. Date |>Room and Board "
                       "|>Medicine and Drugs |>Others |>OR |>Outside Med"));
    const int widths[] = {1000, 3000, 1200, 1200, 1500, 1500, 1500, 1500, 1500};
    for (int c = 0; c < 9; ++c) {
        grdMemberAccountList->setColWidth(c, widths[c]);
    }
}

// Shows the earlier availments of one member, or a single blank row when there are none.
void frmForm1Entry::SearchMemberAccount(const QString& memberNumber) {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetMemberAccount"), {memberNumber});
    if (rs.recordCount() == 0) {
        grdMemberAccountList->setRows(2);
        for (int c = 0; c < grdMemberAccountList->Cols(); ++c) {
            grdMemberAccountList->setTextMatrix(1, c, QString());
        }
        initGridMember();
        return;
    }
    grdMemberAccountList->setFixedCols(0);
    data::setDataSource(*grdMemberAccountList, rs);
    // Called after the rows are bound, so that the captions and widths set there are the ones that
    // stand.
    initGridMember();
    grdMemberAccountList->setEnabled(true);
}

// A number already typed is searched directly; the member picker opens only when the box is empty.
void frmForm1Entry::cmdMemberNumber_Click() {
    try {
        if (!txtMemberNumber->text().isEmpty()) {
            SearchMemberAccount(txtMemberNumber->text());
            return;
        }
        const QString code = QString::number(memberTypeCodeOf(cmbType->currentIndex()));
        const QString chosen = state::ensure(outside::components().objMemberPicker)
                                   .PickMember(QString(), code.trimmed());
        if (chosen.isEmpty()) {
            cmdMemberNumber->setFocus();
            return;
        }
        SearchMemberAccount(chosen);
        // Filled after the search, so a search that fails leaves the box empty and the next click
        // opens the picker again.
        txtMemberNumber->setText(chosen);
    } catch (const std::exception& e) {
        showError(e);
    }
}

}  // namespace members
