/*
 * The tests put claim entries through claims::checkClaim and compare the refusals it returns, in
 * their order, with those a save or a print should give. complete() builds entries that pass, and
 * two table tests spoil them on a fresh copy, so a refusal can be traced to that one change; the
 * tests that list or count refusals start from an empty ClaimInput instead. An era takes part
 * through withStepsOf, which puts the era's steps into the entry rules handed to the check. The
 * last two tests call the helpers for the confinement days directly with typed text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "claims/ClaimCheck.h"

namespace {

using claims::ClaimField;
using claims::ClaimInput;
using claims::SavePurpose;

// A claim every check passes.
ClaimInput complete() {
    // The relationship is not set here: relationshipChosen passes by its default, so a test of an
    // unchosen one has to clear it itself.
    ClaimInput in;
    in.checker = "E100";
    in.admittingTypeCode = "GS-M";
    in.member.memberNumber = "19-0501-2345";
    // Row 0 holds the headings and does not count as a diagnosis: removing row 1 alone brings the
    // final diagnosis refusal. The procedure cases overwrite row 1 for the same reason.
    in.diagnoses.rows = {{"", "Description", "ICD"}, {"", "APPENDICITIS", "K35.8"}};
    in.patient.days = "3";
    in.patient.sex = "M";
    return in;
}

// One row of the table: a change made to passing entries, how they are checked, and the refusal
// that must come first.
struct CheckCase {
    const char* name;
    std::function<void(ClaimInput&)> change;
    SavePurpose purpose;
    // Goes into allowEditPatientDays. When true, the days must be a whole number; when false,
    // "2.5" passes.
    bool editableDays;
    // The first refusal, or none when field is empty.
    std::optional<ClaimField> field;
    // UTF-8 text, compared word for word; not looked at when field is empty.
    const char* message;
};

// Only the first refusal is compared, so a case may cause further ones without failing. The order
// of the whole list is the next test's concern.
TEST(ClaimCheck, FirstRefusalOfEachEntry) {
    const auto save = SavePurpose::Save;
    const auto print = SavePurpose::Print;
    const CheckCase cases[] = {
        {"complete", [](ClaimInput&) {}, save, true, std::nullopt, ""},
        {"no checker", [](ClaimInput& in) { in.checker.clear(); }, save, false, ClaimField::Checker,
         "Checker field is required."},
        // Neither sex chosen (a registration without one): refused, never taken for Male.
        {"no sex", [](ClaimInput& in) { in.patient.sex.clear(); }, save, false,
         ClaimField::PatientSex, "Patient's Sex is required."},
        // No relationship option chosen: refused, never taken for the member.
        {"no relationship", [](ClaimInput& in) { in.patient.relationshipChosen = false; }, save,
         false, ClaimField::Relationship, "Relationship is required."},
        {"no relationship on a print",
         [](ClaimInput& in) { in.patient.relationshipChosen = false; }, print, false,
         ClaimField::Relationship, "Relationship is required."},
        {"the member chosen", [](ClaimInput& in) { in.patient.relationship.clear(); }, save, false,
         std::nullopt, ""},
        {"non-PHIC type", [](ClaimInput& in) { in.admittingTypeCode = "NN"; }, save, false,
         ClaimField::AdmittingType,
         "Admitting Davrelon/PhilHealth Type is required. It must not be blank or Non-PHIC."},
        {"blank type", [](ClaimInput& in) { in.admittingTypeCode.clear(); }, print, false,
         ClaimField::AdmittingType,
         "Admitting Davrelon/PhilHealth Type is required. It must not be blank or Non-PHIC."},
        {"referred without code, save", [](ClaimInput& in) { in.confinement.referred = true; },
         save, false, ClaimField::ReferredAccreditation,
         "Referred IHCP Accreditation Code / Address is required."},
        {"referred with a name, save",
         [](ClaimInput& in) {
             // On a save the name of the referring hospital is enough in place of its
             // accreditation code; the next case gives a print the same entries and is refused.
             in.confinement.referred = true;
             in.confinement.referredHciName = "Cebu Doctors'";
         },
         save, false, std::nullopt, ""},
        {"referred with a name, print",
         [](ClaimInput& in) {
             in.confinement.referred = true;
             in.confinement.referredHciName = "Cebu Doctors'";
         },
         print, false, ClaimField::ReferredAccreditation,
         "Referred IHCP Accreditation Code is required."},
        {"referred with a code",
         [](ClaimInput& in) {
             // The code alone satisfies the print, with no name entered.
             in.confinement.referred = true;
             in.confinement.referredAccreditationCode = "H-1";
         },
         print, false, std::nullopt, ""},
        {"transferred without the referral reason",
         [](ClaimInput& in) {
             // Disposition 5 is the transfer, code "T". The reason is two spaces, which count as
             // blank, and the other two entries are filled so that the refusal falls on the
             // reason.
             in.confinement.disposition = 5;
             in.confinement.referringHci = "HCI";
             in.confinement.referringHciAddress = "Address";
             in.confinement.referralReason = "  ";
         },
         save, false, ClaimField::ReferralReason, "Referred HCI Informations are required."},
        {"transferred without the referring HCI",
         [](ClaimInput& in) { in.confinement.disposition = 5; }, save, false,
         ClaimField::ReferringHci, "Referred HCI Informations are required."},
        {"blank member number", [](ClaimInput& in) { in.member.memberNumber = "   "; }, save, false,
         ClaimField::MemberNumber, "Philhealth Number is required."},
        {"no final diagnosis", [](ClaimInput& in) { in.diagnoses.rows.removeLast(); }, save, false,
         ClaimField::FinalDiagnosis,
         "Final Diagnosis can't be blank and please indicate the complete details as per CF2 "
         "Guidelines."},
        {"a procedure row instead",
         [](ClaimInput& in) {
             // A procedure row has its code at index 3, the description at 4, the date at 5 and
             // the laterality mark at 9. With the mark there it stands in for a final diagnosis.
             in.diagnoses.rows[1] = {"",           "", "", "44950", "APPENDECTOMY",
                                     "01/03/2024", "", "", "",      "X"};
         },
         save, false, std::nullopt, ""},
        {"a procedure without laterality",
         [](ClaimInput& in) {
             // The row ends at index 5, so there is no laterality cell at all; the check has to
             // refuse such a short row, not read past its end.
             in.diagnoses.rows[1] = {"", "", "", "44950", "APPENDECTOMY", "01/03/2024"};
         },
         save, false, ClaimField::FinalDiagnosis,
         "Final Diagnosis can't be blank and please indicate the complete details as per CF2 "
         "Guidelines."},
        {"TB-DOTS without card", [](ClaimInput& in) { in.confinement.tbDots = 1; }, save, false,
         ClaimField::NtpCardNo, "NTP Card No. is required!"},
        {"no days", [](ClaimInput& in) { in.patient.days = "  "; }, save, false,
         ClaimField::ConfinementDays, "Unable to save. Please check (Confinement Days)!"},
        {"no days on a print", [](ClaimInput& in) { in.patient.days.clear(); }, print, false,
         std::nullopt, ""},
        {"half a day, editable", [](ClaimInput& in) { in.patient.days = "2.5"; }, save, true,
         ClaimField::ConfinementDays, "Unable to save. Please check (Confinement Days)!"},
        {"half a day, not editable", [](ClaimInput& in) { in.patient.days = "2.5"; }, save, false,
         std::nullopt, ""},
        {"the checker comes first",
         [](ClaimInput& in) {
             // Three entries are spoiled at once, which shows that the checker is reported ahead
             // of the member number and the days.
             in.checker.clear();
             in.member.memberNumber.clear();
             in.patient.days.clear();
         },
         save, false, ClaimField::Checker, "Checker field is required."},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that no change carries over into the next one.
        ClaimInput in = complete();
        c.change(in);
        claims::EntryRules rules;
        rules.allowEditPatientDays = c.editableDays;
        const QList<claims::Refusal> refusals = claims::checkClaim(in, rules, c.purpose);
        if (!c.field) {
            // The text after << is evaluated only when the expectation fails, so first() is not
            // called on an empty list.
            EXPECT_TRUE(refusals.isEmpty()) << refusals.first().message.toStdString();
            continue;
        }
        // Must stay an ASSERT: it leaves the test before first() is called on an empty list. The
        // cases after a failing one are then not run.
        ASSERT_FALSE(refusals.isEmpty());
        EXPECT_EQ(refusals.first().field, *c.field);
        EXPECT_EQ(refusals.first().message, QString::fromUtf8(c.message));
    }
}

// Empty entries alone bring six refusals: checker, admitting type, sex, member number, final
// diagnosis and days. The three settings below add the referring HCI, the relationship and the NTP
// card, nine in all.
TEST(ClaimCheck, EveryRefusalInOrder) {
    ClaimInput in;
    // The HCI's name, address and referral reason are all blank, yet the list below has one
    // refusal for them, that of the first.
    in.confinement.disposition = 5;
    // Option 0 asks for the card just as option 1 does in the table above.
    in.confinement.tbDots = 0;
    in.patient.relationshipChosen = false;
    const QList<claims::Refusal> refusals = claims::checkClaim(in, {}, SavePurpose::Save);
    QList<ClaimField> fields;
    // Collected in the order returned, since comparing lists also compares positions; a check
    // moved in checkClaim shows up here.
    for (const claims::Refusal& r : refusals)
        fields << r.field;
    EXPECT_EQ(fields,
              (QList<ClaimField>{
                  ClaimField::Checker, ClaimField::AdmittingType, ClaimField::ReferringHci,
                  ClaimField::PatientSex, ClaimField::Relationship, ClaimField::MemberNumber,
                  ClaimField::FinalDiagnosis, ClaimField::NtpCardNo, ClaimField::ConfinementDays}));
}

// Only the case-rate era refuses a claim for its required entries; the eras between check the
// confinement days alone, and the oldest format's save checks nothing.
TEST(ClaimCheck, TheChecksOfTheEra) {
    using claims::Era;
    // The same entries as in the test before, except that the relationship keeps its passing
    // default: nine refusals less that one are the 8 of the case rates.
    ClaimInput in;
    in.confinement.disposition = 5;
    in.confinement.tbDots = 0;
    const struct {
        Era era;
        int refusals;
    } cases[] = {
        {Era::CaseRate, 8}, {Era::BeforeCaseRates, 1}, {Era::Oldest, 0}, {Era::DirectFiler, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.era));
        const claims::EntryRules rules = claims::withStepsOf({}, claims::rulesOf(c.era));
        const QList<claims::Refusal> refusals = claims::checkClaim(in, rules, SavePurpose::Save);
        ASSERT_EQ(refusals.size(), c.refusals);
        // An era without refusals has no last one to look at. Where there is just 1, this also
        // proves that it is the one for the days.
        if (c.refusals > 0) {
            EXPECT_EQ(refusals.last().field, ClaimField::ConfinementDays);
        }
    }
}

// An unchosen relationship is refused in every era, on the save and on the print alike, before
// the confinement days; the clerk's choice of the member passes.
TEST(ClaimCheck, UnchosenRelationshipInEveryEra) {
    using claims::Era;
    const struct {
        Era era;
        SavePurpose purpose;
        bool chosen;
        // Empty means no refusal for the relationship, not that the claim passes: the blank days
        // may still be refused.
        std::optional<ClaimField> first;
    } cases[] = {
        {Era::CaseRate, SavePurpose::Save, false, ClaimField::Relationship},
        {Era::CaseRate, SavePurpose::Print, false, ClaimField::Relationship},
        {Era::BeforeCaseRates, SavePurpose::Save, false, ClaimField::Relationship},
        {Era::BeforeCaseRates, SavePurpose::Print, false, ClaimField::Relationship},
        {Era::Oldest, SavePurpose::Save, false, ClaimField::Relationship},
        {Era::Oldest, SavePurpose::Print, false, ClaimField::Relationship},
        {Era::CaseRate, SavePurpose::Save, true, std::nullopt},
        {Era::BeforeCaseRates, SavePurpose::Save, true, std::nullopt},
        {Era::Oldest, SavePurpose::Save, true, std::nullopt},
    };
    for (const auto& c : cases) {
        // Joins era and purpose into one number for the trace, the purpose being its last digit.
        SCOPED_TRACE(static_cast<int>(c.era) * 10 + static_cast<int>(c.purpose));
        ClaimInput in = complete();
        // Blank days give a save something else to refuse, so the test can tell that the
        // relationship comes first.
        in.patient.days.clear();
        // Blank in both kinds of case, as it is for the member; relationshipChosen alone tells the
        // member from no choice.
        in.patient.relationship.clear();
        in.patient.relationshipChosen = c.chosen;
        const claims::EntryRules rules = claims::withStepsOf({}, claims::rulesOf(c.era));
        const QList<claims::Refusal> refusals = claims::checkClaim(in, rules, c.purpose);
        if (!c.first) {
            for (const claims::Refusal& r : refusals)
                EXPECT_NE(r.field, ClaimField::Relationship);
            continue;
        }
        ASSERT_FALSE(refusals.isEmpty());
        // Compares field and message together.
        EXPECT_EQ(refusals.first(), (claims::Refusal{*c.first, "Relationship is required."}));
    }
}

// Days that can be edited must be a whole number that fits a 32-bit int: "3.0" passes, "2.5" does
// not, and 2147483647 is the last to pass. Days that cannot be edited need only be non-blank, so
// even "abc" is complete.
TEST(ClaimCheck, ConfinementDays) {
    const struct {
        const char* days;
        bool editable;
        bool complete;
    } cases[] = {{"3", false, true},          {"3  ", false, true},
                 {"", false, false},          {"   ", true, false},
                 {"3", true, true},           {"3.0", true, true},
                 {"2.5", true, false},        {"abc", true, false},
                 {"abc", false, true},        {"2147483647", true, true},
                 {"2147483648", true, false}, {"12345678901234567890", true, false},
                 {"1e400", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(claims::confinementDaysComplete(c.days, c.editable), c.complete);
    }
}

// Days typed beyond any figure never fail: the share rule reads them as an infinity of their
// sign, a save stores them within the column's range.
TEST(ClaimCheck, DaysBeyondAnyFigure) {
    // Text without a number reads as 0, and "d" serves as an exponent sign like "e", so "-1d999"
    // overflows to minus infinity. The stored limits are symmetric: the lowest is -2147483647, one
    // above the smallest int.
    const struct {
        const char* days;
        double typed;
        int stored;
    } cases[] = {{"3", 3, 3},
                 {" 2.5 ", 2.5, 2},
                 {"abc", 0, 0},
                 {"", 0, 0},
                 {"12345678901234567890", 12345678901234567890.0, 2147483647},
                 {"1e400", HUGE_VAL, 2147483647},
                 {"-1d999", -HUGE_VAL, -2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        // Exact equality is meant: infinities compare equal to themselves, and the long figure
        // must give the same double as the literal.
        EXPECT_EQ(claims::typedDays(c.days), c.typed);
        EXPECT_EQ(claims::storedDays(c.days), c.stored);
    }
}

}  // namespace
