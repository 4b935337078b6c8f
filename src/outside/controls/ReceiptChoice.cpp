/*
 * Works out receipt numbers and receipts from what the clerk types or picks. The functions for
 * typed text all take their book from cashierBook(), which reads the site and settings anew on
 * each call. chooseReceipt() goes another way and hands on what the search window holds.
 */
#include "outside/controls/ReceiptChoice.h"

#include <QObject>

#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace outside {

std::optional<ReceiptChoice> chooseReceipt() {
    const QString picker = QStringLiteral("frmSearchOR");
    if (!ui::Windows::has(picker)) {
        ui::MsgBox(QStringLiteral("The official receipt search is not available yet."),
                   ui::vbInformation);
        return std::nullopt;
    }
    ui::Windows::open(picker);
    const QObject& chosen = ui::Windows::instance(picker);
    // A property the window does not have reads as an invalid value and so as false, which counts
    // as no choice.
    if (!chosen.property("OK").toBool()) {
        return std::nullopt;
    }
    return ReceiptChoice{chosen.property("ORNumber").toString().trimmed(),
                         chosen.property("ORAmount").toDouble(), chosen.property("ORDate")};
}

data::CashierBook cashierBook() {
    return data::cashierBookOf(state::site(), state::settings().strAccountNum);
}

QString cashierFormOf(const QString& typed) {
    const QString number = typed.trimmed();
    return number.isEmpty() ? number : data::cashierForm(number, cashierBook());
}

QString cashierStartOf(const QString& typed) {
    const QString start = typed.trimmed().toUpper();
    // "O", typed on the way to "OR...", is already the start of the cashier's form.
    if (start.isEmpty() || QStringLiteral("OR").startsWith(start)) {
        // The test asks whether "OR" begins with the typed text: "o" and "or" return here, while
        // "OR5" and "59" go on to cashierForm.
        return start;
    }
    data::CashierBook book = cashierBook();
    book.numbersEndWithN = false;  // a number's start has no end yet
    return data::cashierForm(start, book);
}

std::optional<data::CashierReceipt> cashierReceiptOf(data::Db& db, const QString& typed) {
    return data::cashierReceipt(db, typed, cashierBook());
}

}  // namespace outside
