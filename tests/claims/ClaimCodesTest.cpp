/*
 * The tests pin the conversions between option numbers, or sets of ticks, and the letters that
 * stand for them in a claim, mostly in both directions. What a converter does with a blank or
 * unknown code differs from one to the next: some give -1 for no option, others fall back to a
 * real option. Those fallbacks are therefore checked one by one beside the round trips.
 */
#include <gtest/gtest.h>

#include "claims/ClaimCodes.h"

namespace {

using namespace claims;

// Options 0 and -1 both give a blank relationship code, and an unknown code comes back as 0, while
// an unknown case code comes back as -1. Codes are case-sensitive: "s" and "o" have no text.
TEST(CodeConverters, OptionsToClaimCodes) {
    EXPECT_EQ(sexCode(true), "F");
    EXPECT_EQ(sexCode(false), "M");
    EXPECT_EQ(relationshipCode(0), "");
    EXPECT_EQ(relationshipCode(-1), "");
    EXPECT_EQ(relationshipCode(1), "S");
    EXPECT_EQ(relationshipCode(3), "P");
    EXPECT_EQ(relationshipText("S"), "Spouse");
    EXPECT_EQ(relationshipText("C"), "Child");
    EXPECT_EQ(relationshipText("P"), "Parent");
    EXPECT_EQ(relationshipText(""), "");
    EXPECT_EQ(relationshipText("s"), "");
    EXPECT_EQ(relationshipOption("X"), 0);
    EXPECT_EQ(conditionCode(0), "D");
    EXPECT_EQ(conditionCode(1), "E");
    EXPECT_EQ(conditionCode(-1), "");
    EXPECT_EQ(caseCode(0), "O");
    EXPECT_EQ(caseCode(3), "D");
    EXPECT_EQ(caseCode(-1), "");
    // The caption is a letter of its own, not the code: code "O" shows as "A" and "I" as "B".
    EXPECT_EQ(caseCaption("O"), "A");
    EXPECT_EQ(caseCaption("I"), "B");
    EXPECT_EQ(caseCaption("o"), "");
    EXPECT_EQ(caseCaption(""), "");
    EXPECT_EQ(caseOption("C"), 2);
    EXPECT_EQ(caseOption("X"), -1);
}

// One letter or space anywhere makes the number not wholly numeric, and so does empty text.
TEST(CodeConverters, InPatientNumbers) {
    EXPECT_TRUE(isWhollyNumeric("1001"));
    EXPECT_FALSE(isWhollyNumeric("2001B"));
    EXPECT_FALSE(isWhollyNumeric("1042D"));
    EXPECT_FALSE(isWhollyNumeric(""));
    EXPECT_FALSE(isWhollyNumeric("10 01"));
}

TEST(ConfinementCodes, Disposition) {
    // The place in the array is the option number, so "T" is 5, the disposition for which
    // checkClaim asks for the referring HCI.
    const char* letters[] = {"I", "R", "H", "A", "E", "T"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dispositionCode(i), letters[i]);
        EXPECT_EQ(dispositionOption(letters[i]), i);
    }
    // Blank and unknown codes fall back to option 0, the same as "I", so an option survives the
    // round trip but an unknown code does not.
    EXPECT_EQ(dispositionOption(""), 0);
    EXPECT_EQ(dispositionOption("Z"), 0);
    EXPECT_EQ(accommodationCode(0), "P");
    EXPECT_EQ(accommodationCode(1), "N");
    // A blank accommodation becomes option 1, "N", whereas blank TB-DOTS and hearing codes leave
    // no option chosen.
    EXPECT_EQ(accommodationOption(""), 1);
    EXPECT_EQ(tbDotsOption("M"), 1);
    EXPECT_EQ(tbDotsOption(""), -1);
    EXPECT_EQ(tbDotsCode(-1), "");
    EXPECT_EQ(hearingCode(2), "X");
    EXPECT_EQ(hearingOption("R"), 1);
    EXPECT_EQ(hearingOption(""), -1);
}

// A three-letter code and the ticks it stands for, one per position.
struct PositionalCase {
    const char* code;
    Ticks ticks;
};

TEST(ConfinementCodes, PositionalCodes) {
    // A ticked position holds its own letter, E, N or H, and an unticked one the filler A, B or C
    // of that place: "EBC" is the first tick alone.
    for (const PositionalCase& c : {PositionalCase{"ENH", {true, true, true}},
                                    {"ABC", {false, false, false}},
                                    {"EBC", {true, false, false}}}) {
        EXPECT_EQ(newbornCareTicks(c.code), c.ticks) << c.code;
        EXPECT_EQ(newbornCareCode(c.ticks), c.code);
    }
    // A single "N" sets no tick but is option 1 of newbornCareOption, while a single "H" does set
    // the third tick. The full code "ENH" is no option.
    EXPECT_EQ(newbornCareTicks("N"), (Ticks{false, false, false}));
    EXPECT_EQ(newbornCareTicks("H"), (Ticks{false, false, true}));
    EXPECT_EQ(newbornCareOption("N"), 1);
    EXPECT_EQ(newbornCareOption("ENH"), -1);
    // The same fillers, with M, H and O as the ticked letters: "AHC" is the second tick alone.
    for (const PositionalCase& c : {PositionalCase{"MHO", {true, true, true}},
                                    {"ABC", {false, false, false}},
                                    {"AHC", {false, true, false}}}) {
        EXPECT_EQ(paidByTicks(c.code), c.ticks) << c.code;
        EXPECT_EQ(paidByCode(c.ticks), c.code);
    }
}

TEST(ConsentCodes, BothWays) {
    // The blank code is a real option here, number 5, so it makes the round trip; only an unknown
    // code gives -1.
    const char* rel[] = {"S", "C", "P", "I", "O", ""};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(consentRelationshipCode(i), rel[i]);
        EXPECT_EQ(consentRelationshipOption(rel[i]), i);
    }
    EXPECT_EQ(consentRelationshipOption("X"), -1);
    EXPECT_EQ(consentReasonCode(0), "I");
    EXPECT_EQ(consentReasonCode(2), "");
    // Blank is option 2 for the reason and the thumbmark, but no option for who signed.
    EXPECT_EQ(consentReasonOption(""), 2);
    EXPECT_EQ(consentThumbmarkCode(1), "R");
    EXPECT_EQ(consentThumbmarkOption(""), 2);
    EXPECT_EQ(consentSignedByCode(-1), "");
    EXPECT_EQ(consentSignedByOption("R"), 1);
    EXPECT_EQ(consentSignedByOption(""), -1);
}

struct LetterCase {
    TransCategory option;
    const char* type;
    const char* letter;
};

TEST(TransmittalCategory, LetterBySelectionThenType) {
    // Third and None leave the letter to the member type: Third gives "S" for SSS and "I" for
    // GSIS. The type is trimmed before it is compared, and Indigent without a selection has no
    // letter.
    for (const LetterCase& c : {LetterCase{TransCategory::None, "SSS", "S"},
                                {TransCategory::Third, "SSS", "S"},
                                {TransCategory::Employed, "GSIS", "E"},
                                {TransCategory::Third, "GSIS", "I"},
                                {TransCategory::Lgu, "Indigent", "L"},
                                {TransCategory::None, "Indigent", ""},
                                {TransCategory::None, " Senior Citizen ", "C"},
                                {TransCategory::None, "Others", "X"},
                                {TransCategory::Pensioner, "SSS", "P"},
                                {TransCategory::Nhts, "", "N"},
                                {TransCategory::FourPs, "", "M"},
                                {TransCategory::Poc, "", "T"}})
        EXPECT_EQ(transmittalLetter(c.option, c.type), c.letter) << c.type;
    // The way back loses the type: "S" and "I" both return Third, while "C" and "X", which come
    // from the type alone, return None.
    EXPECT_EQ(transmittalOption("S"), TransCategory::Third);
    EXPECT_EQ(transmittalOption("I"), TransCategory::Third);
    EXPECT_EQ(transmittalOption("C"), TransCategory::None);
    EXPECT_EQ(transmittalOption("X"), TransCategory::None);
    EXPECT_EQ(transmittalOption("M"), TransCategory::FourPs);
}

}  // namespace
