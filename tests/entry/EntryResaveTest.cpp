// A stored claim saved again, or Claim Form 2 printed, from each era's entry window with nothing
// changed stores nothing new. The claim is a spouse's (the member is someone else), of
// membership type 4, its member a man whose own row keeps his number with dashes, his own hospital
// number and the type a later claim gave him (2); its discharge has a time; its consent a date
// signed with a time; what a clerk never gave is stored as none (footer remarks, the payers of the
// hospital charges, the outside drugs, the consent's codes, parts of the confinement record, the
// TB-DOTS flag); the older eras' diagnosis keeps a procedure their windows do not show. Every
// column of the tables the saves write is compared, but for the stamps each save sets (the clerk
// who saved, the row version) and a print's filing mark. A new admission's claim keeps the
// discharge time the admission registered.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <tuple>

#include "EntryWindowFixture.h"
#include "StoredRows.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Money.h"

namespace {

using testing_support::at;
using testing_support::Backend;
using testing_support::child;

// A window and the stored claim it opens: an admission's, a visit's or a direct filer's.
struct ResaveCase {
    const char* window;
    const char* idNum;
    QDateTime admitted;
    QDateTime discharged;
};

std::string resaveCaseName(const ResaveCase& c) {
    const QString id = QLatin1String(c.idNum);
    return std::string(c.window) + (id.endsWith('B')   ? "Visit"
                                    : id.endsWith('D') ? "DirectFiler"
                                                       : "Confinement");
}

const ResaveCase kResaveCases[] = {
    {"frmOldEntry", "1001", at(2008, 3, 2, 8, 30), at(2008, 3, 5, 10, 24)},
    {"frmOldEntry", "2001B", at(2008, 5, 1, 9), at(2008, 5, 1, 11, 45)},
    {"frmEntry", "1011", at(2010, 3, 2, 8, 30), at(2010, 3, 5, 10, 24)},
    {"frmEntry", "2011B", at(2010, 5, 1, 9), at(2010, 5, 1, 11, 45)},
    {"frmEntryACR", "1021", at(2024, 3, 2, 8, 30), at(2024, 3, 5, 10, 24)},
    {"frmEntryACR", "2021B", at(2024, 5, 1, 9), at(2024, 5, 1, 11, 45)},
    {"frmDirect", "3001D", at(2015, 6, 21, 23, 48), at(2015, 6, 24, 14, 38)},
};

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

class EntryResave : public testing_support::EntryWindowTest<entry::ClaimEntryWindow>,
                    public ::testing::WithParamInterface<std::tuple<Backend, ResaveCase>> {
  protected:
    EntryResave() : EntryWindowTest(QLatin1String(std::get<1>(GetParam()).window)) {}
    Backend backend() const override { return std::get<0>(GetParam()); }
    const ResaveCase& kase() const { return std::get<1>(GetParam()); }
    QString id() const { return QLatin1String(kase().idNum); }
    bool visit() const { return id().endsWith('B'); }
    bool direct() const { return id().endsWith('D'); }
    bool caseRate() const { return QLatin1String(kase().window) == QLatin1String("frmEntryACR"); }

    void SetUp() override {
        EntryWindowTest::SetUp();
        if (IsSkipped())
            return;
        state::hospital().strSiteCode.clear();
        insertMemberTypes(5);
        insertDoctors(1);
        insert("Davrelon.tbAdmPHICTable", {{"PHICCode", "GS-M"}, {"PHICDescription", "GSIS"}});
        // The member: his own row keeps his number with dashes and his hospital number.
        insertMemberAndZipCode();
        insert("Patient_Data.tbMaster",
               {{"HospNum", "H9"}, {"LastName", "DELA CRUZ"}, {"FirstName", "JUAN"}});
        insert("Davrelon.tbMedEmployer",
               {{"EmployerNum", "E1"}, {"EmployerName", "ACME"}, {"EmployerAddress", "Cebu"}});
        db().execute(
            "UPDATE Davrelon.tbMedMember SET MemberType = '2', HospNum = 'H9', "
            "EmployerNum = 'E1'");
        // The patient, his wife.
        insert("Patient_Data.tbMaster", {{"HospNum", "H1"},
                                         {"LastName", "DELA CRUZ"},
                                         {"FirstName", "ANA"},
                                         {"Own_PHICMemberNumber", "010203040506"}});
        insertClaim(kase());
    }

    // The claim of the case, stored as the entry windows store one.
    void insertClaim(const ResaveCase& c) {
        if (!direct()) {
            insert(visit() ? "Patient_Data.tbOutPatient" : "Patient_Data.tbPatient",
                   {{"IDNum", c.idNum},
                    {"HospNum", "H1"},
                    {"AdmDate", c.admitted},
                    {"DcrDate", c.discharged},
                    {"DavrelonType", "GS-M"},
                    {"Used_PHICMemberNumber", "1905012345"}});
        }
        insert("Davrelon.tbMedPatient",
               {{"IDNum", c.idNum},
                {"HospNum", "H1"},
                {"AdmDate", c.admitted},
                {"DcrDate", c.discharged},
                {"MemberType", "4"},
                {"LastName", "DELA CRUZ"},
                {"FirstName", "ANA"},
                {"MiddleName", "REYES"},
                {"HouseStreet", "12 Osmeña St."},
                {"Barangay", "Lahug"},
                {"ZipCode", "6000"},
                {"Sex", "F"},
                {"Relationship", "S"},
                {"Condition", "D"},
                {"CaseType", "O"},
                {"PTB", 0},
                {"Age", 51},
                {"AgeText", "51"},
                {"MemberNumber", "1905012345"},
                {"AdmittingDiagnosis", "APPENDICITIS"},
                {"EncoderID", "E100"},
                {"IllnessCode", "ILL"},
                {"RVS", "44950"},
                {"FirstICDRVS", caseRate() ? QVariant("K35.8") : QVariant()},
                {"isFiled", 0},
                {"AprDateSigned", caseRate() ? QVariant(at(2024, 3, 5, 9, 30)) : QVariant()},
                {"APRSignedBy", caseRate() ? QVariant("P") : QVariant()}});
        insert("Davrelon.tbMedRelationship",
               {{"IDNum", c.idNum}, {"Membernumber", "1905012345"}, {"Relationship", "S"}});
        insert("Davrelon.tbMedDiagnosis", {{"IDNum", c.idNum},
                                           {"DiagID", "1"},
                                           {"Diagnosis", "APPENDICITIS"},
                                           {"ICDCode", "K35.8"},
                                           {"RVSCode", "44950"},
                                           {"RelatedOperation", "APPENDECTOMY"},
                                           {"DateOfOperation", c.admitted.date().addDays(1)},
                                           {"Laterality", "N"}});
        // The entered charges: room and board, nothing else (every amount kept, 0 included).
        db().execute(
            "INSERT INTO Davrelon.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, "
            "ActualOthers, ActualOR, ActualOutside, ClaimRoomBoard, ClaimDrug, "
            "ClaimOthers, ClaimOR, ClaimOutside, PatientRoomBoard, PatientDrug, "
            "PatientOthers, PatientOR, PatientOutside) VALUES (?, 4000, 0, 0, 0, 0, "
            "3000, 0, 0, 0, 0, 1000, 0, 0, 0, 0)",
            {c.idNum});
        insert("Davrelon.tbMedDoctors", {{"IDNum", c.idNum},
                                         {"DocType", "P"},
                                         {"DocCode", "D1"},
                                         {"DoctorName", "REYES, ANA"},
                                         {"ServicePerformed", "DAILY VISIT"},
                                         {"TinNumber", ""},
                                         {"PHICNumber", ""},
                                         {"DatePerformed", c.admitted.date()},
                                         {"ActualPF", 3000},
                                         {"DavrelonPF", 1800},
                                         {"PatientPF", 1200}});
        if (direct())
            return;
        insert("Davrelon.tbMedActual",
               {{"IDNum", c.idNum}, {"CaseType", "O"}, {"DocPaidBy", "MHO"}, {"LabOutside", 200}});
        insert("Davrelon.tbMedClaimProcessor", {{"idnum", c.idNum}, {"CF2ProcessedBy", "E100"}});
        insert("Davrelon.tbMedConfinementInfo", {{"IDNum", c.idNum},
                                                 {"isPatientReferred", 0},
                                                 {"PatientDisposition", "I"},
                                                 {"AccomodationType", "N"},
                                                 {"NewbornCarePackge", "EBC"}});
    }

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

    // Opens the case's window on a claim and hands it to the check while it is shown.
    void openClaim(const QString& idNum,
                   const std::function<void(entry::ClaimEntryWindow&)>& check) {
        dialogs.expect(QLatin1String(kase().window), [&](QDialog& d) {
            check(static_cast<entry::ClaimEntryWindow&>(d));
            return static_cast<int>(QDialog::Rejected);
        });
        ui::Windows::open(QLatin1String(kase().window), {{"IdNum", idNum}});
        EXPECT_FALSE(dialogs.pending());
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

// The texts a clerk may type into the physician's fee cells (Actual, Davrelon, Patient): what is
// no fee is refused at the cell, in the words of the save's refusal, the row as it was and nothing
// asked or saved; a fee is taken whole, in its plain form, and the save stores what the cells show.
TEST_P(EntryResave, AFeeTypedIsStoredAsShownOrRefusedAtTheCell) {
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        outside::EntryGrid& grid = *w.doctorsTab.geDoctors;
        QTabBar* tabs = w.stMed->tabBar();
        for (int i = 0; i < w.stMed->count(); ++i) {
            if (w.stMed->widget(i)->isAncestorOf(&grid))
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        }
        ASSERT_EQ(grid.TextMatrix(1, 1), "D1");
        ASSERT_EQ(grid.TextMatrix(1, 0).trimmed(), "Physician 1");
        const auto typeFee = [&](int col, const QString& text) {
            const QRect cell = grid.cellRect(1, col);
            ASSERT_FALSE(cell.isEmpty()) << col;
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              QPoint(cell.left() + 5, cell.center().y()));
            QTest::keyClicks(QApplication::focusWidget(), text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        const auto row = [&] {
            QStringList cells;
            for (int c = 0; c < grid.Cols(); ++c)
                cells << grid.TextMatrix(1, c);
            return cells;
        };
        const char* const fees[] = {"Actual fee", "Davrelon fee", "Patient's fee"};
        const struct {
            const char* typed;
            const char* reason;
            bool patientToo;  // the patient's share may be below 0
        } refused[] = {
            {"1e3", "is not an amount: \"1e3\".", true},
            {"1e12", "is not an amount: \"1e12\".", true},
            {"12.345", "has more than two decimals.", true},
            {"-1", "cannot be negative.", false},
            {"1000000000.00", "cannot be more than 999,999,999.99.", true},
        };
        for (int col = 3; col <= 5; ++col) {
            for (const auto& r : refused) {
                if (col == 5 && !r.patientToo)
                    continue;
                SCOPED_TRACE(std::to_string(col) + " " + r.typed);
                const QStringList before = row();
                const int shown = messages.count();
                typeFee(col, QLatin1String(r.typed));
                ASSERT_EQ(messages.count(), shown + 1);
                EXPECT_EQ(messages.last().text, QLatin1String(fees[col - 3]) + " (Physician 1) " +
                                                    QLatin1String(r.reason));
                EXPECT_EQ(row(), before);
                EXPECT_FALSE(grid.IsEditing());
            }
        }
        // Taken whole: twelve characters, and a fee with its thousands separator.
        typeFee(3, "123456789.00");
        EXPECT_EQ(grid.TextMatrix(1, 3), "123456789.00");
        typeFee(4, "1,234.50");
        EXPECT_EQ(grid.TextMatrix(1, 4), "1234.50");
        const QStringList shown = row();
        const int told = messages.count();
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().mid(told).join(" / ").toStdString();
        const data::RecordSet stored = db().open(
            "SELECT ActualPF, DavrelonPF, PatientPF FROM Davrelon.tbMedDoctors WHERE DocType = "
            "'P'");
        ASSERT_EQ(stored.recordCount(), 1);
        const char* const columns[] = {"ActualPF", "DavrelonPF", "PatientPF"};
        for (int col = 3; col <= 5; ++col) {
            EXPECT_EQ(ui::Money::fromVariant(stored.value(QLatin1String(columns[col - 3]))),
                      ui::Money(ui::Val(shown[col])))
                << columns[col - 3] << " shown " << shown[col].toStdString();
        }
    });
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

INSTANTIATE_TEST_SUITE_P(Windows, EntryResave,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::ValuesIn(kResaveCases)),
                         [](const auto& p) {
                             return resaveCaseName(std::get<1>(p.param)) + "_" +
                                    testing_support::backendName(std::get<0>(p.param));
                         });

}  // namespace
