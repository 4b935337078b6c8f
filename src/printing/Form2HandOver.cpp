/*
 * Puts a handed-over claim's paper, maternity choice and an empty transaction-dates text into
 * program-wide state, keeps a copy of the claim for lastHandOver, then starts the print, so all of
 * them are in place before it runs.
 */
#include "printing/Form2HandOver.h"

#include "data/modTemp_Form2.h"
#include "printing/Form2Driver.h"
#include "printing/Form2Fill.h"

namespace printing {

namespace {

Form2HandOver& handedOver() {
    static Form2HandOver last;
    return last;
}

}  // namespace

const Form2HandOver& lastHandOver() {
    return handedOver();
}

void printClaimForm2(const Form2HandOver& handOver) {
    form2::Form2State& state = form2::form2State();
    state.blnPrintedForm = handOver.printedForm;
    if (handOver.maternityPackage)
        state.blnMaternityPackage = *handOver.maternityPackage;
    modTemp::SetTransDatesText(QString());
    handedOver() = handOver;
    PrintClaimForm2Reported(handOver.idNum, handOver.format, handOver.hideDoctor);
}

}  // namespace printing
