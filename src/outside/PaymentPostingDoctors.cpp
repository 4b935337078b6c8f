#include "outside/PaymentPostingDoctors.h"

#include "data/AuditLog.h"
#include "data/CashierReceipt.h"
#include "data/Changes.h"
#include "data/Db.h"
#include "data/DoctorReceiptParts.h"
#include "data/FieldChecks.h"
#include "data/RecordSet.h"
#include "data/mdlMembers_Charges.h"
#include "data/modTemp_SettingsRights.h"
#include "outside/ClaimStorage.h"
#include "outside/PaymentFigures.h"
#include "outside/PaymentPosting.h"
#include "outside/PaymentPostingSteps.h"
#include "ui/values/Formats.h"

namespace outside {

namespace {

bool doctorsVoucherPosted(data::Db& db, const QString& idKey, const QString& receipt,
                          const QString& doctorCode, const QString& role) {
    const data::RecordSet rs = db.call(QStringLiteral("Davrelon.dbo.fn_GetPaymentVoucher"),
                                       {idKey, receipt, QStringLiteral("2"), doctorCode, role});
    return rs.recordCount() > 0 && !rs.text(QStringLiteral("Voucher")).isEmpty();
}

QString doctorsLineField(const DoctorPaymentLine& line, const char* what) {
    return QLatin1String(what) + QStringLiteral(" of doctor ") + line.doctorCode.trimmed() +
           (line.role.trimmed().isEmpty()
                ? QString()
                : QStringLiteral(" (") + line.role.trimmed() + QStringLiteral(")"));
}

// Does the claim keep its doctors' fee payments in the register (it has a row there)?
bool claimPaidInRegister(data::Db& db, const QString& idKey) {
    return !db.open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ? "
                                   "LIMIT 1"),
                    {idKey})
                .eof();
}

// Every paid doctor row of the claim that the register does not hold is recorded there too, as
// it stands: once a claim has payments in the register, its paid figures, the payment list and
// the reports read the register alone, so that none of its payments is left out.
void carryRowPaymentsToRegister(data::Db& db, const QString& idKey) {
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, ORNumber, Amount, "
                       "DatePosted, DocCode, Voucher, DatePaid, TaxRate, WTax, Net, VAT, "
                       "TaxablePF, DavrelonPF, WithDeduction, DocType) "
                       "SELECT MD.IDNum, MD.ORNumber, MD.Payment, MD.DatePosted, "
                       "MD.DocCode, MD.Voucher, MD.DatePaid, MD.TaxRate, MD.WTax, MD.Net, "
                       "MD.VAT, MD.TaxablePF, MD.DavrelonPF, MD.WithDeduction, MD.DocType "
                       "FROM Davrelon.tbMedDoctors MD WHERE MD.IDNum = ? AND "
                       "COALESCE(MD.Payment, 0) <> 0 AND COALESCE(MD.ORNumber, '') <> '' "
                       "AND ") +
            postingSteps::doctorRowNotInRegister(QStringLiteral("RZ.ORNumber = MD.ORNumber")),
        {idKey});
}

// One line written on the doctor's row of the claim (by its role when it names one) and in the
// register, as the rules of the post say (inRegister: the claim's payments go to the register).
void writeDoctorsLine(data::Db& db, const DoctorsPaymentPost& post, const QString& idKey,
                      const DoctorPaymentLine& line, bool inRegister) {
    const QString receipt = post.orNumber.trimmed();
    const QString code = claim::key(line.doctorCode).trimmed();
    const QString role = line.role.trimmed();
    const bool paid = line.payment != ui::Money();
    const QString row = QStringLiteral("IDNum = ? AND DocCode = ?") +
                        (role.isEmpty() ? QString() : QStringLiteral(" AND DocType = ?"));
    const QVariantList rowKey =
        role.isEmpty() ? QVariantList{idKey, code} : QVariantList{idKey, code, role};
    // The row takes the payment where `which` holds (its values appended).
    const auto payRow = [&](const QString& which, const QVariantList& whichValues) {
        return db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedDoctors SET ORNumber = ?, "
                           "Payment = ?, DatePaid = ?, TaxRate = ?, WTax = ?, "
                           "Net = ?, VAT = ?, TaxablePF = ?, WithDeduction = ?, "
                           "DatePosted = ? WHERE ") +
                row + which,
            QVariantList{receipt, line.payment.toVariant(), post.datePaid, line.taxRate,
                         line.wTax.toVariant(), line.net.toVariant(), line.vat.toVariant(),
                         line.taxablePF.toVariant(), line.withDeduction ? 1 : 0, db.serverNow()} +
                rowKey + whichValues);
    };
    // A row that carries the receipt holds this receipt's payment: the line replaces it, or takes
    // it back (0), under either rule, so that the row never keeps a payment the register changed.
    const QString carrying = QStringLiteral(" AND ORNumber = ?");
    const int carried =
        paid ? payRow(carrying, {receipt})
             : db.execute(QStringLiteral("UPDATE Davrelon.tbMedDoctors SET Payment = NULL, "
                                         "ORNumber = NULL, DatePaid = NULL WHERE ") +
                              row + carrying,
                          rowKey + QVariantList{receipt});
    if (inRegister) {
        db.call(QStringLiteral("Davre_SaveDoctorPFPayment"),
                {idKey, code, post.userId.trimmed(), line.payment.toVariant(), receipt,
                 post.datePaid, line.taxRate, line.wTax.toVariant(), line.net.toVariant(),
                 line.vat.toVariant(), line.taxablePF.toVariant(), post.apvNumber.trimmed(),
                 line.insurerFee.toVariant(), line.withDeduction, role});
    } else if (paid && carried == 0 &&
               payRow(QStringLiteral(" AND COALESCE(Payment, 0) = 0"), {}) == 0) {
        // The row holds one payment: one under another receipt is never overwritten, and this
        // one is not lost without a word.
        const data::RecordSet other =
            db.open(QStringLiteral("SELECT ORNumber FROM Davrelon.tbMedDoctors WHERE ") + row +
                        QStringLiteral(" LIMIT 1"),
                    rowKey);
        throw data::ValueRefused(
            other.eof()
                ? doctorsLineField(line, "The row") +
                      QStringLiteral(" is not among the claim's doctors. Nothing was saved.")
                : doctorPaidElsewhereMessage(code, role, other.text(QStringLiteral("ORNumber"))));
    }
    if (post.alsoToRegister) {
        db.call(QStringLiteral("Davre_SaveDoctorPFPayment"),
                {idKey, code, post.userId.trimmed(), line.payment.toVariant(), receipt, role});
    }
    if (paid) {
        data::writeAuditRow(db, post.userId.trimmed(),
                            QStringLiteral("Added Payment for Doctor ") + code +
                                QStringLiteral(" ") + line.doctorName.trimmed() +
                                QStringLiteral(" w/ OR ") + receipt,
                            idKey);
    }
}

}  // namespace

bool doctorsPaidToRegister(const QDate& datePaid) {
    return modTemp::GetModuleSetting(QStringLiteral("21")) &&
           mdlMembers::PaidOnOrAfterPFCutOff(datePaid, mdlMembers::LoadPFPaymentCutOffDate());
}

QString doctorsPaymentEntryProblem(const DoctorsPaymentPost& post) {
    if (post.apvNumber.trimmed().isEmpty()) {
        return QStringLiteral("APV Number is required!");
    }
    if (post.orNumber.trimmed().isEmpty()) {
        return QStringLiteral("OR Number is required!");
    }
    QString problem = receiptAndVoucherProblem(post.orNumber, post.apvNumber);
    for (const DoctorPaymentLine& line : post.lines) {
        const std::pair<const char*, ui::Money> amounts[] = {{"The payment", line.payment},
                                                             {"The VAT", line.vat},
                                                             {"The taxable PF", line.taxablePF},
                                                             {"The W/Tax", line.wTax},
                                                             {"The NET", line.net}};
        for (const auto& [what, amount] : amounts) {
            if (problem.isEmpty()) {
                problem = amountProblem(doctorsLineField(line, what), amount);
            }
        }
    }
    return problem;
}

QString doctorsPaidInFullQuestion(data::Db& db, const DoctorsPaymentPost& post) {
    const std::vector<data::doctorMoney::RoleOfReceipt> roles =
        data::doctorMoney::rolesOfReceipt(db, claim::key(post.idNum), post.orNumber);
    const QString figure = QStringLiteral("#,##0.00");
    QStringList paidInFull;
    for (const DoctorPaymentLine& line : post.lines) {
        for (const data::doctorMoney::RoleOfReceipt& role : roles) {
            if (!line.changed || role.code != claim::key(line.doctorCode).trimmed() ||
                role.role != line.role.trimmed() || role.fee <= ui::Money() ||
                role.paid < role.fee || line.payment <= role.receipt) {
                continue;
            }
            // Where the payments are: under other receipts, or (some of them) under this one.
            const QString where = role.receipt == ui::Money()
                                      ? QStringLiteral(" under other receipts.")
                                      : QStringLiteral(", ") + ui::Format(role.receipt, figure) +
                                            QStringLiteral(" of it under OR # ") +
                                            post.orNumber.trimmed() + QStringLiteral(".");
            paidInFull << QStringLiteral("Doctor ") + role.code + QStringLiteral(" (") + role.role +
                              QStringLiteral(") is already fully paid: ") +
                              ui::Format(role.paid, figure) + QStringLiteral(" of the fee of ") +
                              ui::Format(role.fee, figure) + where;
        }
    }
    if (paidInFull.isEmpty()) {
        return {};
    }
    return paidInFull.join(QLatin1Char('\n')) + QStringLiteral("\nDo you wanna add new payment?");
}

ui::Money doctorPaymentUnderReceipt(data::Db& db, const QString& idNum, const QString& receipt,
                                    const DoctorPaymentLine& line) {
    const QString idKey = claim::key(idNum).trimmed();
    const QString code = claim::key(line.doctorCode).trimmed();
    const QString role = line.role.trimmed();
    ui::Money held;
    for (const data::doctorMoney::RoleOfReceipt& r :
         data::doctorMoney::rolesOfReceipt(db, idKey, receipt)) {
        if (r.code == code && (role.isEmpty() || r.role == role)) {
            held += r.receipt;
        }
    }
    if (held != ui::Money()) {
        return held;
    }
    // A payment on the row that carries the receipt, which the register does not count.
    return ui::Money::fromVariant(db.scalar(
        QStringLiteral("SELECT SUM(COALESCE(Payment, 0)) FROM Davrelon.tbMedDoctors WHERE "
                       "IDNum = ? AND DocCode = ? AND ORNumber = ?") +
            (role.isEmpty() ? QString() : QStringLiteral(" AND DocType = ?")),
        role.isEmpty() ? QVariantList{idKey, code, receipt.trimmed()}
                       : QVariantList{idKey, code, receipt.trimmed(), role}));
}

QString doctorPaymentRemovalQuestion(const DoctorPaymentLine& line, const QString& roleShown,
                                     const QString& receipt, ui::Money amount) {
    const QString name = line.doctorName.trimmed();
    return QStringLiteral("The payment of Doctor ") + line.doctorCode.trimmed() +
           (name.isEmpty() ? QString() : QStringLiteral(" ") + name) +
           (roleShown.trimmed().isEmpty()
                ? QString()
                : QStringLiteral(" (") + roleShown.trimmed() + QStringLiteral(")")) +
           QStringLiteral(" under OR # ") + receipt.trimmed() + QStringLiteral(", ") +
           ui::Format(amount, QStringLiteral("#,##0.00")) +
           QStringLiteral(", was typed down to 0.\nRemove this payment?");
}

QString doctorPaymentRemovalRefusedMessage(const DoctorPaymentLine& line, const QString& receipt,
                                           ui::Money amount) {
    return doctorsLineField(line, "The payment") + QStringLiteral(" under OR # ") +
           receipt.trimmed() + QStringLiteral(" (") +
           ui::Format(amount, QStringLiteral("#,##0.00")) +
           QStringLiteral(
               ") is removed only when the clerk agrees to remove it. Nothing was "
               "saved.");
}

QString doctorPaidElsewhereMessage(const QString& doctorCode, const QString& role,
                                   const QString& otherReceipt) {
    return QStringLiteral("Doctor ") + doctorCode.trimmed() +
           (role.trimmed().isEmpty()
                ? QString()
                : QStringLiteral(" (") + role.trimmed() + QStringLiteral(")")) +
           QStringLiteral(" is already paid") +
           (otherReceipt.trimmed().isEmpty()
                ? QString()
                : QStringLiteral(" under OR # ") + otherReceipt.trimmed()) +
           QStringLiteral(
               ": the doctor's row of the claim holds one payment. Delete that payment "
               "first. Nothing was saved.");
}

QString notCashiersReceiptMessage(const QString& orNumber, const QString& cashiersNumber) {
    const QString number = orNumber.trimmed();
    return cashiersNumber.trimmed().isEmpty()
               ? QStringLiteral("OR # ") + number +
                     QStringLiteral(" is not among the cashier's receipts. Nothing was saved.")
               : QStringLiteral("OR # ") + number +
                     QStringLiteral(
                         " is not the number of the cashier's receipt: the cashier "
                         "holds it as OR # ") +
                     cashiersNumber.trimmed() + QStringLiteral(". Nothing was saved.");
}

QString doctorsReceiptShortMessage(const QString& orNumber, ui::Money added, ui::Money left) {
    const QString figure = QStringLiteral("#,##0.00");
    return QStringLiteral("The doctors' payments added now (") + ui::Format(added, figure) +
           QStringLiteral(") are more than what is left of OR # ") + orNumber.trimmed() +
           QStringLiteral(" (") + ui::Format(left, figure) +
           QStringLiteral("). Nothing was saved.");
}

QString doctorsAllocatableShortMessage(ui::Money payments, ui::Money allocatable) {
    if (ui::Round(allocatable, 2) >= ui::Round(payments, 2)) {
        return QString();
    }
    return QStringLiteral("Insufficient Allocatable OR Amount: the doctors' payments (") +
           ui::Format(payments, ui::AmountDisplayFormat) +
           QStringLiteral(") are more than the OR Amount (") +
           ui::Format(allocatable, ui::AmountDisplayFormat) + QStringLiteral(").");
}

std::optional<qint64> postDoctorsPayment(data::Db& db, const DoctorsPaymentPost& post) {
    const QString problem = doctorsPaymentEntryProblem(post);
    if (!problem.isEmpty()) {
        throw data::ValueRefused(problem);
    }
    const QString idKey = claim::key(post.idNum).trimmed();
    const QString receipt = post.orNumber.trimmed();
    data::Transaction tx(db);
    const data::rowVersions::Opened claimAt =
        postingSteps::claimForPaymentSave(db, idKey, post.opened);
    if (post.openedDoctors) {
        data::rowVersions::check(db, data::rowVersions::Table::Doctors,
                                 {idKey, post.openedDoctors->number});
    }
    postingSteps::refuseNotCashiersReceipt(db, receipt, post.cashier);
    lockReceipt(db, receipt);
    // A posted voucher refuses a change of its doctor's payment; the rows the clerk left as they
    // were are not written, whatever their vouchers.
    const auto posted = [&](const DoctorPaymentLine& line) {
        return doctorsVoucherPosted(db, idKey, receipt, line.doctorCode.trimmed(),
                                    line.role.trimmed());
    };
    for (const DoctorPaymentLine& line : post.lines) {
        if (line.changed && posted(line)) {
            throw data::ValueRefused(
                QStringLiteral("Voucher already posted! You cannot make adjustment for Doctor ") +
                line.doctorCode.trimmed() + QStringLiteral("."));
        }
    }
    // A payment the row holds under the receipt is taken back only with the clerk's word.
    for (const DoctorPaymentLine& line : post.lines) {
        if (!line.changed || line.payment != ui::Money() || line.removalAgreed) {
            continue;
        }
        const ui::Money held = doctorPaymentUnderReceipt(db, idKey, receipt, line);
        if (held != ui::Money()) {
            throw data::ValueRefused(doctorPaymentRemovalRefusedMessage(line, receipt, held));
        }
    }
    // What the receipt's payments use before this posting: a refusal compares what the posting
    // adds to it with what is left of it then.
    const ui::Money usedBefore = receiptUse(db, receipt);
    // A claim already paid in the register keeps every payment there, whatever the date.
    const bool inRegister = post.toRegister || claimPaidInRegister(db, idKey);
    for (const DoctorPaymentLine& line : post.lines) {
        if (line.changed) {
            writeDoctorsLine(db, post, idKey, line, inRegister);
        } else if (inRegister && !posted(line)) {
            // As the window showed it: the doctor's payments under the receipt that name no role
            // he holds, on his roles (a doctor's posted payments stay as they are stored).
            data::doctorMoney::recordUnnamedOnRoles(db, idKey,
                                                    claim::key(line.doctorCode).trimmed(), receipt);
        }
    }
    if (inRegister || post.alsoToRegister) {
        carryRowPaymentsToRegister(db, idKey);
    }
    const ui::Money used = receiptUse(db, receipt);
    if (used > post.receiptAmount) {
        throw data::ValueRefused(doctorsReceiptShortMessage(receipt, used - usedBefore,
                                                            post.receiptAmount - usedBefore));
    }
    postingSteps::checkRefundStillPaid(db, idKey, false, postingSteps::PaymentsChange::Change);
    // The claim's version before it moves on, as checked in this transaction: the calling
    // window's view of the claim is current only when it is the caller's.
    const bool callerCurrent = post.callerVersion && *post.callerVersion == claimAt.number;
    data::rowVersions::stamp(db, data::rowVersions::Table::Claim, claimAt, post.userId.trimmed());
    const qint64 stamped =
        data::rowVersions::read(db, data::rowVersions::Table::Claim, idKey).number;
    data::Changes::announce(db, data::Change::Payment, idKey);
    tx.commit();
    return callerCurrent ? std::optional<qint64>(stamped) : std::nullopt;
}

}  // namespace outside
