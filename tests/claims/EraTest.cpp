/*
 * Checks how an admission day picks an era, how an era picks its windows and claim steps, and how
 * single rule dates switch at their boundaries. Most tests walk a table of days that lie just
 * before, on and just after a boundary. The day goes through eraOf with the hospital's settings,
 * which gives one era for the forms and one for the computation, and rulesOf then turns each era
 * into its row of rules. The main boundary tables are also held against the older comparisons
 * written out here, so a change must satisfy both. The settings are constants or local values, so
 * no test depends on another or on a database.
 */
#include <gtest/gtest.h>

#include <string>

#include "claims/EntryRules.h"
#include "claims/Era.h"

namespace {

using claims::Era;
using claims::Form2Layout;

// A hospital whose newer forms began later than the newer computation rules, so that each of
// the three boundaries stands on its own day.
const claims::EraSettings kSettings{QDate(2010, 1, 1), QDate(2013, 9, 1)};

// What the main window's dispatch and Claim Form 2 printing chose before the eras had a place
// of their own: the entry window by the two implementation dates, the computation windows by
// the fixed 5 April 2009 and the case-rate date, and the form by the two implementation dates.
struct Dispatch {
    // The four choices hang on different dates: the entry window and the form on the two settings,
    // the computation windows and the year-days flag also or only on 5 April 2009. They are kept
    // apart so that a day can be old for one and new for another.
    const char* entry;
    const char* inPatient;
    const char* outPatient;
    Form2Layout form2;
    bool yearDays;
};

// Every comparison asks for a valid date first, so an admission without a date falls through to
// the oldest window, computation and form.
Dispatch dispatchBefore(const QDate& admitted) {
    const bool caseRates = admitted.isValid() && admitted >= kSettings.caseRateStart;
    const bool forms = admitted.isValid() && admitted >= kSettings.formsStart;
    const bool newRules = admitted.isValid() && admitted >= QDate(2009, 4, 5);
    Dispatch d{};
    // The case-rate date is asked first and wins over the forms date. For 1 June 2009 both are
    // false while newRules is true, so the entry window is frmOldEntry but the in-patient
    // computation is frmMedComputationNew.
    d.entry = caseRates ? "frmEntryACR" : forms ? "frmEntry" : "frmOldEntry";
    d.inPatient = caseRates  ? "frmMedComputationACR"
                  : newRules ? "frmMedComputationNew"
                             : "frmMedComputation";
    d.outPatient = caseRates  ? "frmMedComputationOPACR"
                   : newRules ? "frmMedComputationOPNew"
                              : "frmMedComputationOP";
    d.form2 = caseRates ? Form2Layout::CaseRate
              : forms   ? Form2Layout::Form2
                        : Form2Layout::OldForms;
    // Follows the fixed date alone. It stays true in case rates because kSettings starts them in
    // 2013, well after 5 April 2009.
    d.yearDays = newRules;
    return d;
}

// Each day is checked twice, against literal values in the table and against dispatchBefore. The
// literals catch an error that the dispatch and the tested code might share.
TEST(EraOf, EachBoundaryDayBelongsToTheNewerEra) {
    struct Case {
        QDate admitted;
        // The two eras differ from 5 April to 31 December 2009: the forms are still Oldest while
        // the computation is already BeforeCaseRates. A single era for an admission would fail on
        // those rows.
        Era forms;
        Era computation;
        const char* entry;
        const char* inPatient;
        Form2Layout form2;
    };
    // Three days stand around each boundary, for example 31 August, 1 September and 2 September
    // 2013. The middle one must already give the newer era, so a comparison with > in place of >=
    // fails on it.
    const Case cases[] = {
        {QDate(), Era::Oldest, Era::Oldest, "frmOldEntry", "frmMedComputation",
         Form2Layout::OldForms},
        {QDate(2009, 4, 4), Era::Oldest, Era::Oldest, "frmOldEntry", "frmMedComputation",
         Form2Layout::OldForms},
        {QDate(2009, 4, 5), Era::Oldest, Era::BeforeCaseRates, "frmOldEntry",
         "frmMedComputationNew", Form2Layout::OldForms},
        {QDate(2009, 4, 6), Era::Oldest, Era::BeforeCaseRates, "frmOldEntry",
         "frmMedComputationNew", Form2Layout::OldForms},
        {QDate(2009, 12, 31), Era::Oldest, Era::BeforeCaseRates, "frmOldEntry",
         "frmMedComputationNew", Form2Layout::OldForms},
        {QDate(2010, 1, 1), Era::BeforeCaseRates, Era::BeforeCaseRates, "frmEntry",
         "frmMedComputationNew", Form2Layout::Form2},
        {QDate(2010, 1, 2), Era::BeforeCaseRates, Era::BeforeCaseRates, "frmEntry",
         "frmMedComputationNew", Form2Layout::Form2},
        {QDate(2013, 8, 31), Era::BeforeCaseRates, Era::BeforeCaseRates, "frmEntry",
         "frmMedComputationNew", Form2Layout::Form2},
        {QDate(2013, 9, 1), Era::CaseRate, Era::CaseRate, "frmEntryACR", "frmMedComputationACR",
         Form2Layout::CaseRate},
        {QDate(2013, 9, 2), Era::CaseRate, Era::CaseRate, "frmEntryACR", "frmMedComputationACR",
         Form2Layout::CaseRate},
    };
    for (const Case& c : cases) {
        // An invalid QDate turns into an empty string, so the row without a date gets a label of
        // its own in a failure message.
        SCOPED_TRACE(c.admitted.isValid() ? c.admitted.toString(Qt::ISODate).toStdString()
                                          : std::string("no date"));
        const claims::AdmissionEra era = claims::eraOf(c.admitted, kSettings);
        EXPECT_EQ(era.forms, c.forms);
        EXPECT_EQ(era.computation, c.computation);
        // The window names are C strings, so EXPECT_STREQ compares their characters. EXPECT_EQ
        // would compare pointers, which need not match for equal texts.
        EXPECT_STREQ(claims::rulesOf(era.forms).entryWindow, c.entry);
        EXPECT_STREQ(claims::rulesOf(era.computation).inPatientComputation, c.inPatient);
        // The layout can be asked from the day directly or read from the rules of the forms era.
        // Both are checked against the same row, so the two ways cannot drift apart.
        EXPECT_EQ(claims::form2LayoutOf(c.admitted, kSettings), c.form2);

        const Dispatch before = dispatchBefore(c.admitted);
        // The computation windows must be looked up by era.computation. With era.forms, 31
        // December 2009 would give frmMedComputation in place of frmMedComputationNew.
        const claims::EraRules& computation = claims::rulesOf(era.computation);
        EXPECT_STREQ(claims::rulesOf(era.forms).entryWindow, before.entry);
        EXPECT_STREQ(computation.inPatientComputation, before.inPatient);
        EXPECT_STREQ(computation.outPatientComputation, before.outPatient);
        EXPECT_EQ(claims::rulesOf(era.forms).form2Layout, before.form2);
        EXPECT_EQ(computation.computationChecksYearDays, before.yearDays);
        // onNewerForms depends on the forms date alone and is not derived from the era, which
        // matters when the case-rate date lies before the forms date.
        EXPECT_EQ(era.onNewerForms, c.admitted.isValid() && c.admitted >= kSettings.formsStart);
    }
}

// With a case-rate date in 1899 every real admission is on or after it, so both eras are CaseRate
// even on a day before the forms began.
TEST(EraOf, ACaseRateDateNotSetPutsEveryAdmissionInCaseRates) {
    // The shared state's dates start at 30 December 1899 until the settings are read.
    const claims::EraSettings unset{QDate(2013, 6, 1), QDate(1899, 12, 30)};
    // The last day before the forms date of 1 June 2013. The era is already CaseRate, but
    // onNewerForms must still be false and turns true only on the next day.
    const claims::AdmissionEra before = claims::eraOf(QDate(2013, 5, 31), unset);
    EXPECT_EQ(before.forms, Era::CaseRate);
    EXPECT_EQ(before.computation, Era::CaseRate);
    EXPECT_FALSE(before.onNewerForms);
    // The layout follows the case-rate date as well, so it is CaseRate although the forms date has
    // not been reached.
    EXPECT_EQ(claims::form2LayoutOf(QDate(2013, 5, 31), unset), Form2Layout::CaseRate);
    EXPECT_TRUE(claims::eraOf(QDate(2013, 6, 1), unset).onNewerForms);
}

// Once formsStart equals the fixed day of the newer computation rules, nothing is left between the
// two boundaries and both eras must change together.
TEST(EraOf, FormsAndRulesAgreeWhenTheFormsBeganWithTheNewerRules) {
    const claims::EraSettings demo{QDate(2009, 4, 5), QDate(2013, 9, 1)};
    // No date, both sides of each of the two boundaries, and a day long after them.
    for (const QDate& day : {QDate(), QDate(2009, 4, 4), QDate(2009, 4, 5), QDate(2013, 8, 31),
                             QDate(2013, 9, 1), QDate(2024, 6, 15)}) {
        const claims::AdmissionEra era = claims::eraOf(day, demo);
        EXPECT_EQ(era.forms, era.computation) << day.toString(Qt::ISODate).toStdString();
    }
}

// Reads the rules by era without any admission day. This is how the row of DirectFiler is reached,
// an era that no day in the tables above leads to.
TEST(EraRules, EachEraNamesItsWindowsAndSteps) {
    struct Case {
        Era era;
        const char* entry;
        const char* inPatient;
        const char* outPatient;
        Form2Layout form2;
        bool claimForm1;
        bool caseRates;
    };
    // DirectFiler has no computation windows, and its row says so with empty strings. A null
    // pointer there would fail EXPECT_STREQ, so code that reads the names gets a string for each
    // of these eras.
    const Case cases[] = {
        {Era::Oldest, "frmOldEntry", "frmMedComputation", "frmMedComputationOP",
         Form2Layout::OldForms, false, false},
        {Era::BeforeCaseRates, "frmEntry", "frmMedComputationNew", "frmMedComputationOPNew",
         Form2Layout::Form2, false, false},
        {Era::CaseRate, "frmEntryACR", "frmMedComputationACR", "frmMedComputationOPACR",
         Form2Layout::CaseRate, true, true},
        {Era::DirectFiler, "frmDirect", "", "", Form2Layout::Form2, false, false},
    };
    for (const Case& c : cases) {
        const claims::EraRules& rules = claims::rulesOf(c.era);
        SCOPED_TRACE(c.entry);
        // The row must carry the era it was asked for, which catches rows put in a different order
        // from the enum's values.
        EXPECT_EQ(rules.era, c.era);
        EXPECT_STREQ(rules.entryWindow, c.entry);
        EXPECT_STREQ(rules.inPatientComputation, c.inPatient);
        EXPECT_STREQ(rules.outPatientComputation, c.outPatient);
        EXPECT_EQ(rules.form2Layout, c.form2);
        EXPECT_EQ(rules.computationNeedsClaimForm1, c.claimForm1);
        EXPECT_EQ(rules.claimHasCaseRates, c.caseRates);
    }
}

// Checks the step flags at both ends: in the era's row, and in the entry rules after withStepsOf
// has copied them over.
TEST(EraRules, EachEraNamesTheStepsOfItsClaim) {
    struct Case {
        Era era;
        bool caseRates;
        bool consent;
        bool audited;
        bool cardiologists;
        bool requiredEntries;
    };
    const Case cases[] = {
        {Era::Oldest, false, false, false, false, false},
        {Era::BeforeCaseRates, false, false, false, true, false},
        {Era::CaseRate, true, true, true, true, true},
        {Era::DirectFiler, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The era is traced as its number, since the rows have no text of their own to show.
        SCOPED_TRACE(static_cast<int>(c.era));
        const claims::EraRules& era = claims::rulesOf(c.era);
        EXPECT_EQ(era.claimHasCaseRates, c.caseRates);
        EXPECT_EQ(era.claimSavesConsent, c.consent);
        EXPECT_EQ(era.claimSaveIsAudited, c.audited);
        EXPECT_EQ(era.claimSavesCardiologists, c.cardiologists);
        EXPECT_EQ(era.claimChecksRequiredEntries, c.requiredEntries);

        // The entry rules take the steps and keep the hospital's settings and the clerk.
        claims::EntryRules given;
        // Two values that do not belong to an era. They are set before the call so that the checks
        // at the end can tell whether withStepsOf kept them or started from fresh rules.
        given.allowEditPatientDays = true;
        given.employeeCode = QStringLiteral("E1");
        const claims::EntryRules rules = claims::withStepsOf(given, era);
        EXPECT_EQ(rules.hasCaseRates, c.caseRates);
        // The names differ on the two sides: claimSavesConsent of the era becomes
        // savesConfinementInfo of the entry rules.
        EXPECT_EQ(rules.savesConfinementInfo, c.consent);
        EXPECT_EQ(rules.audited, c.audited);
        EXPECT_EQ(rules.savesCardiologists, c.cardiologists);
        EXPECT_EQ(rules.checksRequiredEntries, c.requiredEntries);
        EXPECT_TRUE(rules.allowEditPatientDays);
        EXPECT_EQ(rules.employeeCode, QStringLiteral("E1"));
    }
}

// Three rule dates on days of their own: the benefits date, the case rates' terms and the
// forms cut-over.
const claims::RuleDates kRuleDates{QDate(2011, 1, 1), true, QDate(2015, 6, 1), QDate(2014, 2, 1)};

// The benefits date works differently from the other two. On 1 January 2011 itself
// afterBenefitsDate is still false and it turns true on 2 January, while the terms and the
// cut-over are true from their own day.
TEST(RuleDaysOf, EachRuleDateAtItsBoundary) {
    struct Case {
        QDate admitted;
        bool afterBenefits;
        bool terms;
        bool cutOver;
    };
    const Case cases[] = {
        {QDate(), false, false, false},
        // The benefits date: the day after it is the first of the second schedule.
        {QDate(2010, 12, 31), false, false, false},
        {QDate(2011, 1, 1), false, false, false},
        {QDate(2011, 1, 2), true, false, false},
        // The forms cut-over: its day prints on the newer layout.
        {QDate(2014, 1, 31), true, false, false},
        {QDate(2014, 2, 1), true, false, true},
        {QDate(2014, 2, 2), true, false, true},
        // The case rates' terms: from their day.
        {QDate(2015, 5, 31), true, false, true},
        {QDate(2015, 6, 1), true, true, true},
        {QDate(2015, 6, 2), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.admitted.isValid() ? c.admitted.toString(Qt::ISODate).toStdString()
                                          : std::string("no date"));
        const claims::RuleDays days = claims::ruleDaysOf(c.admitted, kRuleDates);
        EXPECT_EQ(days.afterBenefitsDate, c.afterBenefits);
        EXPECT_EQ(days.underCaseRateTerms, c.terms);
        EXPECT_EQ(days.onCutOverForms, c.cutOver);

        // What the windows compared before the rules had a place of their own.
        const QDateTime benefits(kRuleDates.benefitsDate, QTime(0, 0));
        // Both sides stand at midnight, so the strict > compares whole days and leaves the
        // benefits date itself out.
        EXPECT_EQ(days.afterBenefitsDate,
                  c.admitted.isValid() && QDateTime(c.admitted, QTime(0, 0)) > benefits);
        EXPECT_EQ(days.underCaseRateTerms,
                  c.admitted.isValid() && c.admitted >= kRuleDates.caseRateTermsStart);
        // Needs no test for a valid date, because an invalid QDate sorts before a valid one and
        // the comparison is false.
        EXPECT_EQ(days.onCutOverForms, c.admitted >= kRuleDates.formsCutover);
    }
}

// The allowed flag overrides the date. 1 June 2015 and 1 January 2024 would both be under the
// terms with kRuleDates as it stands.
TEST(RuleDaysOf, TermsNotAllowedNeverApply) {
    // A copy, since kRuleDates is shared with the boundary test.
    claims::RuleDates dates = kRuleDates;
    dates.caseRateTermsAllowed = false;
    for (const QDate& day : {QDate(), QDate(2015, 5, 31), QDate(2015, 6, 1), QDate(2024, 1, 1)})
        EXPECT_FALSE(claims::ruleDaysOf(day, dates).underCaseRateTerms)
            << day.toString(Qt::ISODate).toStdString();
}

// The local struct shows that ruleDatesOf accepts any type with these members. Renaming a member
// in the hospital settings therefore breaks the build where the function is used.
TEST(RuleDaysOf, DatesComeFromTheHospitalSettingsValue) {
    struct Hospital {
        QDateTime datBenefitsImplementationDate{QDate(2011, 1, 1), QTime(0, 0)};
        bool blnAllowCaseRateTerms = true;
        QDateTime datCaseRateTermsImplementationDate{QDate(2015, 6, 1), QTime(0, 0)};
        QDateTime datFormsCutoverDate{QDate(2014, 2, 1), QTime(0, 0)};
    } hospital;
    const claims::RuleDates dates = claims::ruleDatesOf(hospital);
    // The settings hold a date with a time, while the rules compare days, so only the date part is
    // taken over.
    EXPECT_EQ(dates.benefitsDate, QDate(2011, 1, 1));
    EXPECT_TRUE(dates.caseRateTermsAllowed);
    EXPECT_EQ(dates.caseRateTermsStart, QDate(2015, 6, 1));
    EXPECT_EQ(dates.formsCutover, QDate(2014, 2, 1));
}

// The same conversion for the era settings: the ACR date becomes caseRateStart, and swapping the
// two fields would fail here because their days differ.
TEST(EraOf, SettingsComeFromTheHospitalSettingsValue) {
    struct Hospital {
        QDateTime datFormsImplementationDate{QDate(2009, 4, 5), QTime(0, 0)};
        QDateTime datACRFormsImplementationDate{QDate(2013, 9, 1), QTime(0, 0)};
    } hospital;
    const claims::EraSettings settings = claims::eraSettingsOf(hospital);
    EXPECT_EQ(settings.formsStart, QDate(2009, 4, 5));
    EXPECT_EQ(settings.caseRateStart, QDate(2013, 9, 1));
}

// The start day is included: 5 March 2014 is outside the period and 6 March is inside. A claim
// without a transmittal date is outside as well.
TEST(TransmittalDaysOf, ThePbefDayIsTheFirstOfThePbefPeriod) {
    const claims::TransmittalDates dates{QDate(2014, 3, 6)};
    struct Case {
        QDate transmitted;
        bool pbefPeriod;
    };
    const Case cases[] = {
        {QDate(), false},
        {QDate(2014, 3, 5), false},
        {QDate(2014, 3, 6), true},
        {QDate(2014, 3, 7), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transmitted.isValid() ? c.transmitted.toString(Qt::ISODate).toStdString()
                                             : std::string("no date"));
        EXPECT_EQ(claims::transmittalDaysOf(c.transmitted, dates).pbefPeriod, c.pbefPeriod);
        // What the transmittal windows compared before the date had a place of its own.
        if (c.transmitted.isValid()) {
            // Holds the table's expectation, not the result, against the older comparison. As the
            // result was just found equal to the table, all three agree.
            EXPECT_EQ(c.pbefPeriod, QDateTime(c.transmitted, QTime(0, 0)) >=
                                        QDateTime(dates.pbefStart, QTime(0, 0)));
        }
    }
}

// Has its own small struct because transmittalDatesOf needs just this one member of the hospital
// value.
TEST(TransmittalDaysOf, DatesComeFromTheHospitalValue) {
    struct Hospital {
        QDateTime datPBEFImplementationDate{QDate(2014, 3, 6), QTime(0, 0)};
    } hospital;
    EXPECT_EQ(claims::transmittalDatesOf(hospital).pbefStart, QDate(2014, 3, 6));
}

}  // namespace
