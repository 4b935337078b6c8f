// The category letters and patient kind letters of the transmittal windows, by the variant of
// each place that works one out.
#include <gtest/gtest.h>

#include "claims/TransmittalCore.h"

using transmittal::categoryLetter;
using transmittal::LetterUse;
using transmittal::MemberChoice;
using transmittal::patientKindLetter;

namespace {

// Plain tables of inputs and expected results drive these tests, with no database behind them. The
// first two check the letters worked out for a claim: one set of choices goes through the same
// function once for each place that asks, because the places disagree on some inputs. The later
// tests check which admission numbers count as numeric, from which date and at which sites the
// PBEF choice is offered, and which claims a work list refuses. The tables hold the rules, so a
// changed rule shows up as one failing row, named in the failure message.
TEST(TransmittalLetters, CategoryLetterOfEachPlace) {
    struct Case {
        const char* name;
        const char* code;
        // In the SSS rows 0 gives E, 1 gives P and 2 gives S. With -1, no option chosen, the first
        // four places fall back to E while the picker gives an empty letter.
        int employment;
        // Read for the Indigent rows: 0 to 3 give N, M, T and L, and -1 gives no letter at any
        // place. The picker gives none in either case.
        int indigent;
        const char* gsisTest;
        // List, Generate, Count, BatchLetter, Picker
        std::array<const char*, 5> letters;
    };
    // Names must match exactly. "SSS " with a trailing space is treated like the unknown name
    // "Voluntary": Y when generating and for the batch letter, empty elsewhere.
    const std::vector<Case> cases{
        {"SSS", "1", 0, -1, "", {"E", "E", "E", "E", "E"}},
        {"SSS", "1", 1, -1, "", {"P", "P", "P", "P", "P"}},
        {"SSS", "1", 2, -1, "", {"S", "S", "S", "S", "S"}},
        {"SSS", "1", -1, -1, "", {"E", "E", "E", "E", ""}},
        {"GSIS", "2", 2, -1, "GSIS", {"I", "I", "I", "I", "I"}},
        // The lists test the membership code, the batch letter its own list's text.
        {"GSIS", "7", 2, -1, "SSS", {"S", "I", "I", "S", "I"}},
        {"OWWA", "2", 2, -1, "", {"I", "S", "S", "S", ""}},
        {"OWWA", "3", 0, -1, "", {"E", "E", "E", "E", ""}},
        {"Indigent", "4", 0, 0, "", {"N", "N", "N", "N", ""}},
        {"Indigent", "4", 0, 1, "", {"M", "M", "M", "M", ""}},
        {"Indigent", "4", 0, 2, "", {"T", "T", "T", "T", ""}},
        {"Indigent", "4", 0, 3, "", {"L", "L", "L", "L", ""}},
        {"Indigent", "4", 0, -1, "", {"", "", "", "", ""}},
        {"Senior Citizen", "5", 0, -1, "", {"C", "C", "C", "C", ""}},
        {"Others", "6", 0, -1, "", {"X", "X", "X", "X", ""}},
        {"Voluntary", "5", 0, -1, "", {"", "Y", "", "Y", ""}},
        {"SSS ", "1", 0, -1, "", {"", "Y", "", "Y", ""}},
    };
    // The order here must follow the columns of letters, since one index u picks both the place
    // and its expected letter.
    const LetterUse uses[] = {LetterUse::List, LetterUse::Generate, LetterUse::Count,
                              LetterUse::BatchLetter, LetterUse::Picker};
    for (const Case& c : cases) {
        MemberChoice choice{c.name, c.code, c.employment, c.indigent, c.gsisTest};
        for (int u = 0; u < 5; ++u) {
            EXPECT_EQ(categoryLetter(choice, uses[u]), QString::fromLatin1(c.letters[u]))
                << c.name << " code " << c.code << " option " << c.employment << "/" << c.indigent
                << " use " << u;
        }
    }
}

TEST(TransmittalLetters, PatientKindLetter) {
    struct Case {
        int cancer;
        bool direct;
        int listKind;
        const char* lists;
        const char* generating;
    };
    // A direct claim gives D whatever the cancer value, as in {2, true, 1 to 3}'s place the row
    // {2, true, 4} shows for the lists. When generating, list kinds 0 and 4 give O instead, so the
    // same claim can have two letters: {0, false, 4} is H in the lists and O when generated.
    const std::vector<Case> cases{
        {-1, false, 1, "O", "O"}, {0, false, 1, "H", "H"}, {1, false, 2, "C", "C"},
        {2, false, 3, "R", "R"},  {3, false, 1, "O", "O"}, {4, false, 1, "T", "T"},
        {0, true, 1, "D", "D"},   {2, true, 4, "D", "O"},  {0, false, 4, "H", "O"},
        {0, false, 0, "H", "O"},
    };
    for (const Case& c : cases) {
        // The last argument tells the two uses apart: false for the lists, true for generating.
        EXPECT_EQ(patientKindLetter(c.cancer, c.direct, c.listKind, false), c.lists)
            << c.cancer << c.direct << c.listKind;
        EXPECT_EQ(patientKindLetter(c.cancer, c.direct, c.listKind, true), c.generating)
            << c.cancer << c.direct << c.listKind;
    }
}

TEST(TransmittalLetters, InPatientAdmissionNumbersAreNumeric) {
    EXPECT_TRUE(transmittal::isNumericAdmission("123456"));
    // Spaces around the digits are accepted, but a letter after them or an empty text is not.
    EXPECT_TRUE(transmittal::isNumericAdmission(" 42 "));
    EXPECT_FALSE(transmittal::isNumericAdmission("2001B"));
    EXPECT_FALSE(transmittal::isNumericAdmission("3001D"));
    EXPECT_FALSE(transmittal::isNumericAdmission(""));
}

}  // namespace

namespace {

TEST(TransmittalRules, ThePbefChoiceIsShownAndAskedAtThePbefCodedSitesInThePeriod) {
    // The period includes its first day: 1 June 2015 shows the choice and 31 May does not.
    const claims::TransmittalDates implemented{QDate(2015, 6, 1)};
    struct Case {
        const char* site;
        QDate transDate;
        bool shown;
        bool xml;  // "Generate &XML" is offered at every site from the PBEF date on
    };
    // The site code is compared with its case, so "korvan" does not get the choice that "KORVAN"
    // gets on a date in the period.
    const std::vector<Case> cases{
        {"KORVAN", QDate(2015, 6, 1), true, true},    {"QTB", QDate(2024, 3, 5), true, true},
        {"KORVAN", QDate(2015, 5, 31), false, false}, {"DEMO", QDate(2024, 3, 5), false, true},
        {"ZOPH", QDate(2024, 3, 5), false, true},     {"korvan", QDate(2024, 3, 5), false, true},
        {"DEMO", QDate(2015, 5, 31), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transmittal::pbefChoiceShown(
                      state::siteProfileFor(c.site).transmittalsKeptApartByPbefCode, c.transDate,
                      implemented),
                  c.shown)
            << c.site << " " << c.transDate.toString().toStdString();
        EXPECT_EQ(transmittal::eClaimsButtonShown(c.transDate, implemented), c.xml) << c.site;
    }
}

TEST(TransmittalRules, AClaimTheWorkListWouldNotShowIsRefusedWithTheReason) {
    struct Case {
        bool caseRate, tracked;
        int listKind;
        bool eClaims;
        const char* reason;  // the start of the message, "" when the claim is listed
    };
    // Two checks can refuse a claim. List kind 1 takes fee-for-service claims, 2 takes case-rate
    // claims and 0 takes either; then the tracking number must agree with the E-Claims box. The
    // row {false, true, 0, false} passes the first check and is refused by the second.
    const std::vector<Case> cases{
        {false, false, 1, false, ""},
        {true, false, 2, false, ""},
        {true, false, 0, false, ""},
        {false, true, 1, true, ""},
        {true, false, 1, false, "1001 is a case-rate claim; the \"Fee For Service\" list"},
        {false, false, 2, false, "1001 is a fee-for-service claim; the \"Case Rate\" list"},
        {false, true, 0, false, "1001 has an eClaims tracking number. Tick \"E-Claims\""},
        {false, false, 1, true, "1001 has no eClaims tracking number. Untick \"E-Claims\""},
    };
    for (const Case& c : cases) {
        const QString reason = transmittal::workListRefusal(
            QStringLiteral("1001"), {c.caseRate, c.tracked}, c.listKind, c.eClaims);
        // The empty reason needs its own branch: every string starts with an empty one, so
        // startsWith would pass even for a claim wrongly refused.
        if (*c.reason == 0) {
            EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
        } else {
            EXPECT_TRUE(reason.startsWith(QString::fromUtf8(c.reason))) << reason.toStdString();
        }
    }
}

}  // namespace
