#pragma once

#include <QString>
#include <optional>

#include "data/RecordSet.h"
#include "ui/values/Money.h"

namespace data {
class Db;
}

// What the computation windows read while they open, pick case rates and print, each a fixed
// statement with the admission number (or package number) bound.
namespace computation {

// The flags of a saved computation: the PTB choice ("Y" when none is saved), the Maximize and
// cataract boxes, and the ICD or RVS codes of its first and second case rate ("" when none).
struct SavedFlags {
    QString ptb;
    bool maximize = false;
    bool cataract = false;
    QString firstICDRVS;
    QString secondICDRVS;
};
std::optional<SavedFlags> savedComputationFlags(data::Db& db, const QString& idNum);

// The slashing work rows of the admission's billed items (Davre_Compensable) removed, their
// version moved on in the name of `user` (computation/LineVersions.h).
void deleteCompensableRows(data::Db& db, const QString& idNum, const QString& user);

// The amount allocated to the admission's items outside room and board.
ui::Money allocatedBeyondRoomAndBoard(data::Db& db, const QString& idNum);

// A case-rate package by its number: Package, PackageID, Amount, PF, IsAllowSlashing and
// isZBenefit (no row when there is no such case rate).
data::RecordSet caseRatePackage(data::Db& db, qint64 packageId);
// A second case rate's shares of its package: Package, PackageID, Hospital (from the
// room-and-board amount when the hospital takes the whole, else from the package amount), PF
// (likewise from the fee or the amount), IsAllowSlashing and isZBenefit.
data::RecordSet secondCaseRateShares(data::Db& db, qint64 packageId);
// The doctors' fee of a case-rate package; none when there is no such case rate.
std::optional<double> caseRatePackageFee(data::Db& db, qint64 packageId);

// The doctor's professional fee billed on the admission (the bill's doctors' fee lines, revenue
// 'MD', of the doctor's code), or none when the bill has no line of the doctor. A doctor who
// holds several roles of the claim is billed once for them.
std::optional<ui::Money> billedDoctorFee(data::Db& db, const QString& idNum, const QString& doctor);

// The professional fee of the case rates of the admission's saved computation, as the
// computation windows give it: each case rate's fee (the second its share of the package) times
// its multiplier; none when the admission is not computed or its computation has no case rate.
std::optional<ui::Money> computedCaseRatesFee(data::Db& db, const QString& idNum);

// The hospital number and the room of an admitted patient, or the hospital number of an
// out-patient visit (its room reads "OPD"); none when the admission is not on file.
struct PatientPlace {
    QString hospNum;
    QString room;
};
std::optional<PatientPlace> admittedPatientPlace(data::Db& db, const QString& idNum);
std::optional<PatientPlace> outPatientPlace(data::Db& db, const QString& idNum);

}  // namespace computation
