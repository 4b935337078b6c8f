// A clerk in Manila at 01:30 on a PostgreSQL server kept in another zone (a server of the test's
// own, whose day there is still the day before): the clerk's Direct Filer claim admitted today
// is saved, not refused as in the future, and its stamp is the clerk's local time of today. The
// clerk's workstation is a process of its own on a faked clock (libfaketime, as scripts/test
// runs a day), the server on the same clock: the walk runs at 01:30 whatever the hour.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeZone>

#include "DirectFilerTyping.h"
#include "InTimeZone.h"
#include "KeyboardTyping.h"
#include "PgOwnCluster.h"
#include "TestChild.h"
#include "WalkFixture.h"
#include "outside/controls/EntryGrid.h"
#include "ui/DateBox.h"

namespace {

using testing_support::typeDate;
using walk::Backend;
using walk::child;
using walk::typeCell;

const char* const kNightChildVar = "DAVRELON_NIGHT_CLERK";
const char* const kHospitalZone = "Asia/Manila";

// The clerk's part, run in the child: the demo made for the child's today, the login, Ctrl+N,
// a claim admitted and discharged today typed whole, Save.
class NightClerk : public walk::DemoDay {
  protected:
    void SetUp() override {
        if (qEnvironmentVariable(kNightChildVar) != QLatin1String("1")) {
            GTEST_SKIP() << "run by ServerZoneNight in a process of its own";
        }
        walk::DemoDay::SetUp();
    }
};

TEST_P(NightClerk, SavesAClaimAdmittedToday) {
    logIn();
    const QDate today = QDate::currentDate();
    QDateTime first;
    QDateTime last;
    bool opened = false;
    dialogs.expect("frmDirect", [&](QDialog& d) {
        opened = true;
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::keyClicks(child<QLineEdit>(d, "txtPatInfo(2)"), "dela paz");
        QTest::keyClicks(child<QLineEdit>(d, "txtPatInfo(8)"), "josefa");
        auto* hospNum = child<QLineEdit>(d, "txtPatInfo(1)");
        hospNum->setFocus();
        QTest::keyClick(hospNum, Qt::Key_A, Qt::ControlModifier);  // its " NEW" replaced
        QTest::keyClicks(hospNum, "h-0917");
        QTest::mouseClick(child<QRadioButton>(d, "optPatFemale"), Qt::LeftButton);
        QTest::keyClicks(child<QLineEdit>(d, "txtPatInfo(7)"), "61");
        for (const char* option : {"optRel(0)", "optCondition(0)", "optCase(0)", "optPTBNo"}) {
            QTest::mouseClick(child<QRadioButton>(d, option), Qt::LeftButton);
        }
        QTest::keyClicks(child<QLineEdit>(d, "txtMemNumber"), "190501234567");
        // The diagnosis, on its tab.
        auto* tabs = child<QTabWidget>(d, "stMed");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        EXPECT_EQ(tabs->currentIndex(), 1);
        auto& dx = *child<outside::EntryGrid>(d, "geDx");
        typeCell(dx, 1, 1, "COMMUNITY ACQUIRED PNEUMONIA");
        typeCell(dx, 1, 2, "J18.9");
        typeDate(*child<ui::DateBox>(d, "dtpAdm"), today);
        typeDate(*child<ui::DateBox>(d, "dtpDcr"), today);
        first = QDateTime::currentDateTime();
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        last = QDateTime::currentDateTime();
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
        return walk::closedBySave(d, messages);
    });
    walk::newDirectClaim(main());
    ASSERT_TRUE(opened) << "Ctrl+N did not open the direct filer's window";
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" / ").toStdString();

    const data::RecordSet claim = db().open(
        "SELECT AdmDate, RowVersionAt FROM Davrelon.tbMedPatient WHERE IDNum LIKE '%D' "
        "AND LastName = 'DELA PAZ' AND FirstName = 'JOSEFA'");
    ASSERT_EQ(claim.recordCount(), 1);
    EXPECT_EQ(claim.toDateTime("AdmDate").date(), today);
    // The stamp: the local time of the save, to the second (the server rounds its clock).
    const QDateTime stamp = claim.toDateTime("RowVersionAt");
    EXPECT_TRUE(stamp >= first.addSecs(-1) && stamp <= last.addSecs(1))
        << "stamped " << stamp.toString(Qt::ISODate).toStdString() << ", saved at "
        << first.toString(Qt::ISODate).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, NightClerk, ::testing::Values(Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

TEST(ServerZoneNight, AClaimAdmittedTodayAt0130ManilaIsSavedWithTodaysStamp) {
    if (qEnvironmentVariable("DAVRELON_TEST_PG_BIN").isEmpty()) {
        GTEST_SKIP() << "no PostgreSQL server programs (DAVRELON_TEST_PG_BIN unset)";
    }
    ASSERT_TRUE(testing_support::InTimeZone::known(kHospitalZone));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QTimeZone manila(kHospitalZone);
    const QDateTime night(now.toTimeZone(manila).date(), QTime(1, 30), manila);
    QString why;
    const QMap<QString, QString> clock = testing_support::fakedClock(night, &why);
    ASSERT_FALSE(clock.isEmpty()) << why.toStdString();

    // The server: its zone apart from Manila's (UTC-11, where it is 06:30 of the day before).
    std::optional<testing_support::PgOwnCluster> cluster;
    {
        testing_support::InTimeZone inManila(kHospitalZone);
        cluster.emplace(clock);
    }
    ASSERT_TRUE(cluster->available()) << cluster->why().toStdString();

    QMap<QString, QString> environment = clock;
    environment.insert(QString::fromLatin1(kNightChildVar), QStringLiteral("1"));
    environment.insert(QStringLiteral("TZ"), QString::fromLatin1(kHospitalZone));
    environment.insert(QStringLiteral("DAVRELON_TEST_PG"), cluster->location("postgres"));
    environment.insert(QStringLiteral("DAVRELON_TEST_PG_POOL"), QStringLiteral("1"));
    testing_support::TestChild clerk(QStringLiteral("Backends/NightClerk.*"), environment);
    EXPECT_EQ(clerk.finish(180000), 0) << clerk.everything();
    EXPECT_TRUE(clerk.output().contains(QLatin1String("[  PASSED  ] 1 test")))
        << clerk.everything();
}

}  // namespace
