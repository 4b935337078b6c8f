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
// The version of the admission's vouchers (0 for none), which a save checks.
qint64 pettyCashVersion(data::Db& db, const QString& idNum);

// A voucher as the window saves it: the texts as typed, the payment date as the masked box
// shows it ("mm/dd/yyyy", or the blank mask for none).
struct PettyCashEntry {
    QString idNum;
    QString orNumber;    // 20 characters at most
    QString datePaid;    // a real date from 1900 to next year, or none
    QString paymentFor;  // 100 characters at most
    QString entry;       // several lines, 1,000 characters at most
};
// The entries checked as the save checks them; throws data::EntryRefused naming the box.
void checkPettyCash(const PettyCashEntry& voucher);
// Records the voucher (each text trimmed) through Davre_InsertPettyCash in one transaction,
// after the checks; refused (RowChanged) when another workstation saved a voucher of the
// admission since its vouchers were read at `opened`. Returns their new version.
qint64 savePettyCash(data::Db& db, const PettyCashEntry& voucher, qint64 opened,
                     const QString& employeeCode);

}  // namespace outside
