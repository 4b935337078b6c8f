/*
 * Lets a clerk enter or change one hospital payment of a claim, posted under an official receipt
 * and split into shares, tax and a net payment. Form_Load resets the window, shows the claim and,
 * for a change, fills in the stored payment. Confirming a receipt number runs receiptEntered, and
 * LoadORAmount then works out the receipt's balance, which opens or locks the amount boxes. Edits
 * to the shares or tax pass through SumORAmount, which refreshes the net payment, what is left of
 * the receipt and the Save button. cmdSave_Click checks the entry, tries the posting, asks for
 * approval and then posts. The flags receiptKnown_, receiptUsedUp_ and filling_ tie these steps
 * together, so their order matters.
 */
#include "payments/frmPayment.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "claims/Era.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "data/mdlMembers_Charges.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Rates.h"
#include "data/mdlMembers_Receipts.h"
#include "data/modTemp_SettingsRights.h"
#include "data/widgets/AmountBox.h"
#include "data/widgets/SaveFailure.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/PaymentLookups.h"
#include "outside/PaymentPosting.h"
#include "outside/PaymentPostingDoctors.h"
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
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace payments {

frmPayment::frmPayment(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmPayment"));
    setWindowTitle(QStringLiteral("PhilHealth Payment Entry"));
    auto* layout = new QVBoxLayout(this);

    auto* frame1 = new QGroupBox(QStringLiteral(" Patient Information"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* who = new QFormLayout(frame1);
    rows_ = addClaimPatientRows(who, frame1, "Label1(8)", caseRateCaption(false));
    layout->addWidget(frame1);

    auto* frame2 = new QGroupBox(QStringLiteral("Hospital Payment Entry"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* entry = new QFormLayout(frame2);
    txtPayment_ = paymentBox(frame2, "txtPayment", 15);
    cmdSearch_ = paymentButton(frame2, QStringLiteral("..."), "cmdSearch");
    auto* receiptRow = new QHBoxLayout;
    receiptRow->addWidget(txtPayment_, 1);
    receiptRow->addWidget(cmdSearch_);
    auto* receiptCaption = new QLabel(QStringLiteral("&OR Number"), frame2);
    receiptCaption->setBuddy(txtPayment_);
    entry->addRow(receiptCaption, receiptRow);
    dtPayment_ = new ui::DateBox(frame2);
    dtPayment_->setObjectName(QStringLiteral("dtPayment"));
    dtPayment_->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtPayment_->setCalendarPopup(true);
    entry->addRow(QStringLiteral("&Date"), dtPayment_);
    // The trailing true marks the boxes that hold amounts; the receipt and APV numbers are made
    // without it because they take text.
    txtRoomBoard_ = paymentBox(frame2, "txtRoomBoard", 10, true);
    txtDrugs_ = paymentBox(frame2, "txtDrugs", 10, true);
    txtOthers_ = paymentBox(frame2, "txtOthers", 10, true);
    txtORAmt_ = paymentBox(frame2, "txtORAmt", 10, true);
    txtTax_ = paymentBox(frame2, "txtTax", 10, true);
    txtEntry_ = paymentBox(frame2, "txtEntry", 10, true);
    txtORAmount_ = paymentBox(frame2, "txtORAmount", 15, true);
    // Derived, not entered: showReceiptLeft writes it from the receipt's balance and the payment,
    // so it gets no event filter below.
    txtORAmount_->setReadOnly(true);
    txtAPVNum_ = paymentBox(frame2, "txtAPVNum", 100);
    entry->addRow(QStringLiteral("Room and Board "), txtRoomBoard_);
    entry->addRow(QStringLiteral("Drugs "), txtDrugs_);
    entry->addRow(QStringLiteral("Xray/Lab/Others "), txtOthers_);
    entry->addRow(QStringLiteral("OR "), txtORAmt_);
    lblTax_ = new QLabel(QStringLiteral("Tax"), frame2);
    lblTax_->setObjectName(QStringLiteral("Label1(17)"));
    entry->addRow(lblTax_, txtTax_);
    entry->addRow(QStringLiteral("&Payment"), txtEntry_);
    entry->addRow(QStringLiteral("OR Amount "), txtORAmount_);
    entry->addRow(QStringLiteral("APV Number "), txtAPVNum_);
    cmdAutoAllocate_ = paymentButton(frame2, QStringLiteral("<<<Auto-Allocate"), "cmdAutoAllocate");
    entry->addRow(QString(), cmdAutoAllocate_);
    layout->addWidget(frame2);

    auto* buttons = new QHBoxLayout;
    cmdDoctorsPayment_ = paymentButton(this, QStringLiteral("View Doctor"), "cmdDoctorsPayment");
    cmdSave_ = paymentButton(this, QStringLiteral("&Save"), "cmdSave");
    cmdSave_->setToolTip(QStringLiteral("Save Entries"));
    cmdCancel_ = paymentButton(this, QStringLiteral("&Close"), "cmdCancel");
    cmdCancel_->setToolTip(QStringLiteral("Close Window"));
    buttons->addWidget(cmdDoctorsPayment_);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    // The size is given in twips, 1440 to the inch, so the window opens at about 4.7 by 5.7
    // inches.
    resize(ui::twipsSize(6800, 8200));

    for (QLineEdit* box : {txtPayment_, txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_, txtTax_,
                           txtEntry_, txtAPVNum_}) {
        box->installEventFilter(this);
    }
    dtPayment_->installEventFilter(this);
    // The receipt number and the date are not in this list, so changing just those does not mark
    // the window as typed in; mayClose goes by this flag.
    watchTyping({txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_, txtTax_, txtEntry_, txtAPVNum_},
                typed_);
    // Each share refreshes the totals on every change of text, whether typed or set by code. Where
    // the site's rule taxes while typing, the tax is then rewritten; that fires the tax box's own
    // signal below, so the totals are taken a second time with the new tax in them. filling_ holds
    // the tax back while code writes a whole split, otherwise a stored or allocated tax would be
    // overwritten share by share.
    for (QLineEdit* box : {txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_}) {
        connect(box, &QLineEdit::textChanged, this, [this] {
            SumORAmount();
            if (!filling_ && state::site().paymentTax == state::PaymentTax::TwoPercentWhileTyping) {
                // No tax is shown while a share holds a text its box refuses.
                const std::optional<outside::PaymentSplit> shares = typedSplit(shareBoxes());
                txtTax_->setText(shares ? outside::boxText(outside::runningTax(shares->shares()))
                                        : QString());
            }
        });
    }
    connect(txtTax_, &QLineEdit::textChanged, this, &frmPayment::SumORAmount);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmPayment::cmdSearch_Click);
    connect(cmdAutoAllocate_, &QPushButton::clicked, this, &frmPayment::cmdAutoAllocate_Click);
    connect(cmdDoctorsPayment_, &QPushButton::clicked, this, &frmPayment::cmdDoctorsPayment_Click);
    connect(cmdSave_, &QPushButton::clicked, this, &frmPayment::cmdSave_Click);
    // Close goes without checking the box the clerk leaves: the window asks, then closes.
    ui::markCancelButton(cmdCancel_);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// The order is the one PaymentBoxes expects: the four shares, the tax, then the payment. A box put
// in the wrong place would be read as another amount.
PaymentBoxes frmPayment::paymentBoxes() const {
    return {txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_, txtTax_, txtEntry_};
}

// Same order as paymentBoxes, with the tax's place left null: both users of this set calculate the
// tax from the shares, so the text now in the tax box must not take part.
PaymentBoxes frmPayment::shareBoxes() const {
    return {txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_, nullptr, txtEntry_};
}

// Clears whatever an earlier opening left in the boxes and flags before it reads anything, then
// loads the claim. A payment above zero means a posted payment is being opened: its receipt's
// balance and its stored split are read too. A claim that is not found leaves the boxes empty and
// no version recorded in openedClaim_.
void frmPayment::Form_Load() {
    const bool taxed = state::site().paymentTax != state::PaymentTax::NoTax;
    lblTax_->setVisible(taxed);
    txtTax_->setVisible(taxed);
    // Must be false before the boxes are cleared: each clearing can run SumORAmount, and
    // showReceiptLeft would otherwise show a figure from the former receipt's balance.
    receiptKnown_ = false;
    filling_ = true;
    for (QLineEdit* box : {txtPayment_, txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_, txtTax_,
                           txtEntry_, txtORAmount_, txtAPVNum_}) {
        box->clear();
    }
    filling_ = false;
    // Reset after the boxes are cleared, so that emptying them cannot count as something the clerk
    // typed.
    typed_ = false;
    unlockAmounts();
    clearClaimPatient(rows_);
    ui::limitToToday(*dtPayment_);
    setSaveEnabled(false);
    // Picking from the receipt list is offered for a new payment; when one is changed, another
    // receipt is typed instead.
    cmdSearch_->setEnabled(adding());
    cmdAutoAllocate_->setEnabled(false);
    blnSameOR_ = false;
    dblORBalance_ = 0.0;
    if (adding()) {
        // A new payment has no order until it is saved.
        paymentOrder_.clear();
    }
    try {
        auto& claim = state::ensure(outside::components().objClaimRecord);
        bool found = false;
        openedClaim_.reset();
        claim.Load(idNum_, &found);
        if (found) {
            // The claim's version is noted as the window opens and travels with the posting as
            // post.opened, so the posting can compare it with the claim as it stands at saving.
            openedClaim_ = data::rowVersions::Opened{
                claim.IdNum(),
                data::rowVersions::read(data::connection(), data::rowVersions::Table::Claim,
                                        claim.IdNum())
                    .number};
            showClaim(claim);
            txtPayment_->setText(orNumber_);
            if (payment_ > 0) {
                txtEntry_->setText(outside::boxText(ui::Money(payment_)));
                QString receipt = orNumber_;
                // The balance is read before the split is filled in, so that the totals taken
                // afterwards already have a known receipt to subtract from.
                if (const auto amount = mdlMembers::LoadORAmount(receipt, state::site(),
                                                                 state::settings().strAccountNum)) {
                    LoadORAmount(receipt, *amount);
                }
                data::Db& db = data::connection();
                if (const auto stored = outside::storedPayment(db, idNum_, paymentOrder_)) {
                    // Keeps the stored tax as it was posted: without the flag, a site that taxes
                    // while typing would recalculate it as each share is written.
                    filling_ = true;
                    txtRoomBoard_->setText(outside::boxText(stored->split.roomBoard));
                    txtDrugs_->setText(outside::boxText(stored->split.drugs));
                    txtOthers_->setText(outside::boxText(stored->split.others));
                    txtORAmt_->setText(outside::boxText(stored->split.operatingRoom));
                    txtTax_->setText(outside::boxText(stored->split.tax));
                    txtAPVNum_->setText(stored->apvNumber);
                    filling_ = false;
                    if (!stored->split.isEmpty()) {
                        SumORAmount();
                    } else {
                        // A payment stored without a split has no shares to add up, and filling
                        // the boxes may already have run the totals. The posted amount is
                        // therefore put back instead of a sum of empty shares.
                        txtEntry_->setText(outside::boxText(ui::Money(payment_)));
                    }
                }
            }
            if (datePaid_.isValid()) {
                dtPayment_->setDate(datePaid_);
            }
        }
        setSaveEnabled(!txtPayment_->text().isEmpty());
        cmdAutoAllocate_->setEnabled(false);
        // Decided once per load from the payment's date, so the stored date has to be in its box
        // by now. When the rule holds for that date, the button for the doctors' payments is
        // hidden as well as disabled.
        const bool afterCutOff = outside::doctorsPaidToRegister(dtPayment_->date());
        cmdDoctorsPayment_->setVisible(!afterCutOff);
        cmdDoctorsPayment_->setEnabled(!afterCutOff);
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromStdString(e.what()), ui::vbCritical);
    }
}

// Writes the claim's labels and leaves the entry boxes alone, so it can run again after the
// doctors' window without losing what the clerk typed.
void frmPayment::showClaim(outside::ClaimRecord& claim) {
    showClaimPatient(rows_.patient, claim);
    showCaseRateAmount();
    rows_.payment[1]->setText(QStringLiteral(" ") + ui::Format(claim.Payments().TotalPaid(),
                                                               QStringLiteral("#########0.00")));
}

void frmPayment::showCaseRateAmount() {
    // The case rates' amount (the package's after the benefits date), the hospital's and the
    // doctors' shares together, or the hospital's alone where the hospital's setting says so:
    // its caption says which, beside the payment list's "Total Hospital Claim" and "Total PF
    // Claim".
    const QString admitted = mdlMembers::GetAdmDate(idNum_);
    // An admission date that is blank becomes a null date instead of being put through the
    // conversion.
    const QDate admission =
        admitted.trimmed().isEmpty() ? QDate() : ui::CDate(QVariant(admitted)).date();
    // Both conditions are needed: a package patient admitted before the benefits date is still
    // shown the case rates. The date is tested first, so the package lookup is skipped when it
    // already fails.
    const bool package =
        claims::ruleDaysOf(admission, claims::ruleDatesOf(state::settings())).afterBenefitsDate &&
        mdlMembers::IsPackagePatient(idNum_);
    // The setting is not consulted for a package, whose amount is therefore always captioned as
    // hospital and PF together.
    const bool hospitalOnly = !package && modTemp::GetModuleSetting(QStringLiteral("23"));
    rows_.claimCaption->setText(caseRateCaption(hospitalOnly));
    if (package) {
        // If the package has no amount, nothing is written here and the label keeps the text it
        // had.
        if (const auto amount = outside::packageAmount(
                data::connection(), QString::number(mdlMembers::GetPackageID(idNum_)))) {
            rows_.payment[0]->setText(QStringLiteral(" ") + ui::CStr(*amount));
        }
        return;
    }
    // The number picks the kind of amount and has to agree with the caption set above: 3 goes with
    // the hospital's share alone, 6 with the hospital's and the doctors' together.
    rows_.payment[0]->setText(
        ui::CStr(mdlMembers::LoadCaseRateAmount(idNum_, hospitalOnly ? 3 : 6)));
}

QString frmPayment::caseRateCaption(bool hospitalOnly) {
    return hospitalOnly ? QStringLiteral("Case Rate (Hospital)")
                        : QStringLiteral("Case Rate (Hospital and PF)");
}

// Works out what the receipt has left and locks or unlocks the amount boxes to suit. For a change,
// the payment being changed is left out of the use, so its own money counts as available. With a
// receipt of 10,000, other payments of 7,000 and this one of 1,000, the balance is 3,000 and the
// window shows 2,000 left after the payment. The result may be negative when the receipt is
// overused. Save is left to the caller, which must set it after this call because receiptUsedUp_
// changes here.
ui::Money frmPayment::LoadORAmount(const QString& receipt, const QString& receiptAmount) {
    data::Db& db = data::connection();
    const ui::Money amount(ui::Val(receiptAmount));
    const ui::Money used = adding() ? outside::receiptUse(db, receipt)
                                    : outside::receiptUse(db, receipt, idNum_, paymentOrder_);
    // Rounded to two decimals before it is compared with zero, so a remainder such as 0.004 counts
    // as nothing left.
    dblORBalance_ = ui::Round(amount - used, 2).toDouble();
    receiptKnown_ = true;
    if (txtPayment_->text().trimmed().isEmpty()) {
        cmdAutoAllocate_->setEnabled(false);
        receiptUsedUp_ = false;
        lockAmounts(
            QStringLiteral("Type the OR number and press Enter, or pick it with \"...\", "
                           "before the amounts."));
    } else if (dblORBalance_ <= 0.0) {
        // A receipt already used up (or beyond) takes no further payment.
        cmdAutoAllocate_->setEnabled(false);
        receiptUsedUp_ = true;
        lockAmounts(QStringLiteral("Nothing is left of OR # ") + receipt.trimmed() +
                    QStringLiteral(": choose another receipt."));
    } else {
        // Another receipt, with money left, opens the boxes that a used-up one had closed.
        unlockAmounts();
    }
    // Comes last because it depends on receiptKnown_ and on receiptUsedUp_, both settled above.
    showReceiptLeft();
    return amount - used;
}

// Subtracts the payment in the boxes from the receipt's balance. With 3,000 left and a payment of
// 3,500 the box shows zero, and its tooltip says that the payment is 500.00 too much. While the
// receipt is used up, the tooltip set by lockAmounts is kept, since it tells the clerk to choose
// another receipt.
void frmPayment::showReceiptLeft() {
    // Nothing is shown while the payment, or a box it comes from, holds a text its box refuses.
    const std::optional<ui::Money> payment = typedPayment(paymentBoxes());
    if (!receiptKnown_ || !payment) {
        txtORAmount_->clear();
        return;
    }
    const ui::Money left = ui::Money(dblORBalance_) - *payment;
    // Never below 0: a payment above what is left says by how much, and its save is refused.
    txtORAmount_->setText(outside::boxText(std::max(left, ui::Money())));
    if (left < ui::Money() && !receiptUsedUp_) {
        txtORAmount_->setToolTip(QStringLiteral("The payment is ") +
                                 ui::Format(-left, QStringLiteral("#,##0.00")) +
                                 QStringLiteral(" more than what is left of the receipt."));
    } else if (!receiptUsedUp_) {
        txtORAmount_->setToolTip(
            QStringLiteral("What is left of the receipt after this payment (read only)."));
    }
}

// Once the number is edited, the balance belongs to a different receipt. dblORBalance_ keeps its
// old value, and receiptKnown_ stops it from being shown until a number is looked up again. Any
// lock on the boxes stays until then as well.
void frmPayment::forgetReceipt() {
    receiptKnown_ = false;
    showReceiptLeft();
}

// Makes the boxes read-only instead of disabling them, so their amounts stay readable and the
// tooltip gives the reason. It does not touch receiptUsedUp_; the caller sets that, since boxes
// are also locked when there is no receipt number.
void frmPayment::lockAmounts(const QString& why) {
    // The tax too: under a receipt with nothing left no payment can be saved at all.
    for (QLineEdit* box : {txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_, txtTax_, txtEntry_}) {
        box->setReadOnly(true);
        box->setToolTip(why);
    }
    txtORAmount_->setToolTip(why);
}

// Also drops receiptUsedUp_, which lets setSaveEnabled turn Save on again; the button itself does
// not change until that is called.
void frmPayment::unlockAmounts() {
    receiptUsedUp_ = false;
    for (QLineEdit* box : {txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_, txtTax_, txtEntry_}) {
        box->setReadOnly(false);
        box->setToolTip(QString());
    }
    txtORAmount_->setToolTip(
        QStringLiteral("What is left of the receipt after this payment (read only)."));
}

// The argument is a request: a used-up receipt overrules it, so callers need not test for one. The
// tooltip gives the first reason that applies: no money left, no number, or a number not yet
// confirmed.
void frmPayment::setSaveEnabled(bool enabled) {
    enabled = enabled && !receiptUsedUp_;
    cmdSave_->setEnabled(enabled);
    if (enabled) {
        cmdSave_->setToolTip(QStringLiteral("Save Entries"));
    } else if (receiptUsedUp_) {
        cmdSave_->setToolTip(QStringLiteral("Save waits for a receipt with money left."));
    } else if (txtPayment_->text().trimmed().isEmpty()) {
        cmdSave_->setToolTip(
            QStringLiteral("Save waits for the OR number: type it and press "
                           "Enter, or pick it with \"...\"."));
    } else {
        cmdSave_->setToolTip(
            QStringLiteral("Save waits for the OR number to be confirmed: press "
                           "Enter in it, or pick it with \"...\"."));
    }
}

bool frmPayment::mayClose() {
    return closingConfirmed(typed_);
}

// Confirms the number in the receipt box, whether typed or picked from the list. A receipt already
// used for this claim needs the clerk's consent; a known one with money left opens the entry; a
// used-up or unknown one turns Save off and returns the focus to the number.
void frmPayment::receiptEntered() {
    try {
        data::Db& db = data::connection();
        const QString typed = txtPayment_->text().trimmed();
        QString receipt = typed;
        const std::optional<QString> known =
            mdlMembers::LoadORAmount(receipt, state::site(), state::settings().strAccountNum);
        if (outside::receiptHasPayment(db, idNum_, receipt)) {
            // Answering No changes nothing. Yes is remembered in blnSameOR_, which cmdSave_Click
            // needs before it adds a second payment under the same receipt.
            if (ui::MsgBox(QStringLiteral("OR # already exists. Do you want to insert the new "
                                          "payment with the same OR #"),
                           ui::vbYesNo, QStringLiteral("MESSAGE")) == ui::vbYes) {
                focusNextChild();
                if (known) {
                    LoadORAmount(receipt, *known);
                }
                blnSameOR_ = true;
                // Follows LoadORAmount on purpose: if that found nothing left on the receipt, this
                // request is overruled and Save stays off.
                setSaveEnabled(true);
            }
            return;
        }
        if (known) {
            // A claim's second or later payment gets no auto-allocation when it is opened for a
            // change. An order of "2" gives true; "1" gives false, and so does the empty order of
            // a new payment, which converts to 0.
            const bool laterPayment = outside::receiptHasPayment(db, idNum_, orNumber_) &&
                                      paymentOrder_.trimmed().toLongLong() > 1;
            // Set before LoadORAmount, which turns the button off again for a used-up receipt; in
            // the reverse order it would be left on.
            cmdAutoAllocate_->setEnabled(!laterPayment);
            focusNextChild();
            const ui::Money left = LoadORAmount(receipt, *known);
            if (left <= ui::Money()) {
                // Said at once, rather than leaving boxes that take no key.
                const ui::Money amount(ui::Val(*known));
                // The use is recovered from what is left: for a receipt of 5,000 with -200 left,
                // the message is given 5,000 and 5,200.
                ui::MsgBox(outside::receiptUsedUpMessage(receipt, amount, amount - left,
                                                         outside::receiptPaymentCount(db, receipt)),
                           ui::vbInformation, QStringLiteral("MESSAGE"));
                setSaveEnabled(false);
                txtPayment_->setFocus();
                txtPayment_->selectAll();
                return;
            }
            setSaveEnabled(true);
            return;
        }
        ui::MsgBox(QStringLiteral("OR Number does not exists!"), ui::vbOKOnly);
        txtPayment_->setFocus();
        setSaveEnabled(false);
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

// Without a choice the window stays as it was. The number is set by code, so no key reaches the
// event filter and the confirmation has to be called directly.
void frmPayment::cmdSearch_Click() {
    const std::optional<outside::ReceiptChoice> receipt = outside::chooseReceipt();
    if (!receipt) {
        return;
    }
    txtPayment_->setText(receipt->number);
    // The receipt's free amount is looked up as when its number is typed.
    receiptEntered();
}

// The net payment is refreshed first because what is left of the receipt is worked out from the
// same boxes. It runs once for each box whose text changes, so while code is filling a split the
// figures in between are partial.
void frmPayment::SumORAmount() {
    showNetPayment(paymentBoxes());
    showReceiptLeft();
    setSaveEnabled(!txtPayment_->text().isEmpty());
}

// Calculates the tax when the clerk presses Enter in the last share box. The site's rule may give
// no tax, and then the box keeps its content; if it gives one, writing it updates the totals
// through the box's signal.
void frmPayment::splitDone() {
    try {
        const state::PaymentTax rule = state::site().paymentTax;
        const std::optional<outside::PaymentSplit> split = typedSplit(shareBoxes());
        if (!split) {
            // A share its box refuses gives no tax: none is shown until it is mended.
            if (rule != state::PaymentTax::TypedByHand) {
                txtTax_->clear();
            }
            return;
        }
        const ui::Money shares = split->shares();
        ui::Money doctors;
        // The doctors' payments matter for package patients under a rule that calculates tax. In
        // other cases they stay zero and are not read from the database.
        if (rule != state::PaymentTax::TypedByHand && rule != state::PaymentTax::NoTax &&
            mdlMembers::IsPackagePatient(idNum_)) {
            doctors = outside::doctorsPaid(data::connection(), idNum_);
        }
        if (const auto tax = outside::taxOnSplitDone(rule, shares, doctors)) {
            txtTax_->setText(outside::boxText(*tax));
        }
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

void frmPayment::cmdAutoAllocate_Click() {
    try {
        // Only what the claim's other payments left of its shares; a change does not count the
        // payment it changes. Never more than the receipt has left: the clerk is told of a cut.
        const ui::Money left(dblORBalance_);
        // An empty order stands for a new payment, which has nothing of its own to leave out. If
        // no allocation comes back, the boxes keep their amounts.
        const std::optional<outside::AutoAllocation> allocated =
            outside::autoAllocation(data::connection(), state::site().paymentTax, idNum_.trimmed(),
                                    adding() ? QString() : paymentOrder_, left);
        if (allocated) {
            if (allocated->cut) {
                ui::MsgBox(outside::allocationCutMessage(txtPayment_->text(), left,
                                                         allocated->uncut, allocated->partPaid),
                           ui::vbInformation, QStringLiteral("MESSAGE"));
            }
            const outside::PaymentSplit& split = allocated->split;
            // The allocation brings its own tax, so the tax calculated while typing is held off
            // until all five boxes are written.
            filling_ = true;
            txtRoomBoard_->setText(ui::CStr(split.roomBoard));
            txtDrugs_->setText(ui::CStr(split.drugs));
            txtOthers_->setText(ui::CStr(split.others));
            txtORAmt_->setText(ui::CStr(split.operatingRoom));
            txtTax_->setText(outside::boxText(split.tax));
            filling_ = false;
        }
        // Called even though the boxes' signals do the same, since a box given the text it already
        // holds sends no signal.
        SumORAmount();
        setSaveEnabled(!txtPayment_->text().isEmpty());
    } catch (const data::DbError& e) {
        // An error must not leave the flag set, or the tax would no longer follow the clerk's
        // typing.
        filling_ = false;
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

// Opens the doctors' payments with this window's date, receipt and APV number, then brings the
// window up to date with what was saved there. It does nothing if the doctors' window is not
// available.
void frmPayment::cmdDoctorsPayment_Click() {
    const QString doctors = QStringLiteral("frmDoctorListPatient");
    if (!ui::Windows::has(doctors)) {
        return;
    }
    try {
        // The claim taken again: its version (when the doctors' saves found it as this window
        // opened it) and what the window shows of it; the boxes keep what the clerk typed.
        openedClaim_ = viewDoctors(idNum_, dtPayment_->date(), txtPayment_->text(),
                                   txtAPVNum_->text(), openedClaim_);
        auto& claim = state::ensure(outside::components().objClaimRecord);
        bool found = false;
        claim.Load(idNum_, &found);
        if (found) {
            showClaim(claim);
        }
        // The doctors' payments saved there use the receipt: what is left of it is read again.
        if (!receiptKnown_) {
            return;
        }
        // Takes the number from the box and not from orNumber_, because the clerk may have
        // confirmed another receipt since the window opened.
        QString receipt = txtPayment_->text().trimmed();
        if (const auto amount =
                mdlMembers::LoadORAmount(receipt, state::site(), state::settings().strAccountNum)) {
            LoadORAmount(receipt, *amount);
        }
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromStdString(e.what()), ui::vbCritical);
    }
}

// Runs its checks from the cheapest to the most demanding: the boxes, the entry as a whole, the
// receipt, a trial of the posting, the supervisor, and last the question about dates. Leaving at
// any of them keeps the window open with the entries as typed.
void frmPayment::cmdSave_Click() {
    if (!ui::amountBoxesAccept(this) || !ui::dateBoxesAccept(this)) {
        return;  // an amount box holds no amount: said, the focus in it
    }
    outside::PaymentPost post;
    post.idNum = idNum_;
    post.amount = outside::boxAmount(txtEntry_->text());
    post.split = {outside::boxAmount(txtRoomBoard_->text()), outside::boxAmount(txtDrugs_->text()),
                  outside::boxAmount(txtOthers_->text()), outside::boxAmount(txtORAmt_->text()),
                  outside::boxAmount(txtTax_->text())};
    post.datePaid = dtPayment_->date();
    post.apvNumber = txtAPVNum_->text();
    post.userId = postingUser();
    post.sameReceiptConfirmed = blnSameOR_;
    post.opened = openedClaim_;
    post.cashier = outside::cashierBook();
    // The store's own check, before the questions: the same words.
    const QString problem =
        outside::paymentEntryProblem(txtPayment_->text(), post.apvNumber, post.amount, post.split);
    if (!problem.isEmpty()) {
        ui::MsgBox(problem, ui::vbExclamation);
        return;
    }
    try {
        QString receipt = txtPayment_->text().trimmed();
        // Looked up afresh, so the posting gets the receipt's amount as it is now and not the
        // balance worked out earlier in dblORBalance_.
        const std::optional<QString> receiptAmount =
            mdlMembers::LoadORAmount(receipt, state::site(), state::settings().strAccountNum);
        if (!receiptAmount) {
            ui::MsgBox(QStringLiteral("OR Number does not exists!"), ui::vbOKOnly);
            txtPayment_->setFocus();
            return;
        }
        post.orNumber = receipt;
        post.receiptAmount = ui::Money(ui::Val(*receiptAmount));
        data::Db& db = data::connection();
        if (adding()) {
            // Returns without a message: the question about reusing a receipt is asked by
            // receiptEntered, which Enter runs in the box that now has the focus.
            if (outside::receiptHasPayment(db, idNum_, receipt) && !blnSameOR_) {
                txtPayment_->setFocus();
                return;
            }
        } else {
            // These two tell the posting which payment is being replaced and which receipt it was
            // under; for a new payment they are left unset.
            post.paymentOrder = paymentOrder_;
            post.oldOrNumber = orNumber_;
        }
        // What the posting would refuse (the receipt's amount, the refund, the claim) comes
        // before the supervisor's prompt and the date question.
        const QString refusal = outside::refusalOf(db, [&] { outside::postPayment(db, post); });
        if (!refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbExclamation);
            return;
        }
        // A refusal here drops the save before anything is asked about dates. The prompt's wording
        // separates a new payment from an adjustment.
        if (!rights::supervisorAllows(QStringLiteral("Save/Edit Payment - Individual"), idNum_, {},
                                      adding() ? QStringLiteral("Reason to save the payment")
                                               : QStringLiteral("Reason for Adjustment."))) {
            return;
        }
        // The receipt's other payments take this date only when there are some on another day
        // and a payment is added: only then does the answer change anything.
        post.redateReceipt =
            adding() && outside::receiptPaidOnOtherDays(db, receipt, post.datePaid) &&
            ui::MsgBox(QStringLiteral("Do you want to update all payments with date ") +
                           post.datePaid.toString(QStringLiteral("MM/dd/yyyy")) +
                           QStringLiteral(" to OR # ") + txtPayment_->text(),
                       ui::vbYesNo | ui::vbQuestion, QStringLiteral("MESSAGE")) == ui::vbYes;
        paymentOrder_ = outside::postPayment(db, post);
    } catch (const data::DbError& e) {
        ui::showSaveFailure(e);
        return;
    }
    // Reached only after the posting succeeded; a failure has returned above, with the entries
    // still there for another try.
    for (QLineEdit* box : {txtRoomBoard_, txtDrugs_, txtOthers_, txtORAmt_, txtTax_, txtAPVNum_}) {
        box->clear();
    }
    // The payment list that opened the window reloads itself: the store announced the change.
    accept();
}

// Gives the boxes their keyboard rules. Returning true means the key has been dealt with and the
// box does not see it; returning false lets the box handle it as usual.
bool frmPayment::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return ui::LoadedWindow::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtPayment_) {
        // Tab is caught along with Enter, so the number cannot be left by either key without being
        // looked up. receiptEntered then decides where the focus goes.
        if (enter || key->key() == Qt::Key_Tab) {
            receiptEntered();
            return true;
        }
        // The capital is inserted by code and the key is swallowed, otherwise the character would
        // appear twice. An edited number is no longer the confirmed one, so its balance is dropped
        // and Save waits for a new confirmation.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            txtPayment_->insert(key->text().toUpper());
            forgetReceipt();
            setSaveEnabled(false);
            return true;
        }
        // The deletion itself is left to the box; here the receipt's confirmation is withdrawn.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
            forgetReceipt();
            setSaveEnabled(false);
        }
        return false;
    }
    if (watched == dtPayment_ || watched == txtAPVNum_) {
        if (enter) {
            focusNextChild();
            return true;
        }
        // Lower-case letters alone are replaced by capitals; digits, signs and capitals go to the
        // box unchanged.
        if (watched == txtAPVNum_ && !key->text().isEmpty() && key->text().at(0).isLower()) {
            txtAPVNum_->insert(key->text().toUpper());
            return true;
        }
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr) {
        return ui::LoadedWindow::eventFilter(watched, event);
    }
    if (enter) {
        focusNextChild();
        // The operating room amount is the last of the four shares, so Enter here means the split
        // is complete and the tax can be worked out.
        if (box == txtORAmt_) {
            splitDone();
        }
        return true;
    }
    // What the amount boxes take is their own rule (paymentBox).
    return false;
}

DAVRELON_WINDOW(frmPayment) {
    return ui::loadedWindow<frmPayment>();
}

}  // namespace payments
