/*
 * Maps the print choices to a template code by early returns, so each test relies on the ones
 * before it.
 */
#include "claims/Form2Format.h"

namespace claims {

Form2Format form2Format(bool prePrinted, int variant, bool maternity, Form2Revision revision) {
    if (variant == 2)
        return {prePrinted ? 9 : 10, std::nullopt};
    if (variant != 1)
        return {prePrinted ? 11 : 12, std::nullopt};
    // The revision plays no part on pre-printed paper.
    if (prePrinted)
        return {maternity ? 6 : 4, maternity};
    if (revision == Form2Revision::Rev2013)
        return {maternity ? 5 : 3, maternity};
    // Both maternity choices share code 13; only the flag tells them apart.
    return {13, maternity};
}

Form2Format directForm2Format(bool prePrinted, bool tbDots) {
    if (tbDots)
        return {prePrinted ? 8 : 7, std::nullopt};
    return {prePrinted ? 4 : 3, std::nullopt};
}

}  // namespace claims
