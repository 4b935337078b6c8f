/*
 * Checks how a diagnosis text is cut at semicolons into items, with codes read from parentheses by
 * the bracketed split, and how many grid rows the items need.
 */
#include <gtest/gtest.h>

#include "claims/HistorySplit.h"

namespace {

using claims::HistorySplit;
using claims::splitBracketedDiagnosis;

TEST(HistorySplit, TwoItemsWithCodes) {
    const HistorySplit s = splitBracketedDiagnosis("PNEUMONIA (J18.9); HYPERTENSION (I10)", false);
    ASSERT_EQ(s.items.size(), 2);
    EXPECT_EQ(s.items[0].diagnosis, "PNEUMONIA");
    EXPECT_EQ(s.items[0].code, "J18.9");
    // The last item keeps the blank before its parenthesis, while the first one loses it.
    EXPECT_EQ(s.items[1].diagnosis, "HYPERTENSION ");
    EXPECT_EQ(s.items[1].code, "I10");
    EXPECT_TRUE(s.codesFromHistory);
    // Two items still get six rows; eight get nine.
    EXPECT_EQ(s.rowCount, 6);
}

TEST(HistorySplit, TwoItemsWithoutCodes) {
    const HistorySplit s = splitBracketedDiagnosis("PNEUMONIA; HYPERTENSION", true);
    ASSERT_EQ(s.items.size(), 2);
    EXPECT_EQ(s.items[0].diagnosis, "PNEUMONIA");
    // The first item has a code that is empty, the second has no code at all.
    EXPECT_EQ(s.items[0].code, "");
    EXPECT_EQ(s.items[1].diagnosis, "HYPERTENSION");
    EXPECT_FALSE(s.items[1].code.has_value());
    EXPECT_FALSE(s.codesFromHistory);
}

TEST(HistorySplit, MissingClosingParentheses) {
    HistorySplit s = splitBracketedDiagnosis("APPENDICITIS (K35", false);
    ASSERT_EQ(s.items.size(), 1);
    EXPECT_EQ(s.items[0].diagnosis, "APPENDICITIS ");
    EXPECT_EQ(s.items[0].code, "K35");
    EXPECT_TRUE(s.codesFromHistory);

    s = splitBracketedDiagnosis("HYPERTENSION (I10; PNEUMONIA", false);
    ASSERT_EQ(s.items.size(), 2);
    // The semicolon cuts even inside an open parenthesis. The code I10 is found, yet its text also
    // stays in the diagnosis.
    EXPECT_EQ(s.items[0].diagnosis, "HYPERTENSION (I10");
    EXPECT_EQ(s.items[0].code, "I10");
    EXPECT_FALSE(s.codesFromHistory);
}

TEST(HistorySplit, EightItemsNeedNineRows) {
    const HistorySplit s = splitBracketedDiagnosis("A;B;C;D;E;F;G;H", false);
    EXPECT_EQ(s.items.size(), 8);
    EXPECT_EQ(s.rowCount, 9);
    // The semicolon at the end adds no ninth item.
    const HistorySplit plain = claims::splitDiagnosis("A; B;C;D;E;F;G;H;", false);
    EXPECT_EQ(plain.items.size(), 8);
    EXPECT_EQ(plain.items[1].diagnosis, "B");
    EXPECT_EQ(plain.rowCount, 9);
}

TEST(HistorySplit, EmptyTextSplitsIntoNothing) {
    EXPECT_TRUE(splitBracketedDiagnosis("", true).items.isEmpty());
    EXPECT_TRUE(claims::splitDiagnosis("", false).items.isEmpty());
}

}  // namespace
