#include "payments/frmPaymentBatchEntry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/Shared.h"
#include "data/mdlMembers_Receipts.h"
#include "data/widgets/AmountBox.h"
#include "data/widgets/ListPatients.h"
#include "data/widgets/SaveFailure.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/PaymentLookups.h"
#include "outside/PaymentPosting.h"
#include "outside/UserSession.h"
#include "outside/controls/ReceiptChoice.h"
#include "payments/PaymentWidgets.h"
#include "payments/ViewDoctor.h"
#include "rights/SupervisorAllows.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/CancelButton.h"
#include "ui/DateBox.h"
#include "ui/DateBoxesAccept.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace payments {

namespace {

// The list's columns: a blank one, the seven of the receipt's list, the payment's order.
constexpr int kBatchAdmission = 1;
constexpr int kBatchAmount = 5;
constexpr int kBatchOrder = 8;
const QString kBatchDay = QStringLiteral("MM/dd/yyyy");

}  // namespace

frmPaymentBatchEntry::frmPaymentBatchEntry(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmPaymentBatchEntry"));
    setWindowTitle(QStringLiteral("Davrelon Payment Entry"));
    auto* layout = new QVBoxLayout(this);
    // Built top to bottom, which is also the order Tab goes through the controls.
    buildReceiptRow(layout);
    buildPatientFrame(layout);
    buildList(layout);
    buildCommands(layout);
    resize(ui::twipsSize(13000, 8600));
    connectControls();
}

// The receipt and its date, confirmed by Ok.
void frmPaymentBatchEntry::buildReceiptRow(QVBoxLayout* layout) {
    auto* receiptRow = new QHBoxLayout;
    txtPayment_ = paymentBox(this, "txtPayment", 15);
    dtPayment_ = new ui::DateBox(this);
    dtPayment_->setObjectName(QStringLiteral("dtPayment"));
    dtPayment_->setDisplayFormat(kBatchDay);
    dtPayment_->setCalendarPopup(true);
    cmdOK_ = paymentButton(this, QStringLiteral("&Ok"), "cmdOK");
    auto* receiptCaption = new QLabel(QStringLiteral("&OR Number"), this);
    receiptCaption->setBuddy(txtPayment_);
    auto* dateCaption = new QLabel(QStringLiteral("&Date"), this);
    dateCaption->setBuddy(dtPayment_);
    receiptRow->addWidget(receiptCaption);
    receiptRow->addWidget(txtPayment_, 1);
    receiptRow->addWidget(dateCaption);
    receiptRow->addWidget(dtPayment_);
    receiptRow->addWidget(cmdOK_);
    layout->addLayout(receiptRow);
}

// The admission searched and its claim on the left, the payment's amounts on the right.
void frmPaymentBatchEntry::buildPatientFrame(QVBoxLayout* layout) {
    Frame1_ = new QGroupBox(QStringLiteral(" Patient Information"), this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QHBoxLayout(Frame1_);
    auto* who = new QFormLayout;
    auto* searchRow = new QHBoxLayout;
    txtSearch_ = paymentBox(Frame1_, "txtSearch", 10);
    cmdSearch_ = paymentButton(Frame1_, QStringLiteral("..."), "cmdSearch");
    chkRefunded_ = new QCheckBox(QStringLiteral("No Deductions"), Frame1_);
    chkRefunded_->setObjectName(QStringLiteral("chkRefunded"));
    searchRow->addWidget(txtSearch_, 1);
    searchRow->addWidget(cmdSearch_);
    searchRow->addWidget(chkRefunded_);
    who->addRow(QStringLiteral("Adm. #"), searchRow);
    rows_ = addClaimPatientRows(who, Frame1_, "Label1(8)", QStringLiteral("Hospital Claim"));
    frame->addLayout(who, 1);
    frame->addLayout(buildAmounts(), 1);
    layout->addWidget(Frame1_);
}

// The receipt's amount, the payment's parts by category, and Save.
QFormLayout* frmPaymentBatchEntry::buildAmounts() {
    auto* amounts = new QFormLayout;
    txtORAmount_ = paymentBox(Frame1_, "txtORAmount", 15);
    txtORAmount_->setReadOnly(true);
    txtORAmount_->setAlignment(Qt::AlignRight);
    txtRoomBoard_ = paymentBox(Frame1_, "txtRoomBoard", 10, true);
    txtDrugs_ = paymentBox(Frame1_, "txtDrugs", 10, true);
    txtOthers_ = paymentBox(Frame1_, "txtOthers", 10, true);
    txtORAmt_ = paymentBox(Frame1_, "txtORAmt", 10, true);
    txtTax_ = paymentBox(Frame1_, "txtTax", 10, true);
    txtAPVNum_ = paymentBox(Frame1_, "txtAPVNum", 100);
    txtEntry_ = paymentBox(Frame1_, "txtEntry", 10, true);
    amounts->addRow(QStringLiteral("&OR Amount:"), txtORAmount_);
    amounts->addRow(QStringLiteral("&Room and Board"), txtRoomBoard_);
    amounts->addRow(QStringLiteral("&Drugs"), txtDrugs_);
    amounts->addRow(QStringLiteral("&Xray/Lab/Others"), txtOthers_);
    amounts->addRow(QStringLiteral("&OR"), txtORAmt_);
    lblTax_ = new QLabel(QStringLiteral("&Tax"), Frame1_);
    lblTax_->setObjectName(QStringLiteral("Label1(19)"));
    lblTax_->setBuddy(txtTax_);
    amounts->addRow(lblTax_, txtTax_);
    amounts->addRow(QStringLiteral("APV Number "), txtAPVNum_);
    amounts->addRow(QStringLiteral("&Payment"), txtEntry_);
    cmdSave_ = paymentButton(Frame1_, QStringLiteral("&Save"), "cmdSave");
    cmdSave_->setToolTip(QStringLiteral("Save Entries"));
    amounts->addRow(QString(), cmdSave_);
    return amounts;
}

// The payments of the receipt.
void frmPaymentBatchEntry::buildList(QVBoxLayout* layout) {
    flexMSHList_ = new QTableWidget(0, 9, this);
    flexMSHList_->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList_->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Adm #"), QStringLiteral("Patient Name"),
         QStringLiteral("Confinement"), QStringLiteral("Date Paid"), QStringLiteral("Amount"),
         QStringLiteral("Claim"), QStringLiteral("Status"), QString()});
    flexMSHList_->setColumnHidden(kBatchOrder, true);
    flexMSHList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexMSHList_->setSelectionMode(QAbstractItemView::SingleSelection);
    flexMSHList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexMSHList_->verticalHeader()->setVisible(false);
    const int widths[] = {300, 1000, 2700, 2200, 1200, 1400, 1500, 1400};
    for (int c = 0; c < 8; ++c) {
        flexMSHList_->setColumnWidth(c, ui::twipsSize(widths[c], 0).width());
    }
    layout->addWidget(flexMSHList_, 1);
}

// The commands under the list and the receipt's total.
void frmPaymentBatchEntry::buildCommands(QVBoxLayout* layout) {
    auto* bottom = new QHBoxLayout;
    txtTotalAmount_ = paymentBox(this, "txtTotalAmount", 20);
    txtTotalAmount_->setReadOnly(true);
    txtTotalAmount_->setAlignment(Qt::AlignRight);
    cmdDoc_ = paymentButton(this, QStringLiteral("View Doctor"), "cmdDoc");
    cmdDelete_ = paymentButton(this, QStringLiteral("&Delete"), "cmdDelete");
    cmdPrint_ = paymentButton(this, QStringLiteral("&Print"), "cmdPrint");
    cmdCancel_ = paymentButton(this, QStringLiteral("&Close"), "cmdCancel");
    cmdCancel_->setToolTip(QStringLiteral("Close Window"));
    bottom->addWidget(cmdDoc_);
    bottom->addWidget(cmdDelete_);
    bottom->addWidget(cmdPrint_);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("Total Amount"), this));
    bottom->addWidget(txtTotalAmount_);
    bottom->addWidget(cmdCancel_);
    layout->addLayout(bottom);
}

void frmPaymentBatchEntry::connectControls() {
    for (QLineEdit* box : {txtPayment_, txtSearch_, txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_,
                           txtTax_, txtEntry_}) {
        box->installEventFilter(this);
    }
    flexMSHList_->installEventFilter(this);
    for (QLineEdit* box : {txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_, txtTax_}) {
        connect(box, &QLineEdit::editingFinished, this, &frmPaymentBatchEntry::ComputeTotalEntry);
    }
    watchTyping({txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_, txtTax_, txtEntry_, txtAPVNum_},
                typed_);
    connect(txtPayment_, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdSave_->setEnabled(!text.isEmpty()); });
    connect(txtPayment_, &QLineEdit::textEdited, this, &frmPaymentBatchEntry::receiptRetyped);
    connect(txtSearch_, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdSearch_->setEnabled(!text.isEmpty()); });
    connect(cmdOK_, &QPushButton::clicked, this, &frmPaymentBatchEntry::cmdOK_Click);
    connect(cmdSearch_, &QPushButton::clicked, this, [this] {
        txtSearch_->setFocus();
        admissionEntered();
    });
    connect(chkRefunded_, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked && txtSearch_->text().trimmed().size() > 1) {
            admissionEntered();
        }
    });
    connect(cmdSave_, &QPushButton::clicked, this, &frmPaymentBatchEntry::cmdSave_Click);
    connect(flexMSHList_, &QTableWidget::cellDoubleClicked, this,
            &frmPaymentBatchEntry::flexMSHList_DblClick);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmPaymentBatchEntry::cmdDelete_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmPaymentBatchEntry::cmdPrint_Click);
    connect(cmdDoc_, &QPushButton::clicked, this, &frmPaymentBatchEntry::cmdDoc_Click);
    // Close goes without checking the box the clerk leaves: the window asks, then closes.
    ui::markCancelButton(cmdCancel_);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPaymentBatchEntry::Form_Load() {
    dtPayment_->setDate(ui::limitToToday(*dtPayment_));
    txtPayment_->clear();
    txtPayment_->setEnabled(true);
    Frame1_->setEnabled(false);
    const bool taxed = state::site().paymentTax != state::PaymentTax::NoTax;
    lblTax_->setVisible(taxed);
    txtTax_->setVisible(taxed);
    cmdSave_->setText(QStringLiteral("&Save"));
    cmdSave_->setEnabled(false);
    // Greyed with the frame until the receipt is confirmed.
    cmdSave_->setToolTip(QStringLiteral("Save waits for the OR number: type it and press Ok."));
    idNum_.clear();
    receipt_.clear();
    receiptAmount_ = ui::Money();
    strPaymentOrder_.clear();
    flexMSHList_->setRowCount(0);
    txtTotalAmount_->clear();
    txtORAmount_->clear();
    txtSearch_->clear();
    typed_ = false;
    // Each opening starts without the amounts of the last one.
    for (QLineEdit* box :
         {txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_, txtTax_, txtAPVNum_, txtEntry_}) {
        box->clear();
    }
    clearAdmission();
    txtPayment_->setFocus();
}

QString frmPaymentBatchEntry::rowText(int row, int column) const {
    QTableWidgetItem* cell = row >= 0 ? flexMSHList_->item(row, column) : nullptr;
    return cell != nullptr ? cell->text() : QString();
}

void frmPaymentBatchEntry::cmdOK_Click() {
    const QString typed = txtPayment_->text().trimmed();
    if (typed.isEmpty()) {
        txtPayment_->setFocus();
        return;
    }
    // A payment chosen for a change under the last receipt is not changed under this one.
    leaveChange();
    try {
        QString receipt = typed;
        const std::optional<QString> amount =
            mdlMembers::LoadORAmount(receipt, state::site(), state::settings().strAccountNum);
        if (!amount) {
            ui::MsgBox(QStringLiteral("OR Number does not exists!"), ui::vbOKOnly);
            return;
        }
        // A receipt with nothing left is said, before the question, and let go: its payments
        // are listed (to print or delete), no new payment is taken under it and the box takes
        // another receipt.
        const ui::Money receiptAmount(ui::Val(*amount));
        const ui::Money used = outside::receiptUse(data::connection(), receipt);
        if (used >= receiptAmount) {
            ui::MsgBox(outside::receiptUsedUpMessage(
                           receipt, receiptAmount, used,
                           outside::receiptPaymentCount(data::connection(), receipt)),
                       ui::vbInformation, QStringLiteral("MESSAGE"));
            receipt_ = receipt;
            receiptAmount_ = receiptAmount;
            Frame1_->setEnabled(false);
            LoadORListPayments();
            ComputeTotal();
            LoadORAmount();
            txtPayment_->setEnabled(true);
            txtPayment_->setFocus();
            txtPayment_->selectAll();
            return;
        }
        if (ui::MsgBox(QStringLiteral("Pls make sure that the ORNumber and Date of payment are "
                                      "correct. Do you wish to continue?"),
                       ui::vbYesNo | ui::vbQuestion, QStringLiteral("Message")) == ui::vbYes) {
            receipt_ = receipt;
            receiptAmount_ = receiptAmount;
            Frame1_->setEnabled(true);
            data::RecordSet first =
                data::connection().call(QStringLiteral("Davre_ValidateORPayment"), {receipt_});
            if (first.recordCount() > 0) {
                dtPayment_->setMaximumDate(QDate(9999, 12, 31));
                dtPayment_->setDate(first.toDateTime(QStringLiteral("DatePaid")).date());
                txtPayment_->setText(first.text(QStringLiteral("ORNumber")));
            }
            // The receipt's own payments, none for a receipt not used yet: no payment of the
            // receipt before stays listed under this one.
            LoadORListPayments();
            txtPayment_->setEnabled(false);
            ComputeTotal();
            txtSearch_->setFocus();
            cmdSave_->setToolTip(QStringLiteral("Save Entries"));
            LoadORAmount();
            return;
        }
        txtPayment_->setEnabled(true);
        txtPayment_->setFocus();
        LoadORAmount();
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

void frmPaymentBatchEntry::receiptRetyped() {
    if (receipt_.isEmpty()) {
        return;
    }
    // The list, its total and what is left belong to the receipt confirmed: a payment listed
    // is changed only under the receipt it is listed under.
    leaveChange();
    receipt_.clear();
    receiptAmount_ = ui::Money();
    flexMSHList_->setRowCount(0);
    txtTotalAmount_->clear();
    LoadORAmount();
}

bool frmPaymentBatchEntry::LoadORListPayments() {
    flexMSHList_->setRowCount(0);
    data::RecordSet rows =
        data::connection().call(QStringLiteral("Davre_LoadListORPayment"),
                                {receipt_, dtPayment_->date().toString(kBatchDay)});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const int r = flexMSHList_->rowCount();
        flexMSHList_->insertRow(r);
        flexMSHList_->setItem(r, 0, new QTableWidgetItem());
        for (int c = 0; c < rows.fieldCount(); ++c) {
            const QVariant v = rows.value(c);
            const bool money = c == 4 || c == 5;
            auto* cell = new QTableWidgetItem(
                money ? ui::Format(ui::Money::fromVariant(v), QStringLiteral("#########0.00"))
                      : v.toString());
            if (money) {
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            flexMSHList_->setItem(r, c + 1, cell);
        }
    }
    return flexMSHList_->rowCount() > 0;
}

void frmPaymentBatchEntry::ComputeTotal() {
    ui::Money total;
    for (int r = 0; r < flexMSHList_->rowCount(); ++r) {
        if (!rowText(r, kBatchAdmission).trimmed().isEmpty()) {
            total += ui::Money(ui::Val(rowText(r, kBatchAmount)));
        }
    }
    txtTotalAmount_->setText(ui::Format(total, QStringLiteral("###,###,#00.00")));
}

ui::Money frmPaymentBatchEntry::LoadORAmount() {
    if (receipt_.isEmpty()) {
        txtORAmount_->clear();
        return ui::Money();
    }
    // What the receipt's payments use as stored (the doctors' fees under it too), not only the
    // hospital payments the list shows.
    const bool updating = !strPaymentOrder_.isEmpty();
    ui::Money free = receiptAmount_;
    try {
        data::Db& db = data::connection();
        free -= updating ? outside::receiptUse(db, receipt_, idNum_, strPaymentOrder_)
                         : outside::receiptUse(db, receipt_);
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
    // Nothing is shown while the payment, or a box it comes from, holds a text its box refuses.
    const std::optional<ui::Money> payment = typedPayment(paymentBoxes());
    if (!payment) {
        txtORAmount_->clear();
        txtORAmount_->setToolTip(
            QStringLiteral("What is left of the receipt after this payment (read only)."));
        return free;
    }
    free -= *payment;
    // Never below 0: a payment above what is left says by how much, and its save is refused.
    txtORAmount_->setText(outside::boxText(std::max(free, ui::Money())));
    txtORAmount_->setToolTip(
        free < ui::Money()
            ? QStringLiteral("The payment is ") + ui::Format(-free, QStringLiteral("#,##0.00")) +
                  QStringLiteral(" more than what is left of the receipt.")
            : QStringLiteral("What is left of the receipt after this payment (read only)."));
    return free;
}

bool frmPaymentBatchEntry::mayClose() {
    return closingConfirmed(typed_);
}

void frmPaymentBatchEntry::clearAdmission() {
    clearClaimPatient(rows_);
    openedClaim_.reset();
}

void frmPaymentBatchEntry::admissionEntered() {
    const QString typed = txtSearch_->text().trimmed();
    try {
        if (chkRefunded_->isChecked()) {
            Load_PatientPersonal(typed);
            return;
        }
        auto& claim = state::ensure(outside::components().objClaimRecord);
        bool found = false;
        claim.Load(typed, &found);
        QString id = typed;
        if (!found && !typed.isEmpty()) {
            id = state::ensure(data::shared().objListPatients).ShowList(typed, QStringLiteral("1"));
        }
        // An admission not found (or not picked) leaves no admission to post to.
        idNum_ = id.trimmed();
        txtSearch_->setText(idNum_);
        if (idNum_.isEmpty()) {
            clearAdmission();
            txtSearch_->setFocus();
            return;
        }
        if (LoadClaimInfo()) {
            txtRoomBoard_->setFocus();
        } else {
            clearAdmission();
        }
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromStdString(e.what()), ui::vbCritical);
    }
}

bool frmPaymentBatchEntry::LoadClaimInfo() {
    cmdSave_->setEnabled(!txtPayment_->text().isEmpty());
    auto& claim = state::ensure(outside::components().objClaimRecord);
    bool found = false;
    claim.Load(idNum_, &found);
    if (!found) {
        return false;
    }
    openedClaim_ = data::rowVersions::Opened{
        claim.IdNum(),
        data::rowVersions::read(data::connection(), data::rowVersions::Table::Claim, claim.IdNum())
            .number};
    showClaim(claim);
    // A change shows the stored split of the payment chosen in the list.
    if (!strPaymentOrder_.isEmpty()) {
        if (const auto stored =
                outside::storedPayment(data::connection(), idNum_, strPaymentOrder_)) {
            txtRoomBoard_->setText(outside::boxText(stored->split.roomBoard));
            txtDrugs_->setText(outside::boxText(stored->split.drugs));
            txtOthers_->setText(outside::boxText(stored->split.others));
            txtORAmt_->setText(outside::boxText(stored->split.operatingRoom));
            txtTax_->setText(outside::boxText(stored->split.tax));
            txtAPVNum_->setText(stored->apvNumber);
        }
    }
    return true;
}

void frmPaymentBatchEntry::showClaim(outside::ClaimRecord& claim) {
    showClaimPatient(rows_.patient, claim);
    // The hospital's claim as the payment list counts it.
    rows_.payment[0]->setText(
        QStringLiteral(" ") +
        ui::Format(outside::claimedAmount(data::connection(), idNum_, QStringLiteral("HCI")),
                   QStringLiteral("#########0.00")));
    rows_.payment[1]->setText(QStringLiteral(" ") + ui::Format(claim.Payments().TotalPaid(),
                                                               QStringLiteral("#########0.00")));
}

void frmPaymentBatchEntry::Load_PatientPersonal(const QString& idNum) {
    clearAdmission();
    outside::PatientVisit visit;
    const bool inPatient = !idNum.isEmpty() && idNum.back().isDigit();
    if (inPatient ? visit.OpenAdmission(idNum) : visit.OpenOutPatient(idNum)) {
        const outside::PatientPerson& p = visit.Patient();
        rows_.patient[0]->setText(QStringLiteral(" ") + p.LastName().trimmed() +
                                  QStringLiteral(", ") + p.FirstName().trimmed() +
                                  QStringLiteral(" ") + p.MiddleName().trimmed());
        rows_.patient[2]->setText(QStringLiteral(" ") +
                                  (inPatient ? shownConfinement(visit.AdmissionDate().date(),
                                                                visit.DischargeDate().date())
                                             : shownDay(visit.AdmissionDate().date())));
        rows_.patient[1]->setText(visit.HospitalNumber());
        idNum_ = visit.IDNumber();
        txtSearch_->setText(idNum_);
    } else {
        // The admission is not found: none is left to post to.
        idNum_.clear();
    }
    txtEntry_->clear();
    txtEntry_->setFocus();
}

PaymentBoxes frmPaymentBatchEntry::paymentBoxes() const {
    const bool taxed = state::site().paymentTax != state::PaymentTax::NoTax;
    return {txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_, taxed ? txtTax_ : nullptr, txtEntry_};
}

void frmPaymentBatchEntry::ComputeTotalEntry() {
    showNetPayment(paymentBoxes());
    LoadORAmount();
}

void frmPaymentBatchEntry::cmdSave_Click() {
    if (!ui::amountBoxesAccept(this) || !ui::dateBoxesAccept(this)) {
        return;  // an amount box holds no amount: said, the focus in it
    }
    const bool taxed = state::site().paymentTax != state::PaymentTax::NoTax;
    const bool updating = cmdSave_->text() == QLatin1String("Update");
    outside::PaymentPost post;
    post.idNum = idNum_;
    post.orNumber = receipt_;
    // A change keeps the payment's own date unless the clerk changed the date since choosing it.
    post.datePaid = updating && dtPayment_->date() == chosenDate_ ? QDate() : dtPayment_->date();
    post.amount = outside::boxAmount(txtEntry_->text());
    post.split = {outside::boxAmount(txtRoomBoard_->text()), outside::boxAmount(txtDrugs_->text()),
                  outside::boxAmount(txtOthers_->text()), outside::boxAmount(txtORAmt_->text()),
                  taxed ? outside::boxAmount(txtTax_->text()) : ui::Money()};
    post.apvNumber = txtAPVNum_->text();
    post.userId = postingUser();
    post.receiptAmount = receiptAmount_;
    post.cashier = outside::cashierBook();
    try {
        // Every refusal comes before the supervisor's prompt and the question.
        if (idNum_.trimmed().isEmpty() || rows_.patient[0]->text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please select an admission first."), ui::vbExclamation);
            return;
        }
        if (txtEntry_->text().trimmed().isEmpty()) {
            ui::MsgBox(outside::noPaymentAmountMessage());
            return;
        }
        const QString problem =
            outside::paymentEntryProblem(receipt_, post.apvNumber, post.amount, post.split);
        if (!problem.isEmpty()) {
            ui::MsgBox(problem, ui::vbExclamation);
            return;
        }
        data::Db& db = data::connection();
        if (updating) {
            post.paymentOrder = strPaymentOrder_;
        } else if (outside::receiptHasPayment(db, idNum_, receipt_)) {
            ui::MsgBox(QStringLiteral("OR # already exists.  Please type the correct OR #."),
                       ui::vbInformation, QStringLiteral("MESSAGE"));
            return;
        }
        post.opened = openedClaim_;
        // A change of nothing stores nothing and asks nothing: the payment goes back to the list
        // as it is stored.
        if (updating && outside::changesNothing(db, post)) {
            // Only the claim's version is checked: another workstation's save is said.
            outside::postPayment(db, post);
            afterSave();
            return;
        }
        // What the posting would refuse (the receipt's amount, the refund, the claim).
        const QString refusal = outside::refusalOf(db, [&] { outside::postPayment(db, post); });
        if (!refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbExclamation);
            return;
        }
        if (!rights::supervisorAllows(QStringLiteral("Save Payment - Batch"), {}, {},
                                      updating ? QStringLiteral("Reason for Adjustment.")
                                               : QStringLiteral("Reason to save the payment"))) {
            return;
        }
        if (ui::MsgBox(QStringLiteral("Are you sure?"), ui::vbYesNo | ui::vbQuestion,
                       QStringLiteral("MESSAGE")) != ui::vbYes) {
            return;
        }
        outside::postPayment(db, post);
    } catch (const data::DbError& e) {
        ui::showSaveFailure(e);
        return;
    }
    afterSave();
}

// The payment typed let go: the Save button's caption (adding again), its boxes empty.
void frmPaymentBatchEntry::forgetPayment(const QString& saveCaption) {
    cmdSave_->setText(saveCaption);
    strPaymentOrder_.clear();
    for (QLineEdit* box :
         {txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_, txtTax_, txtAPVNum_, txtEntry_}) {
        box->clear();
    }
    typed_ = false;
}

// After a save (or a change of nothing): adding again, the receipt's payments and what is left
// of it read again, the next admission awaited.
void frmPaymentBatchEntry::afterSave() {
    forgetPayment(QStringLiteral("Save"));
    try {
        LoadORListPayments();
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
    ComputeTotal();
    // The free amount read again with the payment box empty: the saved payment is in the list.
    LoadORAmount();
    clearAdmission();
    txtSearch_->clear();
    txtSearch_->setFocus();
}

// A change begun and not saved is let go: the window adds again and the payment chosen is listed
// as it is stored.
void frmPaymentBatchEntry::leaveChange() {
    if (cmdSave_->text() != QLatin1String("Update")) {
        return;
    }
    forgetPayment(QStringLiteral("&Save"));
    idNum_.clear();
    clearAdmission();
    txtSearch_->clear();
}

void frmPaymentBatchEntry::flexMSHList_DblClick() {
    const int row = flexMSHList_->currentRow();
    if (rowText(row, kBatchAdmission).trimmed().isEmpty()) {
        return;
    }
    // Under a receipt not taken for posting (used up) a listed payment is shown, not changed.
    if (!Frame1_->isEnabled()) {
        return;
    }
    if (ui::MsgBox(QStringLiteral("Do you want to update this patient?"), ui::vbYesNo,
                   QStringLiteral("Message")) != ui::vbYes) {
        return;
    }
    cmdSave_->setText(QStringLiteral("Update"));
    strPaymentOrder_ = rowText(row, kBatchOrder).trimmed();
    chosenDate_ = dtPayment_->date();
    const QString amount = rowText(row, kBatchAmount);
    txtSearch_->setText(rowText(row, kBatchAdmission).trimmed());
    txtSearch_->setFocus();
    admissionEntered();
    txtEntry_->setText(outside::boxText(ui::Money(ui::Val(amount))));
    flexMSHList_->removeRow(row);
    LoadORAmount();
}

void frmPaymentBatchEntry::cmdDelete_Click() {
    const int row = flexMSHList_->currentRow();
    try {
        // The refusals first, then the supervisor's prompt and the password.
        const QString id = rowText(row, kBatchAdmission).trimmed();
        if (id.isEmpty()) {
            ui::MsgBox(QStringLiteral("No payments to be deleted!"));
            return;
        }
        data::Db& db = data::connection();
        const auto removal = [&] {
            outside::deletePayment(
                db, id, receipt_, rowText(row, kBatchOrder), false, postingUser(),
                QStringLiteral("Delete Payment - Batch, OR no. ") + receipt_ +
                    QStringLiteral(", OR amount ") +
                    outside::wholeAmountText(ui::Money(ui::Val(rowText(row, kBatchAmount)))));
        };
        const QString refusal = outside::refusalOf(db, removal);
        if (!refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbExclamation);
            return;
        }
        if (!rights::supervisorAllows(QStringLiteral("Delete Payment - Batch"), {}, {},
                                      QStringLiteral("Reason for Deletion."))) {
            return;
        }
        if (paymentRemovalPasswordGiven()) {
            removal();
        }
        LoadORListPayments();
    } catch (const data::DbError& e) {
        ui::showSaveFailure(e);
    }
    ComputeTotal();
    LoadORAmount();
}

void frmPaymentBatchEntry::cmdPrint_Click() {
    const QString viewer = QStringLiteral("frmView");
    if (!ui::Windows::has(viewer)) {
        ui::MsgBox(QStringLiteral("The payment report is not available yet."), ui::vbInformation);
        return;
    }
    ui::HourGlass wait;
    // The receipt as typed, with or without its "OR": the payments are stored under the
    // cashier's form of its number.
    ui::Windows::open(viewer,
                      {{QStringLiteral("WhatReport"), 27},
                       {QStringLiteral("ReportDate"), dtPayment_->date().toString(kBatchDay)},
                       {QStringLiteral("ORNumber"), outside::cashierFormOf(txtPayment_->text())}});
}

void frmPaymentBatchEntry::cmdDoc_Click() {
    QString id = txtSearch_->text().trimmed();
    if (id.isEmpty()) {
        id = rowText(flexMSHList_->currentRow(), kBatchAdmission).trimmed();
    }
    // The doctors are paid under the receipt confirmed, for an admission: without either there
    // is nothing to open.
    if (receipt_.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please confirm the OR Number first: type it and press Ok."),
                   ui::vbInformation);
        txtPayment_->setFocus();
        return;
    }
    if (id.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select an admission first."), ui::vbInformation);
        txtSearch_->setFocus();
        return;
    }
    try {
        // The claim taken again: its version (when the doctors' saves found it as this window
        // loaded it) and what the window shows of it; the boxes keep what the clerk typed.
        openedClaim_ = viewDoctors(id, dtPayment_->date(), receipt_, QString(), openedClaim_);
        if (openedClaim_) {
            auto& claim = state::ensure(outside::components().objClaimRecord);
            bool found = false;
            claim.Load(idNum_, &found);
            if (found) {
                showClaim(claim);
            }
        }
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromStdString(e.what()), ui::vbCritical);
    }
    // The doctors' payments saved there use the receipt: what is left of it is read again.
    LoadORAmount();
}

bool frmPaymentBatchEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return ui::LoadedWindow::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == flexMSHList_ && enter) {
        // Return in the list chooses its payment, as a double-click does.
        flexMSHList_DblClick();
        return true;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr) {
        return ui::LoadedWindow::eventFilter(watched, event);
    }
    if (box == txtPayment_ || box == txtSearch_) {
        if (enter) {
            box == txtPayment_ ? cmdOK_Click() : admissionEntered();
            return true;
        }
        if (!key->text().isEmpty() && key->text().at(0).isLower()) {
            box->insert(key->text().toUpper());
            return true;
        }
        return false;
    }
    if (box == txtEntry_) {
        if (enter) {
            cmdSave_Click();
            return true;
        }
        return false;
    }
    // Enter, Tab and Shift+Tab leave a box of the split alike: the focus moves on (back with
    // Shift+Tab) and the payment and what is left of the receipt are computed here, not only when
    // the box's leaving reaches it as a focus change (none does while the window is not the
    // active one, as right after a window it opened has closed).
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (enter || tab) {
        if (key->key() == Qt::Key_Backtab) {
            focusPreviousChild();
        } else {
            focusNextChild();
        }
        ComputeTotalEntry();
        return true;
    }
    // What the amount boxes take is their own rule (paymentBox).
    return false;
}

DAVRELON_WINDOW(frmPaymentBatchEntry) {
    return ui::loadedWindow<frmPaymentBatchEntry>();
}

}  // namespace payments
