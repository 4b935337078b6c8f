#pragma once

#include <QString>
#include <functional>

namespace claims {

// The hand-over of a claim to Claim Form 2 printing: the admission number, the template code
// (1 to 13) and whether the doctors are left off. The printing area installs the printer;
// until it does, a print says "Claim Form 2 printing is not available yet.".
using Form2Printer = std::function<void(const QString& idNum, int format, bool hideDoctor)>;

// What the entry windows' print hands over besides the arguments: the paper (True for the
// pre-printed form) and whether the maternity template applies; both keep the values of the
// last print until the next one.
struct Form2HandOver {
    bool blnPrintedForm = false;
    bool blnMaternityPackage = false;
};
Form2HandOver& form2HandOver();

// Installs the printer (an empty one restores the default) and returns the previous one.
Form2Printer setForm2Printer(Form2Printer printer);

// Prints Claim Form 2 of the admission; returns when the form's viewer is closed.
void PrintClaimForm2(const QString& idNum, int format, bool hideDoctor);

}  // namespace claims
