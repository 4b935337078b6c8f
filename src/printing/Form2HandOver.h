#pragma once

#include <QString>
#include <optional>

namespace printing {

// A claim handed to Claim Form 2 printing by an entry window, after its save committed.
struct Form2HandOver {
    QString idNum;
    int format = 3;  // the template code, 1 to 13
    bool hideDoctor = false;
    // The paper: true for the pre-printed form.
    bool printedForm = false;
    // Whether the maternity template applies; none keeps the choice of the last print.
    std::optional<bool> maternityPackage;
    // The payment lines of the form: "Pay to the Doctor" / "Pay to the Chief", "Pay" / "Service".
    QString payTo;
    QString payService;
};

// The last claim handed over (an empty value before the first): the fill reads its payment
// lines, which a print from the lists keeps as the last entry window left them.
const Form2HandOver& lastHandOver();

// Prints Claim Form 2 of the handed-over claim; an error of the print is said in a message
// box. Returns when the form's viewer is closed.
void printClaimForm2(const Form2HandOver& handOver);

}  // namespace printing
