#include "outside/PaymentPostingDoctors.h"

#include "data/AuditLog.h"
#include "data/Changes.h"
#include "data/Db.h"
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

// An amount's absolute value.
ui::Money doctorsAbsolute(ui::Money amount) {
    return amount < ui::Money() ? -amount : amount;
}

// The rate (percent) of a fee, to the cent: fee x rate / 100 in ten-thousandths of both.
ui::Money doctorsRateOf(ui::Money fee, double rate) {
    const qint64 rateRaw = doctorsAbsolute(ui::Money(rate)).raw();
    return ui::Money::fromRaw(evenQuotient(fee.raw() * rateRaw, 100000000) * 100);
}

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

// One line written on the doctor's row of the claim (by its role when it names one) and in the
// register, as the rules of the post say.
void writeDoctorsLine(data::Db& db, const DoctorsPaymentPost& post, const QString& idKey,
                      const DoctorPaymentLine& line) {
    const QString receipt = post.orNumber.trimmed();
    const QString code = claim::key(line.doctorCode).trimmed();
    const QString role = line.role.trimmed();
    const bool paid = line.payment != ui::Money();
    const QString roleMatch = role.isEmpty() ? QString() : QStringLiteral(" AND DocType = ?");
    const QVariantList roleValue = role.isEmpty() ? QVariantList() : QVariantList{role};
    const auto updateRow = [&] {
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedDoctors SET ORNumber = ?, Payment = ?, "
                                  "DatePaid = ?, TaxRate = ?, WTax = ?, Net = ?, VAT = ?, "
                                  "TaxablePF = ?, WithDeduction = ?, DatePosted = ? "
                                  "WHERE IDNum = ? AND DocCode = ? AND COALESCE(Payment, 0) = 0") +
                       roleMatch,
                   QVariantList{receipt, line.payment.toVariant(), post.datePaid, line.taxRate,
                                line.wTax.toVariant(), line.net.toVariant(), line.vat.toVariant(),
                                line.taxablePF.toVariant(), line.withDeduction ? 1 : 0,
                                db.serverNow(), idKey, code} +
                       roleValue);
    };
    if (post.toRegister) {
        // The doctor's row takes the payment only when it already carries this receipt.
        const bool carriesReceipt =
            paid && !db.open(QStringLiteral("SELECT ORNumber FROM Davrelon.tbMedDoctors "
                                            "WHERE IDNum = ? AND ORNumber = ? AND DocCode = ?") +
                                 roleMatch + QStringLiteral(" LIMIT 1"),
                             QVariantList{idKey, receipt, code} + roleValue)
                         .eof();
        if (carriesReceipt) {
            updateRow();
        }
        db.call(QStringLiteral("Davre_SaveDoctorPFPayment"),
                {idKey, code, post.userId.trimmed(), line.payment.toVariant(), receipt,
                 post.datePaid, line.taxRate, line.wTax.toVariant(), line.net.toVariant(),
                 line.vat.toVariant(), line.taxablePF.toVariant(), post.apvNumber.trimmed(),
                 line.insurerFee.toVariant(), line.withDeduction, role});
    } else if (paid) {
        updateRow();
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

DoctorPaymentFigures doctorWithholding(ui::Money payment, ui::Money taxablePF, double taxRate) {
    DoctorPaymentFigures figures;
    figures.taxablePF = doctorsAbsolute(taxablePF);
    figures.wTax = doctorsRateOf(figures.taxablePF, taxRate);
    figures.net = doctorsAbsolute(payment - figures.wTax);
    return figures;
}

DoctorPaymentFigures doctorPaymentFigures(ui::Money payment, bool vatDoctor, int patientAge,
                                          double taxRate) {
    const ui::Money whole = doctorsAbsolute(payment);
    ui::Money taxable = whole;
    if (vatDoctor && patientAge <= 59) {
        // The payment without its 12 % VAT: payment / 1.12, in cents (ten-thousandths / 112).
        taxable = ui::Money::fromRaw(evenQuotient(whole.raw(), 112) * 100);
    }
    DoctorPaymentFigures figures = doctorWithholding(payment, taxable, taxRate);
    figures.vat = whole - taxable;
    return figures;
}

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

QString doctorsReceiptShortMessage(const QString& orNumber, ui::Money payments, ui::Money left) {
    const QString figure = QStringLiteral("#,##0.00");
    return QStringLiteral("The doctors' payments (") + ui::Format(payments, figure) +
           QStringLiteral(") are more than what is left of OR # ") + orNumber.trimmed() +
           QStringLiteral(" (") + ui::Format(left, figure) +
           QStringLiteral("). Nothing was saved.");
}

void postDoctorsPayment(data::Db& db, const DoctorsPaymentPost& post) {
    const QString problem = doctorsPaymentEntryProblem(post);
    if (!problem.isEmpty()) {
        throw data::ValueRefused(problem);
    }
    const QString idKey = claim::key(post.idNum).trimmed();
    const QString receipt = post.orNumber.trimmed();
    data::Transaction tx(db);
    const data::rowVersions::Opened claimAt =
        postingSteps::claimForPaymentSave(db, idKey, post.opened);
    lockReceipt(db, receipt);
    for (const DoctorPaymentLine& line : post.lines) {
        if (doctorsVoucherPosted(db, idKey, receipt, line.doctorCode.trimmed(),
                                 line.role.trimmed())) {
            throw data::ValueRefused(
                QStringLiteral("Voucher already posted! You cannot make adjustment for Doctor ") +
                line.doctorCode.trimmed() + QStringLiteral("."));
        }
    }
    // What the receipt's other payments use: the claim's doctors' payments under it are written
    // anew by this posting.
    const ui::Money others = receiptUseBesideDoctorsOf(db, receipt, idKey);
    for (const DoctorPaymentLine& line : post.lines) {
        writeDoctorsLine(db, post, idKey, line);
    }
    const ui::Money used = receiptUse(db, receipt);
    if (used > post.receiptAmount) {
        throw data::ValueRefused(
            doctorsReceiptShortMessage(receipt, used - others, post.receiptAmount - others));
    }
    postingSteps::checkRefundStillPaid(db, idKey, false, postingSteps::PaymentsChange::Change);
    data::rowVersions::stamp(db, data::rowVersions::Table::Claim, claimAt, post.userId.trimmed());
    data::Changes::announce(db, data::Change::Payment, idKey);
    tx.commit();
}

}  // namespace outside
