#include <gtest/gtest.h>

#include "data/RecordSet.h"

TEST(RecordSet, FieldsByCaseInsensitiveName) {
    data::RecordSet rs({"IDNum", "Amount"}, {{QString("1001"), 12.5}});
    EXPECT_EQ(rs.text("idnum"), "1001");
    EXPECT_DOUBLE_EQ(rs.toDouble("AMOUNT"), 12.5);
}
