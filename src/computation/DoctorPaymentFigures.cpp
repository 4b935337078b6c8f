#include "computation/DoctorPaymentFigures.h"

#include "computation/WithheldTax.h"

namespace computation {

namespace {

// An amount's absolute value.
ui::Money doctorsAbsolute(ui::Money amount) {
    return amount < ui::Money() ? -amount : amount;
}

// The rate (percent) of a fee, to the cent: fee x rate / 100 in ten-thousandths of both.
ui::Money doctorsRateOf(ui::Money fee, double rate) {
    const qint64 rateRaw = doctorsAbsolute(ui::Money(rate)).raw();
    return ui::Money::fromRaw(evenQuotient(fee.raw() * rateRaw, 100000000) * 100);
}

}  // namespace

DoctorPaymentFigures doctorWithholding(ui::Money payment, ui::Money taxablePF, double taxRate) {
    DoctorPaymentFigures figures;
    figures.taxablePF = doctorsAbsolute(taxablePF);
    figures.wTax = doctorsRateOf(figures.taxablePF, taxRate);
    figures.net = doctorsAbsolute(payment - figures.wTax);
    return figures;
}

DoctorPaymentFigures doctorPaymentFigures(ui::Money payment, bool vatDoctor, int patientAge,
                                          double taxRate) {
    const ui::Money whole = doctorsAbsolute(payment);
    ui::Money taxable = whole;
    if (vatDoctor && patientAge <= 59) {
        // The payment without its 12 % VAT: payment / 1.12, in cents (ten-thousandths / 112).
        taxable = ui::Money::fromRaw(evenQuotient(whole.raw(), 112) * 100);
    }
    DoctorPaymentFigures figures = doctorWithholding(payment, taxable, taxRate);
    figures.vat = whole - taxable;
    return figures;
}

}  // namespace computation
