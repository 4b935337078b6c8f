#include "main/Form2Printer.h"

#include "claims/Form2Printing.h"
#include "printing/Form2Driver.h"
#include "printing/Form2Fill.h"

namespace mainwin {

void installForm2Printer() {
    claims::setForm2Printer([](const QString& idNum, int format, bool hideDoctor) {
        // The paper and the maternity choice of the window that prints.
        const claims::Form2HandOver& handOver = claims::form2HandOver();
        printing::form2::Form2State& state = printing::form2::form2State();
        state.blnPrintedForm = handOver.blnPrintedForm;
        state.blnMaternityPackage = handOver.blnMaternityPackage;
        printing::PrintClaimForm2Reported(idNum, format, hideDoctor);
    });
}

}  // namespace mainwin
