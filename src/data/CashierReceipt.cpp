/*
 * Finds the cashier's receipt for a number a clerk typed. The number is first brought into the
 * cashier's form, then looked up in the table and with the conditions that the site's way of
 * recording insurer payments calls for. The site's settings reach the lookup as a CashierBook.
 */
#include "data/CashierReceipt.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"
#include "state/SiteProfile.h"

namespace data {

CashierBook cashierBookOf(const state::SiteProfile& site, const QString& accountNum) {
    return {site.insurerReceipts, site.insurerReceiptNumberEndsWithN, accountNum};
}

QString cashierForm(const QString& typed, const CashierBook& book) {
    // The cashier writes the numbers in capitals: "or123" is "OR123", not "ORor123".
    QString number = typed.toUpper();
    // The tests look at a trimmed copy, so " or5" is seen to begin with "OR" and gets no second
    // one. With numbersEndWithN set, "123" becomes "OR123N", and "OR123N" stays as it is.
    if (!number.trimmed().startsWith(QLatin1String("OR"))) {
        number.prepend(QStringLiteral("OR"));
    }
    if (book.numbersEndWithN && !number.trimmed().endsWith(QLatin1Char('N'))) {
        number.append(QLatin1Char('N'));
    }
    return number;
}

std::optional<CashierReceipt> cashierReceipt(Db& db, const QString& typed,
                                             const CashierBook& book) {
    const QString receipt = cashierForm(typed, book).trimmed();
    QString sql;
    // The receipt number fills the first placeholder of each statement below.
    QVariantList params{receipt};
    switch (book.where) {
        case state::InsurerReceipts::LumpSumRegister:
            sql = QStringLiteral("SELECT Amount FROM Billing.tbCashLumpSum WHERE RefNum = ?");
            break;
        case state::InsurerReceipts::CashMedicalAndProfessionalFees:
            sql = QStringLiteral(
                "SELECT Amount FROM Billing.tbCashORMaster WHERE RefNum = ? "
                "AND RevenueID IN ('MU', 'PM') AND IDNum = 'CASH'");
            break;
        case state::InsurerReceipts::CheckPaymentsOfInsurerAccount:
            sql = QStringLiteral(
                "SELECT Amount FROM Billing.tbCashORMaster WHERE RefNum = ? "
                "AND RevenueID = 'CP' AND IDNum = 'P12'");
            break;
        case state::InsurerReceipts::CheckAmountOfAnyReceipt:
            // CheckAmount is renamed to Amount because the read at the end asks for that column
            // whichever case was taken. A null check amount counts as 0.
            sql = QStringLiteral(
                "SELECT RefNum, COALESCE(CheckAmount, 0) AS Amount FROM Billing.tbCashORMaster "
                "WHERE RefNum = ?");
            break;
        case state::InsurerReceipts::PaidByInsurerAccounts:
            sql = QStringLiteral(
                "SELECT Amount FROM Billing.tbCashORMaster WHERE RefNum = ? AND IDNum IN "
                "('PHIC', 'PHGS', 'PHOW', 'PHIC-SSS', 'PHIC-GSI', 'PHIC-OWW', ?)");
            // Fills the second placeholder, the hospital's own account at the end of the IN list;
            // the other statements have just one.
            params << lookup::key(book.accountNum);
            break;
    }
    const RecordSet rs = db.open(sql, params);
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    return CashierReceipt{receipt, ui::Money::fromVariant(rs.value(QStringLiteral("Amount")))};
}

}  // namespace data
