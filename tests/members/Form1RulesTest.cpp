/*
 * Checks the decision rules behind Claim Form 1 by calling them with plain values, without a
 * database. Most tests walk a table of cases and compare the returned outcome, text or flag with
 * the expected one, naming the failing case through a trace or a streamed label. The accreditation
 * tests fill one input with the admission, the doctor's period and a fixed current day, then read
 * the outcome, the save button state and the message from a single result. The cases sit on the
 * edges of each rule, so a changed comparison shows up as one named failure.
 */
#include <gtest/gtest.h>

#include "claims/Form1Rules.h"

namespace {

using claims::form1::AccreditationOutcome;
using claims::form1::AdmissionFound;

// The expiry cases are counted from this day, so they don't depend on the clock: 07/15/2024 is 30
// days away, 07/14/2024 is 29 and 06/14/2024 has passed. Moving it means recomputing those dates.
const QDate kToday(2024, 6, 15);

struct AccreditationCase {
    const char* name;
    AdmissionFound admission;
    QDate admitted;
    const char* code;
    const char* validFrom;
    const char* expiry;
    const char* daysToPrompt;
    AccreditationOutcome outcome;
    int save;  // -1 unchanged, 0 disabled (label red), 1 enabled (label black)
    const char* message;
};

// The reminder starts when fewer days are left than the days to prompt: with 30, an expiry 30 days
// away is Valid and one 29 days away is Expiring. A prompt that is no number gives no reminder.
// Both ends of the period count as inside, so admissions on 1/1/2024 and 12/31/2024 pass while
// 12/31/2023 does not. A missing expiry alone counts as no period, and with no doctor code either
// the result is NoDoctor without a message.
TEST(Form1Accreditation, OutcomesOfTheDoctorsValidity) {
    const QDate admitted(2024, 6, 1);
    const AccreditationCase cases[] = {
        {"expiry today", AdmissionFound::Dated, admitted, "D1", "1/1/2024", "06/15/2024", "30",
         AccreditationOutcome::Expiring, 1,
         "PhilHealth Accreditation License for Dr. ANA CRUZ will be expired on : 06/15/2024"},
        {"30 days left of 30", AdmissionFound::Dated, admitted, "D1", "1/1/2024", "07/15/2024",
         "30", AccreditationOutcome::Valid, 1, ""},
        {"29 days left of 30", AdmissionFound::Dated, admitted, "D1", "1/1/2024", "07/14/2024",
         "30", AccreditationOutcome::Expiring, 1,
         "PhilHealth Accreditation License for Dr. ANA CRUZ will be expired on : 07/14/2024"},
        {"days to prompt no number", AdmissionFound::Dated, admitted, "D1", "1/1/2024",
         "06/20/2024", "abc", AccreditationOutcome::Valid, 1, ""},
        {"admitted on the first day", AdmissionFound::Dated, QDate(2024, 1, 1), "D1", "1/1/2024",
         "12/31/2024", "30", AccreditationOutcome::Valid, 1, ""},
        {"admitted on the last day", AdmissionFound::Dated, QDate(2024, 12, 31), "D1", "1/1/2024",
         "12/31/2024", "30", AccreditationOutcome::Valid, 1, ""},
        {"admitted before the period", AdmissionFound::Dated, QDate(2023, 12, 31), "D1", "1/1/2024",
         "12/31/2024", "30", AccreditationOutcome::OutOfPeriod, -1,
         "Patient's confinement is out of the  Philhealth Accreditation Validity Period of Dr. "
         "ANA CRUZ: 1/1/2024 to 12/31/2024"},
        {"no period, a code", AdmissionFound::Dated, admitted, "D1", "", "", "30",
         AccreditationOutcome::NotAccredited, 0,
         "Dr. ANA CRUZ is a Non-Philhealth Accredited. No Philhealth Validity Period found."},
        {"no period, no code", AdmissionFound::Dated, admitted, "", "", "", "30",
         AccreditationOutcome::NoDoctor, -1, ""},
        {"no expiry only", AdmissionFound::Dated, admitted, "D1", "1/1/2024", "", "30",
         AccreditationOutcome::NotAccredited, 0,
         "Dr. ANA CRUZ is a Non-Philhealth Accredited. No Philhealth Validity Period found."},
        {"valid from 1/1/1900", AdmissionFound::Dated, admitted, "D1", "1/1/1900", "12/31/2024",
         "30", AccreditationOutcome::PlaceholderPeriod, -1,
         "Invalid Validity Period!  1/1/1900 to 12/31/2024. Please Verify the Doctor's "
         "validation period on the Build File."},
        {"expiry /1/1900", AdmissionFound::Dated, admitted, "D1", "1/1/2024", "/1/1900", "30",
         AccreditationOutcome::PlaceholderPeriod, -1,
         "Invalid Validity Period!  1/1/2024 to /1/1900. Please Verify the Doctor's validation "
         "period on the Build File."},
        {"admission not opened", AdmissionFound::NotOpened, QDate(), "D1", "1/1/2024", "12/31/2024",
         "30", AccreditationOutcome::OutOfPeriod, -1,
         "Patient's confinement is out of the  Philhealth Accreditation Validity Period of Dr. "
         "ANA CRUZ: 1/1/2024 to 12/31/2024"},
        {"admission without a date", AdmissionFound::NoDate, QDate(), "D1", "1/1/2024",
         "12/31/2024", "30", AccreditationOutcome::InvalidAdmissionDate, -1,
         "Invalid Admission Date! Please contact EDP personnel for assistance."},
        {"expired yesterday", AdmissionFound::Dated, admitted, "D1", "1/1/2024", "06/14/2024", "30",
         AccreditationOutcome::Expired, 0,
         "PhilHealth Accreditation License for Dr. ANA CRUZ was already expired : 06/14/2024"},
    };
    for (const AccreditationCase& c : cases) {
        SCOPED_TRACE(c.name);
        claims::form1::AccreditationInput in;
        in.admission = c.admission;
        in.admissionDate = c.admitted;
        in.doctorCode = QString::fromLatin1(c.code);
        // The blanks around the name are deliberate: the expected messages hold "Dr. ANA CRUZ"
        // with single spaces, so the rule has to trim it.
        in.doctorName = QStringLiteral(" ANA CRUZ ");
        in.validFromText = QString::fromLatin1(c.validFrom);
        in.expiryText = QString::fromLatin1(c.expiry);
        in.daysToPromptText = QString::fromLatin1(c.daysToPrompt);
        in.today = kToday;
        const claims::form1::AccreditationResult r = claims::form1::checkAccreditation(in);
        EXPECT_EQ(r.outcome, c.outcome);
        // An empty saveEnabled means the button stays as it was, which differs from false. Mapping
        // it to -1 keeps the three states apart in one integer comparison.
        EXPECT_EQ(r.saveEnabled.has_value() ? int(*r.saveEnabled) : -1, c.save);
        EXPECT_EQ(r.message, QString::fromLatin1(c.message));
    }
}

// An expired license raises the warning flag, while a placeholder expiry such as /1/1900 gives a
// message without it. The zero date is pinned as well, because a shift of one day would change
// which stored dates compare equal to it.
TEST(Form1Accreditation, ReminderIconAndTitle) {
    claims::form1::AccreditationInput in;
    in.admission = AdmissionFound::Dated;
    in.admissionDate = QDate(2024, 6, 1);
    in.doctorCode = QStringLiteral("D1");
    in.validFromText = QStringLiteral("1/1/2024");
    in.expiryText = QStringLiteral("06/14/2024");
    in.daysToPromptText = QStringLiteral("30");
    in.today = kToday;
    EXPECT_TRUE(claims::form1::checkAccreditation(in).warning);
    in.expiryText = QStringLiteral("/1/1900");
    EXPECT_FALSE(claims::form1::checkAccreditation(in).warning);
    EXPECT_EQ(claims::form1::kZeroDate, QDate(1899, 12, 30));
}

// A confirmation is needed when the chosen code differs from the recorded one, and the comparison
// respects case, so "c" against "C" asks. The text "no rec" stands for no record and never asks,
// whereas an empty recorded value is a real one: it asks once "C" is chosen.
TEST(Form1Relationship, ConfirmationAgainstTheRecord) {
    struct Case {
        const char* recorded;
        const char* chosen;
        bool confirm;
    } const cases[] = {{"S", "", true},   {"no rec", "", false}, {"no rec", "C", false},
                       {"S", "S", false}, {"", "", false},       {"", "C", true},
                       {"c", "C", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.recorded) + "/" + c.chosen);
        EXPECT_EQ(claims::form1::relationshipNeedsConfirmation(QString::fromLatin1(c.recorded),
                                                               QString::fromLatin1(c.chosen)),
                  c.confirm);
    }
    // An empty code has its own option 0, apart from the -1 of an unknown code. Lower case "s" is
    // unknown too.
    EXPECT_EQ(claims::form1::relationshipOptionOf(""), 0);
    EXPECT_EQ(claims::form1::relationshipOptionOf("S"), 1);
    EXPECT_EQ(claims::form1::relationshipOptionOf("C"), 2);
    EXPECT_EQ(claims::form1::relationshipOptionOf("P"), 3);
    EXPECT_EQ(claims::form1::relationshipOptionOf("X"), -1);
    EXPECT_EQ(claims::form1::relationshipOptionOf("s"), -1);
}

// The member type code is the list index plus one, as text: index 4 gives "5", and no selection
// (-1) gives "0". The admissions table follows from the end of the trimmed ID, where a closing B
// or D leads to the outpatient table.
TEST(Form1Save, MemberTypeAndTheAdmissionsTable) {
    EXPECT_EQ(claims::form1::memberTypeCode(-1), "0");
    EXPECT_EQ(claims::form1::memberTypeCode(0), "1");
    EXPECT_EQ(claims::form1::memberTypeCode(4), "5");
    const std::pair<const char*, const char*> tables[] = {
        {"12345", "Patient_Data.tbPatient"},
        {" 12345 ", "Patient_Data.tbPatient"},
        {"12345B", "Patient_Data.tbOutPatient"},
        {"12345D", "Patient_Data.tbOutPatient"},
    };
    for (const auto& [id, table] : tables) {
        EXPECT_EQ(claims::form1::usedPinTable(QString::fromLatin1(id)), QString::fromLatin1(table))
            << id;
    }
}

// The search ignores case and also covers text produced by an earlier replacement: "abb" with "ab"
// to "a" becomes "ab" and then "a". Replacing "b" by "b" must still end and leave "AbC" as it was.
TEST(Form1Text, ReplaceStringFindsAnyCase) {
    struct Case {
        const char* source;
        const char* find;
        const char* replacement;
        const char* result;
    } const cases[] = {
        {"12/34/56", "/", "", "123456"}, {"abBa", "b", "x", "axxa"}, {"AbC", "b", "b", "AbC"},
        {"abb", "ab", "a", "a"},         {"none", "z", "y", "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            claims::form1::replaceString(QString::fromLatin1(c.source), QString::fromLatin1(c.find),
                                         QString::fromLatin1(c.replacement)),
            QString::fromLatin1(c.result))
            << c.source;
    }
}

// Both halves must be real dates and the first must not be later than the second; the same day
// twice is valid. The pair 12/28/2019 and 01/03/2020 shows that dates are compared, since as text
// the first would sort after the second. Blank input masks and 02/30 fail.
TEST(Form1OtherHospitals, Periods) {
    const std::pair<const char*, bool> periods[] = {
        {"01/05/2020-01/03/2020", false},
        {"12/28/2019-01/03/2020", true},
        {"01/05/2020-01/05/2020", true},
        {"01/05/2020-  /  /    ", false},
        {"  /  /    -  /  /    ", false},
        {"02/30/2020-03/01/2020", false},
        {"", false},
    };
    for (const auto& [period, valid] : periods) {
        EXPECT_EQ(claims::form1::otherHospitalPeriodValid(QString::fromLatin1(period)), valid)
            << period;
    }
}

// Group commas and outer blanks are dropped and two decimals filled in, so "1,234.5" becomes
// "1234.50". An empty cell reads as zero.
TEST(Form1OtherHospitals, AmountCellTexts) {
    EXPECT_EQ(claims::form1::amountCellText("125"), "125.00");
    EXPECT_EQ(claims::form1::amountCellText("1,234.5"), "1234.50");
    EXPECT_EQ(claims::form1::amountCellText(" 12.5 "), "12.50");
    EXPECT_EQ(claims::form1::amountCellText(""), "0.00");
}

}  // namespace
