#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "LookupDb.h"
#include "SaveChecks.h"
#include "SqliteCrashShim.h"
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

using testing_support::insertRow;

const char* const kCrashFolderVar = "DAVRELON_CRASH_FOLDER";
const char* const kCrashSaveVar = "DAVRELON_CRASH_SAVE";
const char* const kCrashAtVar = "DAVRELON_CRASH_AT";

// The tables the two saves write, in three files.
const QStringList kCrashWatched = {
    "Davrelon.tbMedPatient",  "Davrelon.tbMedActual",      "Davrelon.tbMedLogs",
    "Davrelon.tbMedSOA",      "Davrelon.tbMedComputedLog", "Davrelon.tbMedActual_Package",
    "Patient_Data.tbMaster",  "Patient_Data.tbPatient",    "Patient_Data.tbAdmPatientInfoUpdate",
    "Billing.tbBillDailyBill"};

// An in-patient claim with a bill, a slashed item and a patient record the saves update.
void insertCrashFixture(data::Db& db) {
    const QDateTime admitted(QDate(2024, 3, 4), QTime(9, 15));
    insertRow(db, "Patient_Data.tbMaster",
              {{"HospNum", "H7"}, {"LastName", "SANTOS"}, {"Own_PHICMemberNumber", "0101"}});
    insertRow(db, "Patient_Data.tbPatient",
              {{"IDNum", "2002"},
               {"HospNum", "H7"},
               {"AccountNum", "7001"},
               {"isAdjust", 1},
               {"AdmDate", admitted},
               {"DcrDate", admitted.addDays(2)}});
    insertRow(db, "Davrelon.tbMedPatient",
              {{"IDNum", "2002"},
               {"HospNum", "H7"},
               {"AdmDate", admitted},
               {"DcrDate", admitted.addDays(2)},
               {"MemberType", "1"},
               {"LastName", "SANTOS"}});
    insertRow(db, "Billing.tbBillDailyBill",
              {{"IDNum", "2002"}, {"ItemID", "RM"}, {"RevenueID", "RA"}, {"Amount", 3000}});
    insertRow(db, "Billing.tbBillDailyBill",
              {{"IDNum", "2002"}, {"ItemID", "AMOX"}, {"RevenueID", "PH"}, {"Amount", 2500}});
    insertRow(db, "Davrelon.Davre_DumpCompensable",
              {{"IDNum", "2002"},
               {"UserID", "E100"},
               {"Code", "AMOX"},
               {"RevenueID", "PH"},
               {"Position", "2"},
               {"Amount", 2500},
               {"isCompensable", 1}});
}

void runCrashClaimSave(data::Db& db) {
    outside::ClaimRecord record;
    if (!record.Load("2002")) {
        throw std::runtime_error("the claim did not load");
    }
    claims::ClaimInput in;
    in.patient.idNum = "2002";
    in.patient.hospNum = "H7";
    in.patient.lastName = "SANTOS-Ñ";
    in.patient.firstName = "LUZ";
    in.patient.ownPin = "01-0202";
    in.patient.loadedOwnPin = "0101";
    in.patient.admissionDate = QDate(2024, 3, 4);
    in.patient.dischargeDate = QDate(2024, 3, 6);
    in.patient.caseType = "O";
    in.patient.days = "2";
    in.member.memberNumber = "19-0000-7777";
    in.checker = "E100";
    claims::EntryRules rules;
    rules.checksRequiredEntries = false;
    rules.employeeCode = "E100";
    rules.employeeName = "CLERK";
    claims::saveClaim(db, rules, in, record);
}

void runCrashComputationSave(data::Db& db) {
    computation::CaseRateSaveInput in;
    in.idNum = in.recordIdNumber = "2002";
    in.recordHospNum = "H7";
    in.employeeCode = "E100";
    in.actual = {"3000.00", "2500.00", "0.00", "0.00"};
    in.insurer = {"2000.00", "2000.00", "0.00", "0.00"};
    in.patient = {"1000.00", "500.00", "0.00", "0.00"};
    in.insurerTotal = "4000.00";
    in.packageActual = in.actual;
    in.packageFirst = in.insurer;
    in.packageSecond = {"0", "0", "0", "0"};
    in.packagePatient = in.patient;
    in.firstICDRVS = "J18.9";
    in.firstCaseAmount = "4000";
    in.caseType = "O";
    in.memberType = 2;
    in.totalActualPF = in.firstPF = in.secondPF = "0";
    computation::CaseRateSavePolicy policy;
    policy.site = state::siteProfileFor("XWF");
    policy.allowSlashing = true;
    policy.slashingForm = "2";
    computation::saveCaseRateComputation(db, policy, in);
}

// The child's part: runs the named save on the folder through the crash layer, ending the
// process before the given file event; prints how many events the save had.
TEST(CrashAtCommitChild, RunsOneSave) {
    const QString folder = qEnvironmentVariable(kCrashFolderVar);
    if (folder.isEmpty()) {
        GTEST_SKIP() << "run by the CrashAtCommit tests in a process of its own";
    }
    testing_support::crash_shim::install();
    state::resetGlobals();
    auto db = std::make_shared<data::Db>(folder);
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(db, "E100");
    outside::components().objUserSession = session;

    testing_support::crash_shim::arm(qEnvironmentVariableIntValue(kCrashAtVar));
    if (qEnvironmentVariable(kCrashSaveVar) == "claim") {
        runCrashClaimSave(*db);
    } else {
        runCrashComputationSave(*db);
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
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kCrashFolderVar, folder);
    env.insert(kCrashSaveVar, save);
    env.insert(kCrashAtVar, QString::number(at));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CrashAtCommitChild.RunsOneSave")});
    CrashRun run;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    run.output = (out + QString::fromLocal8Bit(child.readAllStandardError())).toStdString();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("CRASH-EVENTS (\\d+)")).match(out);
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
        insertCrashFixture(made.db());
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
    for (int at = 1; at <= clean.events; ++at) {
        SCOPED_TRACE(QStringLiteral("crash before file event %1 of %2")
                         .arg(at)
                         .arg(clean.events)
                         .toStdString());
        copyCrashFolder(pristine, work);
        ASSERT_EQ(runCrashChild(work, save, at).exitCode,
                  testing_support::crash_shim::kCrashExitCode);
        const QStringList now = crashSnapshotOf(work);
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
}

INSTANTIATE_TEST_SUITE_P(Saves, CrashAtCommitTest, ::testing::Values("claim", "computation"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
