/*
 * Picks a fixed arrangement by the number of notice bands: each added band moves the computation
 * frame down (3235, 3805, 4235) and makes the window taller. The helpers hold the one-band and
 * no-band figures, and the two-band case is spelled out in place.
 */
#include "computation/BeforeCaseRatesLayout.h"

namespace computation {

namespace {

// The window with one band of notices above the computation frame, or with none.
BeforeCaseRatesLayout beforeCaseRatesOneBand(int packageBox, int nearNotice, int otherHospital) {
    // Filled by position, so the order must follow the struct's fields; the benefits list starts
    // off and the near case turns it on.
    return {9720, 3805, 5815, 7830, 8340, 7860, 8190, packageBox, nearNotice, otherHospital, false};
}

BeforeCaseRatesLayout beforeCaseRatesNoBand() {
    return {9060, 3235, 5245, 7260, 7770, 7290, 7620, 7950, 8580, 9030, false};
}

}  // namespace

BeforeCaseRatesLayout beforeCaseRatesLayout(bool otherConfinement, int daysDiffer,
                                            bool otherHospital) {
    // Without another confinement the days don't count; day 90 itself is near.
    const bool near = otherConfinement && daysDiffer <= 90;
    if (otherConfinement && otherHospital) {
        if (!near) {
            return beforeCaseRatesOneBand(8520, 9130, 3375);
        }
        return {10020, 4235, 6245, 8260, 8770, 8290, 8620, 8950, 3375, 3845, true};
    }
    if (otherConfinement) {
        if (!near) {
            return beforeCaseRatesNoBand();
        }
        BeforeCaseRatesLayout layout = beforeCaseRatesOneBand(8520, 3375, 9685);
        layout.benefitsList = true;
        return layout;
    }
    if (otherHospital) {
        return beforeCaseRatesOneBand(7950, 9685, 3375);
    }
    return beforeCaseRatesNoBand();
}

}  // namespace computation
