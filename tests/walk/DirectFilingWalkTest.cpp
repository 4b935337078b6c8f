// Direct filing as a clerk types it: Ctrl+N on the main window opens a new direct filer's
// claim; the clerk types the patient, saves too early and is told what is missing (the hospital
// number, sex, age and relationship, the member, the diagnosis), types dates into the date boxes (a
// future admission, a discharge before the admission, a year of one digit), is told what is wrong
// each time, and saves the claim once it is whole. Each refusal wrote nothing; the claim stored
// holds what was typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "DirectFilerTyping.h"
#include "KeyboardTyping.h"
#include "WalkFixture.h"
#include "outside/controls/EntryGrid.h"
#include "ui/DateBox.h"

namespace {

using testing_support::clickIntoDateBox;
using testing_support::typeDate;
using walk::Backend;
using walk::child;
using walk::DemoDay;
using walk::typeCell;

class DirectFilingWalk : public DemoDay {
  protected:
    int directClaims() {
        return value("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum LIKE '%D'").toInt();
    }

    // Save: the message the clerk is then shown ("" for none).
    QString save(QDialog& d) {
        const int before = messages.count();
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        return messages.count() > before ? messages.last().text : QString();
    }
};

TEST_P(DirectFilingWalk, ANewClaimTypedFromCtrlNIsRefusedUntilWholeThenStored) {
    logIn();
    const QDate today = QDate::currentDate();
    const QDate tomorrow = today.addDays(1);
    const QDate admitted = today.addDays(-3);
    const QDate discharged = today.addDays(-1);
    const int before = directClaims();
    bool opened = false;
    dialogs.expect("frmDirect", [&](QDialog& d) {
        opened = true;
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(child<QLineEdit>(d, "txtPatInfo(0)")->text(), " NEW");
        auto* tabs = child<QTabWidget>(d, "stMed");
        auto* dtpAdm = child<ui::DateBox>(d, "dtpAdm");
        auto* dtpDcr = child<ui::DateBox>(d, "dtpDcr");
        EXPECT_NE(dtpAdm, nullptr) << "the admission date is the program's date box";
        if (dtpAdm == nullptr || dtpDcr == nullptr) {
            d.reject();
            return int(QDialog::Rejected);
        }

        // The patient, typed: names become capitals.
        QTest::keyClicks(child<QLineEdit>(d, "txtPatInfo(2)"), "dela paz");
        QTest::keyClicks(child<QLineEdit>(d, "txtPatInfo(8)"), "josefa");
        // Saved at once: the hospital number box still shows the new claim's "NEW", neither
        // sex is chosen and no age typed; each is asked for in turn, the caret put there.
        auto* hospNum = child<QLineEdit>(d, "txtPatInfo(1)");
        EXPECT_EQ(save(d), "Hospital No. is required.");
        EXPECT_TRUE(hospNum->hasFocus());
        QApplication::processEvents();  // the box selects its " NEW" as the caret comes in
        QTest::keyClicks(hospNum, "h-0917");
        EXPECT_EQ(save(d), "Patient's Sex is required.");
        QTest::mouseClick(child<QRadioButton>(d, "optPatFemale"), Qt::LeftButton);
        EXPECT_EQ(save(d), "Patient's Age is required.");
        QTest::keyClicks(child<QLineEdit>(d, "txtPatInfo(7)"), "61");
        EXPECT_EQ(save(d), "Relationship is required.");
        for (const char* option : {"optRel(0)", "optCondition(0)", "optCase(0)", "optPTBNo"})
            QTest::mouseClick(child<QRadioButton>(d, option), Qt::LeftButton);
        EXPECT_EQ(directClaims(), before);
        // No member yet.
        EXPECT_EQ(save(d), "Philhealth Number is required.");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(tabs->currentIndex(), 0) << "the member's tab is shown";
        EXPECT_EQ(directClaims(), before);

        QTest::keyClicks(child<QLineEdit>(d, "txtMemNumber"), "190501234567");
        EXPECT_EQ(save(d),
                  "Final Diagnosis can't be blank and please indicate the complete details as "
                  "per CF2 Guidelines.");
        EXPECT_EQ(tabs->currentIndex(), 1) << "the diagnosis tab is shown";
        EXPECT_EQ(directClaims(), before);

        auto& dx = *child<outside::EntryGrid>(d, "geDx");
        typeCell(dx, 1, 1, "COMMUNITY ACQUIRED PNEUMONIA");
        typeCell(dx, 1, 2, "J18.9");
        EXPECT_EQ(dx.TextMatrix(1, 1), "COMMUNITY ACQUIRED PNEUMONIA");
        EXPECT_EQ(dx.TextMatrix(1, 2), "J18.9");

        // An admission tomorrow.
        typeDate(*dtpAdm, tomorrow);
        typeDate(*dtpDcr, tomorrow);
        EXPECT_EQ(dtpAdm->date(), tomorrow);
        EXPECT_EQ(save(d), QStringLiteral("Date Admitted (%1) is in the future.")
                               .arg(tomorrow.toString("MM/dd/yyyy")));
        EXPECT_EQ(directClaims(), before);

        // A year of one digit typed into the year (the date box kept 5202 before): refused
        // there, the date kept.
        clickIntoDateBox(*dtpAdm, 7);
        QTest::keyClicks(dtpAdm, "5");
        QTest::keyClick(dtpAdm, Qt::Key_Tab);
        EXPECT_EQ(dtpAdm->date(), tomorrow);
        EXPECT_EQ(dtpAdm->refusal(), "Type the year with 4 digits.");

        // A discharge before the admission.
        typeDate(*dtpAdm, admitted);
        typeDate(*dtpDcr, admitted.addDays(-2));
        EXPECT_EQ(save(d), QStringLiteral("Date Discharged (%1) is before Date Admitted (%2).")
                               .arg(admitted.addDays(-2).toString("MM/dd/yyyy"),
                                    admitted.toString("MM/dd/yyyy")));
        EXPECT_EQ(directClaims(), before);

        // Whole: saved, and the window closes. The day typed alone where the box already holds
        // the discharge's month and year; the whole date where the box's is another.
        const QDate shown = admitted.addDays(-2);
        clickIntoDateBox(*dtpDcr, 4);
        QTest::keyClicks(dtpDcr, discharged.toString("dd"));
        QTest::keyClick(dtpDcr, Qt::Key_Tab);
        if (discharged.month() != shown.month() || discharged.year() != shown.year()) {
            typeDate(*dtpDcr, discharged);
        }
        EXPECT_EQ(dtpDcr->date(), discharged);
        EXPECT_EQ(save(d), "");
        EXPECT_FALSE(d.isVisible());
        return walk::closedBySave(d, messages);
    });
    walk::newDirectClaim(main());
    ASSERT_TRUE(opened) << "Ctrl+N did not open the direct filer's window";
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(messages.count(), 8) << messages.texts().join(" / ").toStdString();

    ASSERT_EQ(directClaims(), before + 1) << messages.texts().join(" / ").toStdString();
    const data::RecordSet claim = db().open(
        "SELECT IDNum, LastName, FirstName, MemberNumber, AdmDate, DcrDate, HospNum, Sex, "
        "AgeText, Relationship, Condition, CaseType FROM "
        "Davrelon.tbMedPatient WHERE IDNum LIKE '%D' ORDER BY LENGTH(IDNum) DESC, IDNum DESC");
    ASSERT_GT(claim.recordCount(), 0);
    EXPECT_EQ(claim.text("LastName"), "DELA PAZ");
    EXPECT_EQ(claim.text("FirstName"), "JOSEFA");
    EXPECT_EQ(claim.text("HospNum"), "H-0917");
    EXPECT_EQ(claim.text("Sex"), "F");
    EXPECT_EQ(claim.text("AgeText"), "61");
    EXPECT_EQ(claim.text("Relationship"), "");
    EXPECT_EQ(claim.text("Condition"), "D");
    EXPECT_EQ(claim.text("CaseType"), "O");
    EXPECT_EQ(claim.text("MemberNumber"), "190501234567");
    EXPECT_EQ(claim.toDateTime("AdmDate").date(), admitted);
    EXPECT_EQ(claim.toDateTime("DcrDate").date(), discharged);
    const data::RecordSet dx = db().open(
        "SELECT Diagnosis, ICDCode FROM Davrelon.tbMedDiagnosis WHERE IDNum = ? AND "
        "DiagID = '1'",
        {claim.text("IDNum")});
    EXPECT_EQ(dx.text("Diagnosis"), "COMMUNITY ACQUIRED PNEUMONIA");
    EXPECT_EQ(dx.text("ICDCode"), "J18.9");
}

INSTANTIATE_TEST_SUITE_P(Backends, DirectFilingWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
