// The database server stopped, started and restarted under a running session (a server of the
// test's own): while it is down every save and list says so at once, the session connects again
// by itself once the server answers, and every save it was told was stored is there.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <optional>

#include "PgOwnCluster.h"
#include "WallTimes.h"
#include "data/AuditLog.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "server/Schema.h"
#include "state/Lifetime.h"

using During = data::ConnectionLost::During;

namespace {

// A save of the session: one audit row in a transaction of its own (the connection the windows
// use, through the session).
void saveRemark(const QString& remark) {
    data::Db& db = data::connection();
    data::Transaction tx(db);
    data::writeAuditRow(db, data::employeeCode(), remark, std::nullopt);
    tx.commit();
}

QStringList listRemarks() {
    QStringList remarks;
    const data::RecordSet rs =
        data::connection().open("SELECT Remarks FROM tbMedLogs ORDER BY Remarks");
    for (const QVariantList& row : rs.rows()) {
        remarks << row.value(0).toString();
    }
    return remarks;
}

std::optional<During> lostDuring(const std::function<void()>& action) {
    try {
        action();
    } catch (const data::ConnectionLost& e) {
        return e.during();
    }
    return std::nullopt;
}

TEST(ServerRestart, TheSessionGoesOnAcrossAStopAndARestartAndLosesNothingItStored) {
    testing_support::PgOwnCluster cluster;
    if (!cluster.available()) {
        GTEST_SKIP() << cluster.why().toStdString();
    }
    {
        data::Db server(cluster.location("postgres"));
        server.execute("CREATE DATABASE davrelon");
    }
    auto db = std::make_shared<data::Db>(cluster.location("davrelon"));
    server::createSchema(*db);
    db->setCommandTimeout(120);
    // The program's session, as the windows reach it.
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(db, "1001");
    outside::components().objUserSession = session;
    struct EndSession {
        ~EndSession() { state::resetGlobals(); }
    } endSession;

    saveRemark("1 stored before the crash");
    // The server goes down as in a power cut while a save is being written.
    const std::optional<During> cut = lostDuring([&] {
        data::Transaction tx(*db);
        data::writeAuditRow(*db, "1001", "2 cut by the crash", std::nullopt);
        ASSERT_TRUE(cluster.stop("immediate"));
        data::writeAuditRow(*db, "1001", "2 cut by the crash, second row", std::nullopt);
        tx.commit();
    });
    EXPECT_EQ(cut, During::Save);

    // While it is down, each save and each list says so, without waiting for the server.
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lostDuring([] { saveRemark("3 while down"); }), During::Save);
        EXPECT_EQ(lostDuring([] { listRemarks(); }), During::List);
    }
    // Waiting for the server would cost one connect timeout (10 s) a try: the four tries
    // together stay below a single one however slow the machine is.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(db->State(), 1);

    // Back: the next action connects again; what was stored is there, what was cut is not.
    ASSERT_TRUE(cluster.start());
    EXPECT_EQ(listRemarks(), QStringList{"1 stored before the crash"});
    // The session connected again keeps its command time-out, and the workstation's zone (the
    // server keeps another): its clock shows the local time.
    EXPECT_EQ(db->scalar("SHOW statement_timeout").toString(), "2min");
    EXPECT_TRUE(testing_support::wallTimeNear(db->scalar("SELECT LOCALTIMESTAMP(0)").toDateTime(),
                                              QDateTime::currentDateTime(), 5));
    saveRemark("4 stored after the crash");

    // A restart while the session is idle: its next save goes through as if nothing happened.
    ASSERT_TRUE(cluster.stop("fast"));
    ASSERT_TRUE(cluster.start());
    saveRemark("5 stored after the restart");
    EXPECT_EQ(listRemarks(), (QStringList{"1 stored before the crash", "4 stored after the crash",
                                          "5 stored after the restart"}));
    // And every stored save stays stored through one more crash.
    ASSERT_TRUE(cluster.stop("immediate"));
    ASSERT_TRUE(cluster.start());
    EXPECT_EQ(listRemarks().size(), 3);
    EXPECT_GE(db->reconnects(), 3);
}

}  // namespace
