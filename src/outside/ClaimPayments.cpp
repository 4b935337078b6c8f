#include "outside/ClaimPayments.h"

#include <algorithm>

#include "data/Db.h"
#include "data/Numbering.h"
#include "data/Session.h"
#include "outside/ClaimStorage.h"
#include "outside/OutsideError.h"

namespace outside {

using namespace claim;

namespace {

// PaymentOrder is text holding a whole number; anything else counts as 0.
int orderNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The payments of a claim are numbered by a counter of their own admission. Payments are also
// posted elsewhere (batch entry), so every drawing passes the largest numeric order stored.
data::Counter paymentOrderCounter(const QString& idKey) {
    return {
        QStringLiteral("PaymentOrder"), idKey, data::Counter::Stored::AlsoElsewhere,
        [idKey](data::Db& d) {
            qint64 largest = 0;
            data::RecordSet rs = d.open(
                QStringLiteral("SELECT PaymentOrder FROM Davrelon.tbMedPayment WHERE IDNum = ?"),
                {idKey});
            for (; !rs.eof(); rs.moveNext()) {
                largest =
                    std::max<qint64>(largest, orderNumber(rs.text(QStringLiteral("PaymentOrder"))));
            }
            return largest;
        }};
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
        totalPaid_ += amount + readMoney(rs, QStringLiteral("Tax"));
        rows.emplace_back(orderNumber(rs.text(QStringLiteral("PaymentOrder"))),
                          PaymentRow(rs.text(QStringLiteral("ORNumber")),
                                     readDate(rs, QStringLiteral("DatePaid")), amount));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& row : rows) {
        list_.rows_.push_back(std::move(row.second));
    }
}

void ClaimPayments::AddPayment(const QString& idNum, ui::Money netAmount, const QDate& datePaid,
                               const QString& orNumber, const QString& userId) {
    data::Db& d = data::connection();
    const QString idKey = key(idNum);
    {
        data::Transaction tx(d);
        const qint64 order = data::drawNumber(d, paymentOrderCounter(idKey));
        d.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, "
                                 "PaymentOrder, Amount, DatePaid, UserID, DatePosted, Tax) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {idKey, orNumber, QString::number(order), netAmount.toVariant(),
                   dateValue(datePaid), userId, d.serverNow(), ui::Money().toVariant()});
        tx.commit();
    }
    if (loaded_ && idKey == currentKey_) {
        load(d, idKey);
    }
}

}  // namespace outside
