// A doctor's paid role in the computation window of every era, in-patient and out-patient, on
// both engines, driven by the clerk's keys: the paid surgeon taken off his row, or his row given
// to another doctor, is refused on Save in words naming the doctor, the role, the receipt and
// what is paid, the window open and nothing of either doctor table, the payments or the
// computation stored. A doctor added in the window stands on the claim form with his name, TIN
// and insurer's number, and the statement names him.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "../common/LookupDb.h"
#include "../common/Scripted.h"
#include "../common/StoredRows.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "claims/ClaimLoad.h"
#include "claims/DoctorRules.h"
#include "claims/EntryRules.h"
#include "computation/DoctorTables.h"
#include "data/DoctorMoney.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Settings.h"

namespace {

using namespace window_steps;

class PaidRoleEveryEra : public EveryEraTest {
  protected:
    QString id() const { return QString::fromLatin1(era().idNum); }
    bool caseRates() const { return QString::fromLatin1(era().window).endsWith("ACR"); }

    void SetUp() override {
        if (!setUpEra()) {
            return;
        }
        state::settings().blnAllowSplitCaseRate = true;
        state::hospital().blnAllowUserVerification = false;
        for (const auto& [code, last, tin, phic] :
             {std::tuple{"D1", "Reyes", "111-111", "PH-1"}, std::tuple{"D2", "Cruz", "", ""},
              std::tuple{"D4", "Santos", "444-444-444", "1200-4444-4"}}) {
            insert("Build_File.tbcoDoctor", {{"DoctorID", code},
                                             {"LastName", last},
                                             {"FirstName", "Jo"},
                                             {"TIN", tin},
                                             {"PhilHealthNum", phic}});
        }
        for (const StoredDoctor& s : {StoredDoctor{"D1", "P", 1, 7200, 250, 6950},
                                      StoredDoctor{"D2", "S", 2, 5400, 800, 4600}}) {
            insertStoredDoctor(db(), id(), s);
        }
        // The surgeon's fee paid by the insurer under one receipt, recorded for his role.
        db().execute(
            "UPDATE Davrelon.tbMedDoctors SET DoctorName = 'CRUZ, JO' WHERE DocCode = "
            "'D2'");
        insert("Davrelon.tbMedDoctorPayment", {{"IDNum", id()},
                                               {"DocCode", "D2"},
                                               {"DocType", "S"},
                                               {"ORNumber", "OR-4960"},
                                               {"Amount", 800}});
        if (era().outPatient) {
            insertVisitBill(db(), era().idNum, "D4", "MD", 3000);
        } else {
            insertBill(db(), era().idNum, "D4", "MD", 3000);
        }
    }
    // Every column of the claim's doctor rows, computation rows and payments, and the
    // computation's row.
    QList<QStringList> stored() {
        QList<QStringList> rows;
        for (const char* sql : {"SELECT * FROM Davrelon.tbMedDoctors WHERE IDNum = ?",
                                "SELECT * FROM Davrelon.tbMedActualDoctor WHERE IDNum = ?",
                                "SELECT * FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ?",
                                "SELECT * FROM Davrelon.tbMedActual WHERE IDNum = ?"}) {
            rows += testing_support::storedRows(db(), sql, {id()});
        }
        return rows;
    }
    void save(QDialog& d) {
        if (caseRates()) {
            click(d, "cmdsplit");
        }
        click(d, "cmdSave");
    }
};

// The surgeon's row taken off (his code erased), or given to another doctor (another code typed
// over his): refused naming him, his role, the receipt and the amount; nothing stored.
TEST_P(PaidRoleEveryEra, APaidRoleRemovedIsRefusedAndNothingStored) {
    const QString refusal = QStringLiteral(
        "Unable to save: the Surgeon role of Dr. CRUZ, JO (D2) is paid 800.00 under receipt "
        "OR-4960. A role with payments cannot be removed or given to another doctor; keep him in "
        "it, or cancel its payments first.");
    for (const bool anotherDoctor : {false, true}) {
        SCOPED_TRACE(anotherDoctor ? "another doctor typed over him" : "his code erased");
        const QList<QStringList> before = stored();
        const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
            auto& doctors = grid(d, "geDoctor");
            era().first(d, messages);
            ASSERT_EQ(doctors.TextMatrix(2, 0), "D2");
            // F2 on his code, all of it selected, and erased or typed over.
            clickCell(doctors, 2, 0);
            QTest::keyClick(doctors.viewport(), Qt::Key_F2);
            auto* editor = doctors.findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            if (anotherDoctor) {
                QTest::keyClicks(editor, "D4");
            } else {
                QTest::keyClick(editor, Qt::Key_Backspace);
            }
            QTest::keyClick(editor, Qt::Key_Return);
            ASSERT_EQ(doctors.TextMatrix(2, 0), anotherDoctor ? "D4" : "");
            const int shown = messages.count();
            save(d);
            ASSERT_GT(messages.count(), shown);
            EXPECT_EQ(messages.last().text, refusal);
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());
    }
}

// A doctor added by his code and given the role of Physician 2 is written on the claim form
// with the doctors' file's name, TIN and insurer's number; the statement's line names him.
TEST_P(PaidRoleEveryEra, ADoctorAddedStandsOnTheClaimFormWithHisNameAndNumbers) {
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        era().first(d, messages);
        click(d, "cmdAdd");
        typeInCell(doctors, 3, 0, "D4");
        ASSERT_EQ(doctors.TextMatrix(3, 0), "D4");
        chooseRole(d, 3, "mnuPhysician2");
        QCoreApplication::processEvents();  // the window's step after the role menu
        save(d);
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    const data::RecordSet row = db().open(
        "SELECT DoctorName, TinNumber, PHICNumber FROM Davrelon.tbMedDoctors WHERE "
        "IDNum = ? AND DocCode = 'D4'",
        {id()});
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(computation::doctorTablesDifference(db(), id()), QString());
    EXPECT_EQ(row.text("DoctorName"), "Santos, Jo");
    EXPECT_EQ(row.text("TinNumber"), "444-444-444");
    EXPECT_EQ(row.text("PHICNumber"), "1200-4444-4");
    QStringList named;
    for (const data::doctorMoney::Line& line : data::doctorMoney::linesOf(db(), id())) {
        named << line.code + "=" + line.name;
    }
    EXPECT_TRUE(named.contains("D4=Santos, Jo")) << named.join(" / ").toStdString();
    // Claim entry's grid opens with his name in the Physician 2 slot.
    const claims::ClaimInput entry = claims::loadClaim(db(), id(), claims::EntryRules{});
    const int slot = claims::doctorRow(claims::DoctorRole::Physician, 2);
    EXPECT_EQ(entry.doctors.at(slot, 1), "D4");
    EXPECT_EQ(entry.doctors.at(slot, 2), "Santos, Jo");
}

// A save that keeps every doctor in his role keeps each claim-form row's services, date, name and
// numbers as claim entry stored them, on every site's way of saving.
TEST_P(PaidRoleEveryEra, ASaveKeepsTheClaimFormsServicesAndDates) {
    db().execute(
        "UPDATE Davrelon.tbMedDoctors SET ServicePerformed = 'CUT', DatePerformed = ?, "
        "TinNumber = '222', PHICNumber = 'PH-2' WHERE IDNum = ?",
        {QDate(2024, 3, 11), id()});
    const auto kept = [this] {
        return testing_support::storedRows(
            db(),
            "SELECT DocType, DocCode, DoctorName, ServicePerformed, DatePerformed, TinNumber, "
            "PHICNumber, ORNumber, Payment FROM Davrelon.tbMedDoctors WHERE IDNum = ?",
            {id()});
    };
    const QList<QStringList> before = kept();
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        save(d);
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    EXPECT_EQ(testing_support::storedRowChanges(before, kept()), QString());
    EXPECT_EQ(computation::doctorTablesDifference(db(), id()), QString());
}

DAVRELON_EVERY_ERA(PaidRoleEveryEra);

}  // namespace
