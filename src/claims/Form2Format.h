#pragma once

#include <optional>

namespace claims {

// The Claim Form 2 template code the entry window's print hands over, from the print choices:
// pre-printed or printed paper, form variant 1 to 3, the maternity care package box and the
// form revision (2013 or 2018; none chosen counts as 2018). The maternity flag is set on
// variant 1 only; variants 2 and 3 leave it as it was (nothing).
struct Form2Format {
    int code = 0;
    std::optional<bool> maternityPackage;
};

enum class Form2Revision { None, Rev2013, Rev2018 };

Form2Format form2Format(bool prePrinted, int variant, bool maternity, Form2Revision revision);

// The template code of a direct filer's claim: the standard form with diagnosis codes (3 printed,
// 4 pre-printed) or the TB-DOTS form (7 printed, 8 pre-printed); no maternity choice.
Form2Format directForm2Format(bool prePrinted, bool tbDots);

}  // namespace claims
