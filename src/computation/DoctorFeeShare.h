// A doctor's fee in three parts: what the doctor charged (the actual fee), what the insurer pays
// of it and what is left to the patient; and the doctors' order. One rule for every window that
// stores them: claim entry's doctors tab and the computation windows' save.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "ui/values/Money.h"

namespace computation {

// The patient's share of a doctor's fee: the actual fee less the insurer's fee, never below 0.
ui::Money patientShareOfFee(ui::Money actual, ui::Money insurer);

// A doctor's fee row as it was stored before a save: the actual fee, the insurer's fee and the
// patient's share (none when the row holds none).
struct StoredFeeShares {
    ui::Money actual;
    ui::Money insurer;
    std::optional<ui::Money> patient;
};

// The patient's share a save stores with a doctor's new fees. A share that was the rest of the
// stored fee (actual less insurer, to the cent) follows the new fees; a share that differed (a
// discount, a share typed in claim entry) is kept; a row without a share and a new row
// (`stored` none) get the rest of the new fee. Never below 0.
ui::Money keptPatientShare(const std::optional<StoredFeeShares>& stored, ui::Money actual,
                           ui::Money insurer);

// A doctor billed once for several roles: the rows of his roles (their actual fees, in grid
// order) share his fee so that they add up to it. The row `fixed` (where given) keeps its part
// and the others share what it leaves, each keeping its part as far as that covers it from the
// last row up, the first of them taking the rest. Nothing when the fixed part is more than the
// fee.
std::optional<std::vector<ui::Money>> rolePartsOfFee(ui::Money fee, std::vector<ui::Money> parts,
                                                     std::optional<std::size_t> fixed);
// The part of a role added for a doctor whose other roles hold `others`: what his fee leaves of
// them, never below 0.
ui::Money addedRolePart(ui::Money fee, const std::vector<ui::Money>& others);

// A doctor's place among the computation's doctors as stored: the doctor, the role and the
// order number (none when the doctor was given none).
struct StoredDoctorPlace {
    QString doctor;
    QString role;
    std::optional<int> order;
};

// A doctor row the save stores: the doctor and the role.
struct DoctorRowKey {
    QString doctor;
    QString role;
};

// The order number each row keeps: the stored row of the same doctor and role, else the
// doctor's stored row whose role changed (one not taken by another row); a doctor new to the
// computation comes after the others (the highest order given so far plus one), or has none
// when no stored doctor has an order.
std::vector<std::optional<int>> keptDoctorOrder(const std::vector<StoredDoctorPlace>& stored,
                                                const std::vector<DoctorRowKey>& rows);

}  // namespace computation
