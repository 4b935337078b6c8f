#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <vector>

namespace computation {

// The three slashing windows: the department window (frmSlashingNew), the first one
// (frmSlashing) and the one that saves its tags when asked (frmNewSlashing).
enum class SlashingVariant { Department, First, ExplicitSave };

// What a closing slashing window knows of itself.
struct SlashingClose {
    SlashingVariant variant = SlashingVariant::Department;
    QString patientType;
    bool newCircularPatient = false;
    // The department window's department: "PHARMA" hands nothing back.
    QString department;
    bool viewingOnly = false;
};

// A category's insurer amount as the department window posts it while tagging: position "2"
// (drugs) or "3" (X-ray, laboratory and others).
struct SlashingPost {
    QString position;
    double insurerAmount = 0;
};

// What a slashing window hands back to the computation window that opened it, once it closes:
// the categories it posted while the clerk tagged, in order, and its closing. The computation
// window applies it to its own grid and buttons (posts first, then the closing).
struct SlashingHandBack {
    std::vector<SlashingPost> posts;
    SlashingClose close;
};

// The computation windows a closing slashing window addresses, in order: in-patient
// ("INPATIENT", exactly) or out-patient, of the rules since April 2009 (the window before case
// rates, then the case-rate one) or of the oldest rules. Every variant addresses the same
// windows.
QStringList slashingTargetNames(const QString& patientType, bool newCircularPatient);

// What a closing slashing window does to the computation window named `window`: nothing (a
// window it does not address, or the pharmacy's department window); viewing only locks its Save
// and Part 3 and 4 and, but for the window that saves when asked, its Distribute; otherwise the
// department and first windows rewrite its TOTAL row and untick its recompute box, and the
// window that saves when asked enables its Save and Part 3 and 4 (it asks its save question
// before).
struct SlashingCloseEffect {
    enum class Kind { Nothing, Lock, UnlockSaveAndPrint, RewriteTotals };
    Kind kind = Kind::Nothing;
    // With Lock: Distribute is locked too.
    bool lockDistribute = false;
};
SlashingCloseEffect slashingCloseEffect(const SlashingClose& close, const QString& window);

// Whether a category's post reaches a computation window at all (positions "2" and "3").
bool slashingPostsPosition(const QString& position);
// The computation window a post addresses: the one of the rules the claim is computed under,
// never a case-rate window (its grid follows when the slashing window closes).
QString slashingPostWindow(const QString& patientType, bool newCircularPatient);
// The row of the charges grid a post writes (the in-patient grid has room and board first); 0
// for a position that posts nothing.
int slashingPostRow(const QString& position, const QString& patientType);
// What a post writes into that row: its insurer cell, and its patient cell (the row's Actual HB,
// `actualText`, less the insurer amount).
struct SlashingPostCells {
    QString insurer;
    QString patient;
};
SlashingPostCells slashingPostCells(const SlashingPost& post, const QString& actualText);

// A grid amount as the hand-back reads it: with its thousands separators, blank as 0.
double slashingCellValue(const QString& text);
// "###,###.00": 0 gives ".00", 0.5 ".50", 1234.5 "1,234.50".
QString slashingTotalText(double amount);
// The TOTAL cell of a column of the category rows.
QString slashingColumnTotal(const QStringList& cells);

}  // namespace computation

Q_DECLARE_METATYPE(computation::SlashingHandBack)
