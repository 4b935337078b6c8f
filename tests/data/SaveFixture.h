#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "data/RowVersions.h"

namespace data {
class Db;
}

// One in-patient claim, "2002", whose claim save writes the hospital's Davrelon and Patient_Data
// files and whose case-rate computation save writes Davrelon, Patient_Data and Billing: for the
// tests of saves seen from outside the program (a crash, a second process).
namespace testing_support::save_fixture {

inline const QString kIdNum = QStringLiteral("2002");

// A workstation's session on the hospital's databases at location (a process of its own): the
// shared state reset, the employee E100 logged in.
std::shared_ptr<data::Db> openSession(const QString& location);

// The claim with a bill, a slashed item and a patient record the saves update, and its
// physician D1 in both doctor tables: actual fee 664, the insurer's 250, the patient's 414.
void insert(data::Db& db);
// The physician's fees as insert() stores them, in both doctor tables.
void resetDoctorFees(data::Db& db);
// The clerk's claim save (the session's claim record loaded first), the patient's last name as
// given, the physician's fees as stored (664, 250, 414); with the versions the window read when
// it opened the claim (the claim header's and the doctors').
void saveClaim(data::Db& db, const QString& lastName,
               const std::optional<data::rowVersions::Opened>& opened = std::nullopt,
               const std::optional<data::rowVersions::Opened>& openedDoctors = std::nullopt);
// The in-patient case-rate computation's save, the physician's fees raised to 5,000 with the
// insurer's 1,234.50; with the versions the window read (the computation's and the doctors').
void saveComputation(data::Db& db,
                     const std::optional<data::rowVersions::Opened>& opened = std::nullopt,
                     const std::optional<data::rowVersions::Opened>& openedDoctors = std::nullopt);

}  // namespace testing_support::save_fixture
