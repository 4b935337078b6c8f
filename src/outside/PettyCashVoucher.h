#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace data {
class Db;
}

namespace outside {

// The member type's name the petty-cash voucher shows in brackets: "1" SSS, "2" GSIS, "3" OWWA,
// "4" INDIGENT; any other code has none.
QString pettyCashMemberName(const QString& memberType);

// The admission's latest saved petty-cash voucher.
struct SavedPettyCash {
    QDate datePaid;  // invalid when the voucher was saved without a payment date
    QString orNumber;
    QString paymentFor;
    QString entry;
};
std::optional<SavedPettyCash> savedPettyCash(data::Db& db, const QString& idNum);

}  // namespace outside
