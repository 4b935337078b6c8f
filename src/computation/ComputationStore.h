#pragma once

#include <QString>
#include <array>
#include <optional>

namespace data {
class Db;
}

namespace computation {

// What the computation windows read and write of a saved computation besides its save: the
// saved category amounts, whether one is saved, whether the claim went out, and the member type
// of the tentative rows.

// The saved insurer's amounts of a computation by category (room and board, drugs, others,
// O.R.; a missing amount is 0); none when no computation is saved.
std::optional<std::array<double, 4>> savedCategoryAmounts(data::Db& db, const QString& idNum);

// Whether a computation of the admission is saved.
bool computationSaved(data::Db& db, const QString& idNum);

// The RVS code a saved computation stores, with its relative units (an empty code and 0 units
// when it stores none) and the case type it was computed under ("" for none); nothing when no
// computation is saved.
struct StoredRvs {
    QString code;
    double units = 0;
    QString caseType;
};
std::optional<StoredRvs> storedRvs(data::Db& db, const QString& idNum);

// Whether a saved computation of the admission holds its doctors' fees (the doctors' grid opens
// with them, not with those of the claim form).
bool computationStoresDoctors(data::Db& db, const QString& idNum);

// Whether the claim of the admission is on a transmittal.
bool claimTransmitted(data::Db& db, const QString& idNum);

// The slashing work rows a computation deletes: none, every one, or those other than the
// pharmacy's.
enum class WorkRowDeletion { None, All, ExceptPharmacy };
// Deletes the admission's slashing work rows as planned, their version moved on in the name of
// `user` (computation/LineVersions.h).
void deleteSlashingWorkRows(data::Db& db, const QString& idNum, WorkRowDeletion deletion,
                            const QString& user);

// Keeps the member type and the Maximize box with the tentative rows of the admission.
void keepTentativeMemberType(data::Db& db, const QString& idNum, int memberType, bool maximize);

}  // namespace computation
