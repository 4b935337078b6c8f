#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ui/values/Registry.h"

namespace computation {

// A computation window as the slashing windows change it: its charges grid (geCompute, cells
// as text; columns 1 Actual HB, 2 insurer, 3 patient, 4 Actual), its Save, Distribute and
// Part 3 and 4 buttons, its recompute box, and its two members that refill the insurer column
// and recompute the grid. The six computation windows register theirs by window name.
class SlashingTarget {
  public:
    virtual ~SlashingTarget() = default;

    // The category rows of the charges grid: 4 in-patient (rows 1 to 4, room and board to
    // O.R.), 3 out-patient (drugs to O.R.); the TOTAL row follows them.
    virtual int categoryRows() const = 0;
    virtual QString cell(int row, int column) const = 0;
    virtual void setCell(int row, int column, const QString& text) = 0;
    // The grid's own recomputation after a category was written into it.
    virtual void gridChanged() = 0;
    virtual void setSaveEnabled(bool enabled) = 0;
    virtual void setDistributeEnabled(bool enabled) = 0;
    virtual void setPrint34Enabled(bool enabled) = 0;
    virtual void uncheckRecompute() = 0;
    // Refills the insurer column of the category rows from the Actual column within the
    // claim's benefit limits (LoadTypeFixedAmount).
    virtual void refillInsurerShare() = 0;
    // The TOTAL row and the patient column again (RecomputeCharges).
    virtual void recomputeCharges() = 0;
};

// The computation windows by name. A factory gives the window while it is open, else nullptr:
// a slashing window never creates, loads or shows a computation window.
class SlashingTargets {
  public:
    using Factory = std::function<SlashingTarget*()>;
    static bool add(const QString& window, Factory factory);
    // nullptr when no window of the name is registered or it is not open.
    static SlashingTarget* find(const QString& window);

    using StandIn = ui::Registry<QString, Factory>::StandIn;
    // Tests: the factory answers for the window while the stand-in lives.
    [[nodiscard]] static StandIn standIn(const QString& window, Factory factory);
};

// The three slashing windows: the department window (frmSlashingNew), the first one
// (frmSlashing) and the one that saves its tags when asked (frmNewSlashing).
enum class SlashingVariant { Department, First, ExplicitSave };

// The computation windows a closing slashing window changes, in order: in-patient
// ("INPATIENT", exactly) or out-patient, of the rules since April 2009 (the window before case
// rates, then the case-rate one) or of the oldest rules. Every variant addresses the same
// windows.
QStringList slashingTargetNames(const QString& patientType, bool newCircularPatient);

// What a closing slashing window knows of itself.
struct SlashingClose {
    SlashingVariant variant = SlashingVariant::Department;
    QString patientType;
    bool newCircularPatient = false;
    // The department window's department: "PHARMA" hands nothing back.
    QString department;
    bool viewingOnly = false;
};

// The hand-back of a closing slashing window to each open computation window: viewing only
// locks its Save and Part 3 and 4 (and, but for the window that saves when asked, its
// Distribute); otherwise the department and first windows rewrite its TOTAL row and untick its
// recompute box, and the window that saves when asked enables its Save and Part 3 and 4 (it
// asks its save question before). Writes nothing to the database.
void handBackSlashing(const SlashingClose& close);

// A grid amount as the hand-back reads it: with its thousands separators, blank as 0.
double slashingCellValue(const QString& text);
// "###,###.00": 0 gives ".00", 0.5 ".50", 1234.5 "1,234.50".
QString slashingTotalText(double amount);
// Sums the insurer and patient columns of the category rows into the TOTAL row.
void rewriteSlashingTotals(SlashingTarget& target);

// Writes a category's insurer amount, as the slashing window posts it while tagging, into the
// open computation window of the rules the claim is computed under (never a case-rate window:
// its grid follows when the slashing window closes). Positions "2" and "3" only.
void postSlashingCategory(const QString& patientType, bool newCircularPatient,
                          const QString& position, double insurerAmount);

}  // namespace computation
