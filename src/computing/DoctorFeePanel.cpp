/*
 * Runs the grid of a claim's doctors inside a computation window: codes are typed or picked, fees
 * looked up, roles given from a menu and the insurer's fees summed into the total box. The cells
 * hold the figures; beside them rowDoctors_ records the doctor of a row and setFees_ whether its
 * insurer's fee counts as settled, both indexed by grid row. The window's rules decide the columns
 * and the steps that differ. layOut has to come before load, which fills the columns it shaped,
 * and cells and saveRows read the grid back for computing and storing.
 */
#include "computing/DoctorFeePanel.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "computation/BilledDoctorFees.h"
#include "computation/CaseRateSpread.h"
#include "computation/ComputationLookups.h"
#include "computation/ComputationStore.h"
#include "computation/DoctorFeeRule.h"
#include "computation/DoctorFeeShare.h"
#include "computing/ComputationKit.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_Fees.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/controls/DoctorPicker.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {

// The designed width of the grid, in twips.
constexpr int kGridWidth = 9000;
// Two decimals and no thousands separator: 1234.5 becomes 1234.50.
const QString kFee = QStringLiteral("########0.00");

// The first letter picks the name and the rest is the number: "S2" finds S at 1 and gives "Surgeon
// 2". A role that is not empty must begin with P, S, C or A, since the index is used without a
// check.
QString roleCaption(const QString& role) {
    if (role.isEmpty()) {
        return {};
    }
    const QString names[] = {QStringLiteral("Physician"), QStringLiteral("Surgeon"),
                             QStringLiteral("Cardiologist"), QStringLiteral("Anesthesiologist")};
    const QString name = names[QStringLiteral("PSCA").indexOf(role.front())];
    return role.size() == 1 ? name : name + QLatin1Char(' ') + role.mid(1);
}

}  // namespace

// The grid and the total box are held by reference and must live as long as the panel, which is a
// child of the owner. The rules are moved in before buildMenu reads their role items.
DoctorFeePanel::DoctorFeePanel(QWidget& owner, outside::EntryGrid& grid, QLineEdit& total,
                               Rules rules)
    : QObject(&owner), owner_(owner), grid_(grid), total_(total), rules_(std::move(rules)) {
    buildMenu();
    connect(&grid_, &outside::EntryGrid::RowChanged, this, [this] { recomputeRow(grid_.Row()); });
    connect(&grid_, &outside::EntryGrid::EditEnded, this, [this](int) {
        // A code left in column 0 brings the row's fee in line with its parts; the total is
        // refreshed after an edit in whatever column.
        if (grid_.Col() == 0 && !grid_.Text().isEmpty()) {
            recomputeRow(grid_.Row());
        }
        showTotal();
    });
    // An insurer's fee typed on a row: its case-rate parts follow it, so that the row keeps the
    // fee typed when it becomes current again and the save stores parts that add up to it.
    connect(&grid_, &outside::EntryGrid::CellChanged, this, [this] {
        // Marking the fee as set matters most for a typed 0, which feesOfUnitsWhereNone would
        // otherwise take for a fee still to be computed.
        if (grid_.Col() == 3) {
            setFee(grid_.Row(), true);
            partsFollowFee(grid_.Row());
            showTotal();
        } else if (rules_.shape == Rules::Shape::CaseParts &&
                   (grid_.Col() == 4 || grid_.Col() == 5)) {
            setFee(grid_.Row(), true);  // the fee of the parts typed
        } else if (grid_.Col() == 2) {
            shareActual(grid_.Row());  // a role's part of a doctor billed once
        }
    });
    connect(&grid_, &outside::EntryGrid::KeyPress, this,
            [this](int& key) { guarded([this, &key] { keyPressed(key); }); });
    connect(&grid_, &outside::EntryGrid::CodeEntered, this, [this] {
        guarded([this] {
            // A window may put its own look-up in place of the panel's.
            if (rules_.lookUp) {
                rules_.lookUp();
            } else {
                lookUp();
            }
        });
    });
}

// Each entry is an action's object name and the role code it gives. The names must be unique,
// because the mouse handler finds the actions by them. The empty code takes a role away.
std::vector<std::pair<const char*, const char*>> DoctorFeePanel::inPatientRoleItems() {
    return {
        {"mnuBlank", ""},   {"mnuPhysician", "P"},   {"mnuSurgeon", "S"},   {"mnuCardio", "C"},
        {"mnuAnes", "A"},   {"mnuPhysician2", "P2"}, {"mnuSurgeon2", "S2"}, {"mnuCardio2", "C2"},
        {"mnuAnes2", "A2"}, {"mnuPhysician3", "P3"}, {"mnuSurgeon3", "S3"}, {"mnuCardio3", "C3"},
        {"mnuAnes3", "A3"}, {"mnuPhysician4", "P4"}, {"mnuSurgeon4", "S4"}, {"mnuCardio4", "C4"},
        {"mnuAnes4", "A4"}, {"mnuPhysician5", "P5"}, {"mnuSurgeon5", "S5"}, {"mnuAnes5", "A5"}};
}

// The opposite direction of recomputeRow: here the fee in column 3 is given and columns 4 and 5
// are worked out from it. Layouts without parts, the caption row and rows past the end are passed
// over.
void DoctorFeePanel::partsFollowFee(int row) {
    if (rules_.shape != Rules::Shape::CaseParts || row < 1 || row >= grid_.Rows()) {
        return;
    }
    const computation::CaseParts parts = computation::casePartsOfTypedFee(
        grid_.TextMatrix(row, 3), grid_.TextMatrix(row, 5), !oneCaseRate());
    grid_.setTextMatrix(row, 4, parts.firstCase);
    grid_.setTextMatrix(row, 5, parts.secondCase);
}

// Key 13 is Enter; other keys only refresh the total. The key comes by reference, so setting it to
// 0 swallows it.
void DoctorFeePanel::keyPressed(int& key) {
    if (key == 13) {
        const int row = grid_.Row();
        if (grid_.Col() == 0) {
            if (!enterCode()) {
                key = 0;  // the doctor list closed without a choice: the screen stays as it was
                return;
            }
        } else if (grid_.Col() == 3) {
            // Must come before recomputeRow below, which builds the fee from the parts. A 5000
            // typed over parts of 3000 and 1000 would otherwise turn back into 4000.
            partsFollowFee(row);  // the fee as typed stands
        }
        if (rules_.remindOnEveryEnter) {
            remindAccreditation(row);
        }
        recomputeRow(row);
    }
    showTotal();
}

void DoctorFeePanel::layOut(bool actualEditable) {
    // The marks belong to the rows of the previous layout, and each layout starts again with a
    // single blank row.
    setFees_.clear();
    if (rules_.shape == Rules::Shape::Oldest) {
        layOutOneFee(actualEditable, rules_.ownFeeColumn);
    } else if (rules_.shape == Rules::Shape::NoCaseParts) {
        // Code, name, actual, insurer's fee, role and a hidden working column.
        layOutOneFee(actualEditable, true);
    } else {
        layOutCaseParts(actualEditable);
    }
    // The caption row; the code is typed (or looked up with the column's button) like any cell.
    grid_.setFixedCols(0);
    grid_.setFixedRows(1);
    grid_.SetColumnKind(0, outside::EntryGrid::CodeText);
    grid_.SetLookupColumn(0, 1);
    // A fee typed is taken whole or refused with the reason, never cut to the cell's width: the
    // fee cells take any length and refuse what no fee is (no amount, a negative fee, more than
    // two decimals, more than the one limit of a cell's amount).
    const int lastFee = rules_.shape == Rules::Shape::CaseParts ? 5 : 3;
    for (int c = 2; c <= lastFee; ++c) {
        grid_.SetColumnMaxLength(c, 0);
        // An empty answer from the check accepts the text; any other text is the reason for
        // refusing it.
        grid_.SetColumnCheck(
            c, [this, c](int row, const QString& text) { return feeRefusal(row, c, text); });
    }
}

QString DoctorFeePanel::feeRefusal(int row, int col, const QString& text) const {
    using Field = computation::DoctorFeeField;
    // Listed in column order from column 2, so col must lie between 2 and 5: column 3 reads
    // fields[1], the insurer's fee.
    const Field fields[] = {Field::Actual, Field::Insurer, Field::FirstCase, Field::SecondCase};
    const QString refusal = computation::doctorFeeRefusal(fields[col - 2], row, text);
    if (!refusal.isEmpty() || col != 2) {
        return refusal;
    }
    // A doctor billed once for several roles: a role's part is a part of his fee.
    if (const std::optional<ui::Money> fee = sharedFee(row);
        fee && ui::Money(computation::cellValue(text)) > *fee) {
        // Equal to the billed fee is still accepted; only a part above it is refused.
        return computation::rolePartAboveBilledFee(grid_.TextMatrix(row, 1), *fee);
    }
    return {};
}

// Gathers the insurer's fees of the other rows that have a code. The row itself is left out, so
// that its old fee does not count against its new one. No value means that the window sets no such
// limit or has no fee for it at present.
std::optional<ui::Money> DoctorFeePanel::caseRatesLeft(int row) const {
    const std::optional<ui::Money> fee =
        rules_.caseRatesFee ? rules_.caseRatesFee() : std::optional<ui::Money>();
    if (!fee) {
        return std::nullopt;
    }
    std::vector<ui::Money> taken;
    for (int r = 1; r < grid_.Rows(); ++r) {
        if (r != row && !grid_.TextMatrix(r, 0).trimmed().isEmpty()) {
            taken.push_back(ui::Money(computation::cellValue(grid_.TextMatrix(r, 3))));
        }
    }
    return computation::caseRatesFeeLeft(*fee, taken);
}

// The first row of a doctor carries his insurer's fee. If he stands on rows 1 and 3, row 3 is a
// further role and row 1 is not. A row without a doctor is never one.
bool DoctorFeePanel::furtherRole(int row) const {
    const std::vector<int> rows = rowsOfDoctor(doctorOfRow(row));
    return rows.size() > 1 && rows.front() != row;
}

// Puts back the insurer's fees that a computation wrote over on further roles. The list comes from
// cells(), whose entry 0 is grid row 1, hence r - 1.
void DoctorFeePanel::keepFurtherRoles(const std::vector<computation::DoctorFeeCells>& before) {
    for (int r = 1; r < grid_.Rows() && r <= static_cast<int>(before.size()); ++r) {
        if (furtherRole(r)) {
            grid_.setTextMatrix(r, 3, before[static_cast<std::size_t>(r - 1)].philHealth);
        }
    }
}

// The columns are code, name, actual fee, insurer's fee, first and second case's part, role and
// one hidden column. The role sits in column 6 here but in column 4 of the other layouts, which is
// why other methods ask roleColumn().
void DoctorFeePanel::layOutCaseParts(bool actualEditable) {
    grid_.setCols(8);
    grid_.setRows(2);
    grid_.setFormatString(rules_.heading);
    // A grid narrower than 9000 is laid out as if it were that wide. At 9000 this gives 9000 / 7 -
    // 75, rounded to 1211, so the code column gets 861 and the name 2422.
    const int w = static_cast<int>(ui::Round(std::max(grid_.Width(), kGridWidth) / 7.0 - 75));
    grid_.setColWidth(2, w);
    grid_.setColWidth(0, w - 350);
    grid_.setColWidth(1, 2 * w);
    for (int c = 3; c <= 5; ++c) {
        grid_.setColWidth(c, w);
    }
    grid_.setColWidth(6, 500);
    grid_.setColWidth(7, 0);
    for (int c = 2; c <= 5; ++c) {
        grid_.SetColumnKind(c, outside::EntryGrid::Amount);
    }
    grid_.SetColumnLocked(1, true);
    // Locks the column as a whole; openActualCells later opens single cells of it where the clerk
    // has to type.
    grid_.SetColumnLocked(2, !actualEditable);
    grid_.SetColumnLocked(6, true);
    grid_.SetColumnMaxLength(0, 15);
}

// The grid of one insurer's fee: the width's fifth less 75 twips for the fees, the role 500 twips,
// and where there is one, a hidden column after it (the oldest rules' doctor's own fee).
void DoctorFeePanel::layOutOneFee(bool actualEditable, bool hiddenColumn) {
    // Column 5 exists only with the hidden column, so code that writes to it has to know which
    // layout is in use.
    grid_.setCols(hiddenColumn ? 6 : 5);
    grid_.setRows(2);
    grid_.setFormatString(rules_.heading);
    grid_.SetColumnMaxLength(0, 15);
    // At the least width of 9000 this is 9000 / 5 - 75 = 1725, with 1375 for the code and 3450 for
    // the name.
    const int w = static_cast<int>(ui::Round(std::max(grid_.Width(), kGridWidth) / 5.0 - 75));
    grid_.setColWidth(2, w);
    grid_.setColWidth(0, w - 350);
    grid_.setColWidth(1, 2 * w);
    grid_.setColWidth(3, w);
    grid_.setColWidth(4, 500);
    grid_.SetColumnKind(2, outside::EntryGrid::Amount);
    grid_.SetColumnKind(3, outside::EntryGrid::Amount);
    grid_.SetColumnLocked(1, true);
    grid_.SetColumnLocked(2, !actualEditable);
    grid_.SetColumnLocked(4, true);
    if (hiddenColumn) {
        grid_.setColWidth(5, 0);
        grid_.SetColumnLocked(5, true);
    }
}

// Replaces the rows with the doctors recorded for the admission. layOut must have run, because the
// shape decides which columns are filled and where the role goes.
void DoctorFeePanel::load(const QString& idNum) {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetDoctorPF"), {idNum.trimmed()});
    rowDoctors_.clear();
    setFees_.clear();
    // With no doctors found the grid itself is not touched, so a blank row from layOut stays ready
    // for typing.
    if (rs.recordCount() == 0) {
        return;
    }
    // The fees of a stored computation are figures set, 0 included (the clerk's or a credit
    // memo's); a claim's doctors not yet computed have their fees of the units to come.
    const bool stored = computation::computationStoresDoctors(data::connection(), idNum);
    // Drops all but the caption row. rowDoctors_ gets an empty entry for it, so that a grid row
    // and its index in the list stay the same number.
    grid_.setRows(1);
    rowDoctors_ << QString();
    // In column order from column 2, read as amounts[c - 2]. Without case parts the loop stops at
    // column 3 and uses the first two.
    const char* amounts[] = {"Amount", "Davrelon", "FirstCase", "SecondCase"};
    for (data::RecordSet row = rs; !row.eof(); row.moveNext()) {
        const int r = grid_.Rows();
        grid_.setRows(r + 1);
        grid_.setTextMatrix(r, 0, row.text(QStringLiteral("DoctorID")));
        grid_.setTextMatrix(r, 1, row.text(QStringLiteral("DoctorName")));
        rowDoctors_ << row.text(QStringLiteral("DoctorID")).trimmed();
        setFee(r, stored);
        if (rules_.shape == Rules::Shape::Oldest) {
            // As the server holds them.
            grid_.setTextMatrix(r, 2, row.text(QStringLiteral("Amount")));
            grid_.setTextMatrix(r, 3, row.text(QStringLiteral("Davrelon")));
            grid_.setTextMatrix(r, 4, row.text(QStringLiteral("DocType")));
            continue;
        }
        for (int c = 2; c <= (rules_.shape == Rules::Shape::CaseParts ? 5 : 3); ++c) {
            grid_.setTextMatrix(
                r, c, ui::Format(row.toDouble(QString::fromLatin1(amounts[c - 2])), kFee));
        }
        grid_.setTextMatrix(r, roleColumn(), row.text(QStringLiteral("DocType")));
    }
    // Needs the whole grid filled, since it compares all the rows with the bill. Opening the cells
    // comes last and relies on rowDoctors_ being complete.
    keepFeesWithinBill(idNum);
    openActualCells();
}

// Entry i of both lists is grid row i + 1. Rows whose fees did not change are skipped, so their
// text stays exactly as loaded.
void DoctorFeePanel::keepFeesWithinBill(const QString& idNum) {
    const std::vector<computation::DoctorFeeRow> before = saveRows();
    const computation::DoctorFeesWithinBill within =
        computation::doctorFeesWithinBill(data::connection(), idNum, before, !oneCaseRate());
    for (std::size_t i = 0; i < within.rows.size(); ++i) {
        const computation::DoctorFeeRow& now = within.rows[i];
        const int r = static_cast<int>(i) + 1;
        if (now.actual == before[i].actual && now.philHealth == before[i].philHealth) {
            continue;
        }
        grid_.setTextMatrix(r, 2, now.actual);
        grid_.setTextMatrix(r, 3, now.philHealth);
        if (rules_.shape == Rules::Shape::CaseParts) {
            grid_.setTextMatrix(r, 4, now.firstCase);
            grid_.setTextMatrix(r, 5, now.secondCase);
        }
    }
    // Kept rather than shown, so that loading raises no message box; tellFeesWithinBill shows it
    // when the window asks.
    feesLoweredTold_ = computation::billedFeeChangesMessage(within.changes);
}

void DoctorFeePanel::tellFeesWithinBill() {
    // The exchange empties the stored text before the box opens, so a second call says nothing.
    const QString told = std::exchange(feesLoweredTold_, QString());
    if (!told.isEmpty()) {
        ui::MsgBox(told + QStringLiteral("\n\nSave stores them so."), ui::vbInformation,
                   QStringLiteral("Doctor's Fee Changed"));
    }
}

// Column 3 is overwritten from columns 4 and 5, so whoever sets the fee must set the parts as
// well. Layouts without parts keep the fee in the cell.
void DoctorFeePanel::recomputeRow(int row) {
    if (rules_.shape != Rules::Shape::CaseParts || row < 1 || row >= grid_.Rows()) {
        return;
    }
    grid_.setTextMatrix(
        row, 3, computation::insurerFeeOfParts(grid_.TextMatrix(row, 4), grid_.TextMatrix(row, 5)));
}

// Adds up column 3, the insurer's fees, not the actual fees of column 2.
void DoctorFeePanel::showTotal() {
    QStringList fees;
    for (int r = 1; r < grid_.Rows(); ++r) {
        fees << grid_.TextMatrix(r, 3);
    }
    total_.setText(
        ui::Format(computation::SumDoctorPhilHealthPF(fees), QStringLiteral("#######0.00")));
}

// Column 0 is left alone, as clearing starts at column 1. The doctor is noted before his entry is
// emptied, and his fee is shared out only afterwards, so that this row no longer counts among his
// roles.
void DoctorFeePanel::clearRow(int row) {
    const QString doctor = doctorOfRow(row);
    for (int c = 1; c < grid_.Cols(); ++c) {
        grid_.setTextMatrix(row, c, QString());
    }
    if (row < rowDoctors_.size()) {
        rowDoctors_[row].clear();
    }
    setFee(row, false);
    grid_.setCol(1);
    if (!doctor.isEmpty()) {
        shareFee(doctor, std::nullopt);  // his other roles take back his fee
    }
    openActualCells();
    showTotal();
}

// Answers from rowDoctors_, not from column 0, so a code still being typed does not count as a
// doctor. A row outside the list gives an empty string.
QString DoctorFeePanel::doctorOfRow(int row) const {
    return row >= 0 && row < rowDoctors_.size() ? rowDoctors_[row] : QString();
}

// An empty code matches nothing, so blank rows are never taken for several roles of one doctor.
// The rows come in ascending order, which furtherRole relies on to find the first.
std::vector<int> DoctorFeePanel::rowsOfDoctor(const QString& code) const {
    std::vector<int> rows;
    for (int r = 1; r < grid_.Rows() && !code.isEmpty(); ++r) {
        if (doctorOfRow(r) == code) {
            rows.push_back(r);
        }
    }
    return rows;
}

// The actual fee can be typed where a doctor has several roles to divide it among, or where the
// bill has no fee for him. Call it again whenever a doctor is put on a row or taken off, since
// that can change his other rows too.
void DoctorFeePanel::openActualCells() {
    for (int r = 1; r < grid_.Rows(); ++r) {
        grid_.SetCellOpen(r, 2, rowsOfDoctor(doctorOfRow(r)).size() > 1 || unbilledDoctor(r));
    }
}

// The two cheap tests come first, so the bill is looked up only for a row with a doctor in the
// layout with case parts.
bool DoctorFeePanel::unbilledDoctor(int row) const {
    const QString doctor = doctorOfRow(row);
    return rules_.shape == Rules::Shape::CaseParts && !doctor.isEmpty() &&
           !computation::billedDoctorFee(data::connection(), rules_.admission(), doctor);
}

// No value can mean two things: the doctor has fewer than two rows, or he has several but no
// billed fee.
std::optional<ui::Money> DoctorFeePanel::sharedFee(int row) const {
    const QString doctor = doctorOfRow(row);
    if (rowsOfDoctor(doctor).size() < 2) {
        return std::nullopt;
    }
    return computation::billedDoctorFee(data::connection(), rules_.admission(), doctor);
}

// Divides a doctor's billed fee among his rows, keeping the part in the grid row fixed if one is
// given. Say 10000 is billed and rows 2 and 4 hold 6000 and 4000: typing 7000 on row 4 passes on
// the parts 6000 and 7000 with position 1 as the fixed one.
void DoctorFeePanel::shareFee(const QString& code, std::optional<int> fixed) {
    const std::vector<int> rows = rowsOfDoctor(code);
    const std::optional<ui::Money> fee =
        rows.empty() ? std::nullopt
                     : computation::billedDoctorFee(data::connection(), rules_.admission(), code);
    if (!fee) {
        return;  // no row left, or no bill line to share
    }
    std::vector<ui::Money> parts;
    std::optional<std::size_t> at;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        parts.push_back(ui::Money(computation::cellValue(grid_.TextMatrix(rows[i], 2))));
        // fixed is a grid row, whereas at is its position in rows; the two must not be mixed up.
        if (fixed && rows[i] == *fixed) {
            at = i;
            parts[i] = std::min(parts[i], *fee);  // a part is never more than the fee
        }
    }
    const std::optional<std::vector<ui::Money>> shared =
        computation::rolePartsOfFee(*fee, parts, at);
    // When no division comes back, the cells keep what they hold.
    for (std::size_t i = 0; shared && i < rows.size(); ++i) {
        grid_.setTextMatrix(rows[i], 2, ui::Format((*shared)[i], kFee));
    }
}

// Does nothing for a doctor with a single row, whose typed fee is not tied to other rows.
void DoctorFeePanel::shareActual(int row) {
    const QString doctor = doctorOfRow(row);
    if (rowsOfDoctor(doctor).size() > 1) {
        shareFee(doctor, row);
    }
}

// The doctor of the code fills the row: code, name, the actual fee and the insurer's fee
// already recorded for the admission, of the row's role when it has one.
bool DoctorFeePanel::fillDoctor(int row, const QString& code) {
    outside::DoctorStore& store = state::ensure(outside::components().objDoctorStore);
    bool found = false;
    if (!code.isEmpty()) {
        store.FindDoctor(code, &found);
    }
    // Nothing has been written up to here, so an unknown or empty code leaves the row as it was.
    if (!found) {
        return false;
    }
    grid_.setTextMatrix(row, 0, store.DoctorCode());
    grid_.setTextMatrix(row, 1, store.DoctorName());
    // Needs the new code in column 0, from which it reads the doctor.
    fillFees(row);
    // Column 5 is the doctor's own fee only in this layout, and only if the rules ask for that
    // column.
    if (rules_.actualAsOwnFee && rules_.shape == Rules::Shape::Oldest && rules_.ownFeeColumn) {
        grid_.setTextMatrix(row, 5, grid_.TextMatrix(row, 2));
    }
    // Where the reminder comes at every Enter, keyPressed gives it, and giving it here too would
    // show it twice.
    if (!rules_.remindOnEveryEnter && rules_.shape != Rules::Shape::Oldest) {
        remindAccreditation(row);
    }
    recomputeRow(row);
    showTotal();
    return true;
}

// Registers the doctor on the row and works out both of his fees. A doctor already on other rows
// is given what they leave of his billed fee; a new one gets his recorded fees, the insurer's
// within what the case rates have left.
void DoctorFeePanel::fillFees(int row) {
    const QString id = rules_.admission();
    const QString doctor = grid_.TextMatrix(row, 0).trimmed();
    // add() lengthens the grid but not this list, so it is filled up before being indexed.
    while (rowDoctors_.size() < grid_.Rows()) {
        rowDoctors_ << QString();
    }
    const QString replaced = rowDoctors_[row];
    rowDoctors_[row] = doctor;
    setFee(row, false);  // the fees of a doctor put on the row are his own
    // The row already belongs to the new doctor, so the replaced one's fee is divided among his
    // remaining rows only. Entering the same code again skips this.
    if (!replaced.isEmpty() && replaced != doctor) {
        shareFee(replaced, std::nullopt);
    }
    const QString role = roleOf(row);
    // The third argument chooses the fee: 1 asks for the actual one, 2 further down for the
    // insurer's.
    ui::Money actual = modTemp::GetDoctorPF(id, doctor, 1, role);
    std::vector<ui::Money> others;
    for (const int r : rowsOfDoctor(doctor)) {
        // The row was registered above and so is among the doctor's rows; its old amount must not
        // count as another role's.
        if (r != row) {
            others.push_back(ui::Money(computation::cellValue(grid_.TextMatrix(r, 2))));
        }
    }
    ui::Money insurer;
    if (!others.empty()) {
        // A further role of a doctor billed once: what his fee leaves after his other roles, and
        // none of the insurer's fee, which his first role holds.
        const computation::RoleFees fees = computation::addedRoleFees(
            computation::billedDoctorFee(data::connection(), id, doctor).value_or(actual), others);
        actual = fees.actual;
        insurer = fees.insurer;
    } else {
        insurer = computation::roleInsurerFee(modTemp::GetDoctorPF(id, doctor, 2, role), {}, actual,
                                              caseRatesLeft(row));
    }
    grid_.setTextMatrix(row, 2, ui::Format(actual, kFee));
    grid_.setTextMatrix(row, 3, ui::Format(insurer, kFee));
    if (rules_.shape == Rules::Shape::CaseParts) {
        // The insurer's fee the rule gives, its parts following it (the first case's).
        const computation::CaseParts parts =
            computation::casePartsOfTypedFee(grid_.TextMatrix(row, 3), QString(), !oneCaseRate());
        grid_.setTextMatrix(row, 4, parts.firstCase);
        grid_.setTextMatrix(row, 5, parts.secondCase);
    }
    // One more row of this doctor, or one less of the replaced one, can change which actual fees
    // may be typed.
    openActualCells();
}

// An empty code clears the row and counts as done. False comes only from fillDoctor and tells
// keyPressed to swallow the Enter.
bool DoctorFeePanel::enterCode() {
    const int row = grid_.Row();
    const QString typed = grid_.TextMatrix(row, 0).trimmed();
    if (typed.isEmpty()) {
        clearRow(row);
        return true;
    }
    return fillDoctor(row, outside::doctorOfTypedCode(typed));
}

void DoctorFeePanel::lookUp() {
    const int row = grid_.Row();
    if (row < 1 || row >= grid_.Rows()) {
        return;
    }
    // A blank cell on a row that still has a code is taken as removing the doctor, so the doctor
    // list is not opened.
    if (grid_.Text().trimmed().isEmpty() && !grid_.TextMatrix(row, 0).trimmed().isEmpty()) {
        clearRow(row);
    } else if (!fillDoctor(row,
                           state::ensure(outside::components().objDoctorPicker).PickDoctor({}))) {
        return;  // the doctor list closed without a choice: the screen stays as it was
    }
    // computeByRelativeUnits is called without a test, so the rules must supply it.
    feesOfUnitsForRow(row, rules_.computeByRelativeUnits);
}

void DoctorFeePanel::remindAccreditation(int row) {
    const QString code = grid_.TextMatrix(row, 0).trimmed();
    if (code.isEmpty()) {
        return;
    }
    const QString expiry = mdlMembers::GetDoctorPHICExpiryDate(code);
    // The second text is an empty date mask, which holds no date to count from.
    if (expiry.trimmed().isEmpty() || expiry == QLatin1String("  /  /    ")) {
        return;
    }
    // Counted from the server's date, not this computer's; the number is negative once the expiry
    // has passed.
    const qint64 daysLeft = state::hospital().datServerDate.date().daysTo(ui::DateValue(expiry));
    // The hospital's days before an expiry to remind of it; 30 when not set.
    const QString prompt = mdlMembers::GetDaysToPromptPFExpiry().trimmed();
    const computation::AccreditationReminder reminder =
        computation::accreditationReminder(daysLeft, prompt.isEmpty() ? 30.0 : ui::Val(prompt));
    if (reminder != computation::AccreditationReminder::None) {
        ui::MsgBox(
            computation::accreditationReminderText(reminder, grid_.TextMatrix(row, 1), expiry),
            ui::vbOKOnly + ui::vbExclamation, QStringLiteral("REMINDERS!!"));
    }
}

// A new row is added only when the last one has a code, so repeated clicks do not pile up blank
// rows. The message is for a grid whose single row is still blank.
void DoctorFeePanel::add() {
    if (grid_.TextMatrix(1, 0).isEmpty() && grid_.Rows() == 2) {
        ui::MsgBox(QStringLiteral("Please enter at least one doctor."),
                   ui::vbOKOnly + ui::vbInformation, QStringLiteral("TITLE"));
        return;
    }
    if (!grid_.TextMatrix(grid_.Rows() - 1, 0).isEmpty()) {
        grid_.setRows(grid_.Rows() + 1);
        grid_.setRow(grid_.Rows() - 1);
        grid_.setCol(0);
        grid_.SetFocus();
    }
}

QString DoctorFeePanel::roleOf(int row) const {
    return grid_.TextMatrix(row, roleColumn()).trimmed();
}

// Entry 0 is grid row 1. The texts are not trimmed, unlike the one from roleOf.
QStringList DoctorFeePanel::roles() const {
    QStringList out;
    for (int r = 1; r < grid_.Rows(); ++r) {
        out << grid_.TextMatrix(r, roleColumn());
    }
    return out;
}

// Runs from the constructor, so role items put into the rules later would not appear.
void DoctorFeePanel::buildMenu() {
    menu_ = new QMenu(QStringLiteral("Doctors"), &owner_);
    menu_->setObjectName(QStringLiteral("mnuDoctors"));
    for (const auto& [name, code] : rules_.roleItems) {
        const QString role = QString::fromLatin1(code);
        QAction* action = menu_->addAction(roleCaption(role));
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this,
                [this, role] { guarded([this, role] { giveRole(role); }); });
    }
    connect(&grid_, &outside::EntryGrid::MouseButton, this,
            [this](int& button, int, double, double) {
                // Only the right button opens the menu, and only on a row whose doctor has been
                // found, which the name in column 1 shows.
                if (button != 2 || grid_.TextMatrix(grid_.Row(), 1).isEmpty()) {
                    return;
                }
                const QString role = grid_.TextMatrix(grid_.Row(), roleColumn());
                // Numbers 4 and 5 never carry the check mark.
                const bool marked = !role.isEmpty() && !role.endsWith(QLatin1Char('4')) &&
                                    !role.endsWith(QLatin1Char('5'));
                for (const auto& [name, code] : rules_.roleItems) {
                    menu_->findChild<QAction*>(QString::fromLatin1(name))
                        ->setChecked(marked && role == QLatin1String(code));
                }
                // Remembered because the step after the menu must act on the row it was opened
                // for.
                menuRow_ = grid_.Row();
                menu_->popup(QCursor::pos());
            });
    // Whether a role was chosen or the menu dismissed, the window's step follows once it closed.
    connect(menu_, &QMenu::aboutToHide, this, [this] {
        const int row = menuRow_;
        menuRow_ = -1;
        if (row > 0 && rules_.afterRoleMenu) {
            // A menu hides before its chosen action is triggered. Waiting for the next turn of the
            // event loop lets giveRole write the role first.
            QTimer::singleShot(
                0, this, [this, row] { guarded([this, row] { rules_.afterRoleMenu(row); }); });
        }
    });
}

void DoctorFeePanel::giveRole(const QString& role) {
    const int row = grid_.Row();
    if (row < 1 || row >= grid_.Rows()) {
        return;
    }
    // The rules may refuse a role, with or without a message. The steps after this block run in
    // either case, on the role the row then has.
    const computation::RoleChoice choice = rules_.chooseRole(roles(), row, role);
    if (!choice.assign) {
        if (!choice.message.isEmpty()) {
            ui::MsgBox(choice.message, ui::vbOKOnly);
        }
    } else {
        grid_.setTextMatrix(row, roleColumn(), role);
        // A further role of a doctor takes no fee by rule: his first role holds his fee.
        if (const auto fee = rules_.fixedFee(role); fee && !furtherRole(row)) {
            grid_.setTextMatrix(row, 3, *fee);
        }
    }
    if (rules_.afterRoleMenu) {
        return;  // the window's step follows when the menu has closed
    }
    // After the menu: the fees of the relative units of the row, and a row without an actual
    // fee takes its insurer's fee as the actual one.
    feesOfUnitsForRow(row, rules_.computeByRelativeUnits);
    const QString actual = grid_.TextMatrix(row, 2);
    // The two tests differ on an empty cell: with blankActualIsZero it counts as zero and is
    // filled, otherwise it is not numeric and stays empty.
    const bool zero = rules_.blankActualIsZero
                          ? ui::Val(actual) == 0
                          : ui::IsNumeric(QVariant(actual)) && ui::CDbl(QVariant(actual)) == 0;
    if (zero) {
        grid_.setTextMatrix(row, 2, grid_.TextMatrix(row, 3));
        shareActual(row);
    }
}

// Acts only on an actual fee that is a number equal to 0, and only if the settings let the clerk
// change doctors' fees.
void DoctorFeePanel::fillZeroActualOnEnter(int row) {
    if (row < 1 || row >= grid_.Rows()) {
        return;
    }
    const QString actual = grid_.TextMatrix(row, 2);
    if (!ui::IsNumeric(QVariant(actual)) || ui::CDbl(QVariant(actual)) != 0 ||
        !state::settings().blnAllowUpdateDoctorPF) {
        return;
    }
    grid_.setTextMatrix(row, 2, grid_.TextMatrix(row, 3));
    shareActual(row);
    // Column 5 keeps the amount just copied and column 2 becomes that amount plus the insurer's
    // fee. For an unshared fee of 0 with 1500 from the insurer, column 5 gets 1500 and column 2
    // ends at 3000. With case parts, column 5 would be the second case's part instead.
    if (state::site().doctorFeesRuledByDays) {
        grid_.setTextMatrix(row, 5, grid_.TextMatrix(row, 2));
        grid_.setTextMatrix(row, 2,
                            ui::Format(computation::cellValue(grid_.TextMatrix(row, 5)) +
                                           computation::cellValue(grid_.TextMatrix(row, 3)),
                                       QStringLiteral("#######0.00")));
    }
}

// Blank rows are included on purpose: entry r - 1 has to be grid row r for the methods that write
// fees back. Layouts without case parts leave both parts empty and take the role from column 4.
std::vector<computation::DoctorFeeCells> DoctorFeePanel::cells() const {
    std::vector<computation::DoctorFeeCells> rows;
    for (int r = 1; r < grid_.Rows(); ++r) {
        if (rules_.shape != Rules::Shape::CaseParts) {
            rows.push_back({grid_.TextMatrix(r, 1), grid_.TextMatrix(r, 2), grid_.TextMatrix(r, 3),
                            QString(), QString(), grid_.TextMatrix(r, 4)});
            continue;
        }
        rows.push_back({grid_.TextMatrix(r, 1), grid_.TextMatrix(r, 2), grid_.TextMatrix(r, 3),
                        grid_.TextMatrix(r, 4), grid_.TextMatrix(r, 5), grid_.TextMatrix(r, 6)});
    }
    return rows;
}

// Like cells(), but with the doctor's code first and his name last. keepFeesWithinBill depends on
// the blank rows being included here too.
std::vector<computation::DoctorFeeRow> DoctorFeePanel::saveRows() const {
    std::vector<computation::DoctorFeeRow> rows;
    for (int r = 1; r < grid_.Rows(); ++r) {
        if (rules_.shape != Rules::Shape::CaseParts) {
            rows.push_back({grid_.TextMatrix(r, 0), grid_.TextMatrix(r, 2), grid_.TextMatrix(r, 3),
                            QString(), QString(), grid_.TextMatrix(r, 4), grid_.TextMatrix(r, 1)});
            continue;
        }
        rows.push_back({grid_.TextMatrix(r, 0), grid_.TextMatrix(r, 2), grid_.TextMatrix(r, 3),
                        grid_.TextMatrix(r, 4), grid_.TextMatrix(r, 5), grid_.TextMatrix(r, 6),
                        grid_.TextMatrix(r, 1)});
    }
    return rows;
}

// Expects the order of cells(). Extra entries or extra rows are ignored, and the total box is not
// refreshed.
void DoctorFeePanel::writeInsurerFees(const std::vector<computation::DoctorFeeCells>& rows) {
    for (int r = 1; r < grid_.Rows() && r <= static_cast<int>(rows.size()); ++r) {
        grid_.setTextMatrix(r, 3, rows[static_cast<std::size_t>(r - 1)].philHealth);
    }
}

// The computation may rewrite the fee of any row, so the fees are noted first and put back on all
// rows but this one. For row 2 of 3, rows 1 and 3 get their old fees again.
void DoctorFeePanel::feesOfUnitsForRow(int row, const std::function<void()>& compute) {
    const std::vector<computation::DoctorFeeCells> before = cells();
    compute();
    for (int r = 1; r < grid_.Rows() && r <= static_cast<int>(before.size()); ++r) {
        if (r != row) {
            grid_.setTextMatrix(r, 3, before[static_cast<std::size_t>(r - 1)].philHealth);
        }
    }
    // This can put back the row's own fee as well, if it is a further role of its doctor.
    keepFurtherRoles(before);
    showTotal();
}

// A computed fee stays only where there was none: an unset 0 takes it, a 0 marked as set remains
// 0, and 1500 remains 1500. The total is left for the caller to refresh.
void DoctorFeePanel::feesOfUnitsWhereNone(const std::function<void()>& compute) {
    const std::vector<computation::DoctorFeeCells> before = cells();
    compute();
    for (int r = 1; r < grid_.Rows() && r <= static_cast<int>(before.size()); ++r) {
        const QString& fee = before[static_cast<std::size_t>(r - 1)].philHealth;
        if (computation::cellValue(fee) != 0 || feeSet(r)) {
            grid_.setTextMatrix(r, 3, fee);
        }
    }
    keepFurtherRoles(before);
}

// Marks every row that has a code, even with a fee of 0, so that a later computation of the units
// does not replace what was stored.
void DoctorFeePanel::feesStored() {
    for (int r = 1; r < grid_.Rows(); ++r) {
        setFee(r, !grid_.TextMatrix(r, 0).trimmed().isEmpty());
    }
}

// The list grows to reach the row, and the rows passed over on the way count as not set.
void DoctorFeePanel::setFee(int row, bool set) {
    if (row < 0) {
        return;
    }
    while (setFees_.size() <= row) {
        setFees_ << false;
    }
    setFees_[row] = set;
}

}  // namespace computing
