#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <string>

#include "LookupDb.h"
#include "SaveChecks.h"
#include "SaveFixture.h"
#include "SqliteCrashShim.h"
#include "TestChild.h"
#include "TestDb.h"
#include "claims/ClaimInput.h"
#include "claims/ClaimSave.h"
#include "claims/EntryRules.h"
#include "computation/CaseRateSave.h"
#include "data/Db.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"

// A save that writes several of the hospital's SQLite files is cut off by a crash at each of
// its file events in turn (a child process that ends itself there); the files, opened again,
// must hold all of the save or none of it, in every file alike.

namespace {

// The tables the two saves write, in three files.
const QStringList kCrashWatched = {
    "Davrelon.tbMedPatient",  "Davrelon.tbMedActual",      "Davrelon.tbMedLogs",
    "Davrelon.tbMedSOA",      "Davrelon.tbMedComputedLog", "Davrelon.tbMedActual_Package",
    "Patient_Data.tbMaster",  "Patient_Data.tbPatient",    "Patient_Data.tbAdmPatientInfoUpdate",
    "Billing.tbBillDailyBill"};

// Crash points run side by side, each child on a copy of the files of its own.
constexpr int kCrashChildrenAtOnce = 4;

// The child's part (a forked copy of this test process): runs the named save on the folder
// through the crash layer, ending the process before the given file event; reports how many
// events the save had.
int crashChildRunsOneSave(const QString& folder, const QString& save, int at) {
    testing_support::crash_shim::install();
    const std::shared_ptr<data::Db> db = testing_support::save_fixture::openSession(folder);
    testing_support::crash_shim::arm(at);
    if (save == QLatin1String("claim")) {
        testing_support::save_fixture::saveClaim(*db, QStringLiteral("SANTOS-Ñ"));
    } else {
        testing_support::save_fixture::saveComputation(*db);
    }
    const int events = testing_support::crash_shim::disarm();
    testing_support::ForkedChild::report("CRASH-EVENTS " + std::to_string(events));
    // The process ends here, as the crashed runs do: the parent reads the files as left.
    _exit(0);
}

// Dates and times the save takes from the clock differ from run to run: masked.
QStringList crashMaskedClock(QStringList snapshot) {
    static const QRegularExpression clock(
        QStringLiteral(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?)"));
    for (QString& line : snapshot) {
        line.replace(clock, QStringLiteral("<time>"));
    }
    return snapshot;
}

QStringList crashSnapshotOf(const QString& folder) {
    data::Db db(folder);
    return testing_support::tableSnapshot(db, kCrashWatched);
}

void copyCrashFolder(const QString& from, const QString& to) {
    const QDir source(from);
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    for (const QString& name : source.entryList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(source.absoluteFilePath(name), QDir(to).absoluteFilePath(name)))
            << name.toStdString();
    }
}

// A crash point's child, started on its folder.
struct CrashChild {
    int at = 0;
    QString folder;
    std::unique_ptr<testing_support::ForkedChild> process;
};

CrashChild startCrashChild(const QString& folder, const QString& save, int at) {
    return CrashChild{at, folder, std::make_unique<testing_support::ForkedChild>([=] {
                          return crashChildRunsOneSave(folder, save, at);
                      })};
}

// The events the child reported, -1 when it did not.
int crashEventsOf(const testing_support::ForkedChild& child) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("CRASH-EVENTS (\\d+)"))
                                          .match(QString::fromStdString(child.output()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class CrashAtCommitTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CrashAtCommitTest, EveryFileHasAllOfTheSaveOrNone) {
    const QString save = QString::fromLatin1(GetParam());
    QTemporaryDir dirs;
    ASSERT_TRUE(dirs.isValid());
    const QString pristine = dirs.filePath("pristine");
    const QString work = dirs.filePath("work");
    {
        testing_support::TestDb made;
        testing_support::save_fixture::insert(made.db());
        copyCrashFolder(made.location(), pristine);
    }
    const QStringList before = crashSnapshotOf(pristine);

    // No thread beside this one and no connection open: the children are forks of this process.
    ASSERT_EQ(testing_support::ForkedChild::threadCount(), 1);

    copyCrashFolder(pristine, work);
    int events = -1;
    {
        CrashChild clean = startCrashChild(work, save, 0);
        ASSERT_EQ(clean.process->finish(), 0)
            << "the save failed without a crash: " << clean.process->output();
        events = crashEventsOf(*clean.process);
    }
    ASSERT_GT(events, 0);
    const QStringList after = crashMaskedClock(crashSnapshotOf(work));
    // The save must reach more than one file, or there is nothing to keep together.
    int filesChanged = 0;
    for (const char* file : {"Davrelon.", "Patient_Data.", "Billing."}) {
        for (int i = 0; i < before.size(); ++i) {
            if (before[i].startsWith(file) &&
                crashMaskedClock({before[i]}) != QStringList{after[i]}) {
                ++filesChanged;
                break;
            }
        }
    }
    ASSERT_GE(filesChanged, 2);

    int sawNone = 0;
    int sawAll = 0;
    int leftSuperJournals = 0;
    const QStringList superJournals{data::Db::commitFileName() + "-mj*"};
    // A crash before each file event in turn, a few children at a time.
    std::deque<CrashChild> running;
    int next = 1;
    while (next <= events || !running.empty()) {
        while (next <= events && static_cast<int>(running.size()) < kCrashChildrenAtOnce) {
            const QString folder = dirs.filePath(QStringLiteral("work-%1").arg(next));
            copyCrashFolder(pristine, folder);
            running.push_back(startCrashChild(folder, save, next));
            ++next;
        }
        const CrashChild child = std::move(running.front());
        running.pop_front();
        SCOPED_TRACE(QStringLiteral("crash before file event %1 of %2")
                         .arg(child.at)
                         .arg(events)
                         .toStdString());
        ASSERT_EQ(child.process->finish(), testing_support::crash_shim::kCrashExitCode)
            << child.process->output();
        if (!QDir(child.folder).entryList(superJournals, QDir::Files).isEmpty()) {
            ++leftSuperJournals;
        }
        const QStringList now = crashSnapshotOf(child.folder);
        // Opening the folder recovered the files and removed what the crash left of the commit.
        EXPECT_EQ(QDir(child.folder).entryList(superJournals, QDir::Files), QStringList());
        if (now == before) {
            ++sawNone;
        } else {
            ASSERT_EQ(crashMaskedClock(now), after) << "the files disagree after the crash";
            ++sawAll;
        }
        QDir(child.folder).removeRecursively();
    }
    // Crashes before the commit point leave none of it, those after leave all of it.
    EXPECT_GT(sawNone, 0);
    EXPECT_GT(sawAll, 0);
    // Some of the crashes left a super-journal behind.
    EXPECT_GT(leftSuperJournals, 0);
}

INSTANTIATE_TEST_SUITE_P(Saves, CrashAtCommitTest, ::testing::Values("claim", "computation"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
