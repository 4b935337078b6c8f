// Two workstations entering one claim: each entry window reads the claim's version as it
// opens it; the first save wins, the second window is told who saved and when, keeps its entries
// and writes nothing; a window that saved (a print) saves again.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "EntryWindowFixture.h"
#include "SecondWorkstation.h"
#include "claims/ClaimForm2.h"
#include "data/Db.h"
#include "data/RowVersions.h"
#include "entry/frmEntryACR.h"
#include "outside/Components.h"
#include "state/Globals.h"
#include "ui/Windows.h"

namespace {

using testing_support::at;
using testing_support::Backend;
using testing_support::SecondWorkstation;

bool isChangedMessage(const QString& text, const QString& user) {
    return text.startsWith(QStringLiteral("This claim was changed by %1 at ").arg(user)) &&
           text.endsWith(QLatin1String(" since you opened it. Close and open it again to see the "
                                       "changes; your entries are kept on screen."));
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

INSTANTIATE_TEST_SUITE_P(Backends, EntryVersions,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
