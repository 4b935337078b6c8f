#include "adjustments/frmPHICAmountNew.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "adjustments/AdjustmentOptions.h"
#include "adjustments/AdjustmentWindow.h"
#include "adjustments/GridCellEditor.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/mdlMembers_Charges.h"
#include "state/SiteProfile.h"
#include "ui/FlexGrid.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace adjustments {

namespace {

constexpr int kPhicShareColumn = 8;

QLabel* phicSummaryLabel(QWidget* parent, const QString& text, const QString& name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Total Compensable : ")));
    l->setVisible(false);
    return l;
}

}  // namespace

frmPHICAmountNew::frmPHICAmountNew(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPHICAmountNew"));
    setWindowTitle(QStringLiteral("Distribution of PHIC Amount"));
    auto* root = new QVBoxLayout(this);
    header = AdjustmentHeaderPanel::build(*this);
    root->addWidget(header.panel);

    auto* search = new QWidget(this);
    search->setObjectName(QStringLiteral("picSearch"));
    auto* sl = new QHBoxLayout(search);
    sl->addWidget(new QLabel(QStringLiteral("Search by:"), search));
    const QStringList captions{QStringLiteral("All"), QStringLiteral("Drugs"),
                               QStringLiteral("X-ray, Lab. && Others"), QStringLiteral("OR")};
    optSearch = addAdjustmentOptions(*search, *sl, captions, [this](int) { reload(); });
    cmbSearch = new QComboBox(search);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch->addItems({QStringLiteral("All"), QStringLiteral("Drugs"), QStringLiteral("Others"),
                         QStringLiteral("OR")});
    cmbSearch->setVisible(false);
    connect(cmbSearch, qOverload<int>(&QComboBox::activated), this, [this] { reload(); });
    sl->addWidget(cmbSearch);
    sl->addStretch(1);
    auto* figures = new QGridLayout;
    summary = {phicSummaryLabel(search, QStringLiteral("PHIC AMOUNT:"),
                                QStringLiteral("lblPHICAmountCaption")),
               phicSummaryLabel(search, QString(), QStringLiteral("lblPHICAmount")),
               phicSummaryLabel(search, QStringLiteral("AMOUNT LEFT:"),
                                QStringLiteral("lblAmountLeftCaption")),
               phicSummaryLabel(search, QString(), QStringLiteral("lblAmountLeft"))};
    figures->addWidget(summary[0], 0, 0);
    figures->addWidget(summary[1], 0, 1);
    figures->addWidget(summary[2], 1, 0);
    figures->addWidget(summary[3], 1, 1);
    sl->addLayout(figures);
    lblPHICAmount = summary[1];
    lblAmountLeft = summary[3];
    root->addWidget(search);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraPHICAmount"));
    auto* fl = new QVBoxLayout(frame);
    grdPHICAmount = new ui::FlexGrid(frame);
    grdPHICAmount->setObjectName(QStringLiteral("grdPHICAmount"));
    fl->addWidget(grdPHICAmount);
    root->addWidget(frame, 1);
    editor = new GridCellEditor(*grdPHICAmount, this);
    editor->columnLocked = [](int c) { return c != kPhicShareColumn; };
    editor->rowShown = [](int) { return true; };
    editor->enterPressed = [this] { txtEntry_Enter(); };
    editor->placed = [this] { cellEntered(); };

    auto* totalsRow = new QHBoxLayout;
    totalsRow->addStretch(1);
    summary.push_back(phicSummaryLabel(this, QStringLiteral("Total Compensable :"),
                                       QStringLiteral("lblTotalCompensableCaption")));
    summary.push_back(phicSummaryLabel(this, QString(), QStringLiteral("lblTotalCompensable")));
    lblTotalCompensable = summary[5];
    totalsRow->addWidget(summary[4]);
    totalsRow->addWidget(summary[5]);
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
    resize(900, 560);
}

computation::PhicDistributionWork frmPHICAmountNew::work() const {
    return computation::PhicDistributionWork(data::connection(), strIdNum);
}

void frmPHICAmountNew::Form_Load() {
    for (QLabel* l : summary) {
        l->setVisible(false);
    }
    remaining = {};
    totals = {};
    for (QString& t : totalText) {
        t.clear();
    }
    chooseFirstAdjustmentOption(optSearch);
    optSearch[0]->setEnabled(state::site().distributionOffersAllCategories);
    cmbSearch->setCurrentIndex(0);
    reload();
    LoadInfo();
    if (mdlMembers::IsCompensableDistributed(strIdNum)) {
        cmdSave->setEnabled(true);
        cmdPart34->setEnabled(true);
        cmdDistribute->setEnabled(false);
    }
}

void frmPHICAmountNew::reload() {
    editor->hide();
    cmdDistribute->setEnabled(true);
    cmdSave->setEnabled(false);
    cmdPart34->setEnabled(false);
    LoadGrid();
    Grid_Init();
    LoadMedActual();
    GetTotalPHIC();
}

void frmPHICAmountNew::LoadInfo() {
    header.show(strIdNum);
}

void frmPHICAmountNew::LoadGrid() {
    const int option = chosenAdjustmentOption(optSearch);
    const QString category = option == 0 ? QString() : QString::number(option + 1);
    const data::RecordSet rows =
        work().items(category, option == 0 ? QStringLiteral("1") : category);
    editor->showRows(rows);
}

void frmPHICAmountNew::Grid_Init() {
    ui::FlexGrid& g = *grdPHICAmount;
    editor->setSuspended(true);
    g.setFormatString(QStringLiteral(
        "^# |^Revenue |<Item ID |<Description |<Quantity |<Amount |||<PHIC |<Type "));
    g.setCols(10);
    const int widths[10] = {300, 1000, 1000, 3000, 1100, 1100, 0, 0, 1100, 900};
    for (int c = 0; c < 10; ++c) {
        g.setColWidth(c, widths[c]);
    }
    static const QStringList types{QStringLiteral("DRUGS"), QStringLiteral("XLO"),
                                   QStringLiteral("OR")};
    for (int r = 1; r < g.Rows(); ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        const int category = g.TextMatrix(r, 7).toInt();
        if (category >= 2 && category <= 4) {
            g.setTextMatrix(r, 9, types[category - 2]);
        }
    }
    editor->setSuspended(false);
}

void frmPHICAmountNew::LoadMedActual() {
    if (const auto amounts = work().amounts()) {
        remaining = *amounts;
    }
}

void frmPHICAmountNew::GetTotalPHIC() {
    if (const auto amounts = work().amounts()) {
        totals = *amounts;
        totalText[0] = ui::Format(totals.drugs, QStringLiteral("#######0.00"));
        totalText[1] = ui::Format(totals.others, QStringLiteral("######0.00"));
        totalText[2] = ui::Format(totals.operatingRoom, QStringLiteral("######0.00"));
    }
}

std::vector<computation::PhicItem> frmPHICAmountNew::gridItems() const {
    const ui::FlexGrid& g = *grdPHICAmount;
    std::vector<computation::PhicItem> items;
    for (int r = 1; r < g.Rows(); ++r) {
        items.push_back(
            {g.TextMatrix(r, 7), g.TextMatrix(r, 5), g.TextMatrix(r, kPhicShareColumn)});
    }
    return items;
}

void frmPHICAmountNew::cmdDistribute_Click() {
    std::vector<computation::PhicItem> items = gridItems();
    computation::distributePhic(items, remaining);
    for (int r = 1; r <= static_cast<int>(items.size()); ++r) {
        grdPHICAmount->setTextMatrix(r, kPhicShareColumn,
                                     items[static_cast<std::size_t>(r - 1)].share);
    }
    cmdSave->setEnabled(true);
    cmdPart34->setEnabled(true);
    cmdDistribute->setEnabled(false);
}

void frmPHICAmountNew::ComputeAmount(int row) {
    const QString category = grdPHICAmount->TextMatrix(row, 7).trimmed();
    const int index = category.toInt() - 2;
    ui::Money sum;
    if (index >= 0 && index <= 2 && category.size() == 1) {
        lblPHICAmount->setText(totalText[index]);
        sum = computation::phicCategoryShares(gridItems(), category);
    }
    lblTotalCompensable->setText(ui::Format(sum, QStringLiteral("#######0.00")));
    lblAmountLeft->setText(
        ui::Format(ui::Money(ui::Val(lblPHICAmount->text())) - sum, QStringLiteral("#######0.00")));
}

void frmPHICAmountNew::cellEntered() {
    for (QLabel* l : summary) {
        l->setVisible(true);
    }
    lblPHICAmount->clear();
    lblAmountLeft->clear();
    lblTotalCompensable->clear();
    ComputeAmount(grdPHICAmount->Row());
}

void frmPHICAmountNew::txtEntry_Enter() {
    ui::FlexGrid& g = *grdPHICAmount;
    const int row = g.Row();
    if (g.Col() == kPhicShareColumn) {
        g.setTextMatrix(row, kPhicShareColumn, ui::CStr(ui::Val(editor->edit().text())));
        ComputeAmount(row);
    }
    MoveToNextCell();
    editor->enterCell();
}

void frmPHICAmountNew::MoveToNextCell() {
    editor->moveToNextEditable(kPhicShareColumn);
}

}  // namespace adjustments

DAVRELON_WINDOW(frmPHICAmountNew) {
    return adjustments::adjustmentWindowEntry<adjustments::frmPHICAmountNew>();
}
