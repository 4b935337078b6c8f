/*
 * Keeps one replaceable print function and one set of hand-over values for the whole program, and
 * sends each print to that function or, while none is installed, to a message.
 */
#include "claims/Form2Printing.h"

#include "ui/Messages.h"

namespace claims {

namespace {

Form2Printer& installed() {
    static Form2Printer printer;
    return printer;
}

}  // namespace

Form2HandOver& form2HandOver() {
    static Form2HandOver handOver;
    return handOver;
}

Form2Printer setForm2Printer(Form2Printer printer) {
    // Moved out first, so the caller can put it back later.
    Form2Printer previous = std::move(installed());
    installed() = std::move(printer);
    return previous;
}

void PrintClaimForm2(const QString& idNum, int format, bool hideDoctor) {
    if (installed()) {
        installed()(idNum, format, hideDoctor);
        return;
    }
    ui::MsgBox(QStringLiteral("Claim Form 2 printing is not available yet."));
}

}  // namespace claims
