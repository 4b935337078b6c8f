#pragma once

#include <QString>
#include <array>

#include "computation/OutPatientComputation.h"
#include "computing/ComputationKit.h"
#include "computing/DoctorFeePanel.h"

class QComboBox;
class QLabel;

namespace outside {
class EntryGrid;
class PatientVisit;
}  // namespace outside

// What both out-patient computation windows (before case rates and under case rates) do alike
// with the visit's charges grid, header, benefit schedule, relative units and doctors' fees.
// The charges grid has the rows Drugs, Xray/Lab/Others, O.R. and TOTAL: and the columns
// Category, Actual HB, the insurer's share, Patient and Actual.
namespace computing {

class ComputationWindow;

// The out-patient visit the window opened.
outside::PatientVisit& openedOutPatientVisit();

// Lays out an out-patient grid of the three categories and the total row: `cols` columns under
// `heading`, the category captions, widths (the first twice the others, columns beyond the
// fifth hidden), Actual HB and Actual read-only, amount columns (the patient's share in
// `patientColumn`, makeChargeAmountColumns), 12 characters of entry.
void layOutOutPatientGrid(outside::EntryGrid& grid, int cols, const QString& heading,
                          int patientColumn);

// The header captions: name (behind one blank), account company, visit number, registration
// date and age. False, the captions empty, when the visit cannot be opened.
bool loadOutPatientHeader(const std::array<QLabel*, 5>& labels, const QString& idNum);

// The visit's billed charges (Actual HB) and claimable charges (Actual, groups "2" to "4") of
// the three categories.
void loadOutPatientCharges(outside::EntryGrid& grid, const QString& idNum);

// The grid's cells as the core reads them, and written back (only cells that changed).
computation::OutPatientCharges outPatientCells(const outside::EntryGrid& grid);
void writeOutPatientCells(outside::EntryGrid& grid, const computation::OutPatientCharges& rows);

// Loads the benefit schedule in force for case type `code` ("O" when empty), the member type of
// the visit (`numberCaption`) and its registration date (`dateCaption`); false when none is.
bool loadOutPatientRates(const QString& code, const QString& numberCaption,
                         const QString& dateCaption);

// The insurer's and the patient's cells of the three categories from the schedule loaded by
// loadOutPatientRates (no case type chosen: no limits), O.R. by the band of `ruvCaption`.
void applyLoadedOutPatientRates(outside::EntryGrid& grid, const QString& code,
                                const QString& ruvCaption);

// The O.R. row (3) of the grid as the schedule of case type `code` fills it for the relative
// units of `ruvCaption` (loadOutPatientRates, the O.R. cell of applyLoadedOutPatientRates):
// its insurer's and Patient cells; nothing when no case type is chosen or no schedule is in
// force.
std::optional<computation::ScheduleRowShares> outPatientOperatingRoom(
    const outside::EntryGrid& grid, const QString& code, const QString& numberCaption,
    const QString& dateCaption, const QString& ruvCaption);

// The benefit schedule's amounts of case type `code` for the visit (loadOutPatientRates, then
// with `roomOnly` false applyLoadedOutPatientRates), with the progress text while it computes;
// nothing when no schedule is in force.
void scheduleOutPatientAmounts(outside::EntryGrid& grid, const QString& code,
                               const QString& numberCaption, const QString& dateCaption,
                               const QString& ruvCaption, bool roomOnly);

// The saved computation's insurer and patient amounts of the three categories (the RVS stays
// the window's).
void showSavedOutPatientAmounts(outside::EntryGrid& grid);

// After slashing: the drugs and others insurer cells held to the loaded schedule's ceilings and
// the lowered Actual amounts.
void capSlashedOutPatientShares(outside::EntryGrid& grid);

// The charges grid brought back into balance after a change: with a package chosen the insurer
// cell of the current row copied into its Actual cell; the totals row; where the hospital
// computes the patient's share, each Patient cell as Actual HB less the insurer's share and the
// Patient total following at once.
void recomputeOutPatientGrid(outside::EntryGrid& grid, bool packageChosen);

// Issues a credit memo on the grids: the insurer's shares kept (room and board 0, drugs,
// others, O.R.) and written into Actual, the insurer's cells "0.00", the patient carrying the
// bill, and no doctor's fee claimed from the insurer.
std::array<double, 4> issueOutPatientCreditMemo(outside::EntryGrid& charges,
                                                outside::EntryGrid& doctors);

// Each category's Patient cell as its Actual HB less the insurer's share (patientShareFromBill).
void patientSharesFromBill(outside::EntryGrid& grid);
void patientShareFromBill(outside::EntryGrid& grid, int row);

// The insurer's fees of the surgeon and anesthesiologist rows by the relative units of `ruv`.
void computeOutPatientFees(DoctorFeePanel& doctors, const QLabel& ruv);

// The amount of the relative units of `ruv` by the hospital's PCF into `amount`.
void showOutPatientRuvAmount(const QLabel& ruv, QLabel& amount);

// The visit's automatic RVS code and relative units into their labels, with their amount; false
// (the labels kept) when the visit has none.
bool showOutPatientRUV(const QString& idNum, QLabel& rvs, QLabel& ruv, QLabel& amount);

// showOutPatientRUV, then the fees of its units for the doctors who have none yet (a fee stored
// with the computation or entered stays); false (the labels and fees kept) when the visit has
// none.
bool loadOutPatientRUV(const QString& idNum, QLabel& rvs, QLabel& ruv, QLabel& amount,
                       DoctorFeePanel& doctors);

// Was the visit's bill closed in time: false, after saying so, when it was closed before the
// server's date (no row: false without a message).
bool outPatientBillOnTime(const QString& idNum);

// The role menu of the out-patient doctors' grid: two slots of each role, the refusals, and the
// fixed fees of a hospital ruling fees by days (by the relative units of `ruv`).
void setOutPatientRoles(DoctorFeePanel::Rules& rules, const QLabel& ruv);

// "Slashing": opens the slashing window of the hospital's setting for the visit (`header` its
// number as shown) with the case type and the member type of `memberTypes` (the first chosen
// when none is and the window asks for one), after deleting the work rows it starts afresh
// from; the window's hand-back is taken by `opener` as it closes. True when the grid is to
// follow what was slashed (the window was not only viewed).
bool openOutPatientSlashing(ComputationWindow& opener, const QString& idNum, const QString& header,
                            const QString& caseType, bool recomputeTicked, QComboBox& memberTypes);

// The claimable amounts of the three categories read again into the Actual column.
void reloadOutPatientActual(outside::EntryGrid& grid, const QString& idNum);

// The tentative work rows' amounts of the visit: Actual HB, insurer and Patient columns with a
// room and board of 0.
TentativeAmounts outPatientTentativeAmounts(const outside::EntryGrid& grid);

// A report of the visit for the viewer: kind and sub-kind, with the patient's name as shown.
void showOutPatientReport(int kind, int reportType, const QString& idNum,
                          const QString& patientName);

}  // namespace computing
