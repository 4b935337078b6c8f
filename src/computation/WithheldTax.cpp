#include "computation/WithheldTax.h"

namespace computation {

qint64 evenQuotient(qint64 numerator, qint64 denominator) {
    // The remainder decides the rounding once (a half goes to the even number).
    qint64 quotient = numerator / denominator;
    const qint64 rest = numerator % denominator;
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) {
        quotient += numerator < 0 ? -1 : 1;
    }
    return quotient;
}

ui::Money twoPercentTax(ui::Money base) {
    // In cents, exactly: base (ten-thousandths) x 2 / 100 / 100 = base / 5000.
    return ui::Money::fromRaw(evenQuotient(base.raw(), 5000) * 100);
}

}  // namespace computation
