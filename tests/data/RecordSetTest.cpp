#include <gtest/gtest.h>

#include "data/RecordSet.h"

TEST(RecordSet, FieldsByCaseInsensitiveName) {
    data::RecordSet rs({"IDNum", "Amount"}, {{QString("1001"), 12.5}});
    EXPECT_EQ(rs.text("idnum"), "1001");
    EXPECT_DOUBLE_EQ(rs.toDouble("AMOUNT"), 12.5);
}

// A name given in any case finds the first column of that name in any case, also when a
// later column has the name exactly as given.
TEST(RecordSet, TheFirstColumnOfANameInAnyCase) {
    data::RecordSet rs({"IDNum", "Amount", "IdNum", "amount", "Total"});
    const struct {
        const char* name;
        int index;
    } cases[] = {{"IDNum", 0},  {"IdNum", 0}, {"idnum", 0}, {"amount", 1},
                 {"AMOUNT", 1}, {"Total", 4}, {"total", 4}, {"Missing", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(rs.fieldIndex(QString::fromLatin1(c.name)), c.index) << c.name;
    }
    rs.setColumns({"Total", "IDNum"});
    EXPECT_EQ(rs.fieldIndex("idnum"), 1);
    EXPECT_EQ(rs.fieldIndex("Amount"), -1);
}
