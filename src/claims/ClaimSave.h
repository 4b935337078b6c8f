#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "claims/ClaimInput.h"
#include "claims/EntryRules.h"
#include "data/RowVersions.h"

namespace data {
class Db;
}
namespace outside {
class ClaimRecord;
}

namespace claims {

// What the clerk asked for besides the entries: why the claim is written and, for a print,
// whether the claim leaves the unprinted list (asked before the save).
struct SaveRequest {
    SavePurpose purpose = SavePurpose::Save;
    bool markForm2Printed = false;
    // The claim header's version read when the window opened the claim: the save refuses
    // (data::RowChanged, nothing written) when another workstation saved it since. None: the
    // caller has no opened version (not checked).
    std::optional<data::rowVersions::Opened> opened;
    // The version of the claim's doctors read when the window filled its doctors grid: the save
    // rewrites every doctor row of the claim form, so it refuses (data::RowChanged, nothing
    // written) when a computation or a doctor-type change saved them since. None: not checked.
    std::optional<data::rowVersions::Opened> openedDoctors;
};

// What a save stored only in part: entries that have no row to go to yet, one text each.
struct SaveOutcome {
    QStringList notStored;
};

// Refuses (data::ValueRefused, nothing written) what refuseClaim refuses, then writes the claim
// in one transaction: the claim record (the record opened with the claim,
// given the entries), the doctors, diagnoses, cardiologists, confinement information, consent,
// footer, codes, days, the patient's numbers and the audit rows; for a print also the print
// mark, the case-rate package ids and the unprinted-list mark. Throws (data::DbError, or the
// error of an entry that is no date or amount) with nothing written.
SaveOutcome saveClaim(data::Db& db, const EntryRules& rules, const ClaimInput& input,
                      outside::ClaimRecord& record, const SaveRequest& request = {});

// The entries copied into the claim record, as its save writes them.
void copyIntoRecord(const ClaimInput& input, const EntryRules& rules, outside::ClaimRecord& record);

// The member number without its dashes.
QString withoutDashes(const QString& text);

}  // namespace claims
