#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>

#include "ui/values/Money.h"

namespace claims {

// The doctors grid: four slots of each role, interleaved. Row r (1 to 16) holds role
// (r - 1) mod 4 and number (r - 1) div 4 + 1.
enum class DoctorRole { Physician = 0, Surgeon = 1, Cardiologist = 2, Anesthesiologist = 3 };
constexpr int DoctorSlotRows = 16;
constexpr int doctorRow(DoctorRole role, int number) {
    return 4 * (number - 1) + static_cast<int>(role) + 1;
}
constexpr DoctorRole roleOfRow(int row) {
    return static_cast<DoctorRole>((row - 1) % 4);
}
// The slot label in column 0 ("Physician 1", "Surgeon 1 " with its trailing blank, ...).
QString doctorSlotLabel(int row);

// The insurer's share of a doctor's actual fee: the confinement days times the daily rate of
// the case type, never more than the actual fee nor the ceiling of the case type. The case
// type is the index of the selected case option (0 "A" ordinary to 3 "D"); none selected
// (-1) takes the rate of "D". Rates: A 500 (ceiling 2000), B 600 (3600), C 700 (5600),
// D 800 (8000).
ui::Money doctorShare(ui::Money actual, double days, int caseOption);

// Where the doctor load puts one doctor of the stored doctor list. `counters` holds the next
// number of each role and advances for the doctor's role whatever happens; `isFree` tells
// whether a grid row still has no doctor. The typed table decides: "S"/"S2".."S4",
// "A"/"A2".."A4", "C"/"C2".."C4", "P2".."P4", and any other type a physician. A type whose
// counter the table does not list takes its own named slot when free, else its role's next
// free slot; nothing when its role is full (the caller names the doctor as not placed).
struct DoctorCounters {
    std::array<int, 4> next{1, 1, 1, 1};
};
template <typename IsFree>
std::optional<int> placeDoctor(const QString& docType, DoctorCounters& counters,
                               const IsFree& isFree);

// The role a stored doctor type stands for, and its named slot number (1 for "S", 3 for "C3").
DoctorRole doctorTypeRole(const QString& docType);
std::optional<int> tabledDoctorRow(const QString& docType, int counter);
int namedDoctorNumber(const QString& docType);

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
