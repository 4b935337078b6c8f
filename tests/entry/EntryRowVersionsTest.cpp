// Two workstations entering one claim: each entry window reads the claim's version as it
// opens it; the first save wins, the second window is told who saved and when, keeps its entries
// and writes nothing; a window that saved (a print) saves again. The claim's doctors likewise:
// a computation or a doctor-type change saved since the entry window opened the claim refuses its
// save, nothing of it stored; "Update Order" at this workstation changes the roles in both doctor
// tables, and the window, which then shows them as stored, saves. The direct filer's window
// likewise, for its claim and for its doctors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "../doctors/DoctorsFixture.h"
#include "EntryWindowFixture.h"
#include "SaveChecks.h"
#include "SecondWorkstation.h"
#include "claims/ClaimForm2.h"
#include "computation/CaseRateSave.h"
#include "computation/ComputationSave.h"
#include "computation/DoctorTables.h"
#include "data/Db.h"
#include "data/DoctorRoleOrder.h"
#include "data/RowVersions.h"
#include "entry/frmDirect.h"
#include "entry/frmEntryACR.h"
#include "outside/Components.h"
#include "outside/controls/EntryGrid.h"
#include "state/Globals.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"

namespace {

using testing_support::at;
using testing_support::Backend;
using testing_support::SecondWorkstation;
namespace versions = data::rowVersions;

// The clerk's message of a save refused: "This claim" or "This claim's doctor list" changed by
// `user`.
bool isChangedMessage(const QString& text, const QString& user,
                      const QString& what = QStringLiteral("This claim")) {
    return text.startsWith(QStringLiteral("%1 was changed by %2 at ").arg(what, user)) &&
           text.endsWith(QLatin1String(" since you opened it. Close and open it again to see the "
                                       "changes; your entries are kept on screen."));
}

// The physician D1 of the claim in both doctor tables: 664 charged, the insurer's 250, the
// patient's 414.
void physicianInBothTables(data::Db& db, const QString& id) {
    db.execute("DELETE FROM Davrelon.tbMedActualDoctor WHERE IDNum = ?", {id});
    db.execute(
        "UPDATE Davrelon.tbMedDoctors SET DocType = 'P', ActualPF = 664, DavrelonPF = 250, "
        "PatientPF = 414 WHERE IDNum = ? AND DocCode = 'D1'",
        {id});
    db.execute(
        "INSERT INTO Davrelon.tbMedActualDoctor (IDNum, DoctorID, DocType, ActualPF, DavrelonPF, "
        "OrderNum) VALUES (?, 'D1', 'P', 664, 250, 1)",
        {id});
}

// "doctor role actual insurer patient" of the claim form's rows and "doctor role actual
// insurer" of the computation's, sorted.
QStringList doctorRows(data::Db& db, const QString& id) {
    QStringList rows;
    const data::RecordSet form = db.open(
        "SELECT DocCode, DocType, ActualPF, DavrelonPF, PatientPF FROM Davrelon.tbMedDoctors "
        "WHERE IDNum = ?",
        {id});
    for (const QVariantList& r : form.rows())
        rows << QStringLiteral("form %1 %2 %3 %4 %5")
                    .arg(r.value(0).toString(), r.value(1).toString())
                    .arg(r.value(2).toDouble())
                    .arg(r.value(3).toDouble())
                    .arg(r.value(4).toDouble());
    const data::RecordSet computed = db.open(
        "SELECT DoctorID, DocType, ActualPF, DavrelonPF FROM Davrelon.tbMedActualDoctor WHERE "
        "IDNum = ?",
        {id});
    for (const QVariantList& r : computed.rows())
        rows << QStringLiteral("computation %1 %2 %3 %4")
                    .arg(r.value(0).toString(), r.value(1).toString())
                    .arg(r.value(2).toDouble())
                    .arg(r.value(3).toDouble());
    rows.sort();
    return rows;
}

// A stored in-patient claim "1001" that the entry window saves as it stands.
class EntryVersions : public testing_support::EntryWindowTest<entry::frmEntryACR>,
                      public ::testing::WithParamInterface<Backend> {
  protected:
    EntryVersions() : EntryWindowTest(QStringLiteral("frmEntryACR")) {}
    Backend backend() const override { return GetParam(); }
    void SetUp() override {
        EntryWindowTest::SetUp();
        if (IsSkipped())
            return;
        state::globals().blnUserValidated = true;
        insert("Davrelon.tbAdmPHICTable",
               {{"PHICCode", "GS-M"}, {"PHICDescription", "GSIS Member"}});
        insertMemberTypes(2);
        insertDoctors(1);
        insertMemberAndZipCode();
        insertStoredClaim({"1001", at(2024, 1, 2, 8, 30), at(2024, 1, 5, 14), "GS-M", "2", "I", 51,
                           "", "APPENDICITIS", "K35.8"});
        insert("Davrelon.tbMedClaimProcessor", {{"idnum", "1001"}, {"CF2ProcessedBy", "E100"}});
        insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"},
                                         {"DocType", "P"},
                                         {"DocCode", "D1"},
                                         {"DoctorName", "REYES, ANA"},
                                         {"ActualPF", 3000}});
        insert("Davrelon.tbMedConfinementInfo",
               {{"IDNum", "1001"}, {"PatientDisposition", "I"}, {"AccomodationType", "N"}});
        insert("Davrelon.tbMedActual", {{"IDNum", "1001"}});
    }

    // Opens the window for the claim and hands it to the check while it is shown.
    void open(const std::function<void(entry::frmEntryACR&)>& check) {
        EntryWindowTest::open(QStringLiteral("1001"), check);
    }

    QString storedLastName() {
        return db()
            .scalar("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = ?", {"1001"})
            .toString();
    }
    data::rowVersions::Version stored() {
        return data::rowVersions::read(db(), data::rowVersions::Table::Claim, "1001");
    }

    // The other workstation opens the claim in a window of its own, types a last name and saves.
    void enterAt(SecondWorkstation& other, const QString& lastName) {
        other.run([&] {
            entry::frmEntryACR window;
            ui::setArguments(window, {{"IdNum", "1001"}});
            window.Form_Load();
            window.show();
            window.patientPanel.txtPatInfo[2]->setText(lastName);
            QTest::mouseClick(window.commandBar.cmdSave, Qt::LeftButton);
            EXPECT_TRUE(window.blnSaved) << messages.texts().join('|').toStdString();
        });
    }
};

TEST_P(EntryVersions, TheFirstSaveWinsAndTheSecondWindowIsToldAndKeepsItsEntries) {
    SecondWorkstation other(db().location(), "E200");
    open([&](entry::frmEntryACR& w) {
        w.patientPanel.txtPatInfo[2]->setText("FIRST CLERK");
        w.chargesTab.txtFooter->setText("first clerk's footer");
        enterAt(other, "SECOND CLERK");
        const int logRows = db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt();
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(isChangedMessage(messages.last().text, "E200"))
            << messages.last().text.toStdString();
        EXPECT_FALSE(w.blnSaved);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.patientPanel.txtPatInfo[2]->text(), "FIRST CLERK");
        EXPECT_EQ(w.chargesTab.txtFooter->text(), "first clerk's footer");
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt(), logRows);
    });
    EXPECT_EQ(storedLastName(), "SECOND CLERK");
    EXPECT_EQ(
        db().scalar("SELECT FooterRemarks FROM Davrelon.tbMedPatient WHERE IDNum = ?", {"1001"})
            .toString(),
        "Footer Ñ");
    EXPECT_EQ(stored().number, 1);
    EXPECT_EQ(stored().user, "E200");
}

TEST_P(EntryVersions, AWindowThatSavedSavesAgain) {
    int handedOver = 0;
    open([&](entry::frmEntryACR& w) {
        w.setForm2Print([&](const claims::Form2Options&) { ++handedOver; });
        w.txtICDFirst->setText("K35.8");
        w.patientPanel.txtPatInfo[2]->setText("PRINTED");
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        w.optRevise[0]->setChecked(true);
        QTest::mouseClick(w.cmdPrint2, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());  // the print saves and leaves the window open
        EXPECT_EQ(messages.count(), 0) << messages.texts().join('|').toStdString();
        EXPECT_EQ(stored().number, 1);
        w.patientPanel.txtPatInfo[2]->setText("SAVED AGAIN");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.blnSaved);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(handedOver, 1);
    EXPECT_EQ(storedLastName(), "SAVED AGAIN");
    EXPECT_EQ(stored().number, 2);
    EXPECT_EQ(stored().user, "E100");
}

// The other workstation's computation of the claim, saved with the doctors' version it opened
// with: the physician's fee raised to 5,000 with the insurer's 1,234.50. A refused save throws
// data::RowChanged.
void computeAt(SecondWorkstation& other, const QString& id, qint64 doctorsOpened) {
    other.run([&] {
        data::Db& db = other.db();
        computation::CaseRateSaveInput in;
        in.idNum = in.recordIdNumber = id;
        in.recordHospNum = "H1";
        in.employeeCode = "E200";
        in.actual = in.packageActual = {"3000.00", "2500.00", "0.00", "0.00"};
        in.insurer = in.packageFirst = {"2000.00", "2000.00", "0.00", "0.00"};
        in.patient = in.packagePatient = {"1000.00", "500.00", "0.00", "0.00"};
        in.packageSecond = {"0", "0", "0", "0"};
        in.insurerTotal = "4000.00";
        in.firstICDRVS = "K35.8";
        in.firstCaseAmount = "4000";
        in.caseType = "I";
        in.memberType = 2;
        in.totalActualPF = in.firstPF = in.secondPF = "0";
        in.doctors = {{"D1", "5000.00", "1234.50", "1234.50", "0", "P"}};
        const computation::CaseRateSavePolicy policy;
        computation::ComputationSavePolicy save = computation::caseRateSavePolicy(policy, in);
        save.opened =
            versions::Opened{id, versions::read(db, versions::Table::Computation, id).number};
        save.openedDoctors = versions::Opened{id, doctorsOpened};
        save.user = "E200";
        EXPECT_EQ(computation::saveComputation(db, save), computation::SaveOutcome::Saved);
    });
}

// The same computation, opened and saved at once.
void computeAt(SecondWorkstation& other, const QString& id) {
    computeAt(other, id, versions::read(other.db(), versions::Table::Doctors, id).number);
}

// The other workstation's order of the attending doctors: the physician made the surgeon.
void surgeonAt(SecondWorkstation& other, const QString& id) {
    other.run([&] {
        data::Db& db = other.db();
        computation::saveRoleOrder(db, {id,
                                        {{"D1", "P", "S"}},
                                        {"2"},
                                        versions::read(db, versions::Table::Doctors, id).number,
                                        "E200"});
    });
}

TEST_P(EntryVersions, ASaveOfTheDoctorsElsewhereRefusesTheEntrySaveWithNothingStored) {
    const struct {
        const char* what;
        void (*elsewhere)(SecondWorkstation&, const QString&);
        QStringList stored;
    } cases[] = {
        {"a computation",
         computeAt,
         {"computation D1 P 5000 1234.5", "form D1 P 5000 1234.5 3765.5"}},
        {"a doctor-type change", surgeonAt, {"computation D1 S 664 250", "form D1 S 664 250 414"}},
    };
    // What the entry save writes: every column of the doctor tables, the claim, its computation
    // row and the log.
    const QStringList written{"Davrelon.tbMedDoctors", "Davrelon.tbMedActualDoctor",
                              "Davrelon.tbMedPatient", "Davrelon.tbMedActual",
                              "Davrelon.tbMedLogs"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        physicianInBothTables(db(), "1001");
        const qint64 doctorsBefore = versions::read(db(), versions::Table::Doctors, "1001").number;
        SecondWorkstation other(db().location(), "E200");
        open([&](entry::frmEntryACR& w) {
            ASSERT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 1), "D1");
            EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 3), "664.00");
            c.elsewhere(other, "1001");
            const QStringList stored = testing_support::tableSnapshot(db(), written);
            QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
            ASSERT_EQ(messages.count(), 1);
            EXPECT_TRUE(isChangedMessage(messages.last().text, "E200", "This claim's doctor list"))
                << messages.last().text.toStdString();
            EXPECT_FALSE(w.blnSaved);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 3), "664.00");
            EXPECT_EQ(testing_support::tableSnapshot(db(), written), stored);
        });
        EXPECT_EQ(doctorRows(db(), "1001"), c.stored);
        const versions::Version doctors = versions::read(db(), versions::Table::Doctors, "1001");
        EXPECT_EQ(doctors.number, doctorsBefore + 1);
        EXPECT_EQ(doctors.user, "E200");
        messages.clear();
        resetComponents();
    }
}

// "Update Order": the physician made the surgeon in both tables, with the fees; the grid shows
// the doctor in the surgeon's row, and the window's save is not refused by its own change.
TEST_P(EntryVersions, UpdateOrderMovesBothTablesAndTheWindowSavesAfterIt) {
    physicianInBothTables(db(), "1001");
    open([&](entry::frmEntryACR& w) {
        dialogs.expect("frmDoctorType", [](QDialog& d) {
            auto& order = *d.findChild<ui::FlexGrid*>("grdOrder");
            EXPECT_EQ(order.TextMatrix(1, 1), "D1");
            testing_support::clickCell(order, 1, 5);
            testing_support::typeInto(*d.findChild<QLineEdit*>("txtEntry"), "2");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdUpdate"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            return static_cast<int>(QDialog::Accepted);
        });
        QTest::mouseClick(w.doctorsTab.cmdOrder, Qt::LeftButton);
        EXPECT_EQ(messages.count(), 0) << messages.texts().join('|').toStdString();
        EXPECT_EQ(doctorRows(db(), "1001"),
                  QStringList({"computation D1 S 664 250", "form D1 S 664 250 414"}));
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 1), "");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(2, 1), "D1");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(2, 3), "664.00");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.blnSaved) << messages.texts().join('|').toStdString();
    });
    EXPECT_EQ(messages.count(), 0) << messages.texts().join('|').toStdString();
    EXPECT_EQ(doctorRows(db(), "1001"),
              QStringList({"computation D1 S 664 250", "form D1 S 664 250 414"}));
    const versions::Version doctors = versions::read(db(), versions::Table::Doctors, "1001");
    EXPECT_EQ(doctors.number, 2);  // the update and the save
    EXPECT_EQ(doctors.user, "E100");
}

INSTANTIATE_TEST_SUITE_P(Backends, EntryVersions,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

// A stored direct filer's claim "7001D", whole enough to be saved as it stands, with the
// physician D1 in both doctor tables; the direct filer's window opens it on its doctors tab.
class DirectVersions : public testing_support::EntryWindowTest<entry::frmDirect>,
                       public ::testing::WithParamInterface<Backend> {
  protected:
    DirectVersions() : EntryWindowTest(QStringLiteral("frmDirect")) {}
    Backend backend() const override { return GetParam(); }
    void SetUp() override {
        EntryWindowTest::SetUp();
        if (IsSkipped())
            return;
        insertMemberTypes(2);
        insertDoctors(1);
        insertMemberAndZipCode();
        insertStoredDirectClaim();
        insert("Davrelon.tbMedDiagnosis", {{"IDNum", "7001D"},
                                           {"DiagID", "1"},
                                           {"Diagnosis", "PULMONARY TUBERCULOSIS"},
                                           {"ICDCode", "A15.0"}});
        insert("Davrelon.tbMedDoctors", {{"IDNum", "7001D"},
                                         {"DocType", "P"},
                                         {"DocCode", "D1"},
                                         {"DoctorName", "REYES, ANA"}});
        insert("Davrelon.tbMedActual", {{"IDNum", "7001D"}});
        physicianInBothTables(db(), "7001D");
    }

    void open(const std::function<void(entry::frmDirect&)>& check) {
        EntryWindowTest::open(QStringLiteral("7001D"), [&](entry::frmDirect& w) {
            testing_support::activate(w);
            QTabBar* tabs = w.stMed->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
            ASSERT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 1), "D1");
            EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 3), "664");
            check(w);
        });
    }
    // The clerk clicks the physician's Actual fee, types another over it and presses Enter.
    static void typeActualFee(entry::frmDirect& w, const QString& fee) {
        outside::EntryGrid& grid = *w.doctorsTab.geDoctors;
        const QRect cell = grid.cellRect(1, 3);
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + 5, cell.center().y()));
        QTest::keyClicks(QApplication::focusWidget(), fee);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(grid.TextMatrix(1, 3), fee);
    }
    versions::Version stored(versions::Table table) { return versions::read(db(), table, "7001D"); }
};

// The other workstation's direct filer's window: the physician's Actual fee 900, saved.
void directEntryAt(SecondWorkstation& other, const QString& id) {
    other.run([&] {
        entry::frmDirect window;
        ui::setArguments(window, {{"IdNum", id}});
        window.Form_Load();
        window.show();
        window.doctorsTab.geDoctors->setTextMatrix(1, 3, "900");
        QTest::mouseClick(window.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(window.blnSaved);
    });
}

TEST_P(DirectVersions, ASaveElsewhereSinceTheWindowOpenedRefusesItsSaveWithNothingStored) {
    const struct {
        const char* what;
        void (*elsewhere)(SecondWorkstation&, const QString&);
        const char* changed;  // what the clerk is told was changed
        QStringList stored;
    } cases[] = {
        {"a computation",
         computeAt,
         "This claim's doctor list",
         {"computation D1 P 5000 1234.5", "form D1 P 5000 1234.5 3765.5"}},
        {"a doctor-type change",
         surgeonAt,
         "This claim's doctor list",
         {"computation D1 S 664 250", "form D1 S 664 250 414"}},
        {"the direct filer's window",
         directEntryAt,
         "This claim",
         {"computation D1 P 900 250", "form D1 P 900 250 414"}},
    };
    // Every table the direct filer's save writes, the computation's doctors and the log.
    const QStringList written{
        "Davrelon.tbMedDoctors",  "Davrelon.tbMedActualDoctor", "Davrelon.tbMedPatient",
        "Davrelon.tbMedActual",   "Davrelon.tbMedDiagnosis",    "Davrelon.tbMedMember",
        "Davrelon.tbMedEmployer", "Davrelon.tbMedClaim",        "Davrelon.tbMedRelationship",
        "Davrelon.tbMedCounter",  "Davrelon.tbMedLogs"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        physicianInBothTables(db(), "7001D");
        SecondWorkstation other(db().location(), "E200");
        open([&](entry::frmDirect& w) {
            typeActualFee(w, "700");
            c.elsewhere(other, "7001D");
            const QStringList before = testing_support::tableSnapshot(db(), written);
            QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
            ASSERT_EQ(messages.count(), 1) << messages.texts().join('|').toStdString();
            EXPECT_TRUE(isChangedMessage(messages.last().text, "E200", c.changed))
                << messages.last().text.toStdString();
            EXPECT_FALSE(w.blnSaved);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 3), "700");
            EXPECT_EQ(testing_support::tableSnapshot(db(), written), before);
        });
        EXPECT_EQ(doctorRows(db(), "7001D"), c.stored);
        EXPECT_EQ(stored(versions::Table::Doctors).user, "E200");
        messages.clear();
        resetComponents();
    }
}

// A save with nothing saved elsewhere since the opening: the fee typed is stored and the claim's
// and its doctors' versions move on in the clerk's name, by a print's save that leaves the
// window open and by the Save after it; a computation opened elsewhere before them is refused.
TEST_P(DirectVersions, ASaveNotStaleIsStoredAndMovesBothVersionsOn) {
    SecondWorkstation other(db().location(), "E200");
    const qint64 seenElsewhere = stored(versions::Table::Doctors).number;
    int handedOver = 0;
    open([&](entry::frmDirect& w) {
        w.setForm2Print([&](const claims::Form2Options&) { ++handedOver; });
        typeActualFee(w, "700");
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(messages.count(), 0) << messages.texts().join('|').toStdString();
        EXPECT_EQ(doctorRows(db(), "7001D"),
                  QStringList({"computation D1 P 700 250", "form D1 P 700 250 414"}))
            << "the computation follows the claim form";
        typeActualFee(w, "800");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.blnSaved);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(messages.count(), 0) << messages.texts().join('|').toStdString();
    EXPECT_EQ(handedOver, 1);
    const QStringList saved{"computation D1 P 800 250", "form D1 P 800 250 414"};
    EXPECT_EQ(doctorRows(db(), "7001D"), saved);
    for (const versions::Table table : {versions::Table::Claim, versions::Table::Doctors}) {
        const versions::Version v = stored(table);
        EXPECT_EQ(v.number, seenElsewhere + 2);  // the print's save and the Save
        EXPECT_EQ(v.user, "E100");
        EXPECT_TRUE(v.at.isValid());
    }
    EXPECT_THROW(computeAt(other, "7001D", seenElsewhere), data::RowChanged);
    EXPECT_EQ(doctorRows(db(), "7001D"), saved);
}

INSTANTIATE_TEST_SUITE_P(Backends, DirectVersions,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
