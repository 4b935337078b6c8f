/*
 * Shows a claim's medication rows in a grid, lets two columns be edited and runs the save a
 * derived window hands in. Form_Load needs the claim number set; it records the version and the
 * bill, loads the rows, lays out the grid and keeps a copy of the rows for comparison. An accepted
 * edit runs ComputeAllowedAmount, which rewrites both editable cells of its row. The list of bill
 * lines runs parallel to the grid, so the two have to be reloaded together.
 */
#include "adjustments/OverMedicationDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <exception>

#include "adjustments/GridCellEditor.h"
#include "adjustments/SlashingGrid.h"
#include "data/FieldChecks.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "rights/SupervisorPass.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"

namespace adjustments {

namespace {
// Counted from 0, these have to match the places of Med. Qty and Med. Amount in the format string
// of Grid_Init.
constexpr int kOverMedicationQuantity = 7;
constexpr int kOverMedicationAmount = 8;
}  // namespace

OverMedicationDialog::OverMedicationDialog(const QString& name, const QString& caption, int columns,
                                           QWidget* parent)
    : QDialog(parent), columns_(columns) {
    setObjectName(name);
    setWindowTitle(caption);
    root = new QVBoxLayout(this);
    header = AdjustmentHeaderPanel::build(*this);
    root->addWidget(header.panel);
    fraMed = new QGroupBox(this);
    fraMed->setObjectName(QStringLiteral("fraMed"));
    auto* frame = new QVBoxLayout(fraMed);
    grdMedication = new ui::FlexGrid(fraMed);
    grdMedication->setObjectName(QStringLiteral("grdMedication"));
    frame->addWidget(grdMedication);
    root->addWidget(fraMed, 1);
    buttons = new QHBoxLayout;
    buttons->addStretch(1);
    root->addLayout(buttons);
    editor = new GridCellEditor(*grdMedication, this);
    editor->columnLocked = [](int c) {
        return c != kOverMedicationQuantity && c != kOverMedicationAmount;
    };
    editor->written = [this](int row) { ComputeAllowedAmount(row); };
    editor->enterPressed = [this] { txtEntry_Enter(); };
    // The row in the message is the grid row, the same number Grid_Init writes into the # column.
    editor->refusal = [](int row, int col, const QString& text) {
        const QString field = col == kOverMedicationQuantity
                                  ? QStringLiteral("Med. Qty (row %1)")
                                  : QStringLiteral("Med. Amount (row %1)");
        return data::amountRefusal(field.arg(row), data::plainAmountText(text),
                                   data::claimAmountRule());
    };
    resize(900, 500);
}

// Built anew for each use, so it takes the current claim number; billSeen goes in by address, so
// the result must not outlive the dialog.
computation::OverMedicationWork OverMedicationDialog::work() const {
    return computation::OverMedicationWork(data::connection(), strIdNum, &billSeen);
}

bool OverMedicationDialog::updatePasses(const QString& remark) const {
    return supervisorPassed_ ||
           rights::supervisorPasses(QStringLiteral("update the over medication"), remark, strIdNum);
}

// QDialog brings accept, reject and the closing of a visible window here, so the pass is dropped
// whichever way the window closes.
void OverMedicationDialog::done(int result) {
    supervisorPassed_ = false;
    QDialog::done(result);
}

void OverMedicationDialog::Form_Load() {
    editor->hide();
    // Version and bill are read ahead of the rows, so a change made between the reads still counts
    // as later than what was recorded.
    openedVersion = work().opened();
    billSeen = computation::readBillSeen(data::connection(), strIdNum);
    beforeLoad();
    LoadInfo();
    Load_Grid();
    Grid_Init();
    // The lines billing changed since the claim was computed, and what the window does with them.
    const QString changes = computation::overMedicationBillChangesMessage(reading, false);
    if (!changes.isEmpty()) {
        ui::MsgBox(changes, ui::vbInformation);
    }
}

void OverMedicationDialog::LoadInfo() {
    header.show(strIdNum);
}

void OverMedicationDialog::Load_Grid() {
    reading = work().billReading();
    const data::RecordSet rows = loadRows();
    lineNos.clear();
    // The place is taken from the field count, so every loadRows has to return the bill line as
    // its last field.
    const int lineColumn = rows.fieldCount() - 1;  // LineNo, not shown
    for (int r = 0; r < rows.recordCount(); ++r) {
        lineNos.push_back(rows.at(r, lineColumn).toInt());
    }
    editor->showRows(rows);
}

void OverMedicationDialog::Grid_Init() {
    ui::FlexGrid& g = *grdMedication;
    editor->setSuspended(true);
    const bool department = columns_ == 11;
    g.setFormatString(
        QStringLiteral("^# |^Revenue |<Item ID |<Description |<Quantity |<Amount |<Med. Type "
                       "|<Med. Qty |<Med. Amount") +
        (department ? QStringLiteral(" ||<HM") : QString()));
    // Without the HM part the format string names only 9 columns, so the count is set to 10 here.
    // Column 9 has width 0 in both layouts.
    g.setCols(columns_);
    const int widths[11] = {300,  800, 800, department ? 2700 : 3000, 800, 1000, 1000, 1000,
                            1200, 0,   300};
    for (int c = 0; c < columns_; ++c) {
        g.setColWidth(c, widths[c]);
    }
    for (int r = 1; r < g.Rows(); ++r) {
        g.setTextMatrix(r, 0, QStringLiteral(" ") + QString::number(r));
    }
    // Taken before afterLoad, so an allowed figure a derived window fills in there differs from
    // the loaded one.
    loaded = gridRows();
    afterLoad();
    editor->setSuspended(false);
}

std::vector<computation::AllowedRow> OverMedicationDialog::gridRows() const {
    const ui::FlexGrid& g = *grdMedication;
    std::vector<computation::AllowedRow> rows;
    // Row 0 is the heading, so a grid with no other row gives an empty list. Row 1 takes the bill
    // line at index 0; at() throws if the grid has more rows than bill lines.
    for (int r = 1; r < g.Rows(); ++r) {
        rows.push_back({g.TextMatrix(r, 2), g.TextMatrix(r, 1),
                        lineNos.at(static_cast<size_t>(r - 1)),
                        ui::Val(g.TextMatrix(r, kOverMedicationQuantity)),
                        ui::Val(g.TextMatrix(r, kOverMedicationAmount)),
                        columns_ == 11 && g.TextMatrix(r, 10) == QLatin1String("Y")});
    }
    return rows;
}

// Runs after an edit of either column, since written passes only the row. The claimed quantity and
// amount (columns 4 and 5) go into the calculation along with both allowed cells.
void OverMedicationDialog::ComputeAllowedAmount(int row) {
    ui::FlexGrid& g = *grdMedication;
    const computation::AllowedCells cells =
        computation::allowedAmount(g.TextMatrix(row, kOverMedicationQuantity), g.TextMatrix(row, 4),
                                   g.TextMatrix(row, 5), g.TextMatrix(row, kOverMedicationAmount));
    g.setTextMatrix(row, kOverMedicationQuantity, cells.quantity);
    g.setTextMatrix(row, kOverMedicationAmount, cells.amount);
}

// The figure is already stored and the row computed by now, so moving from quantity to amount
// shows the computed amount. The move itself places nothing, hence the enterCell.
void OverMedicationDialog::txtEntry_Enter() {
    MoveToNextEditableCell();
    editor->enterCell();
}

void OverMedicationDialog::MoveToNextEditableCell() {
    editor->moveToNextEditable(kOverMedicationQuantity);
}

bool OverMedicationDialog::saved(const std::function<computation::BillReading()>& write) {
    computation::BillReading applied;
    try {
        applied = write();
    } catch (const std::exception& e) {
        // Neither the grid nor `loaded` has been touched, so the typed figures remain and still
        // count as changed at the next save.
        sayUnableToSave(e);
        return false;
    }
    const QString changes = computation::overMedicationBillChangesMessage(applied, true);
    if (!changes.isEmpty()) {
        ui::MsgBox(changes, ui::vbInformation);
    }
    // After lines were rewritten, the rows and their bill lines in the grid are out of date and
    // are read again.
    if (applied.rewritesLines()) {
        Load_Grid();
        Grid_Init();
    }
    // What was just saved becomes the base of the next comparison; otherwise a second save would
    // find the same rows changed again.
    loaded = gridRows();
    return true;
}

}  // namespace adjustments
