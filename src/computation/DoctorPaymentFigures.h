#pragma once

#include "ui/values/Money.h"

// What a doctor's fee payment comes to: the VAT in it, the tax withheld and the net, as the
// doctors' fee payment window fills them while the clerk types and as the demo's payments are
// stored.
namespace computation {

// Each figure to the cent (an exact half going to the even cent) and as an absolute value: the
// VAT in the payment, the fee without it (taxable), the tax withheld from that fee and the net
// paid.
struct DoctorPaymentFigures {
    ui::Money vat;
    ui::Money taxablePF;
    ui::Money wTax;
    ui::Money net;
};

// The payment of a doctor who charges VAT (vatDoctor) to a patient of the age: the 12 % VAT is
// taken out of the payment for a patient of 59 or less; the rate (percent) of tax withheld
// applies to the taxable fee.
DoctorPaymentFigures doctorPaymentFigures(ui::Money payment, bool vatDoctor, int patientAge,
                                          double taxRate);
// The tax withheld and the net of a payment from its taxable fee and a rate (the VAT left 0).
DoctorPaymentFigures doctorWithholding(ui::Money payment, ui::Money taxablePF, double taxRate);

}  // namespace computation
