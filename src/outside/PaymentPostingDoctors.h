#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "computation/DoctorPaymentFigures.h"
#include "data/CashierReceipt.h"
#include "data/RowVersions.h"
#include "ui/values/Money.h"

namespace data {
class Db;
}

// The insurer's payment of a claim's doctors' fees under one official receipt: what each
// payment comes to, and its posting beside the hospital's payments (outside/PaymentPosting.h).
namespace outside {

// What a doctor's fee payment comes to (computation/DoctorPaymentFigures.h).
using computation::DoctorPaymentFigures;
using computation::doctorPaymentFigures;
using computation::doctorWithholding;

// One doctor's row of the claim (the doctor in one role) and what the insurer pays it.
struct DoctorPaymentLine {
    QString doctorCode;
    // The row's role on the claim ("P", "S", "A2", ...): a doctor in two roles has two rows.
    QString role;
    // As the audit row names the doctor.
    QString doctorName;
    // The doctor's fee the insurer covers (the row's PhilHealth fee).
    ui::Money insurerFee;
    ui::Money payment;
    ui::Money vat;
    ui::Money taxablePF;
    double taxRate = 0.0;
    ui::Money wTax;
    ui::Money net;
    bool withDeduction = false;
    // Did the clerk change the row (a caller that does not say changes every row)? A row left as
    // the window showed it under the receipt is not written: what it holds there stays as it is
    // stored (a posted voucher refuses only a changed row).
    bool changed = true;
    // A changed row left at 0 takes back what it holds under the receipt only when the clerk
    // agreed to remove that payment (doctorPaymentRemovalQuestion); else the posting is refused.
    bool removalAgreed = false;
};

// Does a doctors' fee payment of the date go to the doctors' payments register: module switch 21
// on and the date on or after the professional-fee cut-off (any date when none is set), as the
// session's connection reads them.
bool doctorsPaidToRegister(const QDate& datePaid);

// The doctors' fee payment of one claim under one receipt, as the clerk gave it.
struct DoctorsPaymentPost {
    QString idNum;
    // The cashier's receipt as data::cashierReceipt gives it; the payments are stored under it.
    QString orNumber;
    // Where the hospital's cashier records the insurer's receipts (the window passes its
    // workstation's: outside::cashierBook).
    data::CashierBook cashier;
    // The receipt's amount on the cashier's record.
    ui::Money receiptAmount;
    QDate datePaid;
    QString apvNumber;
    QString userId;
    // The doctors' payments register takes the payments (the newer rule: module switch 21 on and
    // the payment dated on or after the professional-fee cut-off); else the claim's doctor rows,
    // unless the claim already has payments in the register (postDoctorsPayment).
    bool toRegister = false;
    // The hospital records every payment in the register once more with its amount
    // (state::SiteProfile::doctorPaymentAlwaysPostedToRegister).
    bool alsoToRegister = false;
    std::vector<DoctorPaymentLine> lines;
    // The claim header's version as the window read the doctors (none: not checked).
    std::optional<data::rowVersions::Opened> opened;
    // The claim's doctors' version as the window read them (none: not checked): the lines name
    // the doctors' roles as they were then.
    std::optional<data::rowVersions::Opened> openedDoctors;
    // The claim header's version as the payment window that opened the doctors' window holds it
    // (Payment Entry, Batch Payment Entry; none: no such window). Not checked: the posting says
    // whether the claim was still at it (postDoctorsPayment).
    std::optional<qint64> callerVersion;
};

// Why the payments as the clerk gave them may not be stored; "" when they may: the APV Number
// and the OR Number present, without control characters and within their lengths; each line's
// amounts not negative, to the cent and at most kLargestAmount (named with the doctor and role).
QString doctorsPaymentEntryProblem(const DoctorsPaymentPost& post);

// Posts the doctors' payments in one transaction, everything or nothing: the values checked
// (doctorsPaymentEntryProblem), the claim checked as every posting checks it (a claim not stored,
// or saved by another workstation since the doctors were read, is refused), the claim's doctors
// checked against the version the lines were given by (a doctor's role changed on another
// workstation since, by claim entry or the doctor-type window, is refused), the receipt checked
// to be the cashier's in the cashier's form (data::cashierReceipt in the post's book: a number the
// cashier holds no receipt under, "123" for the cashier's "OR123" too, is refused with
// notCashiersReceiptMessage), the receipt locked, a changed line of a doctor whose payment
// voucher under the receipt is posted refused ("Voucher already posted! You cannot make
// adjustment for Doctor <code>."), a changed line left at 0 that would take back a payment its
// row holds under the receipt refused unless the clerk agreed to remove it
// (doctorPaymentRemovalRefusedMessage). Only the changed lines are written, each on its own row
// (doctor and role); an unchanged line keeps what its row holds, whatever its voucher (in the
// register, the doctor's payments under the receipt that name no role he holds are recorded on
// his roles, as the window showed them, their sums unchanged, unless his voucher is posted). A
// doctor row that carries the receipt takes the line's payment under either rule (a line left at
// 0 takes it back). In the register (the newer rule, or a claim that already has payments
// there): the line's row there (a line left at 0 removes it, and stores none), the doctor's
// payments under the receipt that name no role he holds first recorded on the roles
// data::doctorMoney puts them on (data/DoctorReceiptParts.h), as the window shows them; a doctor
// row that does not carry the receipt is left as it is. Else on the doctor's unpaid row; a row paid
// under another receipt is refused (doctorPaidElsewhereMessage), since it holds one payment. Once
// the register is written, every paid doctor row of the claim it does not hold is recorded there
// too, so that the claim's figures, read from the register, leave none out. Each payment written
// has its audit row ("Added Payment for Doctor <code> <name> w/ OR <receipt>"). Then the receipt's
// use (each payment once) is checked against its amount (refused with doctorsReceiptShortMessage)
// and the doctors' refund against what the doctors are then paid; the claim's version moves on and
// the claim's payments are announced changed. Returns the claim's new version when the claim was
// still at the post's callerVersion before it moved on (the calling window's view of the claim was
// current, and it may take the new version for its own next save); none otherwise.
std::optional<qint64> postDoctorsPayment(data::Db& db, const DoctorsPaymentPost& post);

// The question the window asks before a payment of a role that the claim's receipts already pay
// in full (by data::doctorMoney's rule, which spreads a payment recorded without its role over
// the doctor's roles), this receipt's own payments of it counted with the others': each changed
// line that gives such a role more than the receipt pays it now, and whether to add the payment;
// "" when there is none.
QString doctorsPaidInFullQuestion(data::Db& db, const DoctorsPaymentPost& post);

// What the line's row holds under the receipt, as the window shows it: its payments there in the
// register as the doctors' money counts them, else the payment on the row when it carries the
// receipt.
ui::Money doctorPaymentUnderReceipt(data::Db& db, const QString& idNum, const QString& receipt,
                                    const DoctorPaymentLine& line);

// The question the window asks before a payment of a row under the receipt, typed down to 0, is
// removed: the doctor (code and name), the role as the clerk reads it, the receipt and the amount.
QString doctorPaymentRemovalQuestion(const DoctorPaymentLine& line, const QString& roleShown,
                                     const QString& receipt, ui::Money amount);

// Why a line left at 0 does not take back the payment its row holds under the receipt: the clerk
// did not agree to remove it.
QString doctorPaymentRemovalRefusedMessage(const DoctorPaymentLine& line, const QString& receipt,
                                           ui::Money amount);

// Why a doctor's row of the claim, already paid under another receipt, does not take the line.
QString doctorPaidElsewhereMessage(const QString& doctorCode, const QString& role,
                                   const QString& otherReceipt);

// Why a receipt number is not one to store payments under: the cashier holds no receipt under it
// (cashiersNumber "") or holds it under that other number.
QString notCashiersReceiptMessage(const QString& orNumber, const QString& cashiersNumber);

// Why the doctors' payments do not fit the receipt: what the posting adds to the receipt's use
// (the payments typed now, less what their rows held under it) against what is left of it
// before the posting; the claim's earlier payments under it are in neither figure.
QString doctorsReceiptShortMessage(const QString& orNumber, ui::Money added, ui::Money left);

// Doctor Payment Entry's warning as a payment is entered, "" when the receipt holds them: the
// doctors' payments the grid holds (the claim's earlier ones under the receipt among them)
// against the OR Amount, what is left of the receipt for the claim's doctors (those earlier
// payments counted back in); it names both figures.
QString doctorsAllocatableShortMessage(ui::Money payments, ui::Money allocatable);

}  // namespace outside
