// The claim of a case-rate computation window, in-patient or out-patient, on either engine: what
// the tests of a case rate's shares in those windows start from.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <tuple>

#include "../common/LookupDb.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Instances.h"

namespace window_steps {

// An admission of 10 to 14 March 2024 (claim 1001) or a visit of 10 March 2024 (claim 0007B),
// unbilled; the benefit schedule in force (Ordinary: drugs 2,700, others 1,600), the first
// slashing window, and the case rate A91 (package 7: 10,000, of which 3,000 the doctors' fee: the
// hospital's 7,000) in the picker's list. The parameter: the engine, and whether the claim is the
// visit's (frmMedComputationOPACR) or the admission's (frmMedComputationACR).
class CaseRateClaimTest
    : public testing_support::PickerTest,
      public ::testing::WithParamInterface<std::tuple<testing_support::Backend, bool>> {
  protected:
    testing_support::Backend backend() const override { return std::get<0>(GetParam()); }
    bool outPatient() const { return std::get<1>(GetParam()); }
    const char* window() const {
        return outPatient() ? "frmMedComputationOPACR" : "frmMedComputationACR";
    }
    const char* id() const { return outPatient() ? "0007B" : "1001"; }
    int categories() const { return outPatient() ? 3 : 4; }

    void SetUp() override {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        computationSettings("ABC");
        state::settings().blnAllowSlashing = true;
        state::settings().strSlashingForm = "1";
        state::hospital().blnAllowUserVerification = false;
        if (outPatient()) {
            insertVisit(db(), QDate(2024, 3, 10));
        } else {
            insertConfinement(db(), "1001", QDateTime(QDate(2024, 3, 10), QTime()),
                              QDateTime(QDate(2024, 3, 14), QTime()));
        }
        insertScheduleRates(db(), !outPatient());
        insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});  // the member type list
        insert("Davrelon.tbMed_MedicalCaseRates",
               {{"ICDCode", "A91"}, {"Description", "DENGUE"}, {"PackageID", 7}, {"Status", 1}});
    }

    // The claim's window opened afresh with `steps` run in it; whether it was saved.
    bool open(const std::function<void(QDialog&)>& steps) {
        ui::Instances::unloadAll();
        messages.clear();
        return openComputation(dialogs, window(), id(), steps);
    }
};

// The name of a case-rate window's claim of the parameter: the engine, then "InPatient" or
// "OutPatient".
inline std::string caseRateClaimName(
    const ::testing::TestParamInfo<std::tuple<testing_support::Backend, bool>>& p) {
    return testing_support::backendName(std::get<0>(p.param)) +
           (std::get<1>(p.param) ? "OutPatient" : "InPatient");
}

}  // namespace window_steps
