// A stored claim saved again, or Claim Form 2 printed, from each era's entry window with nothing
// changed stores nothing new (the claim of StoredClaimFixture.h). Every column of the tables the
// saves write is compared, but for the stamps each save sets (the clerk who saved, the row
// version) and a print's filing mark. A new admission's claim keeps the discharge time the
// admission registered.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>
#include <tuple>

#include "EntryWindowFixture.h"
#include "StoredClaimFixture.h"
#include "StoredRows.h"
#include "data/Db.h"
#include "entry/ClaimEntryWindow.h"
#include "state/Hospital.h"
#include "ui/Windows.h"

namespace {

using testing_support::at;
using testing_support::Backend;
using testing_support::child;

// The tables the saves write, read whole, and the stamps left out.
const char* const kResaveTables[] = {
    "Davrelon.tbMedPatient",      "Davrelon.tbMedMember",    "Davrelon.tbMedEmployer",
    "Davrelon.tbMedRelationship", "Davrelon.tbMedDiagnosis", "Davrelon.tbMedClaim",
    "Davrelon.tbMedDoctors",      "Davrelon.tbMedActual",    "Davrelon.tbMedConfinementInfo",
    "Patient_Data.tbMaster",      "Patient_Data.tbPatient",  "Patient_Data.tbOutPatient",
};
// Each save sets who saved the claim and moves its row version and its doctors' version on.
const QStringList kSaveStamps{"EncoderID",          "RowVersion",        "RowVersionUser",
                              "RowVersionAt",       "DoctorsRowVersion", "DoctorsRowVersionUser",
                              "DoctorsRowVersionAt"};
// A print marks the claim filed, with who first printed it and when.
const QStringList kPrintStamps{"isFiled", "FiledBy", "FiledDate"};

class EntryResave : public testing_support::StoredClaimEntryTest {
  protected:
    // Every row of the written tables, the given stamps left out.
    std::map<QString, QList<QStringList>> reading(const QStringList& stamps) {
        std::map<QString, QList<QStringList>> out;
        for (const char* table : kResaveTables)
            out[QLatin1String(table)] = testing_support::storedRows(
                db(), QStringLiteral("SELECT * FROM %1").arg(table), {}, stamps);
        return out;
    }

    void expectUnchanged(const std::map<QString, QList<QStringList>>& before,
                         const std::map<QString, QList<QStringList>>& after) {
        QStringList moved;
        for (const auto& [table, rows] : before) {
            if (after.at(table) != rows)
                moved << table + QLatin1Char('\n') +
                             testing_support::storedRowChanges(rows, after.at(table));
        }
        EXPECT_TRUE(moved.isEmpty()) << moved.join('\n').toStdString();
    }
};

// The window shows what is stored, and a Save with nothing changed writes it back as it was.
TEST_P(EntryResave, SavedWithNothingChangedStoresNothingNew) {
    const auto before = reading(kSaveStamps);
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        EXPECT_EQ(w.patientPanel.cmbType->currentText(), "Senior Citizen") << "code 4";
        EXPECT_TRUE(w.patientPanel.optRel[1]->isChecked()) << "the member's spouse";
        EXPECT_EQ(w.memberTab.txtMemNumber->text().remove('-'), "1905012345");
        if (caseRate()) {
            EXPECT_TRUE(child<QRadioButton>(w, "optPat(0)")->isChecked()) << "a male member";
        }
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    expectUnchanged(before, reading(kSaveStamps));
}

// The type the clerk chooses is the claim's and the member's news: both rows take it.
TEST_P(EntryResave, AnotherMemberTypeChosenIsStoredOnTheClaimAndTheMember) {
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        w.patientPanel.cmbType->setFocus();
        QTest::keyClick(w.patientPanel.cmbType, Qt::Key_Down);
        ASSERT_EQ(w.patientPanel.cmbType->currentText(), "Others") << "code 5";
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    EXPECT_EQ(scalar("SELECT MemberType FROM Davrelon.tbMedPatient"), "5");
    EXPECT_EQ(scalar("SELECT MemberType FROM Davrelon.tbMedMember"), "5");
}

// Printing Claim Form 2 saves the claim as it stands: only the print's filing mark is new.
TEST_P(EntryResave, PrintedWithNothingChangedStoresOnlyTheFilingMark) {
    const auto before = reading(kSaveStamps + kPrintStamps);
    int handedOver = 0;
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        w.setForm2Print([&](const claims::Form2Options&) { ++handedOver; });
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        // the form's revision (case rates) or the print option frame, then its Print
        if (auto* revised = w.findChild<QPushButton*>("cmdPrint2")) {
            QTest::mouseClick(child<QRadioButton>(w, "optRevise(0)"), Qt::LeftButton, {},
                              QPoint(8, 8));
            QTest::mouseClick(revised, Qt::LeftButton);
        } else if (auto* print = w.findChild<QPushButton*>("cmdPrint")) {
            QTest::mouseClick(print, Qt::LeftButton);
        }
        // closing after a print asks nothing
        QTest::mouseClick(w.commandBar.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(handedOver, 1) << messages.texts().join(" / ").toStdString();
    expectUnchanged(before, reading(kSaveStamps + kPrintStamps));
    EXPECT_EQ(scalar("SELECT isFiled FROM Davrelon.tbMedPatient"), "1");
}

// A new claim of an admission: the first save keeps the discharge time the admission registered.
class NewClaimDischarge : public testing_support::EntryWindowTest<entry::ClaimEntryWindow>,
                          public ::testing::WithParamInterface<Backend> {
  protected:
    NewClaimDischarge() : EntryWindowTest(QStringLiteral("frmEntry")) {}
    Backend backend() const override { return GetParam(); }
};

TEST_P(NewClaimDischarge, TheFirstSaveKeepsTheRegisteredDischargeTime) {
    state::hospital().strSiteCode.clear();
    insertMemberTypes(3);
    insert("Patient_Data.tbMaster", {{"HospNum", "H2"}, {"LastName", "SANTOS"}, {"Sex", "F"}});
    const struct {
        const char* window;
        const char* idNum;
        QDateTime admitted, discharged;
    } admissions[] = {{"frmOldEntry", "5001", at(2008, 3, 2, 8, 30), at(2008, 3, 5, 10, 24)},
                      {"frmEntry", "5011", at(2010, 3, 2, 8, 30), at(2010, 3, 5, 16, 7)}};
    for (const auto& a : admissions) {
        SCOPED_TRACE(a.window);
        insert("Patient_Data.tbPatient", {{"IDNum", a.idNum},
                                          {"HospNum", "H2"},
                                          {"AdmDate", a.admitted},
                                          {"DcrDate", a.discharged}});
        dialogs.expect(QLatin1String(a.window), [&](QDialog& d) {
            auto& w = static_cast<entry::ClaimEntryWindow&>(d);
            // the patient is the member
            QTest::mouseClick(w.patientPanel.optRel[0], Qt::LeftButton, {}, QPoint(8, 8));
            QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
            EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
            return static_cast<int>(QDialog::Rejected);
        });
        ui::Windows::open(QLatin1String(a.window), {{"IdNum", a.idNum}});
        EXPECT_EQ(
            db().scalar("SELECT DcrDate FROM Davrelon.tbMedPatient WHERE IDNum = ?", {a.idNum})
                .toDateTime(),
            a.discharged);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, NewClaimDischarge,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

DAVRELON_EVERY_STORED_CLAIM(EntryResave);

}  // namespace
