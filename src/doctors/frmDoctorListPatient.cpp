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
#include <cmath>

#include "data/AdditionalClass.h"
#include "data/Db.h"
#include "data/DoctorPayments.h"
#include "data/LookupSupport.h"
#include "data/RaisedError.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "data/Shared.h"
#include "data/mdlMembers.h"
#include "data/modTemp.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "outside/controls/ReceiptChoice.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/DateBox.h"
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

// A figure as it is written into a cell: plain, up to 15 significant digits.
double asCell(double value) {
    return ui::CDbl(ui::CStr(value));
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

frmDoctorListPatient::Breakdown frmDoctorListPatient::withholding(double payment, double taxablePF,
                                                                  double taxRate) {
    Breakdown b;
    b.taxablePF = taxablePF;
    b.wTax = asCell(std::fabs(taxRate * 0.01 * taxablePF));
    b.net = asCell(std::fabs(payment - b.wTax));
    return b;
}

frmDoctorListPatient::Breakdown frmDoctorListPatient::computePayment(double payment, bool vatFlag,
                                                                     int age, double taxRate) {
    double vat = 0.0;
    double taxable = 0.0;
    if (vatFlag && age <= 59) {
        vat = asCell(std::fabs(payment - payment / 1.12));
        taxable = asCell(std::fabs(payment - (payment - payment / 1.12)));
    } else {
        taxable = asCell(std::fabs(payment));
    }
    Breakdown b = withholding(payment, taxable, std::fabs(taxRate));
    b.vat = vat;
    return b;
}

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

    cmdAddPayment_ = new QPushButton(QStringLiteral("Add Payment"), this);
    cmdAddPayment_->setObjectName(QStringLiteral("cmdAddPayment"));
    cmdSave_ = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdAddPayment_, cmdSave_, cmdCancel_}) {
        b->setAutoDefault(false);
    }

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
    connect(txtDocAmount_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (txtDocAmount_->isVisible() && gridDoctors_->Col() < colWDeduction) {
            gridDoctors_->setTextMatrix(gridDoctors_->Row(), gridDoctors_->Col(), text);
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
    txtDocAmount_->hide();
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
    dtdate_->setMinimumDate(QDate(2000, 1, 1));
    dtdate_->setMaximumDateTime(QDateTime::currentDateTime());
    dtdate_->setDate(QDate(2002, 10, 3));

    try {
        if (entryMode_ == QLatin1String("New")) {
            ClearAll();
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
            QString receipt = orNumber_;
            if (const auto amount = mdlMembers::LoadORAmount(receipt, state::site(),
                                                             state::settings().strAccountNum)) {
                receiptAmount_ = *amount;
                LoadORAmount();
            }
        } else {
            cmdAddPayment_->setText(QStringLiteral("Add Payment"));
            cmdAddPayment_->setEnabled(true);
        }
        LoadDoctors(idNumber_, QString(), orNumber_);
        FormatGrid();
        lblHospPayment_->setText(QStringLiteral("Hospital Payment: ") +
                                 ui::CStr(GetHospitalPayment(idNumber_)));
    } catch (const std::exception& e) {
        showError(e);
    }
    gridDoctors_->setEnabled(false);
}

void frmDoctorListPatient::ClearAll() {
    dtdate_->setDate(QDate::currentDate());
    txtORNumber_->clear();
    txtORAmount_->setText(ui::Format(0.0, kORAmountFormat));
    txtAPVNumber_->clear();
    txtTotalAmount_->setText(ui::Format(0.0, kORAmountFormat));
}

void frmDoctorListPatient::LoadDoctors(const QString& admission, const QString& search,
                                       const QString& orNumber) {
    data::Db& db = data::connection();
    openedClaim_ = data::rowVersions::Opened{
        data::lookup::key(admission),
        data::rowVersions::read(db, data::rowVersions::Table::Claim, data::lookup::key(admission))
            .number};
    const data::RecordSet rs =
        db.call(QStringLiteral("Davrelon.dbo.Davre_DoctorList_Patient"),
                {admission, QStringLiteral("1"), search, orNumber, entryMode_});
    gridDoctors_->setFixedCols(0);
    gridDoctors_->setFixedRows(1);
    if (rs.recordCount() == 0) {
        gridDoctors_->setRows(2);
        gridDoctors_->setCols(colCount);
        gridDoctors_->Clear();
        return;
    }
    data::setDataSource(*gridDoctors_, rs);
    gridDoctors_->setColWidth(colDocType, 0);
    for (int r = 1; r < gridDoctors_->Rows(); ++r) {
        gridDoctors_->setTextMatrix(
            r, colWDeduction,
            readsTrue(gridDoctors_->TextMatrix(r, colWDeductionVal)) ? kTicked : kUnticked);
    }
}

void frmDoctorListPatient::FormatGrid() {
    gridDoctors_->setFormatString(QStringLiteral(
        "DoctorID |Doctor                                                          |Amount       "
        "     |Payment           |VAT           |Taxable PF             |Tax Rate              "
        "      |W/Tax             |NET         |W/Deduction     |W/Deduction_val      |DocType"));
    for (int c = 0; c < colCount; ++c) {
        gridDoctors_->setColAlignment(c, c == colWDeduction ? ui::FlexGrid::flexAlignCenterCenter
                                                            : ui::FlexGrid::flexAlignLeftCenter);
    }
    gridDoctors_->setColWidth(colDocType, 0);
}

bool frmDoctorListPatient::ORExists(const QString& admission, const QString& orNumber) {
    return data::doctorpayments::receiptPaysDoctorsOf(data::connection(), admission, orNumber);
}

void frmDoctorListPatient::LoadORAmount() {
    const double allocatable =
        ui::Val(receiptAmount_) -
        mdlMembers::GetORAmountApplied(txtORNumber_->text(), idNumber_, state::site());
    txtORAmount_->setText(ui::Format(allocatable, kORAmountFormat));
}

ui::Money frmDoctorListPatient::ComputeTotal() {
    ui::Money total;
    for (int r = 1; r < gridDoctors_->Rows(); ++r) {
        if (gridDoctors_->TextMatrix(r, colDoctor).isEmpty()) {
            continue;
        }
        total += ui::Round(ui::Money(ui::Val(gridDoctors_->TextMatrix(r, colTaxablePF))), 2);
    }
    txtTotalAmount_->setText(ui::Format(total, kORAmountFormat));
    return total;
}

void frmDoctorListPatient::checkSufficiency() {
    const ui::Money total = ComputeTotal();
    const ui::Money allocatable = ui::Round(ui::Money(ui::Val(txtORAmount_->text())), 2);
    if (allocatable < total) {
        ui::MsgBox(QStringLiteral("Insufficient Allocatable OR Amount."), ui::vbOKOnly);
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
    placeEditor(*txtDocAmount_, *gridDoctors_, 1);
}

void frmDoctorListPatient::gridDoctors_EnterCell() {
    enteredSinceClick_ = true;
    enterCurrentCell();
}

void frmDoctorListPatient::gridDoctors_Click() {
    // A click that moved the current cell has already entered it.
    if (enteredSinceClick_) {
        enteredSinceClick_ = false;
        return;
    }
    enterCurrentCell();
}

void frmDoctorListPatient::setDeduction(int row, bool ticked) {
    gridDoctors_->setTextMatrix(row, colWDeduction, ticked ? kTicked : kUnticked);
    gridDoctors_->setTextMatrix(row, colWDeductionVal,
                                ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmDoctorListPatient::enterCurrentCell() {
    const int row = gridDoctors_->Row();
    const int col = gridDoctors_->Col();
    if (col >= colPayment && col <= colNET) {
        PlaceAmountEditor();
        checkSufficiency();
        return;
    }
    if (col == colWDeduction) {
        setDeduction(row, gridDoctors_->TextMatrix(row, colWDeduction) != kTicked);
    }
    txtDocAmount_->hide();
    gridDoctors_->setFocus();
}

void frmDoctorListPatient::moveEditorDown() {
    const int row = gridDoctors_->Row();
    if (row >= gridDoctors_->Rows() - 1) {
        return;
    }
    gridDoctors_->setFocus();
    gridDoctors_->setRow(row + 1);
}

void frmDoctorListPatient::txtDocAmount_Enter() {
    const int row = gridDoctors_->Row();
    const int col = gridDoctors_->Col();
    const QString typed = txtDocAmount_->text().trimmed();
    gridDoctors_->setTextMatrix(row, col, txtDocAmount_->text());
    if (col == colPayment || col == colTaxRate) {
        if (!typed.isEmpty() && !ui::IsNumeric(typed)) {
            ui::MsgBox(QStringLiteral("Please enter numbers only."), ui::vbExclamation);
            PlaceAmountEditor();
            return;
        }
        try {
            const double payment = ui::Val(gridDoctors_->TextMatrix(row, colPayment));
            Breakdown b;
            if (col == colPayment) {
                const QString code = gridDoctors_->TextMatrix(row, colDoctorID).trimmed();
                const double rate = std::fabs(GetDoctorTaxWithheld(code));
                b = computePayment(payment, GetDoctorVat(code) != 0,
                                   modTemp::GetPatientAge(idNumber_), rate);
                gridDoctors_->setTextMatrix(row, colVAT, ui::CStr(b.vat));
                gridDoctors_->setTextMatrix(row, colTaxablePF, ui::CStr(b.taxablePF));
                gridDoctors_->setTextMatrix(row, colTaxRate, ui::CStr(rate));
            } else {
                b = withholding(payment, ui::Val(gridDoctors_->TextMatrix(row, colTaxablePF)),
                                ui::Val(gridDoctors_->TextMatrix(row, colTaxRate)));
            }
            gridDoctors_->setTextMatrix(row, colWTax, ui::CStr(b.wTax));
            gridDoctors_->setTextMatrix(row, colNET, ui::CStr(b.net));
        } catch (const std::exception& e) {
            showError(e);
            return;
        }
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

void frmDoctorListPatient::openForEntry() {
    Frame2_->setEnabled(true);
    gridDoctors_->setEnabled(true);
    if (gridDoctors_->Row() == 1 && gridDoctors_->Col() == colPayment) {
        enterCurrentCell();
    } else {
        gridDoctors_->setRow(1);
        gridDoctors_->setCol(colPayment);
    }
    LoadORAmount();
    cmdSave_->setEnabled(true);
}

void frmDoctorListPatient::txtORNumber_Confirm() {
    try {
        const QString box = txtORNumber_->text().trimmed();
        if (ORExists(idNumber_, box)) {
            if (!box.startsWith(QLatin1String("OR"))) {
                txtORNumber_->setText(QStringLiteral("OR") + orNumber_);
            }
            if (ui::MsgBox(QStringLiteral("OR # already exists. Do you want to insert the new "
                                          "payment with the same OR #"),
                           ui::vbYesNo, QStringLiteral("MESSAGE")) == ui::vbYes) {
                openForEntry();
            }
            return;
        }
        QString receipt = box;
        if (const auto amount =
                mdlMembers::LoadORAmount(receipt, state::site(), state::settings().strAccountNum)) {
            receiptAmount_ = *amount;
            openForEntry();
            return;
        }
        ui::MsgBox(QStringLiteral("OR Number does not exists!"), ui::vbOKOnly);
        txtORNumber_->setFocus();
        cmdSave_->setEnabled(false);
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmDoctorListPatient::cmdSearch_Click() {
    const std::optional<outside::ReceiptChoice> receipt = outside::chooseReceipt();
    if (!receipt) {
        return;
    }
    txtORNumber_->setText(receipt->number);
    txtORAmount_->setText(ui::CStr(receipt->amount).trimmed());
    dtdate_->setDate(ui::DateValue(receipt->date));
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
    if (gridDoctors_->Row() == 1 && gridDoctors_->Col() == colPayment) {
        enterCurrentCell();
    } else {
        gridDoctors_->setRow(1);
        gridDoctors_->setCol(colPayment);
    }
}

void frmDoctorListPatient::cmdSave_Click() {
    if (txtAPVNumber_->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("APV Number is required!"), ui::vbInformation);
        return;
    }
    if (txtORNumber_->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("OR Number is required!"), ui::vbInformation);
        return;
    }
    const QString receipt = txtORNumber_->text();
    QList<int> rows;
    for (int r = 1; r < gridDoctors_->Rows(); ++r) {
        if (!gridDoctors_->TextMatrix(r, colDoctorID).trimmed().isEmpty()) {
            rows.append(r);
        }
    }
    try {
        // No payment is recorded while any doctor's voucher is already posted.
        for (int r : rows) {
            const QString code = gridDoctors_->TextMatrix(r, colDoctorID).trimmed();
            if (mdlMembers::HasPaymentVoucherType2(idNumber_, receipt, code)) {
                ui::MsgBox(QStringLiteral("Voucher already posted! You cannot make adjustment "
                                          "for Doctor ") +
                               code + QStringLiteral("."),
                           ui::vbOKOnly);
                return;
            }
        }
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    const QString user = data::employeeCode();
    if (!supervisorValidates(QStringLiteral("Save Doctor's Payment, Adm.No: ") + idNumber_ +
                             QStringLiteral(", UserID: ") + user)) {
        return;
    }
    if (!rows.isEmpty()) {
        const auto cell = [this](int r, int c) { return ui::Val(gridDoctors_->TextMatrix(r, c)); };
        bool saved = true;
        try {
            // Read before the transaction opens: the day from which fees go to the newer table.
            const std::optional<QDate> cutOff = mdlMembers::LoadPFPaymentCutOffDate();
            data::Db& db = data::connection();
            data::Transaction tx(db);
            // Refused when another workstation changed the claim's payments since they were
            // read.
            data::rowVersions::check(db, data::rowVersions::Table::Claim, openedClaim_);
            data::AdditionalClass& payments = state::ensure(data::shared().objAdditionalClass);
            for (int r : rows) {
                const QString code = gridDoctors_->TextMatrix(r, colDoctorID).trimmed();
                if (!payments.SavePaymentDoctor(
                        idNumber_, receipt, code, cell(r, colPayment),
                        dtdate_->date().toString(QStringLiteral("MM/dd/yyyy")), cell(r, colWTax),
                        cell(r, colNET), cell(r, colVAT), cell(r, colTaxablePF),
                        cell(r, colTaxRate), user, txtAPVNumber_->text().trimmed(),
                        cell(r, colWDeductionVal) != 0.0, cell(r, colAmount),
                        gridDoctors_->TextMatrix(r, colDocType), cutOff, state::site())) {
                    saved = false;
                    break;
                }
                modTemp::WriteLog(user,
                                  QStringLiteral("Added Payment for Doctor ") + code +
                                      QStringLiteral(" ") +
                                      gridDoctors_->TextMatrix(r, colDoctor).trimmed() +
                                      QStringLiteral(" w/ OR ") + receipt,
                                  idNumber_);
            }
            if (saved) {
                tx.commit();
                openedClaim_.number =
                    data::rowVersions::read(db, data::rowVersions::Table::Claim, openedClaim_.idNum)
                        .number;
            }
        } catch (const std::exception& e) {
            ui::showSaveFailure(e);
            return;
        }
        if (!saved) {
            ui::MsgBox(QStringLiteral("Payment Not Saved.. check your entries!"), ui::vbOKOnly);
            return;
        }
        Frame2_->setEnabled(false);
        txtDocAmount_->hide();
        cmdAddPayment_->setEnabled(true);
        cmdSave_->setEnabled(false);
        ui::MsgBox(QStringLiteral("Payment successfully saved..."), ui::vbOKOnly);
        try {
            QString copy = receipt;
            if (const auto amount = mdlMembers::LoadORAmount(copy, state::site(),
                                                             state::settings().strAccountNum)) {
                receiptAmount_ = *amount;
                LoadORAmount();
            }
        } catch (const std::exception& e) {
            showError(e);
        }
    }
    // The payment list reloads itself: the save announced the claim's payments changed.
    if (state::site().doctorPaymentClosesWhenSaved) {
        accept();
    }
}

void frmDoctorListPatient::cmdCancel_Click() {
    reject();
}

DAVRELON_WINDOW(frmDoctorListPatient) {
    return modalEntry<frmDoctorListPatient>();
}

}  // namespace doctors
