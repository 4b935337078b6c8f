#pragma once

#include <QtGlobal>

#include "ui/values/Money.h"

// The tax the insurer withholds from what it pays the hospital, as the payment windows take it
// off and as the demo's receipts of the insurer are made net of it.
namespace computation {

// numerator / denominator (above 0) as a whole number, an exact half going to the even one.
qint64 evenQuotient(qint64 numerator, qint64 denominator);

// 2 % of the base, to the cent with an exact half going to the even cent.
ui::Money twoPercentTax(ui::Money base);

}  // namespace computation
