/*
 * Lets a clerk spread a package amount over the charge items of one revenue centre at a time.
 * Choosing a centre loads its items into the grid; a text box laid over the amount cell edits it,
 * and leaving the editor or pressing Enter stores that one item, while Save stores the centre's
 * rows in one transaction. Both ways first test the package against the sum of the new amounts and
 * those already stored elsewhere. billSeen and openedAllocation, read in Form_Load, go with the
 * stores. openWindow must set the window's arguments before Form_Load runs.
 */
#include "computing/frmManualComputation.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>

#include "computation/ComputationStore.h"
#include "computation/LineVersions.h"
#include "computation/ManualAllocationStore.h"
#include "computing/ComputationKit.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/modTemp_CFAmount.h"
#include "data/modTemp_Counts.h"
#include "data/widgets/AmountBox.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/PasteRule.h"
#include "data/widgets/ReportedLookups.h"
#include "data/widgets/SaveFailure.h"
#include "rights/SupervisorPass.h"
#include "ui/CancelButton.h"
#include "ui/Dialogs.h"
#include "ui/EditEnd.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/ScreenFit.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {

// What the clerk is told of a store: its words, then the distributed categories it spread again.
QString withRespread(const QString& done, const QString& spread) {
    return spread.isEmpty() ? done : done + QStringLiteral("\n\n") + spread;
}

// Columns of the item grid.
enum Column {
    // Column 2 has no name because the code does not read it; the heading calls it Description.
    Marker = 0,
    Code = 1,
    PhicAmount = 3,
    Location = 4,
    Charged = 5,
    BeforeDiscount = 6,
    Position = 7,
    Discounted = 8,
    DiscountedInBilling = 9
};

// The refusal of an allocation beyond the package: the two figures it compared.
QString insufficientAllocatable(ui::Money allocated, ui::Money package) {
    return QStringLiteral("Insufficient allocatable amount! The allocations (") +
           ui::Format(allocated, ui::AmountDisplayFormat) +
           QStringLiteral(") are more than the package amount (") +
           ui::Format(package, ui::AmountDisplayFormat) + QStringLiteral(").");
}
// The markers of the legend: an item with a senior-citizen or PWD discount, and without.
constexpr quint32 SeniorColour = 0x0080FF;  // orange
constexpr quint32 EmptyColour = 0;

// Accepts the word in any letter case as well as "1" and "-1"; other text, empty included, counts
// as false. A double click on an item writes "True" or "False".
bool isTrue(const QString& text) {
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           text == QLatin1String("1") || text == QLatin1String("-1");
}

ui::Money moneyOf(const QString& text) {
    return ui::Money(ui::Val(text.trimmed()));
}

// Gives the bare figure, since captions written this way are read back through moneyOf, as both
// saves do with lblPackageAmount.
QString plain(ui::Money amount) {
    return ui::CStr(amount).trimmed();
}

}  // namespace

frmManualComputation::frmManualComputation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmManualComputation"));
    setWindowTitle(QStringLiteral("Manual Computation"));
    buildLayout();
    ui::fitToScreen(*this);
}

namespace {

// A label of the window, named.
QLabel* manualComputationLabel(QWidget* owner, const char* name, const QString& text) {
    auto* l = new QLabel(text, owner);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

void frmManualComputation::buildLayout() {
    auto* root = new QVBoxLayout(this);
    root->addLayout(buildPackageRow());
    root->addLayout(buildAllocationGrids());
    root->addLayout(buildLegendRow());
    root->addLayout(buildCommandRow());
    connectLayoutHandlers();
}

// The package, its amount, the allocatable amount with its copy, and the senior citizen's mark.
QGridLayout* frmManualComputation::buildPackageRow() {
    auto* top = new QGridLayout;
    lblPackageName = manualComputationLabel(this, "lblPackageName", {});
    lblPackageAmount = manualComputationLabel(this, "lblPackageAmount", QStringLiteral("0"));
    lblAllocatableAmount =
        manualComputationLabel(this, "lblAllocatableAmount", QStringLiteral("0"));
    // A label has no click signal, so eventFilter catches the press that copies the amount into
    // txtcopytext.
    lblAllocatableAmount->installEventFilter(this);
    lblAllocatableAmount->setCursor(Qt::PointingHandCursor);
    txtcopytext = new QLineEdit(QStringLiteral("0"), this);
    txtcopytext->setObjectName(QStringLiteral("txtcopytext"));
    txtcopytext->setReadOnly(true);
    txtcopytext->installEventFilter(this);
    top->addWidget(new QLabel(QStringLiteral("Package :"), this), 0, 0);
    top->addWidget(lblPackageName, 0, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Amount :"), this), 1, 0);
    top->addWidget(lblPackageAmount, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Allocatable :"), this), 1, 2);
    top->addWidget(lblAllocatableAmount, 1, 3);
    top->addWidget(txtcopytext, 1, 4);
    lblSenior =
        manualComputationLabel(this, "lblSenior", QStringLiteral("w/ Senior Citizen/PWD Discount"));
    lblSenior->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    top->addWidget(lblSenior, 0, 4);
    return top;
}

// The revenue centres beside the manual allocation, with the amount box the allocation edits in.
QHBoxLayout* frmManualComputation::buildAllocationGrids() {
    auto* grids = new QHBoxLayout;
    grdRevenueCenters = new ui::FlexGrid(this);
    grdRevenueCenters->setObjectName(QStringLiteral("grdRevenueCenters"));
    grdRevenueCenters->setFixedCols(0);
    grdRevenueCenters->setMinimumWidth(260);
    grdManualAllocation = new ui::FlexGrid(this);
    grdManualAllocation->setObjectName(QStringLiteral("grdManualAllocation"));
    grdManualAllocation->setMinimumSize(640, 320);
    grids->addWidget(grdRevenueCenters, 1);
    grids->addWidget(grdManualAllocation, 3);
    // The editor is a child of the viewport, so the cell rectangle from visualRect can be used as
    // its geometry without mapping.
    txtPHICAmount = new QLineEdit(grdManualAllocation->table()->viewport());
    txtPHICAmount->setObjectName(QStringLiteral("txtPHICAmount"));
    txtPHICAmount->setAlignment(Qt::AlignRight);
    ui::setPasted(*txtPHICAmount, ui::Pasted::Figure);
    txtPHICAmount->installEventFilter(this);
    ui::commitsWhenEditEnds(*txtPHICAmount, [this] { return phicAmountCommitted(); });
    txtPHICAmount->hide();
    return grids;
}

// The legend of the colours, the saved notice and the total.
QHBoxLayout* frmManualComputation::buildLegendRow() {
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("LEGEND:"), this));
    auto* senior = manualComputationLabel(this, "ImgSenior", QStringLiteral("  "));
    senior->setStyleSheet(QStringLiteral("background: #FF8000;"));
    bottom->addWidget(senior);
    bottom->addWidget(new QLabel(QStringLiteral("W/ SENIOR CITIZEN/PWD DISCOUNT"), this));
    auto* empty = manualComputationLabel(this, "imgEmpty", QStringLiteral("  "));
    empty->setFrameShape(QFrame::Box);
    bottom->addWidget(empty);
    bottom->addWidget(new QLabel(QStringLiteral("W/O SENIOR CITIZEN/PWD DISCOUNT"), this));
    bottom->addStretch();
    lblAlert =
        manualComputationLabel(this, "lblAlert", QStringLiteral("Successfully updated item!"));
    lblAlert->setStyleSheet(QStringLiteral("color: #006000; font-weight: bold;"));
    lblAlert->hide();
    bottom->addWidget(lblAlert);
    bottom->addWidget(new QLabel(QStringLiteral("Total:"), this));
    lblTotalAmount = manualComputationLabel(this, "lblTotalAmount", QStringLiteral("0"));
    bottom->addWidget(lblTotalAmount);
    return bottom;
}

// "&Auto Allocate", "&Save", "&Recompute" and "Exit".
QHBoxLayout* frmManualComputation::buildCommandRow() {
    auto* commands = new QHBoxLayout;
    const auto button = [this, commands](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Buttons in a QDialog are auto-default, so Enter could press one of them; here Enter
        // belongs to the amount editor.
        b->setAutoDefault(false);
        commands->addWidget(b);
        return b;
    };
    cmdAutoAllocate = button("cmdAutoAllocate", QStringLiteral("&Auto Allocate"));
    cmdSave = button("cmdSave", QStringLiteral("&Save"));
    cmdRecompute = button("cmdRecompute", QStringLiteral("&Recompute"));
    cmdExit = button("cmdExit", QStringLiteral("Exit"));
    return commands;
}

void frmManualComputation::connectLayoutHandlers() {
    tmrSave = new QTimer(this);
    tmrSave->setObjectName(QStringLiteral("tmrSave"));
    tmrSave->setInterval(100);
    // One timer both shows and hides the notice. A tick that finds the label hidden, 100 ms after
    // alert(), shows it and sets 3000 ms; the next tick hides it, puts the interval back to 100
    // and stops.
    connect(tmrSave, &QTimer::timeout, this, [this] {
        if (lblAlert->isVisible()) {
            tmrSave->setInterval(100);
            lblAlert->hide();
            tmrSave->stop();
        } else {
            tmrSave->setInterval(3000);
            lblAlert->show();
        }
    });
    connect(cmdAutoAllocate, &QPushButton::clicked, this,
            &frmManualComputation::cmdAutoAllocate_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmManualComputation::cmdSave_Click);
    connect(cmdRecompute, &QPushButton::clicked, this, &frmManualComputation::cmdRecompute_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmManualComputation::cmdExit_Click);
    connect(grdRevenueCenters, &ui::FlexGrid::Click, this,
            [this] { guarded([this] { grdRevenueCenters_Click(); }); });
    connect(grdManualAllocation, &ui::FlexGrid::Click, this,
            &frmManualComputation::grdManualAllocation_Click);
    // Entering a cell runs the click handler too, so moving onto the amount column by keyboard
    // opens the editor.
    connect(grdManualAllocation, &ui::FlexGrid::EnterCell, this,
            &frmManualComputation::grdManualAllocation_Click);
    connect(grdManualAllocation, &ui::FlexGrid::DblClick, this,
            &frmManualComputation::grdManualAllocation_DblClick);
    connect(grdManualAllocation, &ui::FlexGrid::LeaveCell, this,
            &frmManualComputation::grdManualAllocation_LeaveCell);
    // The total follows the amount as it is typed; a text that is no amount leaves the cell the
    // amount it held and shows no total until it is mended.
    connect(txtPHICAmount, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited comes from typing and not from setText, so loading the editor does not write
        // to the grid.
        const bool amount = data::acceptedAmount(text, data::claimAmountRule()).has_value();
        grdManualAllocation->setTextMatrix(
            grdManualAllocation->Row(), PhicAmount,
            amount ? data::plainAmountText(text).trimmed() : phicBeforeEdit_);
        if (amount) {
            showTotal();
        } else {
            lblTotalAmount->clear();
        }
    });
    // textChanged also fires for setText, so a new text from either source clears the remembered
    // refusal and may be refused aloud again.
    connect(txtPHICAmount, &QLineEdit::textChanged, this, [this] { phicRefusalSaid_.clear(); });
    // Exit closes without a check of the amount typed: the item keeps the amount its cell holds.
    ui::markCancelButton(cmdExit);
}

// ---- Opening

void frmManualComputation::Form_Load() {
    // Taken before the other data is read, so it reflects the bill no later than the figures on
    // screen; the stores receive it with each item.
    billSeen = computation::readBillSeen(data::connection(), strIdNum);
    txtPHICAmount->hide();
    lblAlert->hide();
    loadRevenueCenters();
    InitAllocationGrids();
    CheckPackageChange();
    // Read after CheckPackageChange, because that may delete allocations and the version has to
    // match the rows that remain.
    openedAllocation = computation::lineVersions::opened(
        data::connection(), computation::lineVersions::Lines::Work, strIdNum);
    if (grdRevenueCenters->Rows() > 1) {
        grdRevenueCenters->setRow(1);
        grdRevenueCenters->setCol(0);
    }
    grdRevenueCenters_Click();
    txtPHICAmount->hide();
    lblSenior->setVisible(modTemp::GetCFAmount(strIdNum) > 0);
    txtcopytext->hide();
    txtcopytext->setText(QStringLiteral("0"));
}

// The revenue centres of the admission's claimable charge lines; with no case rate, those the
// allocations already use.
void frmManualComputation::loadRevenueCenters() {
    const data::RecordSet rs = computation::allocatableRevenueCenters(
        data::connection(), strIdNum, strPackageID.trimmed() != QLatin1String("1"));
    // One row is the heading alone, so an earlier list does not stay when the query returns
    // nothing.
    grdRevenueCenters->setRows(1);
    if (rs.recordCount() > 0) {
        data::setDataSource(*grdRevenueCenters, rs);
    }
}

void frmManualComputation::InitAllocationGrids() {
    grdRevenueCenters->setFormatString(
        QStringLiteral("Code|Revenue Center                                "));
    grdManualAllocation->setRows(1);
    grdManualAllocation->setCols(10);
    grdManualAllocation->setFormatString(QStringLiteral(
        "  |Code   |Description                                                                 "
        "      |PHIC Amount          |Amount                    |Location ID|temp | issenior| "
        "InitialSenior"));
    // A width of -1 leaves the column as the format string sized it, and 0 hides it.
    const int widths[] = {270, -1, -1, 2300, 0, 2300, 0, 150, 150, 0};
    for (int c = 0; c < 10; ++c) {
        if (widths[c] >= 0) {
            grdManualAllocation->setColWidth(c, widths[c]);
        }
    }
}

void frmManualComputation::CheckPackageChange() {
    const std::optional<computation::SavedPackage> saved =
        computation::savedPackage(data::connection(), strIdNum);
    QString name = strPackage;
    // Asked only when a package was saved and its id differs from the one passed in. Yes deletes
    // the earlier allocations and keeps the new package's name; No keeps the allocations and shows
    // the saved package's name.
    if (saved && saved->packageId != strPackageID.trimmed()) {
        if (ui::MsgBox(QStringLiteral("The type of package has been changed. Do you want to "
                                      "delete previous allocations?"),
                       ui::vbYesNo + ui::vbQuestion) == ui::vbYes) {
            modTemp::DeleteOverPackageComputation(strIdNum.trimmed(), QStringLiteral("1"));
        } else {
            name = saved->package;
        }
    }
    lblPackageName->setText(name);
    lblPackageAmount->setText(plain(ui::Money(dblPackageAmount)));
    // Follows the possible deletion, since it sums the allocations still stored.
    ShowAllocatableAmount();
}

void frmManualComputation::ShowAllocatableAmount() {
    // Counts what is stored and not what is merely typed: a package of 10000 with 2500 stored
    // shows 7500.
    const ui::Money allocated = computation::allocatedAmount(data::connection(), strIdNum);
    lblAllocatableAmount->setText(plain(ui::Money(dblPackageAmount) - allocated));
}

// ---- The items of a centre

QString frmManualComputation::revenueId() const {
    return grdRevenueCenters->TextMatrix(grdRevenueCenters->Row(), 0);
}

// Returns 0 for the heading row or a row out of range; callers that change an item rely on 0
// meaning that none is chosen.
int frmManualComputation::itemRow() const {
    const int row = grdManualAllocation->Row();
    return row >= 1 && row < grdManualAllocation->Rows() ? row : 0;
}

QString frmManualComputation::itemCode() const {
    return grdManualAllocation->TextMatrix(itemRow(), Code);
}

ui::Money frmManualComputation::cellAmount(int row, int col) const {
    return moneyOf(grdManualAllocation->TextMatrix(row, col));
}

void frmManualComputation::grdRevenueCenters_Click() {
    txtPHICAmount->hide();
    LoadRevenueItems(revenueId());
}

// The grid is filled anew from the database, so amounts filled in but not stored are not carried
// over to the next centre.
void frmManualComputation::LoadRevenueItems(const QString& revenue) {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetLoadRev"),
                                {strIdNum.trimmed(), userCode(), revenue, strPackageID.trimmed()});
    // The rows shown always belong to the chosen centre: none when it has none.
    InitAllocationGrids();
    if (rs.recordCount() > 0 && !revenue.isEmpty()) {
        data::setDataSource(*grdManualAllocation, rs);
        // The same widths as in InitAllocationGrids, set again once the data source is in. The two
        // arrays pair by position, so PhicAmount gets 2300 and Location 0; the saves still read
        // the hidden Location.
        const int widths[] = {270, 2300, 0, 2300, 0, 150, 150, 0};
        const int columns[] = {Marker,         PhicAmount, Location,   Charged,
                               BeforeDiscount, Position,   Discounted, DiscountedInBilling};
        for (std::size_t i = 0; i < std::size(columns); ++i) {
            grdManualAllocation->setColWidth(columns[i], widths[i]);
        }
        grdManualAllocation->setRedraw(false);
        for (int r = 1; r < grdManualAllocation->Rows(); ++r) {
            markRow(r);
            if (grdManualAllocation->TextMatrix(r, PhicAmount) == QLatin1String("0")) {
                grdManualAllocation->setTextMatrix(r, PhicAmount, QStringLiteral("0.00"));
            }
        }
        grdManualAllocation->setRedraw(true);
        grdManualAllocation->setRow(1);
        // Ending on Code keeps the amount editor closed after a load, as grdManualAllocation_Click
        // opens it on PhicAmount.
        grdManualAllocation->setCol(Code);
    }
    showTotal();
}

void frmManualComputation::markRow(int row) {
    // Either flag is enough for the senior colour: Discounted, which a double click turns on and
    // off, or DiscountedInBilling, which this window does not change.
    const bool senior = isTrue(grdManualAllocation->TextMatrix(row, Discounted)) ||
                        isTrue(grdManualAllocation->TextMatrix(row, DiscountedInBilling));
    grdManualAllocation->setCellBackColor(row, Marker, senior ? SeniorColour : EmptyColour);
}

// Covers the rows of the centre on show; cmdSave_Click adds the other centres' stored amounts to
// it.
ui::Money frmManualComputation::SumAllocationGrid() const {
    ui::Money sum;
    for (int r = 1; r < grdManualAllocation->Rows(); ++r) {
        sum += cellAmount(r, PhicAmount);
    }
    return sum;
}

void frmManualComputation::showTotal() {
    lblTotalAmount->setText(plain(SumAllocationGrid()));
}

// The mode picks what to leave out, so that a new amount is not counted beside its stored one. "1"
// leaves out the current item and serves the single-item save, "2" leaves out the whole current
// centre and serves Save, and other values give the amount stored for the item itself, which
// SaveAllocationRow uses to restore a refused cell.
ui::Money frmManualComputation::GetAllocatedAmount(const QString& mode) const {
    data::Db& db = data::connection();
    if (mode == QLatin1String("1")) {
        return computation::allocatedExceptItem(db, strIdNum, itemCode());
    }
    if (mode == QLatin1String("2")) {
        return computation::allocatedExceptCentre(db, strIdNum, revenueId());
    }
    return computation::allocatedToItem(db, strIdNum, revenueId(), itemCode());
}

// ---- Saving

bool frmManualComputation::SaveAllocationRow() {
    const int r = itemRow();
    if (r == 0) {
        return true;
    }
    const ui::Money amount = cellAmount(r, PhicAmount);
    const ui::Money package = moneyOf(lblPackageAmount->text());
    // With a package of 5000, 3000 stored for other items and 2500 entered here, 5500 is refused;
    // 2000 would reach 5000 exactly and pass.
    const ui::Money allocated = GetAllocatedAmount(QStringLiteral("1")) + amount;
    if (package < allocated) {
        ui::MsgBox(insufficientAllocatable(allocated, package), ui::vbOKOnly + ui::vbInformation,
                   QStringLiteral("MESSAGE"));
        // The cell goes back to the amount in the store, so grid and store agree after a refusal.
        grdManualAllocation->setTextMatrix(r, PhicAmount,
                                           plain(GetAllocatedAmount(QStringLiteral("3"))));
        return false;
    }
    const QString id = strIdNum.trimmed();
    const QString code = grdManualAllocation->TextMatrix(r, Code);
    const QString location = grdManualAllocation->TextMatrix(r, Location);
    data::Db& db = data::connection();
    QString told;
    // Zero means no allocation: the stored one is removed rather than set to 0.
    if (amount == ui::Money()) {
        told = computation::removeItemAllocation(db, id, code, location, userCode(), &billSeen,
                                                 &openedAllocation);
    } else if (amount > ui::Money()) {
        told = computation::storeItemAllocation(
            db,
            {id, revenueId(), code, location, amount.toDouble(), userCode(), QString(), &billSeen},
            &openedAllocation);
    }
    alert(withRespread(QStringLiteral("Successfully updated an item.."), told));
    ShowAllocatableAmount();
    return true;
}

void frmManualComputation::cmdSave_Click() {
    // An edit still open in the amount box is settled first, so that the rows below hold what was
    // typed.
    if (!ui::cellEditsCommitted(this)) {
        return;  // a refused amount typed: nothing stored
    }
    QString told;  // the distributed categories the stores spread again
    try {
        const ui::Money package = moneyOf(lblPackageAmount->text());
        // The grid stands for this centre's new state, so the stored amounts of this centre are
        // left out of the second term.
        const ui::Money allocated = SumAllocationGrid() + GetAllocatedAmount(QStringLiteral("2"));
        if (package < allocated) {
            ui::MsgBox(insufficientAllocatable(allocated, package),
                       ui::vbOKOnly + ui::vbInformation, QStringLiteral("MESSAGE"));
            return;
        }
        const QString id = strIdNum.trimmed();
        const QString revenue = revenueId();
        data::Db& db = data::connection();
        // The window's version follows the rows' stores once they are all committed.
        qint64 seen = openedAllocation;
        // One transaction for the centre: if a row throws, the transaction ends without commit,
        // none of the rows is kept and openedAllocation stays unchanged.
        data::Transaction tx(db);
        for (int r = 1; r < grdManualAllocation->Rows(); ++r) {
            // An amount above the item's charge is cut to it: 1000 against a charge of 800 becomes
            // 800. This can just lower the sum, so the package test above still holds.
            if (cellAmount(r, Charged) < cellAmount(r, PhicAmount)) {
                grdManualAllocation->setTextMatrix(r, PhicAmount,
                                                   grdManualAllocation->TextMatrix(r, Charged));
            } else if (grdManualAllocation->TextMatrix(r, PhicAmount).trimmed().isEmpty()) {
                grdManualAllocation->setTextMatrix(r, PhicAmount, QStringLiteral("0.00"));
            }
            // An item saved before and now 0 loses its allocation too.
            const ui::Money amount = cellAmount(r, PhicAmount);
            // The condition passed after the item data compares the amount as formatted to two
            // decimals, so 0.004 counts as zero.
            const QString spread = computation::replaceItemAllocation(
                db,
                {id, revenue, grdManualAllocation->TextMatrix(r, Code),
                 grdManualAllocation->TextMatrix(r, Location), amount.toDouble(), userCode(),
                 grdManualAllocation->TextMatrix(r, Position), &billSeen},
                ui::Format(amount, QStringLiteral("#######0.00")) != QLatin1String("0.00"), &seen);
            if (!spread.isEmpty() && !told.contains(spread)) {
                told += (told.isEmpty() ? QString() : QStringLiteral("\n")) + spread;
            }
        }
        tx.commit();
        openedAllocation = seen;
    } catch (const std::exception& e) {
        // An amount no allocation keeps is said in the store's own words; nothing written.
        ui::showSaveFailure(e);
        return;
    }
    alert(withRespread(QStringLiteral("Successfully saved items.."), told));
    // Outside the try block because the rows are committed by now: a failure to refresh must not
    // be reported as a failed save.
    guarded([this] { ShowAllocatableAmount(); });
}

void frmManualComputation::alert(const QString& text) {
    lblAlert->setText(text);
    tmrSave->setInterval(100);
    tmrSave->start();
}

// ---- Commands

void frmManualComputation::cmdAutoAllocate_Click() {
    // The editor is closed first so that it does not cover a cell with its old text.
    txtPHICAmount->hide();
    grdManualAllocation->setFocus();
    for (int r = 1; r < grdManualAllocation->Rows(); ++r) {
        // Fills the grid alone, without a store or package test; both come with cmdSave_Click.
        grdManualAllocation->setTextMatrix(r, PhicAmount, plain(cellAmount(r, Charged)));
    }
    showTotal();
}

void frmManualComputation::grdManualAllocation_DblClick() {
    const int r = itemRow();
    // An item discounted in billing keeps its amount; for the others each double click switches
    // the discount on or off.
    if (r != 0 && !isTrue(grdManualAllocation->TextMatrix(r, DiscountedInBilling))) {
        grdManualAllocation->setRedraw(false);
        grdManualAllocation->setCol(Marker);
        // Both directions start from BeforeDiscount and not from the amount shown, so repeated
        // switching does not pile up discounts: 1000 becomes 800 and then 1000 again.
        const double before = ui::Val(grdManualAllocation->TextMatrix(r, BeforeDiscount));
        if (isTrue(grdManualAllocation->TextMatrix(r, Discounted))) {
            grdManualAllocation->setTextMatrix(r, Discounted, QStringLiteral("False"));
            grdManualAllocation->setTextMatrix(r, PhicAmount,
                                               grdManualAllocation->TextMatrix(r, BeforeDiscount));
        } else {
            grdManualAllocation->setTextMatrix(r, Discounted, QStringLiteral("True"));
            grdManualAllocation->setTextMatrix(r, PhicAmount,
                                               ui::CStr(before - before * 0.2).trimmed());
        }
        markRow(r);
        grdManualAllocation->setRedraw(true);
    }
    showTotal();
}

void frmManualComputation::cmdRecompute_Click() {
    if (!rights::supervisorPasses(QStringLiteral("recompute the allocation"),
                                  QStringLiteral("Computation - Recompute, Adm.No ") + strIdNum)) {
        return;
    }
    try {
        computation::deleteSlashingWorkRows(data::connection(), strIdNum,
                                            computation::WorkRowDeletion::All, userCode());
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
        return;
    }
    alert(QStringLiteral("Successfully recomputed.."));
    accept();
}

void frmManualComputation::cmdExit_Click() {
    // The computation window that opened this one takes the allocated totals back once it
    // closes.
    guarded([this] {
        // The result is not tested, so the window closes after a refusal too, with the cell
        // already set back to its stored amount. An exception skips accept() and the window stays
        // open.
        SaveAllocationRow();
        accept();
    });
}

// ---- Editing one amount

void frmManualComputation::grdManualAllocation_Click() {
    if (grdManualAllocation->Col() == PhicAmount && itemRow() != 0) {
        ShowAmountEditor();
    } else {
        txtPHICAmount->hide();
        grdManualAllocation->setFocus();
    }
}

void frmManualComputation::ShowAmountEditor() {
    QTableWidget* table = grdManualAllocation->table();
    const QRect cell =
        table->visualRect(table->model()->index(grdManualAllocation->Row(), PhicAmount));
    txtPHICAmount->setGeometry(cell.adjusted(0, 0, -1, -1));
    // Kept as the fallback: while the typed text is no valid amount, the cell shows this one.
    phicBeforeEdit_ = grdManualAllocation->TextMatrix(grdManualAllocation->Row(), PhicAmount);
    // setText also clears the modified flag, so an editor opened and left untouched counts as
    // unchanged in phicAmountCommitted.
    txtPHICAmount->setText(phicBeforeEdit_);
    txtPHICAmount->show();
    txtPHICAmount->setFocus();
    txtPHICAmount->selectAll();
}

void frmManualComputation::grdManualAllocation_LeaveCell() {
    const int r = itemRow();
    if (r != 0 && grdManualAllocation->TextMatrix(r, PhicAmount).trimmed().isEmpty()) {
        grdManualAllocation->setTextMatrix(r, PhicAmount, QStringLiteral("0.00"));
    }
    showTotal();
}

// Tests the text without storing it. No item, a hidden editor or unchanged text passes at once;
// other text is checked, and a refusal puts the earlier amount back in the cell while the editor
// keeps what was typed.
bool frmManualComputation::phicAmountAccepted() {
    const int r = itemRow();
    if (r == 0 || !txtPHICAmount->isVisible() || !txtPHICAmount->isModified()) {
        return true;
    }
    // Every key was taken: a text that is no amount is refused here, the editor keeping it.
    const QString typed = txtPHICAmount->text();
    const QString refusal =
        ui::amountBoxRefusal(QStringLiteral("The PhilHealth amount (row %1)").arg(r), typed);
    if (refusal.isEmpty()) {
        return true;
    }
    grdManualAllocation->setTextMatrix(r, PhicAmount, phicBeforeEdit_);
    lblTotalAmount->clear();
    // phicRefusalSaid_ goes along so that the same text is not refused aloud twice; the next
    // change of the text clears it.
    ui::sayRefusalOnce(txtPHICAmount, refusal, phicRefusalSaid_);
    return false;
}

bool frmManualComputation::keepPhicAmount() {
    // Both callers make sure of an item row first; row 0 would write into the heading.
    const int r = itemRow();
    grdManualAllocation->setTextMatrix(r, PhicAmount,
                                       data::plainAmountText(txtPHICAmount->text()).trimmed());
    // Blank text becomes 0.00. An amount is cut back to the charge once it passes the charge by
    // more than the fixed margin; within that margin it is kept as typed.
    const QString typed = grdManualAllocation->TextMatrix(r, PhicAmount);
    if (typed.trimmed().isEmpty()) {
        grdManualAllocation->setTextMatrix(r, PhicAmount, QStringLiteral("0.00"));
    } else if (moneyOf(typed) > cellAmount(r, Charged) + ui::Money::fromRaw(100)) {
        grdManualAllocation->setTextMatrix(r, PhicAmount,
                                           grdManualAllocation->TextMatrix(r, Charged));
    }
    // Starts as false, so a store that throws inside guarded counts as not kept.
    bool kept = false;
    guarded([this, &kept] { kept = SaveAllocationRow(); });
    showTotal();
    return kept;
}

// Settles the open edit: true when nothing was changed or the amount was stored, false when the
// text was refused or the package does not cover it. On false moveEditor stays on its row.
bool frmManualComputation::phicAmountCommitted() {
    if (!phicAmountAccepted()) {
        return false;
    }
    if (itemRow() == 0 || !txtPHICAmount->isVisible() || !txtPHICAmount->isModified()) {
        return true;
    }
    const QString typed = txtPHICAmount->text();
    if (!phicRefusalSaid_.isEmpty() && phicRefusalSaid_ == typed && txtPHICAmount->hasFocus()) {
        return false;  // just refused, the focus back in the editor: once is enough
    }
    if (!keepPhicAmount()) {
        // Beyond what is left to allocate (said): the editor keeps the text for the clerk to mend.
        phicRefusalSaid_ = typed;
        txtPHICAmount->setFocus(Qt::OtherFocusReason);
        // selectAll leaves the text as it is, so textChanged does not clear the refusal just
        // remembered.
        txtPHICAmount->selectAll();
        return false;
    }
    // Shows the amount as kept, perhaps cut to the charge, and clears the modified flag so that
    // the next call does not store it again.
    txtPHICAmount->setText(grdManualAllocation->TextMatrix(itemRow(), PhicAmount));
    return true;
}

void frmManualComputation::txtPHICAmount_Enter() {
    const int r = itemRow();
    if (r == 0 || !phicAmountAccepted()) {
        return;
    }
    // Unlike phicAmountCommitted, Enter stores even unchanged text and closes the editor whatever
    // keepPhicAmount answers; after a refusal the cell shows the stored amount.
    keepPhicAmount();
    txtPHICAmount->hide();
    grdManualAllocation->setFocus();
}

void frmManualComputation::moveEditor(int step) {
    const int row = grdManualAllocation->Row() + step;
    // The range is tested before the commit, so Up on the first item or Down on the last leaves
    // the edit open and unstored.
    if (row < 1 || row >= grdManualAllocation->Rows() || !phicAmountCommitted()) {
        return;
    }
    grdManualAllocation->setRow(row);
    grdManualAllocation->setFocus();
    // Opens the editor on the new row, as the current column is still PhicAmount.
    grdManualAllocation_Click();
}

bool frmManualComputation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblAllocatableAmount && event->type() == QEvent::MouseButtonPress) {
        txtcopytext->setText(lblAllocatableAmount->text());
        txtcopytext->show();
        return true;
    }
    if (watched == txtcopytext && event->type() == QEvent::MouseButtonDblClick) {
        txtcopytext->hide();
        txtcopytext->setText(QStringLiteral("0"));
        return true;
    }
    if (watched != txtPHICAmount || event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            txtPHICAmount_Enter();
            // True ends the key here, so the dialog does not act on Enter as well.
            return true;
        case Qt::Key_Down:
            moveEditor(1);
            return true;
        case Qt::Key_Up:
            moveEditor(-1);
            return true;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return false;
        default:
            break;
    }
    // Every other key is taken; the amount is checked whole at Enter.
    return false;
}

// ---- Registration

namespace {

QVariant openWindow(const ui::WindowArgs& args) {
    auto& w = ui::Instances::fresh<frmManualComputation>();
    // The arguments must be in place before Form_Load, which reads strIdNum and the package
    // fields.
    ui::setArguments(w, args);
    try {
        // A failed load is shown and the dialog is not run, so the clerk does not work on
        // half-loaded data.
        w.Form_Load();
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbOKOnly);
        return {};
    }
    ui::Dialogs::exec(w);
    return {};
}

}  // namespace

}  // namespace computing

DAVRELON_WINDOW(frmManualComputation) {
    return ui::WindowEntry{
        &computing::openWindow, [] {
            return static_cast<QWidget*>(&ui::Instances::get<computing::frmManualComputation>());
        }};
}
