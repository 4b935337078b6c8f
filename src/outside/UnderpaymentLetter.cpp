/*
 * Decides how a claim stands against its payments, and reads and saves the letter formats and each
 * admission's underpayment letter. Formats are versioned by code and letters by admission, but
 * both saves take the same path: check the text, open a transaction, compare the version read
 * earlier, write, stamp, commit. The caller therefore has to read the version along with the text
 * it lets the user edit.
 */
#include "outside/UnderpaymentLetter.h"

#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"
#include "ui/values/Formats.h"

namespace outside {

namespace {

const data::rowVersions::RowKind& letterKind() {
    static const data::rowVersions::RowKind letter{
        "Davrelon.tbMedLetterOfUnderpaid",
        {"Idnum"},
        QStringLiteral("This admission's underpayment letter")};
    return letter;
}

const data::rowVersions::RowKind& letterFormatKind() {
    static const data::rowVersions::RowKind format{
        "Davrelon.tbMedDefaultDocument", {"code"}, QStringLiteral("This letter format")};
    return format;
}

QString shownLetterFigure(ui::Money amount) {
    return QStringLiteral(" ") + ui::Format(amount, ui::AmountTextFormat);
}

// The amount as the window shows it, read back: to the cent, halves away from zero.
ui::Money asShownOnLetter(ui::Money amount) {
    // A text that cannot be read back counts as zero.
    return ui::Money::parse(ui::Format(amount, ui::AmountTextFormat)).value_or(ui::Money());
}

}  // namespace

ClaimPaymentStatus claimPaymentStatus(ui::Money hospitalClaim, ui::Money totalPaid) {
    // Comparing the shown amounts keeps the status in step with the screen: 100.004 claimed and
    // 100.00 paid both show as 100.00, so the claim is fully paid.
    const ui::Money claimed = asShownOnLetter(hospitalClaim);
    const ui::Money paid = asShownOnLetter(totalPaid);
    ClaimPaymentStatus status;
    status.caption = QStringLiteral("Balance");
    if (claimed - paid > ui::Money()) {
        status.kind = ClaimPaymentStatus::UnderPaid;
        status.figure = shownLetterFigure(hospitalClaim - totalPaid);
    } else if (claimed == paid) {
        status.kind = ClaimPaymentStatus::FullyPaid;
        status.figure = QStringLiteral(" 0.00 ");
        // A claim of zero with nothing paid may still print its letter; a claim of 500.00 paid
        // with 500.00 may not.
        status.letterPrintable = !(claimed > ui::Money());
    } else {
        status.kind = ClaimPaymentStatus::OverPaid;
        status.caption = QStringLiteral("Refund");
        status.figure = shownLetterFigure(totalPaid - hospitalClaim);
    }
    return status;
}

QList<LetterFormat> letterFormats(data::Db& db) {
    const data::RecordSet rs = db.open(QStringLiteral(
        "SELECT code, Description FROM Davrelon.tbMedDefaultDocument ORDER BY code"));
    // The columns are read by position, so the code must stay first in the SELECT and the
    // description second.
    QList<LetterFormat> formats;
    for (int r = 0; r < rs.recordCount(); ++r) {
        formats.append({rs.at(r, 0).toString(), rs.at(r, 1).toString()});
    }
    return formats;
}

std::optional<QString> letterFormatText(data::Db& db, const QString& code) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT Document FROM Davrelon.tbMedDefaultDocument WHERE code = ?"),
                {code});
    // An unknown code gives nothing, whereas a known format without text gives an empty string.
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    return rs.text(QStringLiteral("Document"));
}

qint64 letterFormatVersion(data::Db& db, const QString& code) {
    return data::rowVersions::read(db, letterFormatKind(), {code}).number;
}

void checkLetterText(const QString& text) {
    data::checkText(QStringLiteral("The letter"), text, 100000, data::Lines::Several);
}

int saveLetterFormatText(data::Db& db, const QString& code, const QString& text, qint64 opened,
                         const QString& employeeCode) {
    // Checked before the transaction opens, so a refused text never reaches the database.
    checkLetterText(text);
    const data::rowVersions::OpenedRow format{{code}, opened};
    data::Transaction save(db);
    // A version that has moved on since the format was opened ends the save here, before the other
    // user's text is overwritten.
    data::rowVersions::check(db, letterFormatKind(), format);
    // The count comes from the update itself, so a code that no format has returns 0.
    const int changed = db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedDefaultDocument SET Document = ? WHERE code = ?"),
        {text, code});
    data::rowVersions::stamp(db, letterFormatKind(), format, employeeCode);
    save.commit();
    return changed;
}

std::optional<QString> savedUnderpaymentLetter(data::Db& db, const QString& idNum) {
    // The newest row by SavedDate wins if the admission has several.
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT Document FROM Davrelon.tbMedLetterOfUnderpaid WHERE Idnum = ? "
                       "ORDER BY SavedDate DESC LIMIT 1"),
        {idNum});
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    return rs.text(QStringLiteral("Document"));
}

qint64 underpaymentLetterVersion(data::Db& db, const QString& idNum) {
    return data::rowVersions::read(db, letterKind(), {idNum.trimmed()}).number;
}

qint64 saveUnderpaymentLetter(data::Db& db, const QString& idNum, const QString& text,
                              const QString& employeeCode, qint64 opened) {
    checkLetterText(text);
    const data::rowVersions::OpenedRow letter{{idNum.trimmed()}, opened};
    data::Transaction save(db);
    // The version is compared before the procedure replaces the letter, and within the same
    // transaction as the stamp below, so the text and its version cannot part.
    data::rowVersions::check(db, letterKind(), letter);
    db.call(QStringLiteral("Davrelon..Davre_SaveLetterUnderPayment"),
            {idNum.trimmed(), text, employeeCode});
    data::rowVersions::stamp(db, letterKind(), letter, employeeCode);
    save.commit();
    // The version just confirmed plus one: a letter opened at 3 is at 4 after the save, and the
    // window can save again with that number.
    return opened + 1;
}

}  // namespace outside
