// The member windows reached as a clerk reaches them on the demo hospital: the main window's
// items and the double-click on a confined patient.
#include <QDateEdit>
#include <QRadioButton>

#include "../walk/WalkFixture.h"
#include "members/frmPatientAccount.h"
#include "printing/frmView.h"

namespace {

using walk::Backend;
using walk::child;

// The helpers work on a dialog that is already up, so they are called from inside a scripted
// answer.
class MemberWindowsWalk : public walk::DemoDayOf<Backend> {
  protected:
    static void clickOption(QDialog& d, const char* name) {
        auto* b = child<QAbstractButton>(d, QString::fromLatin1(name));
        // The assertion leaves only this helper; the caller goes on to its next option with the
        // failure recorded under the name.
        ASSERT_NE(b, nullptr) << name;
        // A radio button reacts to clicks on its indicator and label only, and the centre of a
        // wide one can lie beyond both. Six pixels from the left edge hits the indicator.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    static void enterPin(QDialog& d, const QString& pin) {
        QLineEdit* box = child<QLineEdit>(d, "txtPIN");
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, pin);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

TEST_P(MemberWindowsWalk, TheMainWindowOpensEachMemberWindow) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    QList<int> printed;
    // A new registration typed, saved and printed; then found again by its PIN.
    dialogs.expect("frmPMRF", [&](QDialog& d) {
        enterPin(d, "19-000000001-9");
        QTest::keyClicks(child<QLineEdit>(d, "txtLastName(0)"), "bautista");
        for (const char* option : {"optPurpose(0)", "optSex(0)", "optStatus(1)",
                                   "optCitizenship(0)", "optContributor(1)"}) {
            clickOption(d, option);
        }
        // Printing brings up two frmView windows, so two answers are queued before the click on
        // cmdPrint. Queued after it, they would come too late.
        for (int i = 0; i < 2; ++i) {
            dialogs.expect("frmView", [&](QDialog& v) {
                printed << static_cast<printing::frmView&>(v).ReportType();
                EXPECT_EQ(static_cast<printing::frmView&>(v).WhatReport(), 89);
                return 0;
            });
        }
        QTest::mouseClick(child<QPushButton>(d, "cmdPrint"), Qt::LeftButton);
        return 0;
    });
    choose("mnu_PMRF");
    // The answers filled this list while choose was running. It checks that both reports came, and
    // in the order 1, 2; the message texts are shown on failure because a refused save would
    // explain a missing report.
    EXPECT_EQ(printed, QList<int>({1, 2})) << messages.texts().join("\n").toStdString();
    // Only the PIN is typed this time, so the name and the option must come from the stored
    // record. The name was typed in small letters and comes back in capitals.
    dialogs.expect("frmPMRF", [](QDialog& d) {
        enterPin(d, "19-000000001-9");
        EXPECT_EQ(child<QLineEdit>(d, "txtLastName(0)")->text(), "BAUTISTA");
        EXPECT_TRUE(child<QRadioButton>(d, "optContributor(1)")->isChecked());
        return 0;
    });
    choose("mnu_PMRF");
    dialogs.expect("frmMemberAccount", [](QDialog& d) {
        EXPECT_EQ(child<QDateEdit>(d, "dtpStartDate")->date(),
                  QDate(QDate::currentDate().year(), 1, 1));
        return 0;
    });
    choose("mnuPreviousMemberAvailment");
    // The same window class serves members and employers; its title tells which of the two the
    // menu item asked for.
    dialogs.expect("frmDeleteMember", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Delete Employer");
        return 0;
    });
    choose("mnuDeleteEmployer");
    // A double-click on a confined patient: the patient's availments at once.
    const QString id = value(
                           "SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL "
                           "ORDER BY IDNum")
                           .toString()
                           .trimmed();
    // Read from the table before the double-click, so the window is compared with a value it did
    // not supply.
    const QString hospNum =
        value("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?", {id}).toString();
    ASSERT_FALSE(id.isEmpty());
    search(0, id);
    const int row = rowOf(0, 4, id);
    // Asserted because the row is used for clicking below; neither 0 nor a negative result counts
    // as found.
    ASSERT_GT(row, 0);
    QString opened;
    dialogs.expect("frmPatientAccount", [&](QDialog& d) {
        opened = static_cast<members::frmPatientAccount&>(d).HospNum();
        EXPECT_EQ(child<QLineEdit>(d, "txtSearch")->text(), opened);
        return 0;
    });
    clickRow(0, row);
    const QPoint at = cellCentre(list(0), row, 0);
    // Item views take mouse events on their viewport, so the event is sent there, at a point
    // inside the row's first cell.
    QTest::mouseDClick(list(0).table()->viewport(), Qt::LeftButton, {}, at);
    // If the window never came up, opened is still empty and this fails.
    EXPECT_EQ(opened, hospNum);
    EXPECT_FALSE(dialogs.pending());
}

INSTANTIATE_TEST_SUITE_P(Demo, MemberWindowsWalk, ::testing::Values(Backend::SQLite),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace

namespace {

class DemoRegistrations : public walk::DemoDayOf<walk::Backend> {};

TEST_P(DemoRegistrations, EveryMemberTypeHasAFormAndSomeHaveDependents) {
    // The same 25 codes are listed as loadable in the PmrfCodes tests, so a new member type needs
    // a demo registration as well.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT MemberType) FROM Davrelon.tbMedPMRF").toInt(), 25);
    EXPECT_GT(value("SELECT COUNT(DISTINCT PIN) FROM Davrelon.tbMed_Dependents").toInt(), 3);
    // Counts dependents whose PIN has no registration; there must be none.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMed_Dependents D WHERE NOT EXISTS "
                    "(SELECT 1 FROM Davrelon.tbMedPMRF F WHERE F.PIN = D.PIN)")
                  .toInt(),
              0);
    // SG is category 2 with self-earning option 1, which is why optContributor(2) and optSelfEI(1)
    // must both be checked below.
    const QString pin =
        value("SELECT PIN FROM Davrelon.tbMedPMRF WHERE MemberType = 'SG'").toString();
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    dialogs.expect("frmPMRF", [&](QDialog& d) {
        QLineEdit* box = child<QLineEdit>(d, "txtPIN");
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, pin);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(child<QRadioButton>(d, "optContributor(2)")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(d, "optSelfEI(1)")->isChecked());
        EXPECT_EQ(child<QLineEdit>(d, "txtGroupEnrollment")->text(), "KAANIB FARMERS COOPERATIVE");
        EXPECT_FALSE(child<QLineEdit>(d, "txtLastName(0)")->text().isEmpty());
        return 0;
    });
    choose("mnu_PMRF");
    // Loading a stored registration must not raise a message.
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoRegistrations,
                         ::testing::Values(walk::Backend::SQLite, walk::Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
