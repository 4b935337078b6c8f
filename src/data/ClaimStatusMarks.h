#pragma once

#include <QDate>
#include <QString>

namespace data {
class Db;

// The marks the claim-status windows set on a claim: the insurer's receipt, a return to the
// hospital, a printed denial letter, a printed notice of an admitted member, printed Parts 3
// and 4.
namespace claimstatus {

// The insurer's receipt of the claim as recorded.
struct Receipt {
    // The claim has a row at all.
    bool found = false;
    // The claim was filed again (TagRefiled = 1): a second receipt date applies.
    bool refiled = false;
    // The date the insurer received the claim (invalid when not recorded).
    QDate received;
};
Receipt receiptOf(Db& db, const QString& idNum);

// Records the date the insurer received the claim (kept without a time).
void setReceived(Db& db, const QString& idNum, const QDate& date);
// Records the date the insurer received the claim filed again.
void setRefiledReceived(Db& db, const QString& idNum, const QDate& date);

// The claim's return to the hospital, while it is tagged as returned.
struct Return {
    bool tagged = false;
    QDate date;
    QString remarks;
};
Return returnOf(Db& db, const QString& idNum);

// Tags the claim as returned to the hospital on the date, with the remarks.
void tagReturned(Db& db, const QString& idNum, const QDate& date, const QString& remarks);
// Clears the claim's return: tag, date and remarks.
void untagReturned(Db& db, const QString& idNum);

// Marks the letter of the claim's denial (or of its return to the hospital) as printed.
void markDenialLetterPrinted(Db& db, const QString& idNum, bool returnedToHospital);

// Records the notice to the insurer of the admitted member as printed now, by the employee.
void markAdmissionNoticePrinted(Db& db, const QString& idNum, const QString& employee);

// Marks Parts 3 and 4 of the claim's computation as printed once.
void markPartsPrinted(Db& db, const QString& idNum);

}  // namespace claimstatus
}  // namespace data
