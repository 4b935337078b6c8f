#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>

#include "claims/Era.h"
#include "ui/values/Money.h"

namespace claims {

// The doctors grid: slots of each role, interleaved by number. In the grid of four rows per
// number, row r (1 to 16) holds role (r - 1) mod 4 and number (r - 1) div 4 + 1; in the grid of
// three (no cardiologists) physician n sits on row 3n - 2, surgeon n on 3n - 1 and
// anesthesiologist n on 3n, rows 1 to 12 labelled and rows 13 to 15 a fifth doctor of each role
// that the claim never keeps.
enum class DoctorRole { Physician = 0, Surgeon = 1, Cardiologist = 2, Anesthesiologist = 3 };
constexpr int DoctorSlotRows = 16;
constexpr int doctorRowsPerNumber(DoctorGrid grid) {
    return grid == DoctorGrid::ThreePerNumber ? 3 : 4;
}
// The grid's rows with the header row: 17, or 16 in the grid of three.
constexpr int doctorGridRows(DoctorGrid grid) {
    return grid == DoctorGrid::ThreePerNumber ? 16 : 17;
}
// The labelled rows: 16, or 12 in the grid of three.
constexpr int doctorLabelledRows(DoctorGrid grid) {
    return 4 * doctorRowsPerNumber(grid);
}
// The row of a role's number; 0 (the header row) for a cardiologist in the grid of three.
constexpr int doctorRow(DoctorRole role, int number, DoctorGrid grid = DoctorGrid::FourPerNumber) {
    if (grid == DoctorGrid::FourPerNumber)
        return 4 * (number - 1) + static_cast<int>(role) + 1;
    if (role == DoctorRole::Cardiologist)
        return 0;
    const int offset = role == DoctorRole::Anesthesiologist ? 2 : static_cast<int>(role);
    return 3 * (number - 1) + offset + 1;
}
constexpr DoctorRole roleOfRow(int row, DoctorGrid grid = DoctorGrid::FourPerNumber) {
    if (grid == DoctorGrid::FourPerNumber)
        return static_cast<DoctorRole>((row - 1) % 4);
    constexpr DoctorRole roles[] = {DoctorRole::Physician, DoctorRole::Surgeon,
                                    DoctorRole::Anesthesiologist};
    return roles[(row - 1) % 3];
}
constexpr int doctorNumberOfRow(int row, DoctorGrid grid = DoctorGrid::FourPerNumber) {
    return (row - 1) / doctorRowsPerNumber(grid) + 1;
}
// The slot label in column 0 ("Physician 1", "Surgeon 1 " with its trailing blank, ...); ""
// for the unlabelled rows of the grid of three.
QString doctorSlotLabel(int row, DoctorGrid grid = DoctorGrid::FourPerNumber);

// The role code of a labelled row ("P", "S2", "C3", ...: the letter of its role, with its number
// from 2 on); "" for a row of no role (the header row, the fifth doctors of the grid of three).
QString roleCodeOfRow(int row, DoctorGrid grid = DoctorGrid::FourPerNumber);
// The row of a role code ("P", "S2", ...; blanks around it and case aside); 0 when the grid has
// no row of it.
int rowOfRoleCode(const QString& role, DoctorGrid grid = DoctorGrid::FourPerNumber);

// The insurer's share of a doctor's actual fee: the confinement days times the daily rate of
// the case type, never more than the actual fee nor the ceiling of the case type, however many
// the days, and nothing for days at or below 0. The case type is the index of the selected case
// option (0 "A" ordinary to 3 "D"); none selected (-1) takes the rate of "D". Rates: A 500
// (ceiling 2000), B 600 (3600), C 700 (5600), D 800 (8000).
ui::Money doctorShare(ui::Money actual, double days, int caseOption);
// The insurer's share claim entry gives a doctor's fee as its Actual fee is entered. A claim
// with a computation keeps the share the row holds (`held`): the computation's figure for the
// doctor's role, which claim entry and the computation keep as one and which the Actual fee
// typed in the computation's grid never changes either. A claim not computed yet has no other
// figure than doctorShare's.
ui::Money enteredActualShare(ui::Money actual, ui::Money held, double days, int caseOption,
                             bool computed);

// Where the doctor load puts one doctor of the stored doctor list. `counters` holds the next
// number of each role and advances for the doctor's role whatever happens; `isFree` tells
// whether a grid row still has no doctor. The typed table decides. In the grid of four:
// "S"/"S2".."S4", "A"/"A2".."A4", "C"/"C2".."C4", "P2".."P4", and any other type a physician.
// In the grid of three: "S"/"S2".."S5", "A"/"A2".."A5", "P2".."P5", any other type (a
// cardiologist's too) a physician, a fifth or later untyped physician on row 13 while it is
// free; an out-patient visit's list (`visitList`) there tells only "S" and "A" from the
// physicians. A type whose counter the table does not list takes its own named slot when free,
// else its role's next free slot of numbers 1 to 4; nothing when its role is full (the caller
// names the doctor as not placed).
struct DoctorCounters {
    std::array<int, 4> next{1, 1, 1, 1};
};
template <typename IsFree>
std::optional<int> placeDoctor(const QString& docType, DoctorCounters& counters,
                               const IsFree& isFree, DoctorGrid grid = DoctorGrid::FourPerNumber,
                               bool visitList = false);

// The role a stored doctor type stands for, and its named slot number (1 for "S", 3 for "C3").
DoctorRole doctorTypeRole(const QString& docType, DoctorGrid grid = DoctorGrid::FourPerNumber,
                          bool visitList = false);
std::optional<int> tabledDoctorRow(const QString& docType, int counter,
                                   DoctorGrid grid = DoctorGrid::FourPerNumber,
                                   bool visitList = false);
int namedDoctorNumber(const QString& docType, DoctorGrid grid = DoctorGrid::FourPerNumber);

// The services text the doctor load gives a physician row without one: row 1 reads
// "DAILY VISIT mm/dd/yyyy-mm/dd/yyyy", the other physician rows the dates alone.
QString dailyVisitText(int row, const QDate& admitted, const QDate& discharged);

// Rows 1 to 5 of the charges grid, each with its actual charges, hospital claim and patient
// claim, and the total row.
struct ChargesGrid {
    std::array<std::array<ui::Money, 3>, 5> rows{};
    std::array<ui::Money, 3> totals{};
};
// A charges cell as an amount: a numeric text (thousands separators too) read whole, any
// other text by its leading number, the empty text 0; rounded to cents.
ui::Money chargeCellAmount(const QString& text);
// Whether a cell change recomputes the patient claim of rows 1 to 4, by the PTB answer, the
// cash-medicines box and the hospital settings.
bool computesPatientClaim(bool ptbYes, bool cashMedsTicked, bool allowDirectAutomaticCompute,
                          bool allowCashMeds, bool allowEntryAutomaticCompute);
// Recomputes the grid: with `computePatient` each of rows 1 to 4 gets patient claim = actual
// less hospital claim; the totals add rows 1 to 5 (row 5 left out when `withoutOutside`).
void recomputeCharges(ChargesGrid& grid, bool computePatient, bool withoutOutside);

}  // namespace claims

#include "claims/DoctorRules_impl.h"
