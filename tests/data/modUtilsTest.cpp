/*
 * Runs two text helpers of modUtils over tables of examples. Both change the caller's string in
 * place, so each test passes a local copy and compares it afterwards; SplitNameSuffix also returns
 * the suffix it took off.
 */
#include <gtest/gtest.h>

#include "data/modUtils.h"

namespace {

struct SuffixCase {
    const char* name;
    const char* suffix;
    const char* rest;
};

class SplitNameSuffixTest : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(SplitNameSuffixTest, TakesTheSuffixOff) {
    QString name = QString::fromLatin1(GetParam().name);
    EXPECT_EQ(modUtils::SplitNameSuffix(name), GetParam().suffix);
    EXPECT_EQ(name, GetParam().rest);
}

// III must win over II, which is also found inside it. Whatever follows the suffix is lost with
// it: "MARIO JR LOPEZ" leaves "MARIO". Lower-case "jr" is not taken as a suffix, but the outer
// spaces go even when there is none.
INSTANTIATE_TEST_SUITE_P(
    Names, SplitNameSuffixTest,
    ::testing::Values(SuffixCase{"  JUAN DELA CRUZ JR  ", "JR", "JUAN DELA CRUZ"},
                      SuffixCase{"PEDRO SANTOS III", "III", "PEDRO SANTOS"},
                      SuffixCase{"CARLOS REYES II", "II", "CARLOS REYES"},
                      SuffixCase{"MARIO LOPEZ SR", "SR", "MARIO LOPEZ"},
                      SuffixCase{"MARIO LOPEZ JR.", "JR", "MARIO LOPEZ"},
                      SuffixCase{"MARIO JR LOPEZ", "JR", "MARIO"},
                      SuffixCase{"JUNIOR SR JR", "JR", "JUNIOR SR"},  // JR is tried first
                      SuffixCase{" JOSE RIZAL ", "", "JOSE RIZAL"},
                      SuffixCase{"ANA CRUZ jr", "", "ANA CRUZ jr"}, SuffixCase{"", "", ""}));

struct ReplaceCase {
    const char* text;
    const char* search;
    const char* replacement;
    const char* result;
};

class ReplaceAllNoCaseTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllNoCaseTest, ReplacesUntilNoneIsLeft) {
    QString text = QString::fromLatin1(GetParam().text);
    modUtils::ReplaceAllNoCase(text, GetParam().search, GetParam().replacement);
    EXPECT_EQ(text, GetParam().result);
}

// Removing "ab" from "aabb" leaves a new "ab", which must go too. Yet "a" replaced by "AA" has to
// stop after one replacement of each, since searching the inserted text again would never end.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReplaceAllNoCaseTest,
    ::testing::Values(ReplaceCase{"12-34-56", "-", "", "123456"},
                      ReplaceCase{"12/34-56", "/", "", "1234-56"},
                      ReplaceCase{"axbX", "x", "y", "ayby"}, ReplaceCase{"aabb", "ab", "", ""},
                      ReplaceCase{"aAbB", "AB", "", ""},
                      ReplaceCase{"no match", "-", "", "no match"},
                      ReplaceCase{"keep", "", "x", "keep"},      // an empty search
                      ReplaceCase{"aXa", "a", "AA", "AAXAA"}));  // replacement holds the search

}  // namespace
