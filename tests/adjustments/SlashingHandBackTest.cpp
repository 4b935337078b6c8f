/*
 * Checks, as plain function calls with no window or database, the rules by which a slashing window
 * hands its result back to the computation window that opened it. Patient type and rules choose
 * the window names addressed; the variant, the mode and the department then choose whether such a
 * window is locked, unlocked, given new totals or left alone. A separate path posts one category's
 * amount into a grid row while slashing goes on. Each test walks a table of cases, so a changed
 * rule shows up as a changed row.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "computation/SlashingHandBack.h"

namespace {

using computation::SlashingClose;
using computation::SlashingCloseEffect;
using computation::SlashingVariant;

// The names the decision test sweeps to prove that unaddressed windows stay untouched. A
// computation window missing from this list would escape that sweep.
const QStringList kSixWindows{"frmMedComputation",    "frmMedComputationOP",
                              "frmMedComputationNew", "frmMedComputationOPNew",
                              "frmMedComputationACR", "frmMedComputationOPACR"};

// A column's cells are summed as text amounts: separators are dropped, and empty or space-only
// cells count as zero. The result has two decimals and no zero before the point, so a half is
// ".50" and nothing at all is ".00".
TEST(SlashingHandBack, TotalsReadThousandsAndBlanksAndWriteTheShortMask) {
    struct TotalCase {
        QStringList cells;
        const char* total;
    };
    // Negative cells subtract: 1,234.5 + 100 - 34.5 + 0 gives 1,300.00. The number of cells is
    // free, four or three here.
    const TotalCase cases[] = {
        {{"1,000.00", "234.50", "", ""}, "1,234.50"},
        {{"", " ", "", ""}, ".00"},
        {{"0", "0.00", "", ""}, ".00"},
        {{"0.5", "", "", ""}, ".50"},
        {{"1,234.5", "100", "-34.5", "0"}, "1,300.00"},
        {{"10", "", "5"}, "15.00"},  // an out-patient grid's three categories
    };
    for (const TotalCase& c : cases) {
        // The cases carry no names, so a failure prints the joined cells to tell which one broke.
        EXPECT_EQ(computation::slashingColumnTotal(c.cells), c.total)
            << c.cells.join('|').toStdString();
    }
}

TEST(SlashingHandBack, TargetsByPatientTypeAndRules) {
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
    // the one-name lists below need none.
    EXPECT_EQ(computation::slashingTargetNames("INPATIENT", true),
              (QStringList{"frmMedComputationNew", "frmMedComputationACR"}));
    EXPECT_EQ(computation::slashingTargetNames("INPATIENT", false),
              QStringList{"frmMedComputation"});
    EXPECT_EQ(computation::slashingTargetNames("OUTPATIENT", true),
              (QStringList{"frmMedComputationOPNew", "frmMedComputationOPACR"}));
    EXPECT_EQ(computation::slashingTargetNames("inpatient", false),
              QStringList{"frmMedComputationOP"});  // compared exactly
    // An empty type gets the out-patient window too: of the types tried here, only the exact
    // "INPATIENT" leads to the in-patient names.
    EXPECT_EQ(computation::slashingTargetNames("", false), QStringList{"frmMedComputationOP"});
}

// What the closing does to the window that opened it, by variant and mode; a window of other
// rules or another patient type is never touched.
TEST(SlashingHandBack, DecisionTableOverTheSixWindows) {
    // Folds the effect's kind and its lockDistribute flag into one column: LockAll and
    // LockSavePrint are both Kind::Lock and differ only in that flag.
    enum Effect { Nothing, LockAll, LockSavePrint, Totals, UnlockSavePrint };
    struct DecisionCase {
        SlashingVariant variant;
        bool viewing;
        const char* patientType;
        bool newCircular;
        const char* department;
        const char* window;
        Effect effect;
    };
    const auto D = SlashingVariant::Department;
    const auto F = SlashingVariant::First;
    const auto E = SlashingVariant::ExplicitSave;
    // Department and First rewrite totals when saving and lock everything when viewing;
    // ExplicitSave unlocks or locks save and print instead. "PHARMA" cancels the effect for the
    // Department variant in both modes, but not for First, which still rewrites totals.
    const DecisionCase cases[] = {
        {D, false, "INPATIENT", true, "PHARMA", "frmMedComputationACR", Nothing},
        {D, true, "INPATIENT", true, "PHARMA", "frmMedComputationACR", Nothing},
        {D, false, "INPATIENT", true, "BILLING", "frmMedComputationACR", Totals},
        {D, true, "INPATIENT", true, "BILLING", "frmMedComputationACR", LockAll},
        {D, false, "OUTPATIENT", true, "BILLING", "frmMedComputationOPACR", Totals},
        {D, true, "OUTPATIENT", true, "BILLING", "frmMedComputationOPNew", LockAll},
        {D, false, "INPATIENT", false, "BILLING", "frmMedComputation", Totals},
        {D, false, "OUTPATIENT", false, "BILLING", "frmMedComputationOP", Totals},
        {F, false, "INPATIENT", true, "", "frmMedComputationNew", Totals},
        {F, true, "OUTPATIENT", true, "", "frmMedComputationOPACR", LockAll},
        {F, true, "OUTPATIENT", true, "", "frmMedComputationOPNew", LockAll},
        {F, true, "INPATIENT", false, "", "frmMedComputation", LockAll},
        {F, false, "OUTPATIENT", false, "PHARMA", "frmMedComputationOP", Totals},
        {E, false, "INPATIENT", true, "", "frmMedComputationNew", UnlockSavePrint},
        {E, false, "INPATIENT", true, "", "frmMedComputationACR", UnlockSavePrint},
        {E, true, "OUTPATIENT", true, "", "frmMedComputationOPACR", LockSavePrint},
        {E, true, "INPATIENT", false, "", "frmMedComputation", LockSavePrint},
        {E, false, "OUTPATIENT", false, "", "frmMedComputationOP", UnlockSavePrint},
        // A window of the other patient type or rules is not addressed.
        {D, false, "INPATIENT", true, "BILLING", "frmMedComputationOPACR", Nothing},
        {F, true, "INPATIENT", false, "", "frmMedComputationACR", Nothing},
        {E, false, "OUTPATIENT", true, "", "frmMedComputationOP", Nothing},
        // Nor is a window that is no computation window.
        {F, false, "INPATIENT", true, "", "frmSlashingInfo", Nothing},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.variant) << " " << c.viewing << " " << c.patientType
                     << " " << c.newCircular << " " << c.department << " " << c.window);
        SlashingClose close;
        close.variant = c.variant;
        close.viewingOnly = c.viewing;
        close.patientType = c.patientType;
        close.newCircularPatient = c.newCircular;
        close.department = c.department;
        // The window's name is passed apart from the closing, so the same closing can be put to
        // the other windows further down.
        const SlashingCloseEffect effect = computation::slashingCloseEffect(close, c.window);
        switch (c.effect) {
            case Nothing:
                EXPECT_EQ(effect.kind, SlashingCloseEffect::Kind::Nothing);
                break;
            case LockAll:
                EXPECT_EQ(effect.kind, SlashingCloseEffect::Kind::Lock);
                // The flag is checked only for locks, since the kind alone cannot tell the two
                // locking cases apart.
                EXPECT_TRUE(effect.lockDistribute);
                break;
            case LockSavePrint:
                EXPECT_EQ(effect.kind, SlashingCloseEffect::Kind::Lock);
                EXPECT_FALSE(effect.lockDistribute);
                break;
            case Totals:
                EXPECT_EQ(effect.kind, SlashingCloseEffect::Kind::RewriteTotals);
                break;
            case UnlockSavePrint:
                EXPECT_EQ(effect.kind, SlashingCloseEffect::Kind::UnlockSaveAndPrint);
                break;
        }
        // The windows the closing does not address are never touched.
        const QStringList addressed =
            computation::slashingTargetNames(c.patientType, c.newCircular);
        // New rules address two names and leave four to check here; the old rules address one and
        // leave five.
        for (const QString& other : kSixWindows) {
            if (!addressed.contains(other)) {
                EXPECT_EQ(computation::slashingCloseEffect(close, other).kind,
                          SlashingCloseEffect::Kind::Nothing)
                    << other.toStdString();
            }
        }
    }
}

// A post needs a window, a row and two cell texts. The out-patient row is one less than the
// in-patient row for the same position: "2" goes to row 2 or 1, "3" to row 3 or 2.
TEST(SlashingHandBack, ACategoryPostAddressesTheRulesWindowOfThePatientType) {
    struct PostingCase {
        const char* patientType;
        bool newCircular;
        const char* position;
        double amount;
        const char* window;
        int row;
        const char* insurer;
        const char* patient;
    };
    // The patient's share is 1,500.00 less the insurer's amount: 1,200.50 leaves 299.50, and 2,000
    // leaves -500.00, not cut off at zero. 99.999 is written as 100.00. A zero reads ".00" for
    // position "2" but "0.00" for "3".
    const PostingCase cases[] = {
        {"INPATIENT", true, "2", 0, "frmMedComputationNew", 2, ".00", "1,500.00"},
        {"INPATIENT", false, "2", 1200.5, "frmMedComputation", 2, "1,200.50", "299.50"},
        {"OUTPATIENT", true, "3", 0, "frmMedComputationOPNew", 2, "0.00", "1,500.00"},
        {"OUTPATIENT", false, "2", 2000, "frmMedComputationOP", 1, "2,000.00", "-500.00"},
        {"INPATIENT", true, "3", 99.999, "frmMedComputationNew", 3, "100.00", "1,400.00"},
    };
    for (const PostingCase& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_EQ(computation::slashingPostWindow(c.patientType, c.newCircular), c.window);
        EXPECT_TRUE(computation::slashingPostsPosition(c.position));
        EXPECT_EQ(computation::slashingPostRow(c.position, c.patientType), c.row);
        // The patient type is not passed, so the differing zero texts follow from the position
        // alone.
        const computation::SlashingPostCells cells =
            computation::slashingPostCells({c.position, c.amount}, "1,500.00");
        EXPECT_EQ(cells.insurer, c.insurer);
        EXPECT_EQ(cells.patient, c.patient);
    }
    // No case-rate window is posted to: its grid follows when the slashing window closes.
    for (const char* type : {"INPATIENT", "OUTPATIENT", ""}) {
        for (const bool newCircular : {true, false}) {
            // Unlike slashingTargetNames, which lists the ACR window beside the New one, the
            // posting function names a single window.
            EXPECT_FALSE(computation::slashingPostWindow(type, newCircular).endsWith("ACR"));
        }
    }
    // Other positions post nothing.
    for (const char* position : {"1", "4", "", "PHARMA"}) {
        EXPECT_FALSE(computation::slashingPostsPosition(position)) << position;
        // Row 0 means no row; the posted rows above start at 1, so the two cannot be confused.
        EXPECT_EQ(computation::slashingPostRow(position, "INPATIENT"), 0) << position;
    }
}

}  // namespace
