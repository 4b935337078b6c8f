#pragma once

#include "LookupDb.h"
#include "data/Db.h"
#include "ui/Instances.h"

namespace payments_test {

// Admission 5005 of O'BRIEN & <SONS>, NIÑO (admitted 01/02/2024 08:00, discharged 01/05/2024
// 10:00, member number 190-5005): a name with an apostrophe, an ampersand, angle brackets and
// Ñ, which the vouchers and letters show and print as it stands.
inline void insertAwkwardNamePatient(data::Db& db) {
    using testing_support::at;
    testing_support::insertRow(db, "Davrelon.tbMedPatient",
                               {{"IDNum", "5005"},
                                {"LastName", "O'BRIEN & <SONS>"},
                                {"FirstName", "NIÑO"},
                                {"AdmDate", at(2024, 1, 2, 8)},
                                {"DcrDate", at(2024, 1, 5, 10)},
                                {"MemberNumber", "190-5005"}});
}

// A payment window's tests on each backend, admission 5005 above in the database; the windows
// are closed after each test.
class AwkwardNamePatientTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        insertAwkwardNamePatient(db());
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        BackendTest::TearDown();
    }
};

}  // namespace payments_test
