#include "doctors/frmDoctorListPatient.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "data/Db.h"
#include "data/DoctorPayments.h"
#include "data/LookupSupport.h"
#include "data/RaisedError.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "data/Shared.h"
#include "data/modTemp.h"
#include "data/widgets/AmountBox.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "outside/PaymentPosting.h"
#include "outside/PaymentPostingDoctors.h"
#include "outside/controls/ReceiptChoice.h"
#include "rights/SupervisorAllows.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"
#include "ui/CancelButton.h"
#include "ui/DateBox.h"
#include "ui/DateBoxesAccept.h"
#include "ui/EditEnd.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace doctors {

namespace {

const QString kTicked = QStringLiteral("\u2611");
const QString kUnticked = QStringLiteral("\u2610");
const QString kORAmountFormat = QStringLiteral("#######0.00");

// An amount the window wrote into a cell or read into it (blank: 0); none for any other text.
std::optional<ui::Money> writtenAmount(const QString& text) {
    const QString plain = text.trimmed();
    return plain.isEmpty() ? std::optional<ui::Money>(ui::Money()) : ui::Money::parse(plain);
}

// What the clerk may type into an amount cell of the column: an amount of a claim, not negative;
// the tax rate a percent up to 100.
data::AmountRule doctorCellRule(int col) {
    if (col == frmDoctorListPatient::colTaxRate) {
        data::AmountRule rate;
        rate.largest = ui::Money(100);
        return rate;
    }
    return data::claimAmountRule();
}

QString doctorCellName(int col) {
    switch (col) {
        case frmDoctorListPatient::colPayment:
            return QStringLiteral("The payment");
        case frmDoctorListPatient::colVAT:
            return QStringLiteral("The VAT");
        case frmDoctorListPatient::colTaxablePF:
            return QStringLiteral("The taxable PF");
        case frmDoctorListPatient::colTaxRate:
            return QStringLiteral("The tax rate");
        case frmDoctorListPatient::colWTax:
            return QStringLiteral("The W/Tax");
        default:
            return QStringLiteral("The NET");
    }
}

bool readsTrue(const QString& text) {
    const QString t = text.trimmed();
    if (ui::IsNumeric(t)) {
        return ui::CDbl(t) != 0.0;
    }
    return t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

void showError(const std::exception& e) {
    ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
}

}  // namespace

frmDoctorListPatient::frmDoctorListPatient(QWidget* parent) : DoctorsWindow(parent) {
    setObjectName(QStringLiteral("frmDoctorListPatient"));
    setWindowTitle(QStringLiteral("Doctor Payment Entry"));

    dtdate_ = new ui::DateBox(this);
    dtdate_->setObjectName(QStringLiteral("dtdate"));
    dtdate_->setCalendarPopup(true);
    dtdate_->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    txtORNumber_ = new QLineEdit(this);
    txtORNumber_->setObjectName(QStringLiteral("txtORNumber"));
    txtORNumber_->installEventFilter(this);
    cmdSearch_ = new QPushButton(QStringLiteral("..."), this);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch_->setAutoDefault(false);
    cmdSearch_->setFixedWidth(30);
    txtORAmount_ = new QLineEdit(this);
    txtORAmount_->setObjectName(QStringLiteral("txtORAmount"));
    txtORAmount_->setAlignment(Qt::AlignRight);
    ui::makeAmountBox(txtORAmount_, QStringLiteral("The receipt amount"));
    txtAPVNumber_ = new QLineEdit(this);
    txtAPVNumber_->setObjectName(QStringLiteral("txtAPVNumber"));
    lblVoucherNum_ = new QLabel(QStringLiteral("000000"), this);
    lblVoucherNum_->setObjectName(QStringLiteral("lblVoucherNum"));
    lblPostedDate_ = new QLabel(QStringLiteral("00/00/0000"), this);
    lblPostedDate_->setObjectName(QStringLiteral("lblPostedDate"));
    lblHospPayment_ = new QLabel(QStringLiteral("Hospital Payment:"), this);
    lblHospPayment_->setObjectName(QStringLiteral("lblHospPayment"));
    txtTotalAmount_ = new QLineEdit(QStringLiteral("0"), this);
    txtTotalAmount_->setObjectName(QStringLiteral("txtTotalAmount"));
    txtTotalAmount_->setAlignment(Qt::AlignRight);
    txtTotalAmount_->setReadOnly(true);

    Frame2_ = new QGroupBox(QStringLiteral("&List of Doctors"), this);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    gridDoctors_ = new ui::FlexGrid(Frame2_);
    gridDoctors_->setObjectName(QStringLiteral("gridDoctors"));
    (new QVBoxLayout(Frame2_))->addWidget(gridDoctors_);
    txtDocAmount_ = new QLineEdit(gridDoctors_);
    txtDocAmount_->setObjectName(QStringLiteral("txtDocAmount"));
    txtDocAmount_->hide();
    txtDocAmount_->installEventFilter(this);
    // After the window's own filter, so that the box's rule sees Enter first.
    ui::makeAmountBox(txtDocAmount_, doctorCellName(colPayment));
    // Tab, a click elsewhere and a save take the cell's amount as Enter does, before its rule.
    ui::commitsWhenEditEnds(*txtDocAmount_, [this] { return commitDocAmount(); });

    cmdAddPayment_ = new QPushButton(QStringLiteral("Add Payment"), this);
    cmdAddPayment_->setObjectName(QStringLiteral("cmdAddPayment"));
    cmdSave_ = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdAddPayment_, cmdSave_, cmdCancel_}) {
        b->setAutoDefault(false);
    }
    ui::markCancelButton(cmdCancel_);

    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Date:"), this), 0, 0);
    header->addWidget(dtdate_, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Voucher:"), this), 0, 3);
    header->addWidget(lblVoucherNum_, 0, 4);
    header->addWidget(new QLabel(QStringLiteral("OR Number:"), this), 1, 0);
    auto* orRow = new QHBoxLayout;
    orRow->addWidget(txtORNumber_, 1);
    orRow->addWidget(cmdSearch_);
    header->addLayout(orRow, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("Date Posted:"), this), 1, 3);
    header->addWidget(lblPostedDate_, 1, 4);
    header->addWidget(new QLabel(QStringLiteral("OR Amount "), this), 2, 0);
    header->addWidget(txtORAmount_, 2, 1);
    header->addWidget(lblHospPayment_, 2, 3, 1, 2);
    header->addWidget(new QLabel(QStringLiteral("APV Number:"), this), 3, 0);
    header->addWidget(txtAPVNumber_, 3, 1);
    header->setColumnStretch(2, 1);

    auto* total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(new QLabel(QStringLiteral("Total:"), this));
    total->addWidget(txtTotalAmount_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdAddPayment_);
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(Frame2_, 1);
    layout->addLayout(total);
    layout->addLayout(buttons);
    resize(ui::twipsSize(13500, 6500));

    connect(gridDoctors_, &ui::FlexGrid::EnterCell, this,
            &frmDoctorListPatient::gridDoctors_EnterCell);
    connect(gridDoctors_, &ui::FlexGrid::Click, this, &frmDoctorListPatient::gridDoctors_Click);
    // Space on the with-deduction box changes its tick as a click does.
    connect(gridDoctors_, &ui::FlexGrid::KeyPress, this, [this](int keyAscii) {
        const int row = gridDoctors_->Row();
        if (keyAscii == ' ' && row >= 1 && gridDoctors_->Col() == colWDeduction) {
            toggleDeduction(row);
        }
    });
    connect(txtDocAmount_, &QLineEdit::textEdited, this, [this] { docAmountTyped_ = true; });
    connect(txtDocAmount_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!txtDocAmount_->isHidden() && editRow_ > 0 && editCol_ < colWDeduction) {
            gridDoctors_->setTextMatrix(editRow_, editCol_, text);
            // The total follows the taxable fee as it is typed (none while it is refused).
            if (editCol_ == colTaxablePF) {
                ComputeTotal();
            }
        }
    });
    connect(cmdSearch_, &QPushButton::clicked, this, &frmDoctorListPatient::cmdSearch_Click);
    connect(cmdAddPayment_, &QPushButton::clicked, this,
            &frmDoctorListPatient::cmdAddPayment_Click);
    connect(cmdSave_, &QPushButton::clicked, this, &frmDoctorListPatient::cmdSave_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmDoctorListPatient::cmdCancel_Click);
}

void frmDoctorListPatient::Form_Load() {
    // The state of a freshly loaded window.
    cmdSearch_->setEnabled(false);
    cmdSave_->setEnabled(false);
    Frame2_->setEnabled(false);
    // Whatever the editor held when the window last closed is gone.
    editRow_ = -1;
    editCol_ = -1;
    txtDocAmount_->setText(QString());
    txtDocAmount_->hide();
    receiptAmount_ = ui::Money();
    for (QWidget* w : {static_cast<QWidget*>(txtORNumber_), static_cast<QWidget*>(txtAPVNumber_),
                       static_cast<QWidget*>(dtdate_)}) {
        w->setEnabled(false);
    }
    txtORNumber_->clear();
    txtORAmount_->clear();
    txtAPVNumber_->clear();
    txtTotalAmount_->setText(QStringLiteral("0"));
    lblVoucherNum_->setText(QStringLiteral("000000"));
    lblPostedDate_->setText(QStringLiteral("00/00/0000"));
    // A payment's date goes up to today (the box reads it as it is used); a new payment's
    // date is the day the window opens on.
    dtdate_->setMinimumDate(QDate(2000, 1, 1));
    const QDate today = ui::limitToToday(*dtdate_);
    dtdate_->setDate(QDate(2002, 10, 3));

    try {
        if (entryMode_ == QLatin1String("New")) {
            ClearAll(today);
            for (QWidget* w :
                 {static_cast<QWidget*>(cmdSearch_), static_cast<QWidget*>(txtORNumber_),
                  static_cast<QWidget*>(txtAPVNumber_), static_cast<QWidget*>(dtdate_)}) {
                w->setEnabled(true);
            }
            lblVoucherNum_->clear();
            cmdAddPayment_->setText(QStringLiteral("Add Payment"));
            cmdAddPayment_->setEnabled(false);
        } else if (entryMode_ == QLatin1String("Edit")) {
            dtdate_->setDate(datePaid_);
            txtORNumber_->setText(orNumber_);
            txtAPVNumber_->setText(apvNumber_);
            lblVoucherNum_->setText(voucher_);
            lblPostedDate_->setText(GetDatePosted(idNumber_));
            cmdAddPayment_->setText(QStringLiteral("Edit Payment"));
            cmdAddPayment_->setEnabled(true);
            if (const auto receipt = outside::cashierReceiptOf(data::connection(), orNumber_)) {
                receiptAmount_ = receipt->amount;
                LoadORAmount();
            }
        } else {
            cmdAddPayment_->setText(QStringLiteral("Add Payment"));
            cmdAddPayment_->setEnabled(true);
            // Opened by a payment window under its receipt: the doctors are paid under it as the
            // cashier holds it, on the caller's date and APV Number (a receipt typed here by
            // hand too).
            if (datePaid_.isValid()) {
                dtdate_->setDate(datePaid_);
            }
            txtAPVNumber_->setText(apvNumber_);
            const auto receipt = orNumber_.trimmed().isEmpty()
                                     ? std::nullopt
                                     : outside::cashierReceiptOf(data::connection(), orNumber_);
            if (receipt) {
                txtORNumber_->setText(receipt->number);
                receiptAmount_ = receipt->amount;
                LoadORAmount();
            }
        }
        // The payments already recorded under the receipt the OR box holds.
        LoadDoctors(idNumber_, QString(), txtORNumber_->text());
        FormatGrid();
        // The payments already recorded under the receipt (an edit) make the total.
        ComputeTotal();
        openedHeader_.reset();
        if (entryMode_ == QLatin1String("Edit")) {
            openedHeader_.emplace(dtdate_->date(), txtAPVNumber_->text().trimmed());
        }
        lblHospPayment_->setText(QStringLiteral("Hospital Payment: ") +
                                 ui::CStr(GetHospitalPayment(idNumber_)));
    } catch (const std::exception& e) {
        showError(e);
    }
    gridDoctors_->setEnabled(false);
}

void frmDoctorListPatient::ClearAll(const QDate& today) {
    dtdate_->setDate(today);
    txtORNumber_->clear();
    txtORAmount_->setText(ui::Format(0.0, kORAmountFormat));
    txtAPVNumber_->clear();
    txtTotalAmount_->setText(ui::Format(0.0, kORAmountFormat));
}

void frmDoctorListPatient::LoadDoctors(const QString& admission, const QString& search,
                                       const QString& orNumber) {
    data::Db& db = data::connection();
    const QString key = data::lookup::key(admission);
    openedClaim_ = data::rowVersions::Opened{
        key, data::rowVersions::read(db, data::rowVersions::Table::Claim, key).number};
    openedDoctors_ = data::rowVersions::Opened{
        key, data::rowVersions::read(db, data::rowVersions::Table::Doctors, key).number};
    const data::RecordSet rs =
        db.call(QStringLiteral("Davrelon.dbo.Davre_DoctorList_Patient"),
                {admission, QStringLiteral("1"), search, orNumber, entryMode_});
    // The editor's cell goes with the rows it was laid over.
    editRow_ = -1;
    editCol_ = -1;
    txtDocAmount_->setText(QString());
    txtDocAmount_->hide();
    gridDoctors_->setFixedCols(0);
    gridDoctors_->setFixedRows(1);
    gridReceipt_ = orNumber.trimmed();
    shownCells_.clear();
    if (rs.recordCount() == 0) {
        gridDoctors_->setRows(2);
        gridDoctors_->setCols(colCount);
        gridDoctors_->Clear();
        return;
    }
    data::setDataSource(*gridDoctors_, rs);
    for (int r = 1; r < gridDoctors_->Rows(); ++r) {
        gridDoctors_->setTextMatrix(
            r, colWDeduction,
            readsTrue(gridDoctors_->TextMatrix(r, colWDeductionVal)) ? kTicked : kUnticked);
        QStringList cells;
        for (int c = colPayment; c <= colWDeductionVal; ++c) {
            cells << gridDoctors_->TextMatrix(r, c);
        }
        shownCells_.push_back(cells);
    }
}

bool frmDoctorListPatient::showReceiptPayments(const QString& receipt, bool always) {
    if (!always && receipt.trimmed() == gridReceipt_) {
        return false;
    }
    LoadDoctors(idNumber_, QString(), receipt.trimmed());
    FormatGrid();
    ComputeTotal();
    // The header no longer belongs to the payments shown.
    openedHeader_.reset();
    return true;
}

void frmDoctorListPatient::FormatGrid() {
    gridDoctors_->setFormatString(QStringLiteral(
        "DoctorID |Doctor                                                          |Amount       "
        "     |Payment           |VAT           |Taxable PF             |Tax Rate              "
        "      |W/Tax             |NET         |W/Deduction     |W/Deduction_val      |Role     "
        "                 |DocType"));
    for (int c = 0; c < colCount; ++c) {
        gridDoctors_->setColAlignment(c, c == colWDeduction ? ui::FlexGrid::flexAlignCenterCenter
                                                            : ui::FlexGrid::flexAlignLeftCenter);
    }
    gridDoctors_->setColWidth(colDocType, 0);
    // The role beside the name: a doctor in two roles has two rows that differ by it.
    gridDoctors_->setColShownAt(colRole, colDoctor + 1);
}

bool frmDoctorListPatient::ORExists(const QString& admission, const QString& orNumber) {
    return data::doctorpayments::receiptPaysDoctorsOf(data::connection(), admission, orNumber);
}

ui::Money frmDoctorListPatient::LoadORAmount() {
    // Counted as the posting counts it: the receipt's payments besides this claim's doctors'
    // fees, which a save writes anew.
    const ui::Money left =
        receiptAmount_ -
        outside::receiptUseBesideDoctorsOf(data::connection(), txtORNumber_->text(), idNumber_);
    txtORAmount_->setText(ui::Format(std::max(left, ui::Money()), kORAmountFormat));
    return left;
}

std::optional<ui::Money> frmDoctorListPatient::ComputeTotal() {
    ui::Money total;
    for (int r = 1; r < gridDoctors_->Rows(); ++r) {
        if (gridDoctors_->TextMatrix(r, colDoctor).isEmpty()) {
            continue;
        }
        const std::optional<ui::Money> taxable = cellAmount(r, colTaxablePF);
        if (!taxable) {
            txtTotalAmount_->clear();
            return std::nullopt;
        }
        total += ui::Round(*taxable, 2);
    }
    txtTotalAmount_->setText(ui::Format(total, kORAmountFormat));
    return total;
}

std::optional<ui::Money> frmDoctorListPatient::cellAmount(int row, int col) const {
    if (row == editRow_ && col == editCol_ && !txtDocAmount_->isHidden() &&
        txtDocAmount_->isModified()) {
        return ui::amountBoxValue(txtDocAmount_);
    }
    return writtenAmount(gridDoctors_->TextMatrix(row, col));
}

void frmDoctorListPatient::checkSufficiency() {
    ComputeTotal();
    // What the receipt gives the doctors is their payments, as the posting counts its use; no
    // warning is made of a payment or an OR Amount the window refuses.
    ui::Money payments;
    for (int r = 1; r < gridDoctors_->Rows(); ++r) {
        if (gridDoctors_->TextMatrix(r, colDoctor).isEmpty()) {
            continue;
        }
        const std::optional<ui::Money> payment = cellAmount(r, colPayment);
        if (!payment) {
            return;
        }
        payments += ui::Round(*payment, 2);
    }
    const std::optional<ui::Money> allocatable = ui::amountBoxValue(txtORAmount_);
    if (!allocatable) {
        return;
    }
    if (const QString warning = outside::doctorsAllocatableShortMessage(payments, *allocatable);
        !warning.isEmpty()) {
        ui::MsgBox(warning, ui::vbOKOnly);
    }
}

double frmDoctorListPatient::GetDoctorTaxWithheld(const QString& code) {
    return data::doctorpayments::taxWithheldOf(data::connection(), code);
}

int frmDoctorListPatient::GetDoctorVat(const QString& code) {
    return data::doctorpayments::vatOf(data::connection(), code);
}

double frmDoctorListPatient::GetHospitalPayment(const QString& admission) {
    return data::doctorpayments::firstHospitalPaymentOf(data::connection(), admission);
}

QString frmDoctorListPatient::GetDatePosted(const QString& admission) {
    const QDateTime posted = data::doctorpayments::datePostedOf(admission, orNumber_);
    return posted.isValid() ? ui::DateText(posted) : QString();
}

void frmDoctorListPatient::PlaceAmountEditor() {
    const int row = gridDoctors_->Row();
    const int col = gridDoctors_->Col();
    // The editor takes the cell's name and rule before its text.
    ui::setAmountBoxRule(txtDocAmount_,
                         doctorCellName(col) + QStringLiteral(" (") +
                             gridDoctors_->TextMatrix(row, colDoctor).trimmed() +
                             QStringLiteral(")"),
                         doctorCellRule(col));
    editRow_ = row;
    editCol_ = col;
    placeEditor(*txtDocAmount_, *gridDoctors_, 1);
    docAmountTyped_ = false;
}

bool frmDoctorListPatient::editorMayLeave() {
    if (txtDocAmount_->isHidden() || editRow_ < 0 ||
        (gridDoctors_->Row() == editRow_ && gridDoctors_->Col() == editCol_)) {
        return true;
    }
    return commitDocAmount();
}

void frmDoctorListPatient::backToEditor() {
    returningToEditor_ = true;
    gridDoctors_->setRow(editRow_);
    gridDoctors_->setCol(editCol_);
    returningToEditor_ = false;
    txtDocAmount_->setFocus();
    txtDocAmount_->selectAll();
}

void frmDoctorListPatient::gridDoctors_EnterCell() {
    enteredSinceClick_ = true;
    if (returningToEditor_) {
        return;
    }
    // A text the editor refuses keeps the clerk in its cell.
    if (!editorMayLeave()) {
        backToEditor();
        return;
    }
    enterCurrentCell();
}

void frmDoctorListPatient::gridDoctors_Click() {
    // A click on the with-deduction box (the current cell once the click is taken: a text the
    // editor refuses keeps the clerk in its cell) changes its tick.
    const int row = gridDoctors_->Row();
    const bool onTick = row >= 1 && gridDoctors_->Col() == colWDeduction &&
                        gridDoctors_->MouseRow() == row &&
                        gridDoctors_->MouseCol() == colWDeduction;
    // A click that moved the current cell has already entered it.
    if (enteredSinceClick_) {
        enteredSinceClick_ = false;
    } else {
        enterCurrentCell();
    }
    if (onTick) {
        toggleDeduction(row);
    }
}

void frmDoctorListPatient::toggleDeduction(int row) {
    setDeduction(row, gridDoctors_->TextMatrix(row, colWDeduction) != kTicked);
}

void frmDoctorListPatient::setDeduction(int row, bool ticked) {
    gridDoctors_->setTextMatrix(row, colWDeduction, ticked ? kTicked : kUnticked);
    gridDoctors_->setTextMatrix(row, colWDeductionVal,
                                ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmDoctorListPatient::enterCurrentCell() {
    const int col = gridDoctors_->Col();
    if (col >= colPayment && col <= colNET) {
        PlaceAmountEditor();
        checkSufficiency();
        return;
    }
    editRow_ = -1;
    // The focus to the grid first: the editor hidden with the focus would pass it on as a Tab
    // does, moving the current cell once more.
    gridDoctors_->setFocus();
    txtDocAmount_->hide();
}

void frmDoctorListPatient::moveEditorDown() {
    const int row = gridDoctors_->Row();
    if (row >= gridDoctors_->Rows() - 1) {
        return;
    }
    gridDoctors_->setFocus();
    gridDoctors_->setRow(row + 1);
}

bool frmDoctorListPatient::writeDocAmount() {
    // The box's rule has kept the text in its plain form.
    const int row = editRow_;
    const int col = editCol_;
    gridDoctors_->setTextMatrix(row, col, txtDocAmount_->text());
    docAmountTyped_ = false;
    if (col != colPayment && col != colTaxRate) {
        return true;
    }
    try {
        const ui::Money payment = cellAmount(row, colPayment).value_or(ui::Money());
        outside::DoctorPaymentFigures figures;
        if (col == colPayment) {
            const QString code = gridDoctors_->TextMatrix(row, colDoctorID).trimmed();
            const double rate = std::fabs(GetDoctorTaxWithheld(code));
            figures = outside::doctorPaymentFigures(payment, GetDoctorVat(code) != 0,
                                                    modTemp::GetPatientAge(idNumber_), rate);
            gridDoctors_->setTextMatrix(row, colVAT, ui::CStr(figures.vat));
            gridDoctors_->setTextMatrix(row, colTaxablePF, ui::CStr(figures.taxablePF));
            gridDoctors_->setTextMatrix(row, colTaxRate, ui::CStr(rate));
        } else {
            figures = outside::doctorWithholding(
                payment, cellAmount(row, colTaxablePF).value_or(ui::Money()),
                cellAmount(row, colTaxRate).value_or(ui::Money()).toDouble());
        }
        gridDoctors_->setTextMatrix(row, colWTax, ui::CStr(figures.wTax));
        gridDoctors_->setTextMatrix(row, colNET, ui::CStr(figures.net));
    } catch (const std::exception& e) {
        showError(e);
        return false;
    }
    return true;
}

bool frmDoctorListPatient::commitDocAmount() {
    if (txtDocAmount_->isHidden() || editRow_ < 0) {
        return true;
    }
    if (!ui::amountBoxAccepts(txtDocAmount_)) {
        return false;
    }
    // Nothing typed since the cell was entered or written: its figures stay as they are.
    if (!docAmountTyped_) {
        return true;
    }
    if (!writeDocAmount()) {
        return false;
    }
    ComputeTotal();
    return true;
}

void frmDoctorListPatient::txtDocAmount_Enter() {
    if (editRow_ < 0) {
        return;
    }
    const int col = editCol_;
    if (!writeDocAmount()) {
        return;
    }
    if (col == colPayment || col == colTaxRate) {
        moveEditorDown();
    }
    enterCurrentCell();
}

bool frmDoctorListPatient::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == txtORNumber_) {
            if (enter || key->key() == Qt::Key_Tab) {
                txtORNumber_Confirm();
                return true;
            }
            cmdSave_->setEnabled(false);
            const QString upper = key->text().toUpper();
            if (!key->text().isEmpty() && upper != key->text()) {
                txtORNumber_->insert(upper);
                return true;
            }
        } else if (watched == txtDocAmount_) {
            if (enter) {
                txtDocAmount_Enter();
                return true;
            }
            // Up and Down end the edit as Tab does: a text the box refuses keeps the clerk in
            // the cell.
            if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && !commitDocAmount()) {
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                moveEditorDown();
                return true;
            }
            if (key->key() == Qt::Key_Up) {
                const int row = gridDoctors_->Row();
                gridDoctors_->setFocus();
                if (row > 1) {
                    gridDoctors_->setRow(row - 1);
                } else {
                    enterCurrentCell();
                }
                return true;
            }
        }
    }
    return DoctorsWindow::eventFilter(watched, event);
}

void frmDoctorListPatient::enterFirstPayment() {
    // Moving the current cell enters it; staying on it enters it again.
    if (gridDoctors_->Row() == 1 && gridDoctors_->Col() == colPayment) {
        enterCurrentCell();
    } else {
        gridDoctors_->setRow(1);
        gridDoctors_->setCol(colPayment);
    }
}

void frmDoctorListPatient::openForEntry() {
    // The grid shows what the doctors' rows hold under the receipt confirmed, which the clerk
    // then changes.
    showReceiptPayments(txtORNumber_->text());
    // What is left of the receipt first: entering the first cell compares the payments with it.
    LoadORAmount();
    Frame2_->setEnabled(true);
    gridDoctors_->setEnabled(true);
    enterFirstPayment();
    cmdSave_->setEnabled(true);
}

bool frmDoctorListPatient::letGoUsedUpReceipt(const QString& receipt) {
    const ui::Money left = LoadORAmount();
    if (left > ui::Money()) {
        return false;
    }
    data::Db& db = data::connection();
    ui::MsgBox(outside::receiptUsedUpMessage(receipt, receiptAmount_, receiptAmount_ - left,
                                             outside::receiptPaymentCount(db, receipt)),
               ui::vbInformation, QStringLiteral("MESSAGE"));
    // The clerk types or picks another receipt.
    receiptAmount_ = ui::Money();
    txtORAmount_->setText(ui::Format(ui::Money(), kORAmountFormat));
    Frame2_->setEnabled(false);
    gridDoctors_->setEnabled(false);
    txtDocAmount_->hide();
    cmdSave_->setEnabled(false);
    txtORNumber_->setEnabled(true);
    txtORNumber_->setFocus();
    txtORNumber_->selectAll();
    return true;
}

void frmDoctorListPatient::txtORNumber_Confirm() {
    try {
        // The cashier's receipt, typed with or without its "OR": the box, the question about a
        // receipt in use, the grid and the save take the cashier's number. A number the cashier
        // does not know stays as typed (the payments an earlier version stored under it).
        const QString typed = txtORNumber_->text().trimmed();
        const std::optional<data::CashierReceipt> known =
            outside::cashierReceiptOf(data::connection(), typed);
        const QString box = known ? known->number : typed;
        if (txtORNumber_->text() != box) {
            txtORNumber_->setText(box);
        }
        const bool exists = ORExists(idNumber_, box);
        if (!exists && !known) {
            ui::MsgBox(QStringLiteral("OR Number does not exists!"), ui::vbOKOnly);
            txtORNumber_->setFocus();
            cmdSave_->setEnabled(false);
            return;
        }
        receiptAmount_ = known ? known->amount : ui::Money();
        // A receipt with nothing left is said before the question about a receipt in use.
        if (known && letGoUsedUpReceipt(box)) {
            return;
        }
        if (exists) {
            if (ui::MsgBox(QStringLiteral("OR # already exists. Do you want to insert the new "
                                          "payment with the same OR #"),
                           ui::vbYesNo, QStringLiteral("MESSAGE")) == ui::vbYes) {
                openForEntry();
            }
            return;
        }
        openForEntry();
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmDoctorListPatient::cmdSearch_Click() {
    // A text the amount editor refuses is mended before another receipt's payments are shown.
    if (!ui::amountBoxesAccept(this)) {
        return;
    }
    const std::optional<outside::ReceiptChoice> receipt = outside::chooseReceipt();
    if (!receipt) {
        return;
    }
    txtORNumber_->setText(receipt->number);
    dtdate_->setDate(ui::DateValue(receipt->date));
    receiptAmount_ = ui::Money(receipt->amount);
    try {
        // What is left of it, as when its number is typed.
        if (letGoUsedUpReceipt(receipt->number)) {
            return;
        }
        showReceiptPayments(receipt->number);
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    cmdAddPayment_->setEnabled(true);
}

void frmDoctorListPatient::cmdAddPayment_Click() {
    for (QWidget* w : {static_cast<QWidget*>(cmdSearch_), static_cast<QWidget*>(txtORNumber_),
                       static_cast<QWidget*>(txtAPVNumber_), static_cast<QWidget*>(dtdate_)}) {
        w->setEnabled(true);
    }
    Frame2_->setEnabled(true);
    gridDoctors_->setEnabled(true);
    cmdAddPayment_->setEnabled(false);
    cmdSave_->setEnabled(true);
    enterFirstPayment();
}

outside::DoctorsPaymentPost frmDoctorListPatient::paymentPost() const {
    outside::DoctorsPaymentPost post;
    post.idNum = idNumber_;
    post.orNumber = txtORNumber_->text().trimmed();
    post.datePaid = dtdate_->date();
    post.apvNumber = txtAPVNumber_->text().trimmed();
    post.userId = data::employeeCode();
    post.opened = openedClaim_;
    post.openedDoctors = openedDoctors_;
    if (claimVersion_ >= 0) {
        post.callerVersion = claimVersion_;
    }
    // In Edit, a date or APV Number changed is the change of every payment shown.
    const bool headerChanged = openedHeader_ && (openedHeader_->first != post.datePaid ||
                                                 openedHeader_->second != post.apvNumber);
    for (int r = 1; r < gridDoctors_->Rows(); ++r) {
        if (gridDoctors_->TextMatrix(r, colDoctorID).trimmed().isEmpty()) {
            continue;
        }
        outside::DoctorPaymentLine line = lineOfRow(r);
        const outside::DoctorPaymentLine shown = lineAsShown(r);
        line.changed = line.payment != shown.payment || line.vat != shown.vat ||
                       line.taxablePF != shown.taxablePF || line.taxRate != shown.taxRate ||
                       line.wTax != shown.wTax || line.net != shown.net ||
                       line.withDeduction != shown.withDeduction ||
                       (headerChanged && shown.payment != ui::Money());
        post.lines.push_back(line);
    }
    return post;
}

outside::DoctorPaymentLine frmDoctorListPatient::lineOfRow(int row) const {
    const auto text = [this, row](int c) { return gridDoctors_->TextMatrix(row, c); };
    // Read once the editor's text is kept (the save checks it first): every cell then holds an
    // amount the window wrote or read, or one its rule took.
    const auto money = [this, row](int c) { return cellAmount(row, c).value_or(ui::Money()); };
    return {text(colDoctorID).trimmed(),
            text(colDocType).trimmed(),
            text(colDoctor).trimmed(),
            money(colAmount),
            money(colPayment),
            money(colVAT),
            money(colTaxablePF),
            money(colTaxRate).toDouble(),
            money(colWTax),
            money(colNET),
            readsTrue(text(colWDeductionVal))};
}

outside::DoctorPaymentLine frmDoctorListPatient::lineAsShown(int row) const {
    outside::DoctorPaymentLine line = lineOfRow(row);
    // A row the grid was not read with (none) showed nothing.
    const QStringList cells = row - 1 < static_cast<int>(shownCells_.size())
                                  ? shownCells_[static_cast<size_t>(row - 1)]
                                  : QStringList();
    const auto cell = [&cells](int c) {
        return writtenAmount(cells.value(c - colPayment)).value_or(ui::Money());
    };
    line.payment = cell(colPayment);
    line.vat = cell(colVAT);
    line.taxablePF = cell(colTaxablePF);
    line.taxRate = cell(colTaxRate).toDouble();
    line.wTax = cell(colWTax);
    line.net = cell(colNET);
    line.withDeduction = readsTrue(cells.value(colWDeductionVal - colPayment));
    return line;
}

bool frmDoctorListPatient::removalsAgreed(outside::DoctorsPaymentPost& post) {
    int line = 0;
    for (int r = 1; r < gridDoctors_->Rows(); ++r) {
        if (gridDoctors_->TextMatrix(r, colDoctorID).trimmed().isEmpty()) {
            continue;
        }
        outside::DoctorPaymentLine& l = post.lines[static_cast<size_t>(line++)];
        const ui::Money shown = lineAsShown(r).payment;
        if (!l.changed || l.payment != ui::Money() || shown == ui::Money()) {
            continue;
        }
        if (ui::MsgBox(outside::doctorPaymentRemovalQuestion(
                           l, gridDoctors_->TextMatrix(r, colRole), post.orNumber, shown),
                       ui::vbQuestion | ui::vbYesNo, QStringLiteral("Message")) != ui::vbYes) {
            // Kept: the row shows its payment again, as it is stored.
            const QStringList& cells = shownCells_[static_cast<size_t>(r - 1)];
            for (int c = colPayment; c <= colWDeductionVal; ++c) {
                gridDoctors_->setTextMatrix(r, c, cells.value(c - colPayment));
            }
            setDeduction(r, readsTrue(cells.value(colWDeductionVal - colPayment)));
            txtDocAmount_->hide();
            ComputeTotal();
            return false;
        }
        l.removalAgreed = true;
    }
    return true;
}

void frmDoctorListPatient::cmdSave_Click() {
    // The editor's text taken as Enter takes it, and OR Amount's checked, first: a refused text
    // is said, the focus in it.
    if (!ui::cellEditsCommitted(this) || !ui::amountBoxesAccept(this) ||
        !ui::dateBoxesAccept(this)) {
        return;
    }
    outside::DoctorsPaymentPost post = paymentPost();
    // The posting's own check of the values, with its words, before anything is asked.
    const QString problem = outside::doctorsPaymentEntryProblem(post);
    if (!problem.isEmpty()) {
        ui::MsgBox(problem, ui::vbInformation);
        return;
    }
    try {
        data::Db& db = data::connection();
        // The payments are stored under the cashier's receipt, in the cashier's form.
        const std::optional<data::CashierReceipt> receipt =
            outside::cashierReceiptOf(db, post.orNumber);
        if (!receipt) {
            ui::MsgBox(QStringLiteral("OR Number does not exists!"), ui::vbOKOnly);
            txtORNumber_->setFocus();
            return;
        }
        post.orNumber = receipt->number;
        if (txtORNumber_->text().trimmed() != post.orNumber) {
            txtORNumber_->setText(post.orNumber);
        }
        // The rows are the payments under the receipt the grid shows: another receipt in the OR
        // box shows its own first.
        if (showReceiptPayments(post.orNumber)) {
            ui::MsgBox(QStringLiteral("The list now shows the doctors' payments under OR # ") +
                           post.orNumber + QStringLiteral(". Check them and save again."),
                       ui::vbInformation);
            return;
        }
        post.receiptAmount = receipt->amount;
        // The day from which fees go to the payments register, read before anything is asked.
        post.toRegister = outside::doctorsPaidToRegister(post.datePaid);
        post.alsoToRegister = state::site().doctorPaymentAlwaysPostedToRegister;
        post.cashier = outside::cashierBook();
        // Whatever the posting would refuse (a posted voucher, a receipt without enough left, a
        // refund above what the doctors would be paid, a claim changed elsewhere) comes first.
        // The payments typed down to 0 are asked about below: the trial takes them as agreed.
        if (!post.lines.empty()) {
            outside::DoctorsPaymentPost trial = post;
            for (outside::DoctorPaymentLine& line : trial.lines) {
                line.removalAgreed = true;
            }
            const QString refusal =
                outside::refusalOf(db, [&] { outside::postDoctorsPayment(db, trial); });
            if (!refusal.isEmpty()) {
                ui::MsgBox(refusal, ui::vbExclamation);
                return;
            }
        }
        if (!removalsAgreed(post)) {
            return;
        }
        const QString paidInFull = outside::doctorsPaidInFullQuestion(db, post);
        if (!paidInFull.isEmpty() && ui::MsgBox(paidInFull, ui::vbQuestion | ui::vbYesNo,
                                                QStringLiteral("Message")) != ui::vbYes) {
            return;
        }
        if (!rights::supervisorAllows(
                QStringLiteral("Save Doctor's Payment, Adm.No: ") + idNumber_ +
                    QStringLiteral(", UserID: ") + post.userId,
                {}, {},
                entryMode_ == QLatin1String("Edit")
                    ? QStringLiteral("Reason for Adjustment.")
                    : QStringLiteral("Reason to save the doctors' payment"))) {
            return;
        }
        if (!post.lines.empty()) {
            // The caller's view of the claim, when it was still current, follows this save.
            if (const std::optional<qint64> taken = outside::postDoctorsPayment(db, post)) {
                claimVersion_ = *taken;
            }
            afterSave(post.orNumber);
        }
    } catch (const std::exception& e) {
        ui::showSaveFailure(e);
        return;
    }
    // The payment list reloads itself: the save announced the claim's payments changed.
    if (state::site().doctorPaymentClosesWhenSaved) {
        accept();
    }
}

void frmDoctorListPatient::afterSave(const QString& receipt) {
    // The grid shows the payments as they are now stored (and the versions they were read at),
    // so that a further change is told from them.
    const std::optional<std::pair<QDate, QString>> header =
        openedHeader_ ? std::optional<std::pair<QDate, QString>>(
                            {dtdate_->date(), txtAPVNumber_->text().trimmed()})
                      : std::nullopt;
    showReceiptPayments(receipt, true);
    openedHeader_ = header;
    Frame2_->setEnabled(false);
    txtDocAmount_->hide();
    cmdAddPayment_->setEnabled(true);
    cmdSave_->setEnabled(false);
    ui::MsgBox(QStringLiteral("Payment successfully saved..."), ui::vbOKOnly);
    if (const auto cashier = outside::cashierReceiptOf(data::connection(), receipt)) {
        receiptAmount_ = cashier->amount;
        LoadORAmount();
    }
}

void frmDoctorListPatient::cmdCancel_Click() {
    reject();
}

DAVRELON_WINDOW(frmDoctorListPatient) {
    // Opened as every doctors' window; what its caller reads back when it closes is the claim's
    // version the caller then holds (ClaimVersion).
    ui::WindowEntry entry = modalEntry<frmDoctorListPatient>();
    entry.open = [open = std::move(entry.open)](const ui::WindowArgs& args) {
        open(args);
        return QVariant(ui::Instances::get<frmDoctorListPatient>().ClaimVersion());
    };
    return entry;
}

}  // namespace doctors
