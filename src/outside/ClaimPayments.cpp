/*
 * Reads an admission's payments into a sorted list with a running total, and posts new ones.
 * Posting goes to the database first and then reloads the list if it shows the same admission, so
 * list and total come from stored rows only.
 */
#include "outside/ClaimPayments.h"

#include <algorithm>

#include "data/Db.h"
#include "data/PaymentOrders.h"
#include "data/Session.h"
#include "outside/ClaimStorage.h"
#include "outside/OutsideError.h"

namespace outside {

using namespace claim;

namespace {

// PaymentOrder is text holding a whole number; anything else counts as 0.
int orderNumber(const QString& text) {
    // " 12 " gives 12; "2.5", "A1" and an empty text give 0 and so sort before the orders from 1
    // up.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

const PaymentRow& PaymentList::Item(int i) const {
    if (i < 1 || i > Count()) {
        throw OutsideError(QStringLiteral("Subscript out of range"));
    }
    return rows_[static_cast<size_t>(i - 1)];
}

void ClaimPayments::clear() {
    currentKey_.clear();
    loaded_ = false;
    list_.rows_.clear();
    totalPaid_ = ui::Money();
}

void ClaimPayments::load(data::Db& d, const QString& idKey) {
    clear();
    currentKey_ = idKey;
    loaded_ = true;
    data::RecordSet rs =
        d.open(QStringLiteral("SELECT ORNumber, PaymentOrder, Amount, DatePaid, Tax "
                              "FROM Davrelon.tbMedPayment WHERE IDNum = ?"),
               {idKey});
    std::vector<std::pair<int, PaymentRow>> rows;
    for (; !rs.eof(); rs.moveNext()) {
        const ui::Money amount = readMoney(rs, QStringLiteral("Amount"));
        // The total includes the tax but the entry does not: an amount of 900 with a tax of 100
        // adds 1000 here, while the row's Amount() stays 900.
        totalPaid_ += amount + readMoney(rs, QStringLiteral("Tax"));
        rows.emplace_back(orderNumber(rs.text(QStringLiteral("PaymentOrder"))),
                          PaymentRow(rs.text(QStringLiteral("ORNumber")),
                                     readDate(rs, QStringLiteral("DatePaid")), amount,
                                     rs.text(QStringLiteral("PaymentOrder")).trimmed()));
    }
    // Sorted here by number because the column is text, where "10" would come before "2". Being
    // stable, the sort keeps rows with equal numbers in the order they were read.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& row : rows) {
        list_.rows_.push_back(std::move(row.second));
    }
}

QString ClaimPayments::AddPayment(const QString& idNum, ui::Money netAmount, const QDate& datePaid,
                                  const QString& orNumber, const QString& userId) {
    data::Db& d = data::connection();
    const QString idKey = key(idNum);
    QString order;
    {
        // The block ends the transaction object before the list is read again.
        data::Transaction tx(d);
        order = data::insertPayment(d, idKey, netAmount.toVariant(), dateValue(datePaid), orNumber,
                                    userId, ui::Money().toVariant());
        tx.commit();
    }
    // loaded_ is tested too, because after clear() the key is empty and could equal an empty idKey
    // without any claim being loaded.
    if (loaded_ && idKey == currentKey_) {
        load(d, idKey);
    }
    return order;
}

}  // namespace outside
