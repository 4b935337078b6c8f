#include "outside/UnderpaymentLetter.h"

#include "data/Db.h"
#include "data/RecordSet.h"
#include "ui/values/Formats.h"

namespace outside {

namespace {

QString shownLetterFigure(ui::Money amount) {
    return QStringLiteral(" ") + ui::Format(amount, ui::AmountTextFormat);
}

// The amount as the window shows it, read back: to the cent, halves away from zero.
ui::Money asShownOnLetter(ui::Money amount) {
    return ui::Money::parse(ui::Format(amount, ui::AmountTextFormat)).value_or(ui::Money());
}

}  // namespace

ClaimPaymentStatus claimPaymentStatus(ui::Money hospitalClaim, ui::Money totalPaid) {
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
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    return rs.text(QStringLiteral("Document"));
}

int saveLetterFormatText(data::Db& db, const QString& code, const QString& text) {
    return db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedDefaultDocument SET Document = ? WHERE code = ?"),
        {text, code});
}

std::optional<QString> savedUnderpaymentLetter(data::Db& db, const QString& idNum) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT Document FROM Davrelon.tbMedLetterOfUnderpaid WHERE Idnum = ? "
                       "ORDER BY SavedDate DESC LIMIT 1"),
        {idNum});
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    return rs.text(QStringLiteral("Document"));
}

void saveUnderpaymentLetter(data::Db& db, const QString& idNum, const QString& text,
                            const QString& employeeCode) {
    data::Transaction save(db);
    db.call(QStringLiteral("Davrelon..Davre_SaveLetterUnderPayment"),
            {idNum.trimmed(), text, employeeCode});
    save.commit();
}

}  // namespace outside
