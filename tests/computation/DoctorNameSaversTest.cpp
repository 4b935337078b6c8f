// A doctor placed on the claim form is stored one way whichever save places him: his name as
// claim entry writes it ("Last, First Middle"), his TIN and his insurer number, all from the
// doctors' file. Each role of claim entry's grid (physicians, surgeons, anesthesiologists and
// cardiologists 1 to 4) is saved once by the computation's save, once by claim entry's and,
// where its rows keep the role, once by the direct filer's, on both engines, and the claim
// form's row of the role compared.
#include <gtest/gtest.h>

#include <QStringList>

#include "../claims/ClaimEntries.h"
#include "CaseRateSaveFixture.h"
#include "claims/ClaimSave.h"
#include "claims/DirectFiler.h"
#include "claims/DoctorRules.h"
#include "computation/DoctorTables.h"
#include "data/ClaimDoctorRows.h"
#include "data/Db.h"
#include "outside/ClaimRecord.h"

namespace {

using claims::DoctorRole;

// The computation's claim (CaseRateSaveFixture) made a claim claim entry saves too, and a doctor
// of the file whose parts carry blanks and a middle name, so that the stored forms differ where
// two saves build the name apart.
class DoctorNameSaversTest : public computation_test::CaseRateSaveFixture {
  protected:
    void SetUp() override {
        CaseRateSaveFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        insert("Build_File.tbcoDoctor", {{"DoctorID", "D9"},
                                         {"LastName", " DELA PAZ "},
                                         {"FirstName", "MARIA LUZ "},
                                         {"MiddleName", " REYES"},
                                         {"TIN", " 123-456-789 "},
                                         {"PhilHealthNum", "1200-0098-7654 "}});
        insert("Davrelon.tbMedMember", {{"MemberNumber", "19-0501-2345"},
                                        {"LastName", "DELA CRUZ"},
                                        {"FirstName", "JUAN"},
                                        {"Sex", "M"}});
        insert("Patient_Data.tbMaster", {{"HospNum", "H1"}, {"LastName", "DELA CRUZ"}});
        db().execute("UPDATE Patient_Data.tbPatient SET AdmDate = ?, DcrDate = ?",
                     {QDateTime(QDate(2024, 1, 2), QTime(8, 30)),
                      QDateTime(QDate(2024, 1, 5), QTime(14, 0))});
        db().execute(
            "UPDATE Davrelon.tbMedPatient SET AdmDate = ?, DcrDate = ?, LastName = "
            "'DELA CRUZ', FirstName = 'ANA', MemberNumber = '19-0501-2345'",
            {QDateTime(QDate(2024, 1, 2), QTime(8, 30)),
             QDateTime(QDate(2024, 1, 5), QTime(14, 0))});
        insert("Davrelon.tbMedClaim", {{"IDNum", "1001"}});
    }

    // Claim entry's entries of the claim, the doctor D9 in the grid's row `row` alone.
    static claims::ClaimInput entries(int row) {
        claims::ClaimInput in = testing_support::inPatientClaimEntries();
        in.diagnoses.rows = {{"", "Description", "ICD", "RVS", "Operation", "Date"},
                             {"", "APPENDICITIS", "K35.8"}};
        for (int r = 2; r < 21; ++r) {
            in.diagnoses.rows << QStringList();
        }
        in.charges.rows = {{}, {"", "1,000.00", "1000", "0"}};
        for (int r = 0; r < 17; ++r) {
            in.doctors.rows << QStringList();
        }
        // The name cell holds what the grid showed; the save takes the file's.
        in.doctors.rows[row] = {"", "D9", "as shown", "1000", "0", "1000", "VISITS", ""};
        return in;
    }

    static claims::EntryRules rules() {
        claims::EntryRules r;
        r.employeeCode = "E100";
        r.employeeName = "CLERK";
        return r;
    }

    // The claim form's row of the role: "name | TIN | insurer number", "none" without one.
    QString storedRow(const QString& role) {
        const data::RecordSet rs = db().open(
            "SELECT DoctorName, TinNumber, PHICNumber FROM Davrelon.tbMedDoctors WHERE IDNum = "
            "'1001' AND DocType = ? AND DocCode = 'D9'",
            {role});
        if (rs.recordCount() != 1) {
            return QStringLiteral("none");
        }
        return QStringLiteral("%1 | %2 | %3")
            .arg(rs.text("DoctorName"), rs.text("TinNumber"), rs.text("PHICNumber"));
    }
};

TEST_P(DoctorNameSaversTest, EverySaveStoresTheDoctorsNameOneWay) {
    const QString expected =
        QStringLiteral("DELA PAZ, MARIA LUZ REYES | 123-456-789 | 1200-0098-7654");
    const data::DoctorFileEntry file = data::doctorFileEntry(db(), "D9 ");
    EXPECT_EQ(QStringLiteral("%1 | %2 | %3").arg(file.name, file.tinNumber, file.phicNumber),
              expected);
    EXPECT_EQ(file.code, "D9");
    const struct {
        DoctorRole role;
        char letter;
    } kinds[] = {{DoctorRole::Physician, 'P'},
                 {DoctorRole::Surgeon, 'S'},
                 {DoctorRole::Anesthesiologist, 'A'},
                 {DoctorRole::Cardiologist, 'C'}};
    const QStringList roles = computation::entryGridRoles(true);
    ASSERT_EQ(roles.size(), 16);
    for (const auto& kind : kinds) {
        for (int number = 1; number <= 4; ++number) {
            const QString role = number == 1 ? QString(QLatin1Char(kind.letter))
                                             : QLatin1Char(kind.letter) + QString::number(number);
            SCOPED_TRACE(role.toStdString());
            ASSERT_TRUE(roles.contains(role));
            // The computation's save: the doctor added in the grid in the role.
            db().beginTransaction();
            computation::CaseRateSaveInput in = input();
            in.doctors = {{"D9", "1000", "0", "0", "0", role}};
            ASSERT_EQ(computation::saveCaseRateComputation(db(), policy(), in),
                      computation::SaveOutcome::Saved);
            const QString computed = storedRow(role);
            db().rollback();
            // Claim entry's save: the doctor typed in the role's row of the grid.
            db().beginTransaction();
            outside::ClaimRecord record;
            ASSERT_TRUE(record.Load("1001"));
            claims::saveClaim(db(), rules(), entries(claims::doctorRow(kind.role, number)), record);
            const QString entered = storedRow(role);
            db().rollback();
            // The direct filer's save, for the roles its ten rows keep.
            if (const std::optional<int> direct = claims::directDoctorRow(kind.role, number)) {
                db().beginTransaction();
                claims::DirectSaveRequest request;
                request.input = entries(1);
                request.input.doctors.rows = QList<QStringList>(11);
                request.input.doctors.rows[*direct] = entries(1).doctors.rows[1];
                request.employeeCode = "E100";
                outside::ClaimRecord directRecord;
                claims::saveDirectClaim(db(), request, directRecord);
                EXPECT_EQ(storedRow(role).toStdString(), expected.toStdString())
                    << "the direct filer's save";
                db().rollback();
            }
            EXPECT_EQ(computed.toStdString(), expected.toStdString()) << "the computation's save";
            EXPECT_EQ(entered.toStdString(), expected.toStdString()) << "claim entry's save";
        }
    }
}

INSTANTIATE_BACKENDS(DoctorNameSaversTest);

}  // namespace
