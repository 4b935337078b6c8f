/*
 * Picks one case-rate package from a searchable list and hands its values back. Loading the window
 * withdraws the earlier confirmation and lists the packages unfiltered; Find, or Enter in the
 * search box, lists again by the typed text, and View All lists without it. Confirming a row
 * copies its cells into the fields and closes the window, and choice() then builds its map from
 * those fields. The query's columns, the heading text and the cell numbers read on confirming must
 * agree, so a change to one needs the others changed too.
 */
#include "masters/frmCaseRateTypes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/CaseRateCodes.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "masters/CaseRateWidgets.h"
#include "ui/CancelButton.h"
#include "ui/FlexGrid.h"
#include "ui/SearchBoxTyping.h"
#include "ui/values/Conversions.h"
#include "ui/values/Twips.h"

namespace masters {

namespace {

constexpr int kPackageColumns = 12;

// A flag cell as the list shows it ("True", "False" or a number); empty is false.
bool packageFlagCell(const QString& cell) {
    // CBool is tried first so that words such as "True" are understood. Text it throws on falls
    // back to Val, where a result other than 0 counts as true.
    const QString t = cell.trimmed();
    if (t.isEmpty()) {
        return false;
    }
    try {
        return ui::CBool(t);
    } catch (const std::exception&) {
        return ui::Val(t) != 0;
    }
}

}  // namespace

frmCaseRateTypes::frmCaseRateTypes(QWidget* parent)
    : ui::PickerDialog(QStringLiteral("frmCaseRateTypes"), parent) {
    setWindowTitle(QStringLiteral("Case Type"));
    auto* searchFrame = new QGroupBox(this);
    txtSearchCaseType_ = makeSearchBox(searchFrame, QStringLiteral("txtSearchCaseType"));
    auto* cmdFind =
        caserate::button(searchFrame, QStringLiteral("cmdFind"), QStringLiteral("&Find"));
    auto* cmdViewAll =
        caserate::button(searchFrame, QStringLiteral("cmdViewAll"), QStringLiteral("&View All"));
    auto* searchRow = new QHBoxLayout(searchFrame);
    searchRow->addWidget(txtSearchCaseType_, 1);
    searchRow->addWidget(cmdFind);
    searchRow->addWidget(cmdViewAll);
    flxPackage_ = makeList(QStringLiteral("List of Build Case Type"), QStringLiteral("flxPackage"));
    cmdOK_ = caserate::button(this, QStringLiteral("cmdOK"), QStringLiteral("&Ok"));
    auto* cmdClose = caserate::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    ui::markCancelButton(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchFrame);
    layout->addWidget(flxPackage_->parentWidget(), 1);
    layout->addLayout(makeButtonRow(cmdOK_, cmdClose));
    resize(ui::twipsSize(8400, 6000));
    connect(cmdFind, &QPushButton::clicked, this, &frmCaseRateTypes::cmdFind_Click);
    connect(cmdViewAll, &QPushButton::clicked, this, [this] { LoadCaseTypeList(false); });
}

// Amounts and percentages go into the map as text and the flags as booleans, so a caller has to
// convert the numbers back before calculating with them.
QVariant frmCaseRateTypes::choice() const {
    if (!confirmed_) {
        return QVariant();
    }
    return QVariantMap{
        {QStringLiteral("PackageID"), packageId_},
        {QStringLiteral("Package"), package_},
        {QStringLiteral("Amount"), ui::CStr(amount_)},
        {QStringLiteral("PF"), ui::CStr(pf_)},
        {QStringLiteral("HCI"), ui::CStr(hci_)},
        {QStringLiteral("Status"), status_},
        {QStringLiteral("CaseRatePercentage"), QString::number(caseRatePercentage_)},
        {QStringLiteral("HCIPercentage"), QString::number(hciPercentage_)},
        {QStringLiteral("PFPercentage"), QString::number(pfPercentage_)},
        {QStringLiteral("IsACR"), isACR_},
        {QStringLiteral("CanMultiple"), canMultiple_},
        {QStringLiteral("CaseType"), caseType_},
    };
}

void frmCaseRateTypes::Form_Load() {
    confirmed_ = false;
    ui::SearchBoxTyping::setText(*txtSearchCaseType_, QString());
    LoadCaseTypeList(false);
    txtSearchCaseType_->setFocus();
}

void frmCaseRateTypes::LoadCaseTypeList(bool filtered) {
    data::RecordSet rows;
    // The rows are read before the grid is touched, so a failed read shows its error and leaves
    // the previous list standing.
    try {
        rows = data::caserates::readIcdPackages(
            data::connection(), filtered ? txtSearchCaseType_->text().trimmed() : QString());
    } catch (const std::exception& e) {
        caserate::showError(e);
        return;
    }
    flxPackage_->Clear();
    flxPackage_->setCols(kPackageColumns);
    flxPackage_->setFixedCols(0);
    // One heading row and one blank row. When no package is found the list stays like this, and
    // cmdOK_Click turns the blank row away by its empty PackageID.
    flxPackage_->setRows(2);
    if (rows.recordCount() < 1) {
        return;
    }
    data::setDataSource(*flxPackage_, rows);
    flxPackage_->setRedraw(true);
    flxPackage_->setCols(kPackageColumns);
    flxPackage_->setFormatString(
        QStringLiteral("<PackageID |<Case Type |<Amount |<PF |<HCI |<Status |<CaseRatePercentage "
                       "|<HCIPercentage |<PFPercentage |<isACR |<canMultiple |<CaseType"));
    // Column 1, the package name, is the one the user sees. The others get width 0 but must stay
    // in the grid, because cmdOK_Click reads the amounts, percentages and flags from them.
    for (int c = 0; c < kPackageColumns; ++c) {
        flxPackage_->setColWidth(c, c == 1 ? 10000 : 0);
    }
    // The first package becomes the current row, so OK pressed without a click takes that one.
    flxPackage_->setRow(1);
}

void frmCaseRateTypes::cmdFind_Click() {
    LoadCaseTypeList(true);
    // With the focus in the list, the next Enter confirms a row instead of searching again.
    flxPackage_->setFocus();
}

bool frmCaseRateTypes::searchBoxKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        cmdFind_Click();
        return true;
    }
    return false;
}

void frmCaseRateTypes::cmdOK_Click() {
    const int row = flxPackage_->Row();
    const auto cell = [&](int col) { return flxPackage_->TextMatrix(row, col); };
    if (row < 1 || cell(0).trimmed().isEmpty()) {
        return;  // the empty list holds no package to choose
    }
    // The percentages are converted into a local array first because the conversion can throw. No
    // field has been written by then, so a failure leaves the last confirmed choice whole instead
    // of mixing two packages.
    int percentages[3] = {0, 0, 0};
    try {
        for (int i = 0; i < 3; ++i) {
            // Columns 6, 7 and 8 hold the case rate, HCI and PF percentages in that order; i = 1,
            // for example, reads column 7 for the HCI percentage.
            percentages[i] = ui::CInt(ui::Val(cell(6 + i)));
        }
    } catch (const std::exception& e) {
        caserate::showError(e);
        return;
    }
    packageId_ = cell(0);
    package_ = cell(1);
    amount_ = ui::Val(cell(2));
    pf_ = ui::Val(cell(3));
    hci_ = ui::Val(cell(4));
    status_ = packageFlagCell(cell(5));
    caseRatePercentage_ = percentages[0];
    hciPercentage_ = percentages[1];
    pfPercentage_ = percentages[2];
    isACR_ = packageFlagCell(cell(9));
    canMultiple_ = packageFlagCell(cell(10));
    caseType_ = cell(11);
    // Set before accept(), so that choice() already answers with this row when the dialog closes.
    confirmed_ = true;
    accept();
}

DAVRELON_WINDOW(frmCaseRateTypes) {
    return ui::pickerWindow<frmCaseRateTypes>();
}

}  // namespace masters
