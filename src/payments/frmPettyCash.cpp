/*
 * Lets the clerk prepare, save and print the voucher that pays back the refund recorded on a
 * claim. A search sets idNum_, and LoadList then fills the boxes from the shared claim record, the
 * refund record and a voucher already saved for that admission. save checks the boxes, copies them
 * into the members behind the getters and stores the voucher; printing reads those getters, so it
 * has to follow a successful save. claimLoaded_ keeps a window without a claim from being saved,
 * and vouchersVersion_ carries the stored version from load to save and from one save to the next.
 */
#include "payments/frmPettyCash.h"

#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Session.h"
#include "data/Shared.h"
#include "data/widgets/AmountBox.h"
#include "data/widgets/ListPatients.h"
#include "data/widgets/SaveFailure.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/PaymentLookups.h"
#include "outside/PettyCashVoucher.h"
#include "outside/controls/FlatButton.h"
#include "payments/PaymentViewers.h"
#include "payments/PaymentWidgets.h"
#include "state/Lifetime.h"
#include "ui/CancelButton.h"
#include "ui/DateBox.h"
#include "ui/DateBoxesAccept.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/SearchBoxTyping.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace payments {

namespace {

// The two zeros before the point ask for at least two whole digits: 5 reads 05.00 and 1250.5 reads
// 1250.50.
const QString kPettyCashRefundFormat = QStringLiteral("#######00.00");

// For failures that carry no message meant for the clerk: the exception's own text is shown, read
// as UTF-8.
void pettyCashFailure(const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical, QStringLiteral("Petty Cash Voucher"));
}

}  // namespace

// Builds and connects the widgets without reading a claim; Form_Load then sets the empty starting
// state.
frmPettyCash::frmPettyCash(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmPettyCash"));
    setWindowTitle(QStringLiteral("Petty Cash Voucher"));

    auto* frame = new QGroupBox(QStringLiteral(" Patient Information"), this);
    txtName_ = paymentBox(frame, "txtName", 100);
    txtSearch_ = paymentBox(frame, "txtSearch", 20);
    ui::SearchBoxTyping::apply(*txtSearch_);
    cmdSearch_ = new outside::FlatButton(QStringLiteral("..."), frame);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    // Enter in the search box already runs findAdmission; as an auto-default button of the dialog
    // this one could answer the same key and search a second time.
    cmdSearch_->setAutoDefault(false);
    // The box starts empty, and the textChanged connection below switches the button on with the
    // first character and off again when the box is emptied.
    cmdSearch_->setEnabled(false);
    lblType_ = new QLabel(frame);
    lblType_->setObjectName(QStringLiteral("lblPatInfo(2)"));
    lblConfinement_ = new QLabel(frame);
    lblConfinement_->setObjectName(QStringLiteral("lblPatInfo(1)"));
    dtDateNow_ = new ui::DateBox(frame);
    dtDateNow_->setObjectName(QStringLiteral("dtDateNow"));
    dtDateNow_->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtDateNow_->setCalendarPopup(true);
    txtOR_ = paymentBox(frame, "txtOR", 15);
    txtDateofPayment_ = paymentBox(frame, "txtDateofPayment", 10);
    // The mask fixes the two slashes and shows an underscore for each digit still to be typed, so
    // a cleared box still displays its pattern.
    txtDateofPayment_->setInputMask(QStringLiteral("99/99/9999;_"));
    txtRefund_ = paymentBox(frame, "txtRefund", 15, true);
    // The voucher pays back what the claim's refund records, never a typed figure.
    txtRefund_->setReadOnly(true);
    txtPaymentFor_ = paymentBox(frame, "txtPaymentFor", 200);
    txtEntry_ = new QPlainTextEdit(frame);
    txtEntry_->setObjectName(QStringLiteral("txtEntry"));
    // Tab leaves the entry for the next control instead of being typed into it; Enter still starts
    // a new line there.
    txtEntry_->setTabChangesFocus(true);

    auto* search = new QHBoxLayout;
    search->addWidget(txtSearch_, 1);
    search->addWidget(cmdSearch_);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Name"), txtName_);
    form->addRow(QStringLiteral("Adm Num."), search);
    form->addRow(QStringLiteral("Davrelon Type"), lblType_);
    form->addRow(QStringLiteral("Confinement"), lblConfinement_);
    form->addRow(QStringLiteral("Print Date"), dtDateNow_);
    form->addRow(QStringLiteral("OR. Number"), txtOR_);
    form->addRow(QStringLiteral("Date "), txtDateofPayment_);
    form->addRow(QStringLiteral("Refund"), txtRefund_);
    form->addRow(QStringLiteral("Payment For"), txtPaymentFor_);
    form->addRow(QStringLiteral("Entry"), txtEntry_);

    cmdSave_ = paymentButton(this, QStringLiteral("&Save"), "cmdSave");
    cmdSavePrint_ = paymentButton(this, QStringLiteral("Save &Print"), "cmdSavePrint");
    cmdClose_ = paymentButton(this, QStringLiteral("&Close"), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdSavePrint_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    resize(ui::twipsSize(6600, 6600));

    connect(txtSearch_, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdSearch_->setEnabled(!text.isEmpty()); });
    connect(txtSearch_, &QLineEdit::returnPressed, this, &frmPettyCash::findAdmission);
    connect(cmdSearch_, &outside::FlatButton::Click, this, &frmPettyCash::cmdSearch_Click);
    // Enter leads from the receipt number to what the payment is for and on to the entry. The
    // payment date is not on this path and is reached by Tab or the mouse.
    connect(txtOR_, &QLineEdit::returnPressed, txtPaymentFor_,
            [this] { txtPaymentFor_->setFocus(); });
    connect(txtPaymentFor_, &QLineEdit::returnPressed, txtEntry_,
            [this] { txtEntry_->setFocus(); });
    connect(cmdSave_, &QPushButton::clicked, this, &frmPettyCash::cmdSave_Click);
    connect(cmdSavePrint_, &QPushButton::clicked, this, &frmPettyCash::cmdSavePrint_Click);
    // Close goes without checking the box the clerk leaves.
    ui::markCancelButton(cmdClose_);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
    // Needed for eventFilter to see the date box receive the focus.
    txtDateofPayment_->installEventFilter(this);
}

void frmPettyCash::Form_Load() {
    dtDateNow_->setDate(QDate::currentDate());
    idNum_.clear();
    txtSearch_->clear();
    clearVoucher();
    txtSearch_->setFocus();
}

// Selects the whole date when its box gains the focus, so that typing replaces it. The event still
// goes on to the base class, because the box needs it for its own focus handling.
bool frmPettyCash::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDateofPayment_ && event->type() == QEvent::FocusIn) {
        txtDateofPayment_->selectAll();
    }
    return ui::LoadedWindow::eventFilter(watched, event);
}

void frmPettyCash::cmdSearch_Click() {
    txtSearch_->setFocus();
    findAdmission();
}

// Looks for a claim under the typed number first and falls back on the patient list, then has
// LoadList fill the window. A failure is shown and leaves the focus where it was.
void frmPettyCash::findAdmission() {
    const QString typed = txtSearch_->text().trimmed();
    try {
        auto& claim = state::ensure(outside::components().objClaimRecord);
        bool found = false;
        claim.Load(typed, &found);
        // A number with a claim of its own is taken as typed. Otherwise the text goes to the
        // patient list, whose answer becomes idNum_; an empty answer makes LoadList clear the
        // window.
        idNum_ = found ? typed
                       : state::ensure(data::shared().objListPatients).ShowList(typed, QString());
        LoadList();
    } catch (const std::exception& e) {
        pettyCashFailure(e);
        return;
    }
    txtOR_->setFocus();
}

// Dropping claimLoaded_ makes save refuse until a claim is loaded again, so vouchersVersion_ need
// not be reset here. The search text and the print date are left alone.
void frmPettyCash::clearVoucher() {
    claimLoaded_ = false;
    txtName_->clear();
    lblType_->clear();
    lblConfinement_->clear();
    txtOR_->clear();
    txtDateofPayment_->clear();
    txtRefund_->clear();
    txtPaymentFor_->clear();
    txtEntry_->clear();
}

void frmPettyCash::LoadList() {
    // The claim record is shared and may hold another admission, so it is loaded again for idNum_
    // before its fields are read. A blank number skips the load and counts as not found.
    auto& claim = state::ensure(outside::components().objClaimRecord);
    bool found = false;
    if (!idNum_.trimmed().isEmpty()) {
        claim.Load(idNum_, &found);
    }
    if (!found) {
        // Nothing of an earlier admission may be saved under this number.
        idNum_.clear();
        clearVoucher();
        return;
    }
    ui::SearchBoxTyping::setText(*txtSearch_, claim.IdNum());
    txtName_->setText(claim.PatientName());
    lblConfinement_->setText(QStringLiteral(" ") + shownDay(claim.AdmissionDate().date()) +
                             QStringLiteral("-") + shownDay(ui::DateValue(claim.DischargeDate())));
    lblType_->setText(QStringLiteral(" (") +
                      outside::pettyCashMemberName(claim.Member().MemberType()) +
                      QStringLiteral(") ") + claim.Member().MemberNumber());
    data::Db& db = data::connection();
    // Without a refund record the box stays empty rather than showing a zero amount.
    const std::optional<outside::RefundRecord> refund = outside::refundRecord(db, idNum_);
    txtRefund_->setText(refund ? ui::Format(refund->hospitalRefund, kPettyCashRefundFormat)
                               : QString());
    // Read before the voucher's contents: if another save falls between the two reads, the version
    // held is the older one and not newer than what is shown.
    vouchersVersion_ = outside::pettyCashVersion(db, idNum_);
    if (const auto saved = outside::savedPettyCash(db, idNum_)) {
        txtDateofPayment_->setText(saved->datePaid.isValid()
                                       ? saved->datePaid.toString(QStringLiteral("MM/dd/yyyy"))
                                       : QString());
        txtOR_->setText(saved->orNumber);
        txtPaymentFor_->setText(saved->paymentFor);
        txtEntry_->setPlainText(saved->entry);
    }
    // The claim, its refund and its vouchers have been read; from here on save accepts the window.
    claimLoaded_ = true;
}

// Returns true only after the voucher is stored, which is what cmdSavePrint_Click relies on. Every
// refusal or failure has been shown to the clerk before false is returned.
bool frmPettyCash::save() {
    if (!ui::amountBoxesAccept(this) || !ui::dateBoxesAccept(this)) {
        return false;  // an amount box holds no amount: said, the focus in it
    }
    if (!claimLoaded_ || idNum_.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select an admission first."), ui::vbInformation);
        txtSearch_->setFocus();
        return false;
    }
    // The getters used for printing return these copies, not the boxes, so they are taken before
    // the voucher is stored.
    patient_ = txtName_->text();
    payFor_ = txtPaymentFor_->text();
    // dateNow_ holds the payment date, while datePrint_ below holds the Print Date box.
    // displayText keeps the mask's underscores, so an empty date goes on as __/__/____, where text
    // would give only the slashes.
    dateNow_ = txtDateofPayment_->displayText();
    // The amount goes to the printout alone; it is not among the values passed to savePettyCash.
    amount_ = ui::Val(txtRefund_->text());
    entry_ = txtEntry_->toPlainText();
    orAndDate_ = txtOR_->text().trimmed();
    datePrint_ = dtDateNow_->date().toString(QStringLiteral("MM/dd/yyyy"));
    try {
        // The version from loading goes in and the new one comes back, so a second save from the
        // same window is checked against the first and not against the state before it.
        vouchersVersion_ = outside::savePettyCash(
            data::connection(), {idNum_, txtOR_->text(), dateNow_, payFor_, entry_},
            vouchersVersion_, postingUser());
    } catch (const std::exception& e) {
        // Nothing is printed; the entries stay as typed.
        if (ui::isClerkMessage(e)) {
            ui::showSaveFailure(e, QStringLiteral("Petty Cash Voucher"));
        } else {
            pettyCashFailure(e);
        }
        return false;
    }
    return true;
}

// The result can be dropped because save reports its own failures.
void frmPettyCash::cmdSave_Click() {
    save();
}

void frmPettyCash::cmdSavePrint_Click() {
    if (!save()) {
        return;
    }
    // Made only after a successful save, so the messages of a refused one appear without it.
    ui::HourGlass wait;
    // The viewer prints the voucher from the values handed to it.
    showPaymentReport(QStringLiteral("frmView2"),
                      {{QStringLiteral("WhatReport"), 30},
                       {QStringLiteral("Patient"), Patient()},
                       {QStringLiteral("PayFor"), PayFor()},
                       {QStringLiteral("DateNow"), DateNow()},
                       {QStringLiteral("Amount"), Amount()},
                       {QStringLiteral("Entry"), Entry()},
                       {QStringLiteral("ORandDate"), ORandDate()},
                       {QStringLiteral("DatePrint"), DatePrint()}},
                      QStringLiteral("Voucher printing"));
}

DAVRELON_WINDOW(frmPettyCash) {
    return ui::loadedWindow<frmPettyCash>();
}

}  // namespace payments
