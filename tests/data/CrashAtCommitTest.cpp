#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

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

const char* const kCrashFolderVar = "DAVRELON_CRASH_FOLDER";
const char* const kCrashSaveVar = "DAVRELON_CRASH_SAVE";
const char* const kCrashAtVar = "DAVRELON_CRASH_AT";

// The tables the two saves write, in three files.
const QStringList kCrashWatched = {
    "Davrelon.tbMedPatient",  "Davrelon.tbMedActual",      "Davrelon.tbMedLogs",
    "Davrelon.tbMedSOA",      "Davrelon.tbMedComputedLog", "Davrelon.tbMedActual_Package",
    "Patient_Data.tbMaster",  "Patient_Data.tbPatient",    "Patient_Data.tbAdmPatientInfoUpdate",
    "Billing.tbBillDailyBill"};

// The child's part: runs the named save on the folder through the crash layer, ending the
// process before the given file event; prints how many events the save had.
TEST(CrashAtCommitChild, RunsOneSave) {
    const QString folder = qEnvironmentVariable(kCrashFolderVar);
    if (folder.isEmpty()) {
        GTEST_SKIP() << "run by the CrashAtCommit tests in a process of its own";
    }
    testing_support::crash_shim::install();
    const std::shared_ptr<data::Db> db = testing_support::save_fixture::openSession(folder);
    testing_support::crash_shim::arm(qEnvironmentVariableIntValue(kCrashAtVar));
    if (qEnvironmentVariable(kCrashSaveVar) == "claim") {
        testing_support::save_fixture::saveClaim(*db, QStringLiteral("SANTOS-Ñ"));
    } else {
        testing_support::save_fixture::saveComputation(*db);
    }
    const int events = testing_support::crash_shim::disarm();
    std::printf("CRASH-EVENTS %d\n", events);
    std::fflush(stdout);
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
    QDir().mkpath(to);
    for (const QString& name : source.entryList(QDir::Files)) {
        QFile::remove(QDir(to).absoluteFilePath(name));
        ASSERT_TRUE(QFile::copy(source.absoluteFilePath(name), QDir(to).absoluteFilePath(name)))
            << name.toStdString();
    }
}

struct CrashRun {
    int exitCode = -1;
    int events = -1;
    std::string output;  // what the child wrote, for a failure's message
};

CrashRun runCrashChild(const QString& folder, const QString& save, int at) {
    testing_support::TestChild child(
        QStringLiteral("CrashAtCommitChild.RunsOneSave"),
        {{kCrashFolderVar, folder}, {kCrashSaveVar, save}, {kCrashAtVar, QString::number(at)}});
    CrashRun run;
    run.exitCode = child.finish();
    run.output = child.everything();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("CRASH-EVENTS (\\d+)")).match(child.output());
    if (m.hasMatch()) {
        run.events = m.captured(1).toInt();
    }
    return run;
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

    copyCrashFolder(pristine, work);
    const CrashRun clean = runCrashChild(work, save, 0);
    ASSERT_EQ(clean.exitCode, 0) << "the save failed without a crash: " << clean.output;
    ASSERT_GT(clean.events, 0);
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
    for (int at = 1; at <= clean.events; ++at) {
        SCOPED_TRACE(QStringLiteral("crash before file event %1 of %2")
                         .arg(at)
                         .arg(clean.events)
                         .toStdString());
        copyCrashFolder(pristine, work);
        ASSERT_EQ(runCrashChild(work, save, at).exitCode,
                  testing_support::crash_shim::kCrashExitCode);
        if (!QDir(work).entryList(superJournals, QDir::Files).isEmpty()) {
            ++leftSuperJournals;
        }
        const QStringList now = crashSnapshotOf(work);
        // Opening the folder recovered the files and removed what the crash left of the commit.
        EXPECT_EQ(QDir(work).entryList(superJournals, QDir::Files), QStringList());
        if (now == before) {
            ++sawNone;
        } else {
            ASSERT_EQ(crashMaskedClock(now), after) << "the files disagree after the crash";
            ++sawAll;
        }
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
