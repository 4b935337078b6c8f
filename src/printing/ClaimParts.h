#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "data/RecordSet.h"

namespace ui {
class MainSelection;
}

namespace printing {

// How one print of a claim's parts (Forms III and IV, the claim signature form) goes: the
// viewer kind and variant, the copies, whose work rows the report reads.
struct PartsPrint {
    // The kind of the first viewer (or, with secondViewer, of the second).
    int whatReport = 73;
    // The variant, set when above 0.
    int reportType = 0;
    bool secondViewer = false;
    // The server fills the claim's charge summary first (the work-table procedures).
    bool prepareWorkTables = false;
    // The work rows of the logged-in user, not of the user who saved the computation.
    bool loggedInUser = false;
    // 1 in-patient, 2 out-patient; 0 takes it from the number (a number is an in-patient's).
    int patientType = 0;
    // Copies: one, or one per physician of the claim with its doctor positions; a single copy
    // then also gets the second surgeon's position 5 when secondSurgeon is set.
    bool perPhysician = false;
    bool secondSurgeon = false;
};

// The claim's charges by category as the prints of its parts read them (the user's work rows),
// taken again by the claim record component: the bill's lines by category and the insurer's
// and patient's shares of the computation as now stored, so that a print after a save shows what
// the save stored, whichever window opened the claim and whatever it opened with. `patientKind` 1
// a confinement, 2 a visit; true when the bill has lines of the admission.
bool takeStoredCharges(const QString& idNum, const QString& user, int patientKind);

// An insurer amount of Davre_GetDeductionAndPF's row as the viewers get it: empty for no row,
// a null or 0, else "###,###,##0.00".
QString insurerAmountText(const data::RecordSet& totals, const char* column);
// The hospital number and room of an admission (room "OPD" for an out-patient visit): no row
// when it has no admission row.
data::RecordSet hospitalNumberAndRoom(const QString& idNum);

// The copies of a print for a claim with that many physicians: each copy's doctor positions as
// the viewer gets them (physician, surgeon, anesthesiologist, second surgeon; "" for a position
// the copy leaves as it was). A print without the doctors' blocks has one copy with none.
QList<QStringList> partsCopies(const PartsPrint& how, int physicians);

// Prints the parts of a computed claim: prepares and computes its charges, hands the viewer the
// insurer's totals, the hospital number and room, and shows it modally once per copy. Nothing
// for an empty number or a claim whose charges do not compute. status, when given, shows the
// progress in panel 1. Errors go to the caller; the pointer and status are restored.
void printClaimParts(const QString& idNum, const QString& patientName, const PartsPrint& how,
                     ui::MainSelection* status = nullptr);

// The complete claim signature form of a computed claim through the class library's report
// runner, a copy per physician with its doctor positions.
void printCompleteSignatureForm(const QString& idNum, ui::MainSelection* status = nullptr);

// The cells of the current row of the main window's current list that the claim-parts items
// read: the admission number (as shown) and the patient name; both "" on the Posted tab and
// without a row.
struct SelectedClaim {
    QString idNum;
    QString patientName;
};
SelectedClaim selectedClaim(ui::MainSelection& selection);

}  // namespace printing
