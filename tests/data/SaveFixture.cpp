/*
 * Sets up one stored claim, number 2002, and runs the claim save and the computation save over it
 * with fixed input, so that tests can compare what the saves do. openSession comes first, as it
 * resets the global state and installs the user session; insert then stores the rows, and only
 * after that can the saves find their claim. The figures and dates in the save inputs repeat those
 * of the stored rows, so a change in one place usually needs the same change in the other. The
 * optional opened versions are handed on to the saves as they come.
 */
#include "SaveFixture.h"

#include <QDateTime>
#include <stdexcept>

#include "LookupDb.h"
#include "claims/ClaimInput.h"
#include "claims/ClaimSave.h"
#include "claims/EntryRules.h"
#include "computation/CaseRateSave.h"
#include "computation/ComputationSave.h"
#include "data/Db.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"

namespace testing_support::save_fixture {

std::shared_ptr<data::Db> openSession(const QString& location) {
    // Reset before the new session is installed, so that nothing left by an earlier test stays in
    // the globals.
    state::resetGlobals();
    auto db = std::make_shared<data::Db>(location);
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(db, QStringLiteral("E100"));
    outside::components().objUserSession = session;
    // The caller gets the same connection the session was given, so its rows and the session's
    // reads meet in one place.
    return db;
}

// An in-patient claim with a bill, a slashed item and a patient record the saves update.
void insert(data::Db& db) {
    // Discharge is two days later, on 6 March; saveClaim enters the same two dates and 2 days.
    const QDateTime admitted(QDate(2024, 3, 4), QTime(9, 15));
    testing_support::insertRow(
        db, "Patient_Data.tbMaster",
        {{"HospNum", "H7"}, {"LastName", "SANTOS"}, {"Own_PHICMemberNumber", "0101"}});
    testing_support::insertRow(db, "Patient_Data.tbPatient",
                               {{"IDNum", "2002"},
                                {"HospNum", "H7"},
                                {"AccountNum", "7001"},
                                {"isAdjust", 1},
                                {"AdmDate", admitted},
                                {"DcrDate", admitted.addDays(2)}});
    testing_support::insertRow(db, "Davrelon.tbMedPatient",
                               {{"IDNum", "2002"},
                                {"HospNum", "H7"},
                                {"AdmDate", admitted},
                                {"DcrDate", admitted.addDays(2)},
                                {"MemberType", "1"},
                                {"LastName", "SANTOS"}});
    testing_support::insertRow(
        db, "Billing.tbBillDailyBill",
        {{"IDNum", "2002"}, {"ItemID", "RM"}, {"RevenueID", "RA"}, {"Amount", 3000}});
    testing_support::insertRow(
        db, "Billing.tbBillDailyBill",
        {{"IDNum", "2002"}, {"ItemID", "AMOX"}, {"RevenueID", "PH"}, {"Amount", 2500}});
    testing_support::insertRow(db, "Davrelon.Davre_DumpCompensable",
                               {{"IDNum", "2002"},
                                {"UserID", "E100"},
                                {"Code", "AMOX"},
                                {"RevenueID", "PH"},
                                {"Position", "2"},
                                {"Amount", 2500},
                                {"isCompensable", 1}});
    testing_support::insertRow(db, "Davrelon.tbMedDoctors",
                               {{"IDNum", "2002"}, {"DocType", "P"}, {"DocCode", "D1"}});
    testing_support::insertRow(db, "Davrelon.tbMedActualDoctor",
                               {{"IDNum", "2002"}, {"DoctorID", "D1"}, {"DocType", "P"}});
    // Has to come last: it only updates, so without the two doctor rows above it would change
    // nothing.
    resetDoctorFees(db);
}

// Puts the physician's fees back to a known start, so that a test can run another save after one
// that changed them. The parts add up: 250 + 414 = 664. Both tables are set, as each holds its own
// copy of the fees.
void resetDoctorFees(data::Db& db) {
    db.execute(
        "UPDATE Davrelon.tbMedDoctors SET ActualPF = 664, DavrelonPF = 250, PatientPF = "
        "414 WHERE IDNum = '2002' AND DocType = 'P'");
    db.execute(
        "UPDATE Davrelon.tbMedActualDoctor SET ActualPF = 664, DavrelonPF = 250 WHERE "
        "IDNum = '2002' AND DoctorID = 'D1'");
}

void saveClaim(data::Db& db, const QString& lastName,
               const std::optional<data::rowVersions::Opened>& opened,
               const std::optional<data::rowVersions::Opened>& openedDoctors) {
    outside::ClaimRecord record;
    // Stops the test here when the claim was not inserted, rather than saving from a record that
    // was never filled.
    if (!record.Load("2002")) {
        throw std::runtime_error("the claim did not load");
    }
    claims::ClaimInput in;
    in.patient.idNum = "2002";
    in.patient.hospNum = "H7";
    in.patient.lastName = lastName;
    in.patient.firstName = "LUZ";
    in.patient.ownPin = "01-0202";
    // The number as it was stored by insert, beside a different one now entered, so the save sees
    // a changed member number.
    in.patient.loadedOwnPin = "0101";
    in.patient.admissionDate = QDate(2024, 3, 4);
    in.patient.dischargeDate = QDate(2024, 3, 6);
    in.patient.caseType = "O";
    in.patient.days = "2";
    in.member.memberNumber = "19-0000-7777";
    in.checker = "E100";
    // The doctors grid: the physician's row (row 1) as stored, the other rows empty.
    for (int r = 0; r < 17; ++r) {
        // Every row needs its eight cells before row 1 is replaced below, since assigning to a row
        // that does not exist is out of range.
        in.doctors.rows << QStringList(8, QString());
    }
    // Cells 3 to 5 repeat the fees set by resetDoctorFees.
    in.doctors.rows[1] = QStringList{"", "D1", "", "664.00", "250.00", "414.00", "", ""};
    claims::EntryRules rules;
    // The input fills only some of a claim's entries, so the check for required ones is turned
    // off.
    rules.checksRequiredEntries = false;
    rules.employeeCode = "E100";
    rules.employeeName = "CLERK";
    claims::SaveRequest request;
    request.opened = opened;
    request.openedDoctors = openedDoctors;
    claims::saveClaim(db, rules, in, record, request);
}

void saveComputation(data::Db& db, const std::optional<data::rowVersions::Opened>& opened,
                     const std::optional<data::rowVersions::Opened>& openedDoctors) {
    computation::CaseRateSaveInput in;
    in.idNum = in.recordIdNumber = "2002";
    in.recordHospNum = "H7";
    in.employeeCode = "E100";
    // In each column the actual charge is the insurer's part plus the patient's: 3000 = 2000 +
    // 1000 and 2500 = 2000 + 500. The first two match the stored bill lines, and the insurer's
    // parts add up to the 4000 given as total and as first case amount.
    in.actual = {"3000.00", "2500.00", "0.00", "0.00"};
    in.insurer = {"2000.00", "2000.00", "0.00", "0.00"};
    in.patient = {"1000.00", "500.00", "0.00", "0.00"};
    in.insurerTotal = "4000.00";
    // Copied from the figures above, so those must be set first. The second package is zero, which
    // leaves the whole insurer's part to the first.
    in.packageActual = in.actual;
    in.packageFirst = in.insurer;
    in.packageSecond = {"0", "0", "0", "0"};
    in.packagePatient = in.patient;
    in.firstICDRVS = "J18.9";
    in.firstCaseAmount = "4000";
    in.caseType = "O";
    in.memberType = 2;
    in.totalActualPF = in.firstPF = in.secondPF = "0";
    // The same doctor as in the stored rows but with other fees, so this save has something to
    // change.
    in.doctors = {{"D1", "5000.00", "1234.50", "1234.50", "0", "P"}};
    computation::CaseRateSavePolicy policy;
    policy.site = state::siteProfileFor("XWF");
    policy.allowSlashing = true;
    policy.slashingForm = "2";
    computation::ComputationSavePolicy save = computation::caseRateSavePolicy(policy, in);
    // The versions and the user are set on the policy built from the input, because the input
    // itself is not given them.
    save.opened = opened;
    save.openedDoctors = openedDoctors;
    save.user = QStringLiteral("E100");
    computation::saveComputation(db, save);
}

}  // namespace testing_support::save_fixture
