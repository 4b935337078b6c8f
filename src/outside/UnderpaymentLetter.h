#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "ui/values/Money.h"

namespace data {
class Db;
}

namespace outside {

// How an insurer's payments stand against the hospital claim, decided on the two figures as
// the windows show them (each to the cent).
struct ClaimPaymentStatus {
    enum Kind { UnderPaid, FullyPaid, OverPaid };
    Kind kind = FullyPaid;
    // "Balance", or "Refund" for an over-paid claim.
    QString caption;
    // The balance or the refund as shown, after one leading blank (" 0.00 " when paid in full).
    QString figure;
    // A letter can be printed unless the claim, above nothing, is paid in full.
    bool letterPrintable = true;
};
ClaimPaymentStatus claimPaymentStatus(ui::Money hospitalClaim, ui::Money totalPaid);

// A letter format: its code and name, as the format list shows them ("code - name").
struct LetterFormat {
    QString code;
    QString description;
};
QList<LetterFormat> letterFormats(data::Db& db);
// The letter text of the format; nothing when no format has the code.
std::optional<QString> letterFormatText(data::Db& db, const QString& code);
// The version of the format with the code as it is read with its text (0 for none).
qint64 letterFormatVersion(data::Db& db, const QString& code);
// Stores the text as the letter of every format with the code, in one transaction; returns how
// many were changed. Refused (RowChanged) when another workstation saved the format since it
// was read at `opened`; refused (data::EntryRefused) for a text the letter cannot hold (see
// checkLetterText).
int saveLetterFormatText(data::Db& db, const QString& code, const QString& text, qint64 opened,
                         const QString& employeeCode);

// A letter's text as it is stored: tabs and line breaks, no other control character, at most
// 100,000 characters. Throws data::EntryRefused naming it.
void checkLetterText(const QString& text);

// The admission's saved underpayment letter; nothing when none was saved.
std::optional<QString> savedUnderpaymentLetter(data::Db& db, const QString& idNum);
// The version of the admission's letter (0 for none).
qint64 underpaymentLetterVersion(data::Db& db, const QString& idNum);
// Stores the letter as the admission's one letter, in one transaction. Refused (RowChanged)
// when another workstation saved the admission's letter since it was read at `opened`, and for
// a text checkLetterText refuses. Returns the letter's new version.
qint64 saveUnderpaymentLetter(data::Db& db, const QString& idNum, const QString& text,
                              const QString& employeeCode, qint64 opened);

}  // namespace outside
