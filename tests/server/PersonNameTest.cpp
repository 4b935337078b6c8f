// The one rule the lists follow to show a person's name.
#include <gtest/gtest.h>

#include "server/ProcedureSupport.h"

namespace {

TEST(PersonName, LastNameCommaGivenNamesEachTrimmed) {
    struct Case {
        const char* last;
        const char* first;
        const char* middle;
        const char* shown;
    };
    // A blank part takes its separator with it: a given name of one blank with an empty middle
    // name gives REYES without a trailing comma, and without a last name the given names stand
    // alone, ANA M., with no leading comma.
    const Case cases[] = {
        {"DELA CRUZ ", " JUAN", "SANTOS ", "DELA CRUZ, JUAN SANTOS"},
        {"REYES", "ANA", "", "REYES, ANA"},
        {"REYES", "", "M.", "REYES, M."},
        {"REYES", " ", "", "REYES"},
        {"", "ANA", "M.", "ANA M."},
        {"", "", "", ""},
        {"O'NEIL & SONS", "JOSÉ", "PEÑA", "O'NEIL & SONS, JOSÉ PEÑA"},
    };
    for (const Case& c : cases) {
        // UTF-8 decoding keeps É and Ñ single characters.
        EXPECT_EQ(server::proc::personName(QString::fromUtf8(c.last), QString::fromUtf8(c.first),
                                           QString::fromUtf8(c.middle)),
                  QString::fromUtf8(c.shown));
    }
}

}  // namespace
