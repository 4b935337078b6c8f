/*
 * Checks the table that turns paper, variant, maternity and revision into a Claim Form 2 format
 * code and an optional maternity flag.
 */
#include <gtest/gtest.h>

#include "claims/Form2Format.h"

namespace {

using claims::Form2Revision;

struct FormatCase {
    bool prePrinted;
    int variant;
    bool maternity;
    Form2Revision revision;
    int code;
    // Only variant 1 sets the flag; variants 2 and 3 leave it without a value.
    int maternityFlag;  // -1: left as it was
};

TEST(Form2Format, ByPaperVariantMaternityAndRevision) {
    // The revision decides only for variant 1 on plain paper: Rev2013 gives 5 with maternity and 3
    // without, any other listed revision 13.
    const FormatCase cases[] = {
        {true, 1, true, Form2Revision::None, 6, 1},
        {true, 1, false, Form2Revision::Rev2013, 4, 0},
        {true, 2, true, Form2Revision::None, 9, -1},
        {true, 3, false, Form2Revision::None, 11, -1},
        {false, 1, true, Form2Revision::Rev2013, 5, 1},
        {false, 1, true, Form2Revision::Rev2018, 13, 1},
        {false, 1, false, Form2Revision::Rev2013, 3, 0},
        {false, 1, false, Form2Revision::Rev2018, 13, 0},
        {false, 1, false, Form2Revision::None, 13, 0},
        {false, 2, true, Form2Revision::Rev2013, 10, -1},
        {false, 3, true, Form2Revision::Rev2013, 12, -1},
    };
    for (const FormatCase& c : cases) {
        const claims::Form2Format f =
            claims::form2Format(c.prePrinted, c.variant, c.maternity, c.revision);
        EXPECT_EQ(f.code, c.code);
        // Maps a missing flag to -1, so that it cannot pass for false, which is 0.
        EXPECT_EQ(f.maternityPackage.has_value() ? int(*f.maternityPackage) : -1, c.maternityFlag)
            << c.code;
    }
}

}  // namespace
