#include <gtest/gtest.h>

#include <QMap>
#include <memory>
#include <vector>

#include "computation/SlashingTarget.h"

namespace {

using computation::SlashingClose;
using computation::SlashingTarget;
using computation::SlashingTargets;
using computation::SlashingVariant;

// A computation window of the hand-back: its grid cells and its controls' states.
class FakeSlashingTarget final : public SlashingTarget {
  public:
    explicit FakeSlashingTarget(int categories) : categories_(categories) {}
    int categoryRows() const override { return categories_; }
    QString cell(int row, int column) const override { return cells.value({row, column}); }
    void setCell(int row, int column, const QString& text) override { cells[{row, column}] = text; }
    void gridChanged() override { ++gridCalls; }
    void setSaveEnabled(bool enabled) override { save = enabled ? 1 : 0; }
    void setDistributeEnabled(bool enabled) override { distribute = enabled ? 1 : 0; }
    void setPrint34Enabled(bool enabled) override { print34 = enabled ? 1 : 0; }
    void uncheckRecompute() override { recomputeUnticked = true; }
    void refillInsurerShare() override {}
    void recomputeCharges() override {}

    QMap<QPair<int, int>, QString> cells;
    int gridCalls = 0;
    // -1 untouched, 0 disabled, 1 enabled.
    int save = -1;
    int distribute = -1;
    int print34 = -1;
    bool recomputeUnticked = false;
    bool touched() const {
        return save != -1 || distribute != -1 || print34 != -1 || recomputeUnticked ||
               !cells.isEmpty() || gridCalls > 0;
    }

  private:
    int categories_;
};

// The six computation windows as fakes, each open or not.
struct SixSlashingWindows {
    explicit SixSlashingWindows(const QStringList& open) {
        const std::pair<const char*, int> windows[] = {
            {"frmMedComputation", 4},    {"frmMedComputationOP", 3},
            {"frmMedComputationNew", 4}, {"frmMedComputationOPNew", 3},
            {"frmMedComputationACR", 4}, {"frmMedComputationOPACR", 3}};
        for (const auto& [name, rows] : windows) {
            auto target = std::make_shared<FakeSlashingTarget>(rows);
            const bool isOpen = open.contains(QString::fromLatin1(name));
            fakes.insert(QString::fromLatin1(name), target);
            standIns.push_back(SlashingTargets::standIn(
                QString::fromLatin1(name),
                [target, isOpen]() -> SlashingTarget* { return isOpen ? target.get() : nullptr; }));
        }
    }
    FakeSlashingTarget& operator[](const char* name) { return *fakes[QString::fromLatin1(name)]; }
    QMap<QString, std::shared_ptr<FakeSlashingTarget>> fakes;
    std::vector<SlashingTargets::StandIn> standIns;
};

TEST(SlashingHandBack, TotalsReadThousandsAndBlanksAndWriteTheShortMask) {
    struct TotalCase {
        QStringList insurer;
        const char* total;
    };
    const TotalCase cases[] = {
        {{"1,000.00", "234.50", "", ""}, "1,234.50"},
        {{"", " ", "", ""}, ".00"},
        {{"0", "0.00", "", ""}, ".00"},
        {{"0.5", "", "", ""}, ".50"},
        {{"1,234.5", "100", "-34.5", "0"}, "1,300.00"},
    };
    for (const TotalCase& c : cases) {
        FakeSlashingTarget t(4);
        for (int r = 0; r < 4; ++r) {
            t.setCell(r + 1, 2, c.insurer[r]);
            t.setCell(r + 1, 3, c.insurer[r]);
        }
        t.setCell(5, 2, "stale");
        computation::rewriteSlashingTotals(t);
        EXPECT_EQ(t.cell(5, 2), c.total) << c.insurer.join('|').toStdString();
        EXPECT_EQ(t.cell(5, 3), c.total);
    }
    // An out-patient grid sums rows 1 to 3 and writes row 4; its row 4 is not a category.
    FakeSlashingTarget op(3);
    op.setCell(1, 2, "10");
    op.setCell(3, 2, "5");
    op.setCell(4, 2, "999");
    computation::rewriteSlashingTotals(op);
    EXPECT_EQ(op.cell(4, 2), "15.00");
    EXPECT_EQ(op.cell(4, 3), ".00");
}

TEST(SlashingHandBack, TargetsByPatientTypeAndRules) {
    EXPECT_EQ(computation::slashingTargetNames("INPATIENT", true),
              (QStringList{"frmMedComputationNew", "frmMedComputationACR"}));
    EXPECT_EQ(computation::slashingTargetNames("INPATIENT", false),
              QStringList{"frmMedComputation"});
    EXPECT_EQ(computation::slashingTargetNames("OUTPATIENT", true),
              (QStringList{"frmMedComputationOPNew", "frmMedComputationOPACR"}));
    EXPECT_EQ(computation::slashingTargetNames("inpatient", false),
              QStringList{"frmMedComputationOP"});  // compared exactly
    EXPECT_EQ(computation::slashingTargetNames("", false), QStringList{"frmMedComputationOP"});
}

// What the hand-back does to the open window, by variant and mode; a closed window of the
// same rules is never touched.
TEST(SlashingHandBack, DecisionTableOverTheSixWindows) {
    enum Effect { Nothing, LockAll, LockSavePrint, Totals, UnlockSavePrint };
    struct DecisionCase {
        SlashingVariant variant;
        bool viewing;
        const char* patientType;
        bool newCircular;
        const char* department;
        const char* open;
        Effect effect;
    };
    const auto D = SlashingVariant::Department;
    const auto F = SlashingVariant::First;
    const auto E = SlashingVariant::ExplicitSave;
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
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.variant) << " " << c.viewing << " " << c.patientType
                     << " " << c.newCircular << " " << c.department << " " << c.open);
        SixSlashingWindows windows({c.open});
        FakeSlashingTarget& open = windows[c.open];
        open.setCell(2, 2, "1,000.00");
        open.setCell(3, 2, "234.50");
        const auto before = open.cells;
        SlashingClose close;
        close.variant = c.variant;
        close.viewingOnly = c.viewing;
        close.patientType = c.patientType;
        close.newCircularPatient = c.newCircular;
        close.department = c.department;
        computation::handBackSlashing(close);
        for (const auto& [name, fake] : windows.fakes.asKeyValueRange()) {
            if (name != QLatin1String(c.open)) {
                EXPECT_FALSE(fake->touched()) << name.toStdString();
            }
        }
        switch (c.effect) {
            case Nothing:
                EXPECT_EQ(open.cells, before);
                EXPECT_EQ(open.save, -1);
                EXPECT_EQ(open.distribute, -1);
                EXPECT_FALSE(open.recomputeUnticked);
                break;
            case LockAll:
                EXPECT_EQ(open.save, 0);
                EXPECT_EQ(open.distribute, 0);
                EXPECT_EQ(open.print34, 0);
                EXPECT_FALSE(open.recomputeUnticked);
                EXPECT_EQ(open.cells, before);
                break;
            case LockSavePrint:
                EXPECT_EQ(open.save, 0);
                EXPECT_EQ(open.distribute, -1);
                EXPECT_EQ(open.print34, 0);
                break;
            case Totals:
                EXPECT_EQ(open.cell(open.categoryRows() + 1, 2), "1,234.50");
                EXPECT_EQ(open.cell(open.categoryRows() + 1, 3), ".00");
                EXPECT_TRUE(open.recomputeUnticked);
                EXPECT_EQ(open.save, -1);
                break;
            case UnlockSavePrint:
                EXPECT_EQ(open.save, 1);
                EXPECT_EQ(open.distribute, -1);
                EXPECT_EQ(open.print34, 1);
                EXPECT_FALSE(open.recomputeUnticked);
                EXPECT_EQ(open.cells, before);
                break;
        }
    }
}

TEST(SlashingHandBack, CategoryPostingWritesTheRulesWindowOfThePatientType) {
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
    const PostingCase cases[] = {
        {"INPATIENT", true, "2", 0, "frmMedComputationNew", 2, ".00", "1,500.00"},
        {"INPATIENT", false, "2", 1200.5, "frmMedComputation", 2, "1,200.50", "299.50"},
        {"OUTPATIENT", true, "3", 0, "frmMedComputationOPNew", 2, "0.00", "1,500.00"},
        {"OUTPATIENT", false, "2", 2000, "frmMedComputationOP", 1, "2,000.00", "-500.00"},
        {"INPATIENT", true, "3", 99.999, "frmMedComputationNew", 3, "100.00", "1,400.00"},
    };
    for (const PostingCase& c : cases) {
        SCOPED_TRACE(c.window);
        SixSlashingWindows windows(
            {QString::fromLatin1(c.window), "frmMedComputationACR", "frmMedComputationOPACR"});
        FakeSlashingTarget& target = windows[c.window];
        target.setCell(c.row, 1, "1,500.00");
        computation::postSlashingCategory(c.patientType, c.newCircular, c.position, c.amount);
        EXPECT_EQ(target.cell(c.row, 2), c.insurer);
        EXPECT_EQ(target.cell(c.row, 3), c.patient);
        EXPECT_EQ(target.gridCalls, 1);
        EXPECT_FALSE(windows["frmMedComputationACR"].touched());
        EXPECT_FALSE(windows["frmMedComputationOPACR"].touched());
    }
    // Other positions post nothing; a closed window is not written.
    SixSlashingWindows windows({"frmMedComputationNew"});
    for (const char* position : {"1", "4", "", "PHARMA"}) {
        computation::postSlashingCategory("INPATIENT", true, position, 10);
    }
    computation::postSlashingCategory("INPATIENT", false, "2", 10);
    EXPECT_FALSE(windows["frmMedComputationNew"].touched());
    EXPECT_FALSE(windows["frmMedComputation"].touched());
}

}  // namespace
