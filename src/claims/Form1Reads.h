#pragma once

#include <QString>
#include <optional>

#include "data/RecordSet.h"

namespace data {
class Db;
}

// What Claim Form 1 reads and writes outside its save: the admitting category's description,
// and the member's confinements in other hospitals (read and deleted one at a time).
namespace claims::form1 {

// The description of an admitting category code; nothing when the code is not in the table.
std::optional<QString> admittingTypeDescription(data::Db& db, const QString& code);

// The member's confinements in other hospitals (member numbers compared without dashes), by
// their order: ConfinementPeriod, HospitalName, RoomAndBoard, Drugs, Others, ORFee,
// PhysicianFee, SurgeonFee, AnesFee, MemberNumber, OrderNum.
data::RecordSet readOtherHospitals(data::Db& db, const QString& memberNumber);

// Is a row stored under the member number and order number.
bool otherHospitalStored(data::Db& db, const QString& memberNumber, int orderNumber);

// Deletes the stored row and moves the member's rows after it up by one, through the last
// order number `lastOrder`, in one transaction.
void deleteOtherHospital(data::Db& db, const QString& memberNumber, int orderNumber, int lastOrder);

}  // namespace claims::form1
