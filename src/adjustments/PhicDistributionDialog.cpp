/*
 * Builds the common controls of dialogs that share a claim's PHIC amount among its items, and runs
 * loading, distribution and summary figures. Form_Load clears the old figures, lets the layout
 * choose its items and calls reload, which fills the grid before the amounts. Shares enter the
 * grid through the cell editor, whose callbacks check them and refresh the summary, or through
 * Distribute. The grid is the working copy: the summary, Distribute and the save read their items
 * back from it. summaryFigures and addTotalsAndButtons must run first, because they create the
 * labels and buttons the rest uses.
 */
#include "adjustments/PhicDistributionDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "adjustments/GridCellEditor.h"
#include "data/FieldChecks.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "state/Settings.h"
#include "ui/CancelButton.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace adjustments {

namespace {
// Zero-based columns that must match the format string in Grid_Init, where the sixth field is
// Amount, the seventh has no heading and the ninth is PHIC.
constexpr int kPhicAmountColumn = 5;
constexpr int kPhicLineColumn = 6;
constexpr int kPhicShareColumn = 8;
}  // namespace

PhicDistributionDialog::PhicDistributionDialog(const QString& name, const QString& caption,
                                               bool amountLeftShown, QWidget* parent)
    : QDialog(parent), amountLeftShown_(amountLeftShown) {
    setObjectName(name);
    setWindowTitle(caption);
    root = new QVBoxLayout(this);
    header = AdjustmentHeaderPanel::build(*this);
    root->addWidget(header.panel);
    grdPHICAmount = new ui::FlexGrid(this);
    grdPHICAmount->setObjectName(QStringLiteral("grdPHICAmount"));
    editor = new GridCellEditor(*grdPHICAmount, this);
    editor->columnLocked = [](int c) { return c != kPhicShareColumn; };
    editor->rowShown = [](int) { return true; };
    editor->written = [this](int row) { ComputeAmount(row); };
    editor->enterPressed = [this] { txtEntry_Enter(); };
    editor->placed = [this] { cellEntered(); };
    // An empty answer accepts the figure. The general amount rule is checked first, and only a
    // figure that passes it is compared with the amount on its own line.
    editor->refusal = [this](int row, int, const QString& text) {
        const QString figure = data::plainAmountText(text);
        const QString why = data::amountRefusal(QStringLiteral("PHIC (row %1)").arg(row), figure,
                                                data::claimAmountRule());
        return why.isEmpty() ? computation::phicShareRefusal(
                                   row, grdPHICAmount->TextMatrix(row, kPhicAmountColumn), figure)
                             : why;
    };
}

QLabel* PhicDistributionDialog::summaryLabel(QWidget* parent, const QString& text,
                                             const QString& name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Total Compensable : ")));
    l->setVisible(false);
    summary.push_back(l);
    return l;
}

QGridLayout* PhicDistributionDialog::summaryFigures(QWidget& panel) {
    auto* figures = new QGridLayout;
    figures->addWidget(summaryLabel(&panel, QStringLiteral("PHIC AMOUNT:"),
                                    QStringLiteral("lblPHICAmountCaption")),
                       0, 0);
    lblPHICAmount = summaryLabel(&panel, QString(), QStringLiteral("lblPHICAmount"));
    figures->addWidget(lblPHICAmount, 0, 1);
    // Without this row lblAmountLeft stays null, which is why ComputeAmount and cellEntered test
    // it before use.
    if (amountLeftShown_) {
        figures->addWidget(summaryLabel(&panel, QStringLiteral("AMOUNT LEFT:"),
                                        QStringLiteral("lblAmountLeftCaption")),
                           1, 0);
        lblAmountLeft = summaryLabel(&panel, QString(), QStringLiteral("lblAmountLeft"));
        figures->addWidget(lblAmountLeft, 1, 1);
    }
    return figures;
}

QWidget* PhicDistributionDialog::gridFrame() {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraPHICAmount"));
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(grdPHICAmount);
    return frame;
}

// Appends to the end of root, so a layout calls it after placing its own parts, and before
// Form_Load, which switches these buttons through reload.
void PhicDistributionDialog::addTotalsAndButtons() {
    auto* totalsRow = new QHBoxLayout;
    totalsRow->addStretch(1);
    totalsRow->addWidget(summaryLabel(this, QStringLiteral("Total Compensable :"),
                                      QStringLiteral("lblTotalCompensableCaption")));
    lblTotalCompensable = summaryLabel(this, QString(), QStringLiteral("lblTotalCompensable"));
    totalsRow->addWidget(lblTotalCompensable);
    root->addLayout(totalsRow);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    cmdDistribute = button(QStringLiteral("&Distribute"), QStringLiteral("cmdDistribute"));
    cmdSave = button(QStringLiteral("&Save"), QStringLiteral("cmdSave"));
    cmdPart34 = button(QStringLiteral("&Part 3 && 4"), QStringLiteral("cmdPart34"));
    cmdCancel = button(QStringLiteral("E&xit"), QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    root->addLayout(buttons);
    connect(cmdDistribute, &QPushButton::clicked, this, [this] { cmdDistribute_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(true); });
    connect(cmdPart34, &QPushButton::clicked, this, [this] { cmdPart34_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    ui::markCancelButton(cmdCancel);
    resize(900, 560);
}

computation::PhicDistributionWork PhicDistributionDialog::work() const {
    const state::Settings& g = state::settings();
    return computation::PhicDistributionWork(data::connection(), strIdNum,
                                             {g.strSlashingForm, g.blnAllowSplitCaseRate});
}

void PhicDistributionDialog::Form_Load() {
    for (QLabel* l : summary) {
        l->setVisible(false);
    }
    // LoadMedActual and GetTotalPHIC keep the old values when no amounts come back, so without
    // this reset the figures of the claim opened before would remain.
    remaining = {};
    totals = {};
    for (QString& t : totalText) {
        t.clear();
    }
    // Read before the items, so a change stored in between leaves these versions older than the
    // grid, not newer. reload does not read them again, so a new choice of items keeps the
    // versions of the opening.
    opened_ = work().opened();
    chooseAllItems();
    reload();
    LoadInfo();
    afterOpening();
    // The lines billing changed since the claim was computed, and what the window does with them.
    const QString changes = computation::phicBillChangesMessage(reading_, false);
    if (!changes.isEmpty()) {
        ui::MsgBox(changes, ui::vbInformation);
    }
}

// The editor is hidden before the rows under it are replaced. Grid_Init follows LoadGrid because
// it numbers the loaded rows and derives the Type text from their category.
void PhicDistributionDialog::reload() {
    editor->hide();
    blnShareEntered = false;
    cmdDistribute->setEnabled(true);
    cmdSave->setEnabled(false);
    cmdPart34->setEnabled(false);
    LoadGrid();
    Grid_Init();
    LoadMedActual();
    GetTotalPHIC();
}

void PhicDistributionDialog::LoadInfo() {
    header.show(strIdNum);
}

void PhicDistributionDialog::LoadGrid() {
    const ItemChoice chosen = chosenItems();
    reading_ = work().billReading();
    editor->showRows(work().items(chosen.category, chosen.mode, reading_));
}

void PhicDistributionDialog::Grid_Init() {
    ui::FlexGrid& g = *grdPHICAmount;
    editor->setSuspended(true);
    g.setFormatString(QStringLiteral(
        "^# |^Revenue |<Item ID |<Description |<Quantity |<Amount |||<PHIC |<Type "));
    g.setCols(10);
    // Width 0 hides columns 6 and 7, which still hold the line number and category that lineOf and
    // gridItems read.
    const int widths[10] = {300, 1000, 1000, 3000, 1100, 1100, 0, 0, 1100, 900};
    for (int c = 0; c < 10; ++c) {
        g.setColWidth(c, widths[c]);
    }
    static const QStringList types{QStringLiteral("DRUGS"), QStringLiteral("XLO"),
                                   QStringLiteral("OR")};
    for (int r = 1; r < g.Rows(); ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        const int category = g.TextMatrix(r, 7).toInt();
        // Category 3 gives types[1], XLO. Text that is no number converts to 0 and, like any other
        // value outside 2 to 4, leaves the Type cell as it was.
        if (category >= 2 && category <= 4) {
            g.setTextMatrix(r, 9, types[category - 2]);
        }
    }
    editor->setSuspended(false);
}

// Kept apart from totals, though both come from amounts(): this copy is handed to distributePhic,
// so the displayed totals do not depend on what happens to it there.
void PhicDistributionDialog::LoadMedActual() {
    if (const auto amounts = work().amounts()) {
        remaining = *amounts;
    }
}

void PhicDistributionDialog::GetTotalPHIC() {
    if (const auto amounts = work().amounts()) {
        totals = *amounts;
        // The order follows categories 2, 3 and 4, because ComputeAmount picks the text by
        // category minus 2.
        totalText[0] = ui::Format(totals.drugs, QStringLiteral("#######0.00"));
        totalText[1] = ui::Format(totals.others, QStringLiteral("######0.00"));
        totalText[2] = ui::Format(totals.operatingRoom, QStringLiteral("######0.00"));
    }
}

// Element r - 1 is grid row r, with no row skipped; cmdDistribute_Click and save rely on this to
// get from an item back to its row.
std::vector<computation::PhicItem> PhicDistributionDialog::gridItems() const {
    const ui::FlexGrid& g = *grdPHICAmount;
    std::vector<computation::PhicItem> items;
    for (int r = 1; r < g.Rows(); ++r) {
        items.push_back({g.TextMatrix(r, 7), g.TextMatrix(r, kPhicAmountColumn),
                         g.TextMatrix(r, kPhicShareColumn)});
    }
    return items;
}

int PhicDistributionDialog::lineOf(int row) const {
    return grdPHICAmount->TextMatrix(row, kPhicLineColumn).toInt();
}

void PhicDistributionDialog::cmdDistribute_Click() {
    if (!editor->commit()) {
        return;  // a refused share typed stays in its editor
    }
    std::vector<computation::PhicItem> items = gridItems();
    computation::distributePhic(items, remaining);
    for (int r = 1; r <= static_cast<int>(items.size()); ++r) {
        grdPHICAmount->setTextMatrix(r, kPhicShareColumn,
                                     items[static_cast<std::size_t>(r - 1)].share);
    }
    // The cells hold the distributed figures: no editor stays over one with another text.
    editor->hide();
    cmdSave->setEnabled(true);
    cmdPart34->setEnabled(true);
    // Off until reload, which fetches remaining again, so the same amounts are not distributed
    // twice.
    cmdDistribute->setEnabled(false);
}

// For a row of category 3 the index is 1: if totalText[1] is 1000.00 and phicCategoryShares gives
// 550, the labels show 1000.00, 550.00 and, where present, 450.00 left.
void PhicDistributionDialog::ComputeAmount(int row) {
    const QString category = grdPHICAmount->TextMatrix(row, 7).trimmed();
    const int index = category.toInt() - 2;
    ui::Money sum;
    // The length test turns away text such as 02, which toInt also reads as 2. For any other
    // category the sum keeps its initial value and lblPHICAmount its text.
    if (index >= 0 && index <= 2 && category.size() == 1) {
        lblPHICAmount->setText(totalText[index]);
        sum = computation::phicCategoryShares(gridItems(), category);
    }
    lblTotalCompensable->setText(ui::Format(sum, QStringLiteral("#######0.00")));
    if (lblAmountLeft != nullptr) {
        lblAmountLeft->setText(ui::Format(ui::Money(ui::Val(lblPHICAmount->text())) - sum,
                                          QStringLiteral("#######0.00")));
    }
}

void PhicDistributionDialog::cellEntered() {
    blnShareEntered = true;
    for (QLabel* l : summary) {
        l->setVisible(true);
    }
    // Cleared first because ComputeAmount does not set lblPHICAmount for a row outside the three
    // categories; the amount of the row entered before would stay.
    lblPHICAmount->clear();
    lblTotalCompensable->clear();
    if (lblAmountLeft != nullptr) {
        lblAmountLeft->clear();
    }
    ComputeAmount(grdPHICAmount->Row());
}

void PhicDistributionDialog::txtEntry_Enter() {
    MoveToNextCell();
    // Acts on the cell the move has just made current, so the order of the two calls matters.
    editor->enterCell();
}

void PhicDistributionDialog::MoveToNextCell() {
    editor->moveToNextEditable(kPhicShareColumn);
}

}  // namespace adjustments
